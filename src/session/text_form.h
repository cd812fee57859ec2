#pragma once
// Text forms of the values the rule queues hold, as the log lines print them.
#include <charconv>
#include <memory>
#include <string>
#include <type_traits>

namespace sc {

inline std::string ToText(bool v) { return v ? "True" : "False"; }
inline std::string ToText(int v) { return std::to_string(v); }
inline std::string ToText(const std::string& v) { return v; }

// Shortest text that reads back as the same float ("0.33", "1", "-0.5").
inline std::string ToText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

inline std::string ToText(double v) {
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Enumerations print by name when they have a ToText of their own; shared records by theirs.
template <class T>
std::string ToText(const std::shared_ptr<T>& p) {
    return p ? p->ToString() : std::string("null");
}

}  // namespace sc
