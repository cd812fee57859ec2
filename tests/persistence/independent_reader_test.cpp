// The seven files as an independent reader sees them: tests/harness/nrbf_decode.py, written from the
// published record layout and sharing no code with the game.
#include <nlohmann/json.hpp>

#include <sstream>

#include "persistence/data_manager.h"
#include "persistence_fixture.h"
#include "support/run_stackchef.h"

namespace sc::testing {
namespace {

using IndependentReaderTest = PersistenceTest;

// Goes one level up from the fixtures folder, so "harness" must be its sibling. The macro's path
// must not end in a slash, or parent_path() would only drop the slash and stay inside the
// fixtures.
std::filesystem::path DecoderScript() {
    return std::filesystem::path(STACKCHEF_TEST_FIXTURES).parent_path() / "harness" / "nrbf_decode.py";
}

TEST_F(IndependentReaderTest, DecodesEveryFileTheGameWritesToTheSameValues) {
    // Any failure of this probe skips the test. A missing decoder script, checked next, is a
    // failure instead.
    if (RunCommand("python3 -c 'import json, struct'").exitCode != 0) GTEST_SKIP() << "no python3";
    ASSERT_TRUE(std::filesystem::exists(DecoderScript()));

    AccountDataToSave account = StoredAccountLink::FreshAccount();
    account.softCurrency = 2500;
    // 5'000'000'000 does not fit in 32 bits, so a writer or reader that narrowed the element would
    // give another number.
    account.experiencePoints = {1, 2, 3, 4, 5'000'000'000LL};
    // 0.25 is exact in binary, so the float compares equal to the double 0.25 below.
    account.levelProgress = 0.25f;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, account));
    QuestMetaData quests;
    // Far above 2^53 and odd, so a trip through a double would lose the final 1.
    quests.questsCreationTime = 638'000'000'000'000'001LL;
    quests.questDataList = {QuestData(7, 3, 30, 2, 23), QuestData(102, 1, 2, -999, -999)};
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, quests));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::OUTFIT_PACKS, IntSet{}));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::OUTFIT_PLATES, IntSet{10, 103}));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, IntSet{0, 3}));
    GlobalSettingsToSave settings;
    settings.isTutorialShown[6] = true;
    settings.graphicsQuality = GlobalSettings::GraphicsQuality::Medium;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::SETTINGS, settings));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACHIEVEMENTS, DataManager::NewAchievementDictionary()));

    std::string command = "python3 " + DecoderScript().string();
    // This order fixes the indexes below: docs[0] is the account and docs[6] the achievements. The
    // names must match the SaveManager constants used for saving.
    for (const char* f : {"account", "quests", "outfits", "plates", "locations", "settings", "achievements"})
        command += " " + FileOf(std::string(f) + ".qorel").string();
    const ProcessRun run = RunCommand(command);
    const std::string& out = run.out;
    ASSERT_EQ(run.exitCode, 0) << out << run.err;

    // One JSON document per file, in order.
    std::vector<nlohmann::json> docs;
    std::istringstream in(out);
    // Each read takes one JSON value and stops behind it. At the end of the output the parser
    // throws, which is the normal way out. Malformed output also ends the loop, and the count
    // check then catches the shortfall.
    for (;;) {
        nlohmann::json j;
        try {
            in >> j;
        } catch (const nlohmann::json::parse_error&) {
            break;
        }
        docs.push_back(j["root"]);
    }
    // Must be an ASSERT, since the lines below index docs up to 6.
    ASSERT_EQ(docs.size(), 7u);
    EXPECT_EQ(docs[0]["$class"], "AccountDataToSave");
    EXPECT_EQ(docs[0]["softCurrency"], 2500);
    // Not set above, so this 1 comes from FreshAccount.
    EXPECT_EQ(docs[0]["comboPoints"], 1);
    EXPECT_EQ(docs[0]["experiencePoints"][4], 5'000'000'000LL);
    EXPECT_EQ(docs[0]["levelProgress"], 0.25);
    EXPECT_EQ(docs[1]["questsCreationTime"], 638'000'000'000'000'001LL);
    EXPECT_EQ(docs[1]["questDataList"]["_size"], 2);
    EXPECT_EQ(docs[1]["questDataList"]["_items"][1]["id"], 102);
    EXPECT_TRUE(docs[1]["questDataList"]["_items"][3].is_null());
    EXPECT_EQ(docs[2]["Elements"], nlohmann::json::array());
    EXPECT_EQ(docs[3]["Elements"], (nlohmann::json{10, 103}));
    EXPECT_EQ(docs[4]["Elements"], (nlohmann::json{0, 3}));
    EXPECT_EQ(docs[5]["isTutorialShown"]["_items"][6], true);
    // The enum is decoded as an object with its number under value__, and Medium is 1.
    EXPECT_EQ(docs[5]["graphicsQuality"]["value__"], 1);
    EXPECT_EQ(docs[6]["KeyValuePairs"].size(), 21u);
    // Index 17 is the eighteenth pair, and its key is 18 because the ids count from 1.
    EXPECT_EQ(docs[6]["KeyValuePairs"][17]["key"], 18);
    EXPECT_EQ(docs[6]["KeyValuePairs"][17]["value"]["progress"], 1);
}

}  // namespace
}  // namespace sc::testing
