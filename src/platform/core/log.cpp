/*
 * Sends each log line either to the installed sink or to standard error. The sink and the quiet
 * flag are shared by the whole process, and LogCapture swaps the sink for its lifetime.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace sc {
namespace {
// A local static is built on first use, so logging also works during the start-up of other
// statics.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& sink = CurrentSink();
    // A sink receives every level; the quiet flag matters only for standard error.
    if (sink) {
        sink(level, std::string(text));
        return;
    }
    if (level == LogLevel::Info && Quiet()) return;
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) { Quiet() = quiet; }

// The sink holds `this`, so the capture must stay at its address. Nested captures must end in
// reverse order to restore the right sink.
LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace sc
