#pragma once
// The game's log: information lines, warnings and errors. Lines go to standard error by
// default; tests and tools can capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces where lines go; returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Information lines are dropped when quiet (warnings and errors still show).
    static void SetQuiet(bool quiet);

    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives (and still forwards nothing to stderr).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace sc
