/*
 * Picks attributes and number lists out of SVG text by plain string search, without building an
 * XML tree. Element cuts out a start tag, Attribute reads a quoted value from it, and for polygons
 * the value then goes through Numbers and is paired up. A missing polygon and one with a bad
 * number both end as an empty list, so callers can't tell them apart.
 */
#include "playfield/svg_asset_attributes.h"

#include <cstdlib>
#include <sstream>

namespace sc::svg_asset {

namespace {

// The text of the first element that starts with `<tag` (up to its '>').
std::optional<std::string> Element(const std::string& text, const std::string& tag) {
    std::size_t at = 0;
    while ((at = text.find("<" + tag, at)) != std::string::npos) {
        // The character after the name must end it, so that searching for "svg" passes over a
        // longer tag that merely begins that way. At the end of the text '\0' matches none of the
        // cases.
        const char after = at + 1 + tag.size() < text.size() ? text[at + 1 + tag.size()] : '\0';
        if (after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '>' || after == '/') {
            const std::size_t end = text.find('>', at);
            if (end == std::string::npos) return std::nullopt;
            return text.substr(at, end - at);
        }
        at += 1 + tag.size();
    }
    return std::nullopt;
}

std::optional<std::string> Attribute(const std::string& element, const std::string& name) {
    std::size_t at = 0;
    const std::string key = name + "=\"";
    while ((at = element.find(key, at)) != std::string::npos) {
        // Whitespace must come before the name; otherwise "points" would also match the tail of
        // "data-points".
        const bool startsWord = at > 0 && (element[at - 1] == ' ' || element[at - 1] == '\n' ||
                                           element[at - 1] == '\t' || element[at - 1] == '\r');
        if (startsWord) {
            const std::size_t begin = at + key.size();
            const std::size_t end = element.find('"', begin);
            if (end == std::string::npos) return std::nullopt;
            return element.substr(begin, end - begin);
        }
        at += key.size();
    }
    return std::nullopt;
}

bool ReadFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole word has to be used up: "12" reads, "12px" doesn't.
    return end && *end == '\0';
}

}  // namespace

std::optional<std::string> RootAttribute(const std::string& svgText, const std::string& name) {
    auto root = Element(svgText, "svg");
    return root ? Attribute(*root, name) : std::nullopt;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    for (const std::string& w : Words(text)) {
        float v;
        // One bad word drops the whole list, since skipping it would shift the later numbers into
        // wrong pairs.
        if (!ReadFloat(w, v)) return {};
        out.push_back(v);
    }
    return out;
}

std::vector<Vector2> PolygonPoints(const std::string& svgText) {
    auto el = Element(svgText, "polygon");
    // A polyline counts only when there is no polygon, even if it stands earlier in the text.
    if (!el) el = Element(svgText, "polyline");
    if (!el) return {};
    auto pts = Attribute(*el, "points");
    if (!pts) return {};
    std::string flat = *pts;
    for (char& c : flat)
        if (c == ',') c = ' ';
    // With commas turned to spaces, "10,20 30,40" gives four numbers and so the points (10, 20)
    // and (30, 40).
    const std::vector<float> n = Numbers(flat);
    if (n.size() % 2 != 0) return {};
    std::vector<Vector2> out;
    for (std::size_t i = 0; i + 1 < n.size(); i += 2) out.push_back({n[i], n[i + 1]});
    return out;
}

}  // namespace sc::svg_asset
