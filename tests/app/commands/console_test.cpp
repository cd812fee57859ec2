#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the console on a script and returns one parsed answer per command line.
std::vector<json> RunConsole(const fs::path& dataDir, const std::string& script) {
    const sc::ProcessRun run =
        sc::RunStackchef("console --seed 7 --now 2026-12-23T10:00:00Z --data-dir '" + dataDir.string() + "'", script);
    std::vector<json> answers;
    for (const std::string& line : run.OutLines()) answers.push_back(json::parse(line));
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
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(answers[i].contains("error")) << answers[i].dump();
    EXPECT_EQ(answers[1]["error"], "not enough money for pack 212");
    EXPECT_TRUE(answers[5].contains("account"));
}

}  // namespace

namespace {

// A player from the first day to a second place: days, lost and won boss fights, the quest chest,
// a plate, a place bought and chosen, the plates in use and the settings; then save and reload.
TEST_F(Console, ReplaysAWholeProgressionThroughBossFightsAndPurchases) {
    const std::string script = R"(
session Usual right=80 wrong=1 combo=12 soft=200 happy=5 normal=1 sad=0 ing=2:30,3:20
session Boss right=6 combo=3 happy=1 sad=0
session Usual right=100 happy=6
session Bonus TwoButtons right=40 happy=4
session Boss right=6 happy=1 sad=1
session Boss right=6 happy=1 sad=0
level 1
session Usual right=300 happy=9
session Boss right=9 happy=1
quest-complete
quest-complete
quest-complete
quest-claim
quest-claim
buy-pack 201
buy-location 1
coins 20000
buy-location 1
choose-location 1
use-all off
use-pack 201 on
settings musicVolume=40 isHapticsEnabled=off
settings-save
clock +600
state
save
reload
)";
    const auto a = RunConsole(dir, script);
    ASSERT_EQ(a.size(), 27u);
    const auto acc = [&](size_t i) -> const json& { return a[i]["state"]["account"]; };
    // A full level keeps its cap; the whole gain of 120 counts globally.
    EXPECT_EQ(acc(0)["experiencePoints"][0], 110);
    EXPECT_EQ(acc(0)["globalExperiencePoints"], 120);
    EXPECT_EQ(acc(0)["isBossFightAvailable"], true);
    // The won fight: level 1, its ingredient, one usual day before the next bonus day.
    EXPECT_EQ(acc(1)["levels"][0], 1);
    EXPECT_EQ(acc(1)["lastUnlockedIngredient"], "0_tomato");
    EXPECT_EQ(acc(1)["sessionsWithoutBonusLevel"], 0);
    EXPECT_EQ(acc(1)["dayNumbers"][0], 2);
    // 120 + 150 passes 187: global level 1 and the rest is lost.
    EXPECT_EQ(acc(2)["globalLevel"], 1);
    EXPECT_EQ(acc(2)["globalExperiencePoints"], 0);
    EXPECT_EQ(acc(2)["featureSchemeIndex"], 0);  // counted for the day first, then reset by the new global level
    EXPECT_EQ(acc(3)["bonusLevelIndex"], 1);
    // A lost fight pays and changes nothing else.
    EXPECT_EQ(a[4]["reward"]["softCurrency"], 2000);
    EXPECT_EQ(acc(4)["levels"][0], 1);
    EXPECT_EQ(acc(4)["dayNumbers"], acc(3)["dayNumbers"]);
    // Level 4 at the burger diner: the map gets its dot and the next places can be bought.
    EXPECT_EQ(a[7]["state"]["settings"]["isMapButtonUpdateDotEnabled"], false);
    EXPECT_EQ(acc(8)["levels"][0], 4);
    EXPECT_EQ(a[8]["state"]["settings"]["isMapButtonUpdateDotEnabled"], true);
    EXPECT_EQ(a[8]["state"]["locations"][1]["isLockedForPurchase"], false);
    // The chest pays once.
    ASSERT_FALSE(a[12].contains("error")) << a[12].dump();
    const int chest = a[12]["reward"]["softCurrency"];
    EXPECT_TRUE(chest >= 6000 && chest <= 6500) << chest;
    EXPECT_EQ(a[12]["account"]["coins"], acc(8)["coins"].get<int>() + chest);
    EXPECT_EQ(a[13]["error"], "the chest was opened already");
    EXPECT_EQ(a[15]["error"], "cannot buy location 1: not enough money");
    EXPECT_EQ(a[17]["account"]["coins"], a[14]["account"]["coins"].get<int>() + 20000 - 15000);
    EXPECT_EQ(a[18]["account"]["locationId"], 1);
    EXPECT_EQ(a[18]["ingredients"][0]["name"], "1_bread");
    EXPECT_EQ(a[20]["packsInUse"]["globalCheckBox"], 3);
    EXPECT_EQ(a[20]["packsInUse"]["carriedPlates"].size(), 2u);

