#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

// A tween's tag: a number, a text, or a number followed by a suffix (a text). Number 7 and
// text "7" are different tags; TweenTag(7, "_SCALE") equals TweenTag("7_SCALE").
class TweenTag {
public:
    TweenTag() = default;
    TweenTag(int number) : _kind(Kind::Number), _number(number) {}                 // NOLINT
    TweenTag(long long number) : _kind(Kind::Number), _number(number) {}           // NOLINT
    TweenTag(std::string text) : _kind(Kind::Text), _text(std::move(text)) {}      // NOLINT
    TweenTag(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}     // NOLINT
    TweenTag(long long number, std::string_view suffix)
        : _kind(Kind::Text), _text(std::to_string(number) + std::string(suffix)) {}

    bool empty() const { return _kind == Kind::None; }
    bool operator==(const TweenTag& o) const {
        return _kind == o._kind && (_kind != Kind::Number || _number == o._number) &&
               (_kind != Kind::Text || _text == o._text);
    }
    std::string ToString() const { return _kind == Kind::Number ? std::to_string(_number) : _text; }
    // Equal tags have equal hashes; 0 only for the empty tag.
    std::uint32_t Hash() const {
        if (_kind == Kind::None) return 0;
        std::uint64_t h = _kind == Kind::Number ? 0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(_number)
                                                : 14695981039346656037ULL;
        if (_kind == Kind::Text)
            for (unsigned char ch : _text) h = (h ^ ch) * 1099511628211ULL;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9ULL;
        h ^= h >> 32;
        return static_cast<std::uint32_t>(h) | 1u;
    }

private:
    enum class Kind : std::uint8_t { None, Number, Text };
    Kind _kind = Kind::None;
    long long _number = 0;
    std::string _text;
};

}  // namespace sc
