// The test runner. The game's log is held back while a test runs and printed only when that
// test fails, under the test's name, so a green run shows test names and nothing else. Tests
// that look at log lines themselves (LogCapture) still see every line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

class HeldLog : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        _previous = sc::Log::SetSink([this](sc::LogLevel level, const std::string& text) {
            _lines.push_back({level, text});
        });
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { sc::Log::SetSink(std::move(_previous)); }

    // Lines written while a suite sets up belong to the first test that shows them.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Failed() && !_lines.empty()) {
            std::fprintf(stderr, "--- game log of %s.%s:\n", test.test_suite_name(), test.name());
            for (const auto& line : _lines)
                std::fprintf(stderr, "[%s] %s\n", sc::Log::LevelName(line.level), line.text.c_str());
            std::fflush(stderr);
        }
        _lines.clear();
    }

private:
    struct Line {
        sc::LogLevel level;
        std::string text;
    };
    std::vector<Line> _lines;
    sc::Log::Sink _previous;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new HeldLog);
    return RUN_ALL_TESTS();
}