    const json& before = a[24];
    const json& after = a[26];
    EXPECT_EQ(before["settings"]["musicVolume"], 40);
    EXPECT_EQ(before["settings"]["isHapticsEnabled"], false);
    EXPECT_EQ(before, after);
}

TEST_F(Console, EveryRefusalNamesItsReason) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"fly away", "unknown command 'fly'"},
        {"buy-pack 212", "not enough money for pack 212"},
        {"buy-pack 999", "no pack 999"},
        {"buy-location 4", "cannot buy location 4: locked for purchase"},
        {"buy-location 0", "cannot buy location 0: already purchased"},
        {"buy-location 9", "cannot buy location 9: unknown location"},
        {"choose-location 2", "location 2 is not bought"},
        {"choose-location 7", "no location 7"},
        {"quest-claim", "the quests are not complete"},
        {"session Bonus right=1", "a Bonus session names its bonus type"},
        {"session Usual right=-3", "right must be from 0 to 1000000000"},
        {"session Usual ing=3:-2", "ing count must be from 0 to 1000000000"},
        {"session Usual speed=3", "unknown session field 'speed'"},
        {"reward soft=-100", "soft must be from 0 to 1000000000"},
        {"coins 1e12", "coins must be from -1000000000 to 1000000000"},
        {"level x", "level takes a whole number, not 'x'"},
        {"effect warp on", "unknown effect 'warp'"},
        {"effect auto_play maybe", "expected on or off, not 'maybe'"},
        {"clock -5", "the clock only moves forward"},
        {"clock +1e12", "clock must be from 0 to 1000000000"},
        {"settings volume=3", "unknown setting 'volume'"},
        {"settings musicVolume=300", "musicVolume is 0 to 100"},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.command) + "\n";
    script += "state\n";
    const auto a = RunConsole(dir, script);
    ASSERT_EQ(a.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(a[i].value("error", ""), cases[i].error) << cases[i].command;
    // Nothing refused changed the player.
    EXPECT_EQ(a.back()["account"]["coins"], 0);
    EXPECT_EQ(a.back()["account"]["dayNumbers"][0], 0);
    EXPECT_EQ(a.back()["settings"]["musicVolume"], 100);
}

// `access` sets the accessibility choices all at once or not at all, writes them where `shot`
// and `sim` read them, and `state` shows them.
TEST_F(Console, AccessSetsTheChoicesAndWritesTheirFile) {
    const auto a = RunConsole(dir,
                              "access gameSpeed=0.7 captions=on keys.slot1=Q pads.confirm=Start\n"
                              "access textScale=2\n"
                              "access gameSpeed=0.5 keys.slot2=Q\n"
                              "access speed=1\n"
                              "access\n"
                              "access keys=reset\n"
                              "state\n");
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0]["accessibility"]["gameSpeed"], 0.7);
    EXPECT_EQ(a[0]["accessibility"]["captions"], true);
    EXPECT_EQ(a[0]["accessibility"]["keys"]["slot1"]["key"], "Q");
    EXPECT_EQ(a[0]["accessibility"]["keys"]["confirm"]["pad"], "Start");
    EXPECT_EQ(a[1].value("error", ""), "textScale takes 1.0 to 1.6");
    EXPECT_EQ(a[2].value("error", ""), "Q is already bound to slot1");
    EXPECT_EQ(a[3].value("error", ""), "unknown accessibility choice speed");
    EXPECT_EQ(a[4].value("error", ""), "usage: access NAME=VALUE ...");
    // The refused line with a good value in it changed nothing.
    EXPECT_EQ(a[6]["accessibility"]["gameSpeed"], 0.7);
    EXPECT_EQ(a[6]["accessibility"]["keys"]["slot1"]["key"], "1");
    std::ifstream in(dir / "accessibility.json");
    const json file = json::parse(in);
    EXPECT_EQ(file["gameSpeed"], 0.7);
    EXPECT_EQ(file["captions"], true);
    // A later console reads it back.
    EXPECT_EQ(RunConsole(dir, "state\n").at(0)["accessibility"]["captions"], true);
}

