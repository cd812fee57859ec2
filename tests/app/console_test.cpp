/*
 * Feeds scripts to `stackchef console` on standard input and checks the JSON answers, which come
 * one per line in the order of the commands. The seed and the clock are fixed on the command line,
 * so a script meets the same conditions on every run. The tests pick answers by position, so
 * adding or removing a command in a script shifts the indexes after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the console on a script and returns one parsed answer per command line.
std::vector<json> RunConsole(const fs::path& dataDir, const std::string& script) {
    // The script lies beside the data folder, not in it, so the console can start with no data
    // folder at all.
    const fs::path input = dataDir.string() + ".script";
    std::ofstream(input) << script;
    const std::string cmd = std::string(STACKCHEF_BINARY) + " console --seed 7 --now 2026-12-23T10:00:00Z --data-dir " +
                            dataDir.string() + " < " + input.string() + " 2>/dev/null";
    std::vector<json> answers;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return answers;
    std::string line;
    char buf[65536];
    // An answer longer than the buffer arrives in pieces, which are joined until the newline
    // comes; only then is it whole enough to parse.
    while (fgets(buf, sizeof buf, p)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            answers.push_back(json::parse(line));
            line.clear();
        }
    }
    pclose(p);
    fs::remove(input);
    return answers;
}

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-console-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Console, ReplaysAProgressionAndReloadsTheSameState) {
    const std::string script = R"(# a player's first days
state
session Usual right=20 wrong=2 combo=5 soft=100 happy=3 normal=1 sad=0 ing=2:6,3:4
session Bonus HugeBurger right=40 happy=1
reward soft=50000 hard=30 exp=0 combo=0
buy-pack 201
buy-pack 211
use-pack 203 off
level 4
buy-location 1
choose-location 1
exp 1000
quest-complete
clock +60
state
save
reload
)";
    auto answers = RunConsole(dir, script);
    // The comment line gets no answer, so 17 lines give 16 answers: 13 is the second `state` and
    // 15 is the reply to `reload`.
    ASSERT_EQ(answers.size(), 16u);
    for (const auto& a : answers) EXPECT_FALSE(a.contains("error")) << a.dump();
    EXPECT_EQ(answers[0]["account"]["coins"], 0);
    EXPECT_EQ(answers[1]["reward"]["experience"], 30);
    EXPECT_EQ(answers[1]["reward"]["softCurrency"], 160);
    EXPECT_EQ(answers[2]["reward"]["experience"], 20);
    const json& before = answers[13];
    const json& after = answers[15];
    EXPECT_EQ(before["account"]["locationId"], 1);
    EXPECT_EQ(before["account"]["isBossFightAvailable"], true);
    EXPECT_EQ(before, after);
}

TEST_F(Console, BadCommandsAnswerWithAnErrorAndTheConsoleGoesOn) {
    auto answers = RunConsole(dir, "fly away\nbuy-pack 212\nbuy-location 4\nsession Bonus right=1\nlevel x\nstate\n");
    ASSERT_EQ(answers.size(), 6u);
    // The first five commands fail, each with its own answer, and the sixth still reports the
    // account.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(answers[i].contains("error")) << answers[i].dump();
    EXPECT_EQ(answers[1]["error"], "not enough money for pack 212");
    EXPECT_TRUE(answers[5].contains("account"));
}

}  // namespace
