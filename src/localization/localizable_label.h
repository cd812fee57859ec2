#pragma once
// What the localization needs from a label: its text and its font asset ("latin", "chinese",
// "japanese", "korean"). Any interface text with these two methods qualifies.
#include <concepts>
#include <functional>
#include <string>

namespace sc {

template <class L>
concept LocalizableLabel = requires(L& label, const std::string& s) {
    label.SetText(s);
    label.SetFont(s);
};

// Holds on to any such label without knowing its type, so scene markers can keep one.
class LabelHandle {
public:
    LabelHandle() = default;
    template <LocalizableLabel L>
        requires(!std::same_as<std::remove_cvref_t<L>, LabelHandle>)
    explicit LabelHandle(L& label)
        : _setText([&label](const std::string& s) { label.SetText(s); }),
          _setFont([&label](const std::string& s) { label.SetFont(s); }) {}

    void SetText(const std::string& text) const {
        if (_setText) _setText(text);
    }
    void SetFont(const std::string& fontAsset) const {
        if (_setFont) _setFont(fontAsset);
    }
    explicit operator bool() const { return static_cast<bool>(_setText); }

private:
    std::function<void(const std::string&)> _setText;
    std::function<void(const std::string&)> _setFont;
};

}  // namespace sc