// The clock moves by at most a billion seconds a step and stops at the end of the year 9999, so
// a long script never wraps it and the quest time that is saved stays a real moment.
TEST_F(Console, TheClockNeverWrapsAndSavesARealQuestTime) {
    std::string script;
    for (int i = 0; i < 300; ++i) script += "clock +1000000000\n";
    script += "quests-reset\nsave\nreload\n";
    const auto a = RunConsole(dir, script);
    ASSERT_EQ(a.size(), 303u);
    std::int64_t last = 0;
    int refused = 0;
    for (int i = 0; i < 300; ++i) {
        if (a[i].contains("error")) {
            EXPECT_EQ(a[i]["error"], "the clock cannot pass the end of the year 9999");
            ++refused;
            continue;
        }
        const std::int64_t ticks = a[i]["utcTicks"];
        EXPECT_GT(ticks, last);
        last = ticks;
    }
    EXPECT_GT(refused, 0);
    EXPECT_FALSE(a[301].contains("error")) << a[301].dump();
    EXPECT_EQ(a[302]["quests"]["questsCreationTime"], last);
}

// A save that fails answers with the reason the log would give, not with success.
TEST_F(Console, ASaveThatFailsAnswersTheFailure) {
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the data folder's parent should be";
    const auto a = RunConsole(dir / "blocker" / "data", "save\nsettings-save\nstate\n");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].value("error", "").rfind("Save data failed: locations.qorel: cannot create folder", 0), 0u) << a[0].dump();
    EXPECT_EQ(a[1].value("error", "").rfind("Save data failed: settings.qorel: cannot create folder", 0), 0u) << a[1].dump();
    EXPECT_TRUE(a[2].contains("account"));
}

// A reload is the game starting again: an expired set whose chest was opened is replaced, a
// complete one with its chest closed stays, and the settings file is read again.
TEST_F(Console, ReloadAppliesTheStartRules) {
    struct Case {
        const char* before;
        bool replaced;
    };
    const Case cases[] = {
        {"quest-complete\nquest-complete\nquest-complete\nquest-claim\n", true},
        {"quest-complete\nquest-complete\nquest-complete\n", false},
        {"quest-complete\n", true},
        {"", true},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        const auto a = RunConsole(dir, std::string(c.before) +
                                      "settings soundsVolume=30\nsettings-save\nsettings soundsVolume=10\n"
                                      "clock +14400\nstate\nsave\nreload\n");
        ASSERT_GE(a.size(), 3u);
        const json& before = a[a.size() - 3]["quests"];
        const json& after = a.back()["quests"];
        EXPECT_EQ(before["timeLeft"], "00:00:00");
        EXPECT_EQ(before["questsCreationTime"] != after["questsCreationTime"], c.replaced) << c.before;
        EXPECT_EQ(after["timeLeft"], c.replaced ? "04:00:00" : "00:00:00") << c.before;
        EXPECT_EQ(a[a.size() - 3]["settings"]["soundsVolume"], 10);
        EXPECT_EQ(a.back()["settings"]["soundsVolume"], 30);
    }
}

// What is written without `save`: a day and a chest save the account, the chest also the quests.
TEST_F(Console, DaysAndTheChestSaveWithoutBeingAsked) {
    const auto a = RunConsole(dir, "session Usual right=10 happy=2\nreload\n"
                                   "quest-complete\nquest-complete\nquest-complete\nquest-claim\nreload\n");
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[1]["account"]["coins"], 30);
    EXPECT_EQ(a[1]["account"]["dayNumbers"][0], 1);
    ASSERT_FALSE(a[5].contains("error")) << a[5].dump();
    EXPECT_EQ(a[6]["account"]["coins"], a[5]["account"]["coins"]);
    EXPECT_EQ(a[6]["quests"]["isRewardClaimed"], true);
    EXPECT_EQ(a[6]["quests"]["tasks"], a[5]["quests"]["tasks"]);
}

TEST_F(Console, StateCarriesEveryFieldOfTheProgression) {
    const auto a = RunConsole(dir, "state\n");
    ASSERT_EQ(a.size(), 1u);
    const json& s = a[0];
    const char* const paths[] = {
        "/account/coins", "/account/gems", "/account/comboPoints", "/account/locationId", "/account/levels/4",
        "/account/experiencePoints/4", "/account/dayNumbers/4", "/account/globalLevel",
        "/account/globalExperiencePoints", "/account/featureSchemeIndex", "/account/sessionsWithoutBonusLevel",
        "/account/bonusLevelIndex", "/account/lastUnlockedIngredient", "/account/levelProgress",
        "/account/globalLevelProgress", "/account/isBossFightAvailable",
        "/quests/isRewardClaimed", "/quests/questsCreationTime", "/quests/tasks/2/id", "/quests/tasks/2/progress",
        "/quests/tasks/2/goal", "/quests/tasks/2/locationId", "/quests/tasks/2/ingredientId", "/quests/tasks/2/text",
        "/achievements/20/id", "/achievements/20/progress", "/achievements/20/goal",
        "/packs/11/id", "/packs/11/unlockedCount", "/packs/11/isBeingUsed", "/packs/11/outfits/0/id",
        "/packs/11/outfits/0/isLocked", "/packsInUse/globalCheckBox", "/packsInUse/carriedPlates",
        "/locations/4/id", "/locations/4/isPurchased", "/locations/4/isLockedForPurchase", "/locations/4/progress",
        "/settings/languageId", "/settings/musicVolume", "/settings/soundsVolume", "/settings/isHapticsEnabled",
        "/settings/graphicsQuality", "/settings/isTutorialShown", "/settings/isQuestButtonUpdateDotEnabled",
        "/ingredients/9/id", "/ingredients/9/name", "/ingredients/9/isLocked",
    };
    for (const char* p : paths) EXPECT_TRUE(s.contains(json::json_pointer(p))) << p;
    EXPECT_EQ(s["quests"]["tasks"].size(), 3u);
    EXPECT_EQ(s["achievements"].size(), 21u);
    EXPECT_EQ(s["packs"].size(), 12u);
    EXPECT_EQ(s["locations"].size(), 5u);
}

