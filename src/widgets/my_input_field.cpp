/*
 * Accepts a field's text only when the whole of it, apart from surrounding blanks, is one number.
 */
#include "widgets/my_input_field.h"

#include <charconv>

namespace sc {

std::optional<long long> MyInputField::ParseWholeNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    // from_chars takes a minus sign but no plus, so "+42" is read from the 4.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // Overflow or leftover characters, as in "12a", give nothing.
    if (ec != std::errc() || p != text.data() + e) return std::nullopt;
    return v;
}

void MyInputField::OnButtonPressed() {
    if (!inputField) return;
    std::optional<long long> n = ParseWholeNumber(inputField->text());
    if (!n) return;
    if (onApply) onApply(static_cast<double>(*n));
}

}  // namespace sc
