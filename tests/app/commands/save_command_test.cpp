// `stackchef save dump FILE [--json]` run as a program, the way people use it.
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "persistence/persistence_fixture.h"
#include "support/run_stackchef.h"

namespace sc::testing {
namespace {

// Writes save files through SaveManager, has the save command dump them, and checks the JSON form,
// the plain text form and the refusals. The fixture from the persistence tests supplies the folder
// and the file paths. Exit codes separate the two kinds of failure: 1 for a file that cannot be
// dumped and 2 for a wrong command line.
struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Adds only the word "save", so callers write "dump" themselves. Paths are passed without quotes
// and must therefore hold no spaces.
CommandRun RunDump(const std::string& arguments) {
    const ProcessRun run = RunStackchef("save " + arguments);
    return {run.exitCode, run.out, run.err};
}

using SaveDumpCommandTest = PersistenceTest;

TEST_F(SaveDumpCommandTest, DumpsASaveFileAsJsonWithRecordNamesMembersAndValues) {
    QuestMetaData q;
    q.questsCreationTime = 638'000'000'000'000'000LL;
    // The last argument, 23, is the value looked for under ingredientId in both output forms.
    q.questDataList = {QuestData(7, 3, 30, 2, 23)};
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, q));
    const CommandRun r = RunDump("dump " + FileOf(SaveManager::QUESTS).string() + " --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["kind"], "quests");
    EXPECT_EQ(j["root"]["record"], "QuestMetaData");
    EXPECT_EQ(j["root"]["members"]["questsCreationTime"]["value"], 638'000'000'000'000'000LL);
    const auto& list = j["root"]["members"]["questDataList"]["value"];
    // The list is dumped by its inner fields: _size is the number of entries and _items the array
    // behind them, so the only quest is item 0.
    EXPECT_EQ(list["members"]["_size"]["value"], 1);
    const auto& first = list["members"]["_items"]["value"]["items"][0];
    EXPECT_EQ(first["record"], "QuestData");
    EXPECT_EQ(first["members"]["ingredientId"]["value"], 23);

    const CommandRun text = RunDump("dump " + FileOf(SaveManager::QUESTS).string());
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("ingredientId (Int32): 23"), std::string::npos) << text.out;
}

TEST_F(SaveDumpCommandTest, ABrokenFileGivesOneErrorLineAndExitCodeOne) {
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, IntSet{0, 2}));
    std::vector<std::uint8_t> cut = Bytes(SaveManager::LOCATIONS);
    // Half the file keeps a genuine beginning, so the error has to come from running out of data.
    cut.resize(cut.size() / 2);
    WriteRaw("cut.qorel", cut);
    // A FIFO or a device is refused at once, never opened for a read that would block.
    ASSERT_EQ(::mkfifo(FileOf("fifo.qorel").c_str(), 0644), 0);
    // /dev/zero never reaches an end, so a reader that waited for one would not return.
    for (const std::string& file : {FileOf("cut.qorel").string(), (root / "missing.qorel").string(),
                                    FileOf("fifo.qorel").string(), std::string("/dev/zero")}) {
        const CommandRun r = RunDump("dump " + file);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        if (file.find("fifo") != std::string::npos) {
            EXPECT_NE(r.err.find("is a FIFO"), std::string::npos) << r.err;
        }
    }
    const CommandRun usage = RunDump("dump");
    EXPECT_EQ(usage.exitCode, 2);
    const CommandRun unknown = RunDump("dump x --yaml");
    // No file "x" was made, yet the code is 2 and not 1: the unknown option decides.
    EXPECT_EQ(unknown.exitCode, 2);
}

}  // namespace
}  // namespace sc::testing