// The developer panel's operations, one command each.
TEST_F(Console, PanelCommandsAnswerWithWhatTheyChanged) {
    struct Case {
        const char* command;
        const char* pointer;
        json value;
    };
    const Case cases[] = {
        {"global-level 9", "/globalLevel", 7},
        {"global-level -20", "/globalLevel", 0},
        {"level 12", "/levels/0", 10},
        {"level -3", "/levels/0", 7},
        {"gems 2.5", "/gems", 2},
        {"coins -40", "/coins", -40},
        {"exp 5000", "/experiencePoints/0", 899},  // the cap of level 7
        {"time-scale 0.5", "/timeScale", 0.5},
        {"effect auto_play on", "/IS_AUTO_PLAY_ENABLED", true},
        {"effect IS_INGREDIENT_TRAIL_ENABLED off", "/IS_INGREDIENT_TRAIL_ENABLED", false},
        {"use-all off", "/packsInUse/globalCheckBox", 2},
        {"use-pack 201 on", "/packsInUse/carriedPlates", json::array({10})},
        {"use-all on", "/packsInUse/globalCheckBox", 1},
        {"settings graphicsQuality=0 languageId=2", "/languageId", 2},
        {"clear", "/account/levels/0", 0},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.command) + "\n";
    const auto a = RunConsole(dir, script);
    ASSERT_EQ(a.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(a[i].contains(json::json_pointer(cases[i].pointer))) << cases[i].command << ": " << a[i].dump();
        EXPECT_EQ(a[i][json::json_pointer(cases[i].pointer)], cases[i].value) << cases[i].command;
    }
}

// A line that is not UTF-8 is answered with an error like any other bad line, and the console
// goes on (it used to end with exit 1, and unsaved changes were lost).
TEST_F(Console, ALineThatIsNotUtf8IsAnsweredAndTheConsoleGoesOn) {
    const std::string script =
        "coins 100\n"
        "coins \xff\xfe\n"
        "buy-pack \xc3\n"
        "state \xed\xa0\x80\n"
        "save\n";
    const sc::ProcessRun run = sc::RunStackchef("console --data-dir '" + dir.string() + "'", script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> a;
    for (const std::string& line : run.OutLines()) a.push_back(json::parse(line));
    ASSERT_EQ(a.size(), 5u) << run.out;
    for (int k : {1, 2, 3}) EXPECT_EQ(a[k]["error"], "the line is not UTF-8") << k;
    EXPECT_EQ(a[4]["saved"], "data");
}

// Money added past the Int32 limit stops there: three billion-coin rewards are saved and read
// back as the limit, not as a negative balance.
TEST_F(Console, MoneyStopsAtItsLimitAndIsSavedSo) {
    auto a = RunConsole(dir,
                        "reward soft=1000000000\nreward soft=1000000000\nreward soft=1000000000\n"
                        "coins 1000000000\nsave\nreload\n");
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[2]["account"]["coins"], 2147483647);
    EXPECT_EQ(a[5]["account"]["coins"], 2147483647);
}

// One run at a time on a data folder: while another holds it, console, sim and play each say
// so in one line and exit 1 at once.
TEST_F(Console, ASecondRunOnAFolderInUseSaysSoAndStops) {
    sc::FileService::FolderLock lock;
    std::string error;
    ASSERT_EQ(lock.Take(dir, error), sc::FileService::FolderLock::Outcome::Taken) << error;
    const std::string data = " --data-dir '" + dir.string() + "'";
    for (const std::string command : {"console", "sim --days 1", "play --headless --frames 2"}) {
        SCOPED_TRACE(command);
        const sc::ProcessRun run = sc::RunStackchef(command + data, "state\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("is in use by another run of the game"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    lock.Release();
    EXPECT_EQ(sc::RunStackchef("console" + data, "state\n").exitCode, 0);
}

}  // namespace
