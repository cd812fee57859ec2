/*
 * Checks how saves reach the disk and what a load makes of whatever it finds there. Sample records
 * go through SaveData and come back through LoadData, while damaged files are planted with
 * WriteRaw between the two. The fault hook is called at the steps of a save and can fail one,
 * count them or end a forked child there, which stands in for a crash. Results are judged by the
 * returned value, the bytes in the folder and the captured log lines, so a test that changes a log
 * text has to change with it.
 */
#include "persistence/save_manager.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

#include "persistence/nrbf/nrbf.h"
#include "persistence_fixture.h"

namespace sc::testing {
namespace {

// Several members sit on the highest value a load accepts: a level of 10, location 4 and global
// level 8. One more in any of them makes the file unreadable, as the edits further down show. Both
// large experience numbers need more than 32 bits, and 0.375 is exact as a float, so plain
// equality works.
AccountDataToSave SampleAccount() {
    AccountDataToSave a;
    a.softCurrency = 500;
    a.hardCurrency = 42;
    a.comboPoints = 77;
    a.experiencePoints = {110, 0, 5'000'000'000LL, 3, 1};
    a.levels = {10, 4, 0, 1, 9};
    a.dayNumbers = {365, 2, 0, 0, 1};
    a.globalExperiencePoints = 9'876'543'210LL;
    a.globalLevel = 8;
    a.featureSchemeIndex = 3;
    a.sessionsWithoutBonusLevel = 2;
    a.location = 4;
    a.levelProgress = 0.375f;
    a.bonusLevelIndex = 11;
    return a;
}

// The three quests cover the last two members both set, both -999, and only the last one -999.
QuestMetaData SampleQuests() {
    QuestMetaData q;
    q.isRewardClaimed = true;
    q.questsCreationTime = 638'000'000'000'000'000LL;
    q.questDataList = {QuestData(7, 3, 30, 2, 23), QuestData(100, 850, 800, -999, -999), QuestData(6, 0, 4, 0, -999)};
    return q;
}

// Each value has to pass the checks made on loading, for instance volumes no higher than 100 and a
// full list of tutorial flags.
GlobalSettingsToSave SampleSettings() {
    GlobalSettingsToSave s;
    s.languageId = 10;
    s.musicVolume = 0;
    s.soundsVolume = 35;
    s.rateShownCounter = 2;
    s.isRated = true;
    s.isHapticsEnabled = false;
    s.isMapButtonUpdateDotEnabled = true;
    s.isOutfitButtonUpdateDotEnabled = false;
    s.isQuestButtonUpdateDotEnabled = true;
    s.buildNumber = 7;
    s.isTutorialShown = {true, false, false, true, true, false, false, true};
    s.graphicsQuality = GlobalSettings::GraphicsQuality::Low;
    return s;
}

// Ids run from 1 to 21 with values derived from the id, so entries that changed places would not
// compare equal: id 5 becomes AchievementData(5, 50, 2).
AchievementDictionary SampleAchievements() {
    AchievementDictionary d;
    for (int id = 1; id <= 21; ++id) d.emplace(id, AchievementData(id, id * 10, id % 3));
    return d;
}

// Every file the game writes, with a way to compare what comes back.
struct FileCase {
    std::string file;
    // The record type is hidden inside the functions, which lets files of different types share
    // one vector.
    std::function<bool()> save;
    std::function<bool()> loadsBackEqual;
    // Not the opposite of loadsBackEqual: when a load returns a wrong value, both are false.
    std::function<bool()> loadsNothing;
};

// The functions copy the name and the value, so they stay usable after this call returns. T fixes
// the type for saving and loading alike.
template <class T>
FileCase Case(const std::string& file, T value) {
    return {file, [=] { return SaveManager::SaveData(file, value); },
            [=] {
                // The presence check comes first, as an empty optional must not be dereferenced.
                auto back = SaveManager::LoadData<T>(file);
                return back.has_value() && *back == value;
            },
            [=] { return !SaveManager::LoadData<T>(file).has_value(); }};
}

// Seven different names, so a test can have all of them on disk at once.
std::vector<FileCase> AllFiles() {
    return {
        Case(SaveManager::ACCOUNT, SampleAccount()),
        Case(SaveManager::QUESTS, SampleQuests()),
        Case(SaveManager::OUTFIT_PACKS, IntSet{203, 209}),
        Case(SaveManager::OUTFIT_PLATES, IntSet{10, 11, 12, 13, 30, 103, 122}),
        Case(SaveManager::LOCATIONS, IntSet{0, 1, 4}),
        Case(SaveManager::SETTINGS, SampleSettings()),
        Case(SaveManager::ACHIEVEMENTS, SampleAchievements()),
    };
}

using SaveManagerTest = PersistenceTest;

// A new log capture for each file keeps an error from one out of the check of the next.
TEST_F(SaveManagerTest, EveryFileReadsBackEqualMemberByMember) {
    for (const auto& c : AllFiles()) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        ASSERT_TRUE(c.save());
        EXPECT_TRUE(c.loadsBackEqual());
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_TRUE(TemporariesOf(c.file).empty());
    }
    // Empty collections and a list longer than one capacity step survive as well.
    QuestMetaData many;
    // Ids are taken from KINDS because a load refuses unknown quest kinds. The last entry, i = 8,
    // is built from KINDS[8], 8, 9, 3 and -999.
    for (int i = 0; i < 9; ++i) many.questDataList.emplace_back(QuestData::KINDS[static_cast<size_t>(i)], i, i + 1, i % 5, -999);
    // The first two cases write the same file, so the list of nine also replaces an empty one.
    for (const auto& c : {Case(SaveManager::QUESTS, QuestMetaData{}), Case(SaveManager::QUESTS, many),
                          Case(SaveManager::LOCATIONS, IntSet{}), Case(SaveManager::ACHIEVEMENTS, AchievementDictionary{})}) {
        ASSERT_TRUE(c.save());
        EXPECT_TRUE(c.loadsBackEqual()) << c.file;
    }
}

// The flag is not set at the start: the fixture's reset leaves debug logging on.
TEST_F(SaveManagerTest, SavingLogsTheFileNameWithThePrefixWhileDebugLoggingIsOn) {
    LogCapture log;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, SampleAccount()));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "####################### saved: account.qorel"));
    SaveManager::ClearData(SaveManager::ACCOUNT);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "####################### deleted: account.qorel"));
    EXPECT_FALSE(std::filesystem::exists(FileOf(SaveManager::ACCOUNT)));

    // A static that the fixture puts back in TearDown, so later tests log again.
    GlobalSettings::IS_DEBUG_LOGGING_ENABLED = false;
    // The lines captured above must go first, or the check for no lines at all would fail.
    log.Clear();
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, SampleAccount()));
    SaveManager::ClearData(SaveManager::ACCOUNT);
    EXPECT_TRUE(log.Lines().empty());
}

// The data folder does not exist yet either, so loading and clearing are both tried without it.
TEST_F(SaveManagerTest, MissingFilesGiveNothingSilentlyAndClearingAFreshInstallIsQuiet) {
    LogCapture log;
    for (const auto& c : AllFiles()) EXPECT_TRUE(c.loadsNothing()) << c.file;
    SaveManager::ClearAllData();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    // Looks at every level, so the load message may not appear even as a warning.
    EXPECT_FALSE(log.Contains("Load data fail catched"));
}

TEST_F(SaveManagerTest, ClearAllDataRemovesAllSevenFiles) {
    // Saved first, since files that were never there would pass the check below.
    for (const auto& c : AllFiles()) ASSERT_TRUE(c.save());
    SaveManager::ClearAllData();
    for (const auto& c : AllFiles()) EXPECT_FALSE(std::filesystem::exists(FileOf(c.file))) << c.file;
}

// Broken files of every kind: the error line with the file name, nothing returned, no crash.
TEST_F(SaveManagerTest, BrokenFilesAreReportedAndGiveNothing) {
    // Saved only once. After a second save there would be a previous generation, and the loads
    // below would fall back to it instead of giving nothing.
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, SampleAccount()));
    const std::vector<std::uint8_t> good = Bytes(SaveManager::ACCOUNT);
    std::vector<std::uint8_t> garbage(300);
    // A fixed formula, so a failure can be repeated. The bytes begin 7, 138, 18.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>((i * 131 + 7) % 251);
    std::vector<std::uint8_t> trailing = good;
    // A complete record with one byte behind it: the reader has to end exactly at the end of the
    // file.
    trailing.push_back(0);
    std::vector<std::uint8_t> oversized = good;
    // One byte longer than the largest size allowed, filled up with zeros.
    oversized.resize(SaveManager::MAX_FILE_SIZE + 1, 0);
    // One letter of a member name changed: the shape no longer matches.
    std::vector<std::uint8_t> renamed = good;
    const std::string needle = "softCurrency";
    // The assert below proves the name was found, so the case cannot quietly test an unchanged
    // file. Swapping a letter keeps the length, so every length in the record still fits and only
    // the name is wrong.
    auto at = std::search(renamed.begin(), renamed.end(), needle.begin(), needle.end());
    ASSERT_NE(at, renamed.end());
    *at = 'S';

    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
        {"zero length", {}},
        {"garbage", garbage},
        {"bytes after the end", trailing},
        {"oversized", oversized},
        {"member renamed", renamed},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteRaw(SaveManager::ACCOUNT, bytes);
        LogCapture log;
        EXPECT_FALSE(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"));
    }
}

// n stops one short of the full size, so the complete file is left out, while n = 0 covers the
// empty file. The asserts end the test at the first cut that loads, rather than repeating the
// failure for each following length.
TEST_F(SaveManagerTest, EveryCutOfEveryFileIsUnreadable) {
    for (const auto& c : AllFiles()) {
        // One save for each name, so no previous generation can step in for the cut file.
        ASSERT_TRUE(c.save());
        const std::vector<std::uint8_t> good = Bytes(c.file);
        for (size_t n = 0; n < good.size(); ++n) {
            WriteRaw(c.file, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)));
            LogCapture log;
            ASSERT_TRUE(c.loadsNothing()) << c.file << " cut at " << n;
            ASSERT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: " + c.file));
        }
    }
}

// The bytes are well formed but belong to another type, so only a check of the record's shape can
// refuse them. The int set under the achievements name tries this between two collections.
TEST_F(SaveManagerTest, AFileOfAnotherRecordIsForeign) {
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, SampleAccount()));
    // copy_file throws when the target exists, so nothing may be saved under the target name
    // beforehand.
    std::filesystem::copy_file(FileOf(SaveManager::ACCOUNT), FileOf(SaveManager::SETTINGS));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, IntSet{1}));
    std::filesystem::copy_file(FileOf(SaveManager::LOCATIONS), FileOf(SaveManager::ACHIEVEMENTS));
    LogCapture log;
    EXPECT_FALSE(SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: settings.qorel"));
    EXPECT_FALSE(SaveManager::LoadData<AchievementDictionary>(SaveManager::ACHIEVEMENTS).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: achievements.qorel"));
    // A folder where the file should be is unreadable too.
    std::filesystem::create_directories(FileOf(SaveManager::QUESTS));
    // The log is shared by all three loads, which works because each error line names its file.
    EXPECT_FALSE(SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: quests.qorel"));
}

// Saving does not check ranges, so each of these saves succeeds and the refusal has to come from
// the load.
TEST_F(SaveManagerTest, ValuesTheGameNeverWritesMakeTheFileUnreadable) {
    // Each entry sets exactly one of the three functions, and that decides which sample is edited
    // and saved.
    struct Edit {
        const char* what;
        std::function<void(AccountDataToSave&)> account;
        std::function<void(GlobalSettingsToSave&)> settings;
        // The default lets account and settings entries leave this member out.
        std::function<void(QuestMetaData&)> quests = nullptr;
    };
    // Each edit changes one member of a sample that otherwise loads, so the refusal can only come
    // from that member. The wrapped balance is what 3'000'000'000 becomes in 32 bits:
    // 3'000'000'000 - 4'294'967'296 = -1'294'967'296.
    const std::vector<Edit> edits{
        {"level above the top", [](auto& a) { a.levels[2] = 11; }, nullptr},
        {"negative level", [](auto& a) { a.levels[0] = -1; }, nullptr},
        {"unknown location", [](auto& a) { a.location = 5; }, nullptr},
        {"global level past the last", [](auto& a) { a.globalLevel = 9; }, nullptr},
        {"unknown language", nullptr, [](auto& s) { s.languageId = 12; }},
        {"volume above 100", nullptr, [](auto& s) { s.musicVolume = 101; }},
        {"unknown quality", nullptr,
         [](auto& s) { s.graphicsQuality = static_cast<GlobalSettings::GraphicsQuality>(3); }},
        {"tutorial list too short", nullptr, [](auto& s) { s.isTutorialShown.resize(3); }},
        {"negative experience", [](auto& a) { a.experiencePoints[3] = -1; }, nullptr},
        {"negative global experience", [](auto& a) { a.globalExperiencePoints = -5; }, nullptr},
        {"negative coins (a wrapped balance)", [](auto& a) { a.softCurrency = -1'294'967'296; }, nullptr},
        {"negative gems", [](auto& a) { a.hardCurrency = -1; }, nullptr},
        {"unknown quest kind", nullptr, nullptr, [](auto& q) { q.questDataList[1].id = 101; }},
        {"quest at an unknown location", nullptr, nullptr,
         [](auto& q) { q.questDataList[0].locationId = 5; }},
        {"quest at a negative location", nullptr, nullptr,
         [](auto& q) { q.questDataList[2].locationId = -1; }},
    };
    // No valid version of any file is saved in this test, so an earlier generation has nothing
    // good to offer and the load must give nothing.
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        LogCapture log;
        // The order of the tests matters little, but the last branch calls settings unchecked, so
        // an entry with no function set would throw there.
        if (e.quests) {
            QuestMetaData q = SampleQuests();
            e.quests(q);
            ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, q));
            EXPECT_FALSE(SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS).has_value());
        } else if (e.account) {
            AccountDataToSave a = SampleAccount();
            e.account(a);
            ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, a));
            EXPECT_FALSE(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT).has_value());
        } else {
            GlobalSettingsToSave s = SampleSettings();
            e.settings(s);
            ASSERT_TRUE(SaveManager::SaveData(SaveManager::SETTINGS, s));
            EXPECT_FALSE(SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS).has_value());
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: "));
    }
}

TEST_F(SaveManagerTest, AFolderThatCannotBeWrittenFailsTheSaveWithAnErrorLine) {
    // A regular file where the data folder's parent should be: no user can write below it.
    std::ofstream(root / "blocker") << "not a folder";
    // Moves only what SaveManager sees: dataDir and FileOf still point at the fixture's own
    // folder.
    Paths::SetDataDirOverride(root / "blocker" / "data");
    LogCapture log;
    EXPECT_FALSE(SaveManager::SaveData(SaveManager::ACCOUNT, SampleAccount()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save data failed: account.qorel"));
    // The success line must not appear beside the error.
    EXPECT_FALSE(log.Contains("saved: account.qorel"));
    // The game goes on: loading just finds nothing.
    EXPECT_FALSE(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT).has_value());
}

// The hook makes a step fail by returning true. FlushFolder is left out of the loop because it
// comes after the rename, when the new file is already in place, and it is tried on its own at the
// end.
TEST_F(SaveManagerTest, AFailureAtAnyStepLeavesTheOldFileIntact) {
    const AccountDataToSave oldAccount = SampleAccount();
    AccountDataToSave newAccount = oldAccount;
    newAccount.softCurrency = 123456;
    using Step = SaveManager::SaveStep;
    for (Step failing : {Step::CreateFolder, Step::OpenTemporary, Step::Write, Step::Flush, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // A hook stays set until it is replaced, so it has to go before the save that puts the old
        // account back.
        SaveManager::SetFaultHook(nullptr);
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, oldAccount));
        SaveManager::SetFaultHook([failing](Step s) { return s == failing; });
        LogCapture log;
        EXPECT_FALSE(SaveManager::SaveData(SaveManager::ACCOUNT, newAccount));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save data failed: account.qorel"));
        SaveManager::SetFaultHook(nullptr);
        auto back = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, oldAccount);
        // A failed save must also clear away its own temporary.
        EXPECT_TRUE(TemporariesOf(SaveManager::ACCOUNT).empty());
    }
    // Only the folder flush failing: the new file is already in place and complete.
    SaveManager::SetFaultHook([](Step s) { return s == Step::FlushFolder; });
    // The save still reports success, as the rename has already happened.
    EXPECT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, newAccount));
    SaveManager::SetFaultHook(nullptr);
    EXPECT_EQ(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT)->softCurrency, 123456);
}

// The process dies at each step of a save (as in a crash or a power cut): afterwards the file
// is the old one or the new one, complete either way.
TEST_F(SaveManagerTest, ASaveInterruptedAtAnyStepLeavesTheOldOrTheNewFile) {
    const QuestMetaData oldSet = SampleQuests();
    QuestMetaData newSet = oldSet;
    // One quest more, so the two versions can be told apart after the crash.
    newSet.questDataList.emplace_back(5, 1, 10, 1, -999);
    using Step = SaveManager::SaveStep;
    for (Step dying : {Step::OpenTemporary, Step::Write, Step::Flush, Step::Rename, Step::FlushFolder}) {
        SCOPED_TRACE(static_cast<int>(dying));
        // Puts the old set back, since the end of the previous round saved the new one.
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, oldSet));
        // The child shares the files but not the memory, so the hook it sets never reaches the
        // parent and the parent's own saves run undisturbed.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveManager::SetFaultHook([dying](Step s) {
                // _exit ends the process at once, without destructors or exit handlers, much as a
                // crash would. It also keeps the child from returning into the test runner.
                if (s == dying) ::_exit(0);
                return false;
            });
            SaveManager::SaveData(SaveManager::QUESTS, newSet);
            ::_exit(0);
        }
        int status = 0;
        // The parent must wait, or it would look at the folder while the child is still writing.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Dying halfway through the write leaves half a temporary beside the intact file.
        if (dying == Step::Write) {
            const auto left = TemporariesOf(SaveManager::QUESTS);
            ASSERT_EQ(left.size(), 1u);
            // A size above zero shows that the Write step is reported after part of the data has
            // gone out.
            EXPECT_GT(std::filesystem::file_size(left.front()), 0u);
        }
        LogCapture log;
        auto back = SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == oldSet || *back == newSet);
        // FlushFolder is the only step in the list after the rename. Dying at Rename itself still
        // leaves the old file, since the hook is called before the file is replaced.
        EXPECT_EQ(*back == newSet, dying == Step::FlushFolder);
        // A temporary left behind by the crash is never reused; the next save takes a fresh one.
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, newSet));
        EXPECT_EQ(*SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS), newSet);
    }
}

// Contains only shows that a line is there; the count also shows that there are no further errors.
int ErrorLines(const LogCapture& log) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                          [](const LogCapture::Line& l) { return l.level == LogLevel::Error; }));
}

// A save of several files: the seven files of a full save, an old and a new version of each.
struct Batch {
    // Both lists have the same order, so index i is the same file in each. The tests rely on the
    // positions, for example 1 for the quests and 4 for the locations.
    std::vector<SaveManager::PendingFile> old, next;
    Batch() {
        const std::string names[] = {SaveManager::ACCOUNT,   SaveManager::QUESTS,   SaveManager::OUTFIT_PACKS,
                                     SaveManager::OUTFIT_PLATES, SaveManager::LOCATIONS, SaveManager::SETTINGS,
                                     SaveManager::ACHIEVEMENTS};
        // Gives each file and version its own length and fill: the first is 100 bytes of 1 and
        // then 120 bytes of 101, the seventh 700 bytes of 7 and then 840 bytes of 107. These are
        // not records, so the tests compare bytes and do not load them.
        std::uint8_t k = 1;
        for (const auto& n : names) {
            old.push_back({n, std::vector<std::uint8_t>(100u * k, k)});
            next.push_back({n, std::vector<std::uint8_t>(120u * k, static_cast<std::uint8_t>(k + 100))});
            ++k;
        }
    }
};

// Guards the cost of a full save: each file is flushed on its own, but one flush of the folder
// covers all seven renames.
TEST_F(SaveManagerTest, ASaveOfSeveralFilesFlushesEachFileAndTheFolderOnce) {
    const Batch b;
    std::map<SaveManager::SaveStep, int> steps;
    // Returns false each time, so it counts the steps without failing any.
    SaveManager::SetFaultHook([&](SaveManager::SaveStep s) {
        ++steps[s];
        return false;
    });
    LogCapture log;
    ASSERT_TRUE(SaveManager::SaveFiles(b.next));
    using Step = SaveManager::SaveStep;
    // A step that was never reported reads as 0 from the map, so it shows up as a wrong count.
    EXPECT_EQ(steps[Step::CreateFolder], 1);
    EXPECT_EQ(steps[Step::Flush], 7);
    EXPECT_EQ(steps[Step::Rename], 7);
    EXPECT_EQ(steps[Step::FlushFolder], 1);
    for (const auto& f : b.next) {
        EXPECT_EQ(Bytes(f.fileName), f.bytes) << f.fileName;
        EXPECT_TRUE(log.Contains("saved: " + f.fileName));
        EXPECT_TRUE(TemporariesOf(f.fileName).empty());
    }
}

// A file that cannot be written, flushed or replaced keeps its old version and is logged; every
// other file of the batch is saved all the same, and nothing is left behind.
TEST_F(SaveManagerTest, ASaveOfSeveralFilesThatFailsKeepsEachFileOldOrNew) {
    using Step = SaveManager::SaveStep;
    // Hides the function template of the same name inside this test.
    struct Case {
        Step step;
        int failingAt;  // which occurrence of the step fails (1 = the first file), kept old
    };
    // The places include the first and the last file of the batch, where a loop that stops early
    // or skips its cleanup would go wrong.
    const Case cases[] = {
        {Step::OpenTemporary, 1}, {Step::OpenTemporary, 5}, {Step::Write, 3},  {Step::Write, 7},
        {Step::Flush, 1},         {Step::Flush, 6},         {Step::Rename, 1}, {Step::Rename, 4},
    };
    const Batch b;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.step)) + " at " + std::to_string(c.failingAt));
        // Without this the previous round's hook, which refers to a counter that is gone, would
        // run during the next save.
        SaveManager::SetFaultHook(nullptr);
        ASSERT_TRUE(SaveManager::SaveFiles(b.old));
        int seen = 0;
        // The counter moves only on the chosen step and matches once, so later files pass. With
        // Rename and 4, the first three renames return false, the fourth fails and the other three
        // go on.
        SaveManager::SetFaultHook([&](Step s) { return s == c.step && ++seen == c.failingAt; });
        LogCapture log;
        EXPECT_FALSE(SaveManager::SaveFiles(b.next));
        // Turns the count from 1 into an index from 0: failing at 4 keeps file 3, the outfit
        // plates.
        const std::size_t kept = static_cast<std::size_t>(c.failingAt - 1);
        for (std::size_t i = 0; i < b.next.size(); ++i) {
            const std::string& name = b.next[i].fileName;
            const bool isNew = i != kept;
            EXPECT_EQ(Bytes(name), isNew ? b.next[i].bytes : b.old[i].bytes) << name;
            // Compares two truth values, so it demands the error line for the kept file and its
            // absence for every other one.
            EXPECT_EQ(log.Contains(LogLevel::Error, "Save data failed: " + name), !isNew) << name;
            EXPECT_TRUE(TemporariesOf(name).empty()) << name;
        }
        EXPECT_EQ(ErrorLines(log), 1);
        // rfind with position 0 tests for a prefix, which leaves the reason behind the name open.
        EXPECT_EQ(SaveManager::LastError().rfind("Save data failed: " + b.next[kept].fileName, 0), 0u);
    }
}

// Two files of a batch that cannot be replaced (a folder stands in their place): each gets its
// own error line with its reason, and so does the file after the first that needs it; the rest
// are saved.
TEST_F(SaveManagerTest, EveryFileOfABatchThatCannotBeReplacedIsLoggedAndTheRestAreSaved) {
    Batch b;
    // File 2 may only be replaced if file 1 was. File 1 is blocked below, so file 2 has to stay
    // old although nothing stands in its own way.
    b.next[2].needsPrevious = true;
    ASSERT_TRUE(SaveManager::SaveFiles(b.old));
    for (std::size_t i : {1u, 4u}) {
        // The old file must go before a folder can take its name. A rename cannot put a regular
        // file over a folder, and the folder inside it keeps a plain remove from clearing the way.
        std::filesystem::remove(FileOf(b.next[i].fileName));
        std::filesystem::create_directories(FileOf(b.next[i].fileName) / "in-the-way");
    }
    LogCapture log;
    EXPECT_FALSE(SaveManager::SaveFiles(b.next));
    // Files 1 and 4 are blocked and file 2 is held back by file 1, which makes three. File 5
    // follows the blocked file 4 but is saved, as it does not ask for its predecessor.
    EXPECT_EQ(ErrorLines(log), 3);
    for (std::size_t i = 0; i < b.next.size(); ++i) {
        const std::string& name = b.next[i].fileName;
        const bool blocked = i == 1 || i == 4;
        EXPECT_EQ(log.Contains(LogLevel::Error, "Save data failed: " + name + ": cannot replace"), blocked) << name;
        if (i == 2) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Save data failed: " + name + ": kept as it was with " +
                                                          b.next[1].fileName))
                << name;
            // Held back means unchanged, not removed: the old bytes are still there.
            EXPECT_EQ(Bytes(name), b.old[i].bytes) << name;
        } else if (!blocked) {
            EXPECT_EQ(Bytes(name), b.next[i].bytes) << name;
        }
        EXPECT_TRUE(TemporariesOf(name).empty()) << name;
    }
    // The first failure is the one remembered, although files 2 and 4 fail after file 1.
    EXPECT_EQ(SaveManager::LastError().rfind("Save data failed: " + b.next[1].fileName, 0), 0u);
}

// The process dies at every step of a save of seven files: afterwards each file is its old or
// its new version, and once the renames began the earlier files are new.
TEST_F(SaveManagerTest, ASaveOfSeveralFilesInterruptedAnywhereLeavesEachFileOldOrNew) {
    const Batch b;
    // A full save reports 1 folder step, 4 steps for each of 7 files and 1 folder flush: 1 + 4 * 7
    // + 1 = 30. A new step or a longer batch needs a higher limit, or the last steps are no longer
    // tried.
    for (int dieAt = 1; dieAt <= 30; ++dieAt) {
        SCOPED_TRACE(dieAt);
        SaveManager::SetFaultHook(nullptr);
        ASSERT_TRUE(SaveManager::SaveFiles(b.old));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            // Counts every step whatever its kind, so dieAt is a position in the whole save.
            SaveManager::SetFaultHook([&](SaveManager::SaveStep) {
                if (++seen == dieAt) ::_exit(0);
                return false;
            });
            SaveManager::SaveFiles(b.next);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Set at the first old file. Dying at the third rename gives files 0 and 1 new and files 2
        // to 6 old, and a new file after that would mean the renames ran out of order.
        bool sawOld = false;
        for (std::size_t i = 0; i < b.next.size(); ++i) {
            const auto bytes = Bytes(b.next[i].fileName);
            const bool isNew = bytes == b.next[i].bytes;
            EXPECT_TRUE(isNew || bytes == b.old[i].bytes) << b.next[i].fileName;
            // Renames go in order: no new file after an old one.
            EXPECT_FALSE(sawOld && isNew) << b.next[i].fileName;
            sawOld = sawOld || !isNew;
        }
    }
}

// A file that fails to load (cut, a bad record, a value the game never writes) gives way to its
// previous generation, with a line naming both; only when both fail do the defaults come.
TEST_F(SaveManagerTest, AFileThatFailsToLoadFallsBackToItsPreviousGeneration) {
    // A previous generation is a file like any other, so LoadData and WriteRaw take its name
    // directly.
    const std::string prev = SaveManager::ACCOUNT + ".prev";
    AccountDataToSave older = SampleAccount(), newer = SampleAccount();
    older.softCurrency = 111;
    newer.softCurrency = 222;
    // Encoded in memory, so the damaged bytes exist before anything is saved in this test.
    const std::vector<std::uint8_t> cut = [] {
        auto b = nrbf::Write(SaveCodec<AccountDataToSave>::Encode(SampleAccount()));
        b.resize(b.size() / 2);
        return b;
    }();
    AccountDataToSave wrapped = SampleAccount();
    wrapped.softCurrency = -5;
    // A well-formed account whose balance of -5 is refused only by the range check, after the
    // record itself has been read.
    const std::vector<std::uint8_t> outOfRange = nrbf::Write(SaveCodec<AccountDataToSave>::Encode(wrapped));
    const std::vector<std::uint8_t> foreign = nrbf::Write(SaveCodec<IntSet>::Encode(IntSet{1, 2}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> current;
        bool previousDamaged;
        std::optional<int> coins;  // what loads
    };
    const Case cases[] = {
        {"cut", cut, false, 111},
        {"another record", foreign, false, 111},
        {"a value out of range", outOfRange, false, 111},
        {"empty", {}, false, 111},
        {"both damaged", cut, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files kept aside in the previous round would otherwise be counted again below.
        std::filesystem::remove_all(dataDir);
        // SaveManager remembers which files failed to load, and that memory outlasts the deleted
        // folder.
        SaveManager::ForgetUnreadable();
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, older));
        // The second save is what turns the first into the previous generation, so 222 is current
        // and 111 is in the .prev file.
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, newer));
        ASSERT_EQ(SaveManager::LoadData<AccountDataToSave>(prev)->softCurrency, 111);
        WriteRaw(SaveManager::ACCOUNT, c.current);
        // Damages the fallback as well, so that the load has nothing left to return.
        if (c.previousDamaged) WriteRaw(prev, cut);
        LogCapture log;
        const auto back = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"));
        ASSERT_EQ(back.has_value(), c.coins.has_value());
        if (back) {
            EXPECT_EQ(back->softCurrency, *c.coins);
            EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                     "account.qorel could not be loaded, using its previous "
                                     "generation account.qorel.prev"));
        } else {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel.prev"));
        }
        // The next save keeps the damaged bytes aside and leaves the good previous generation.
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, newer));
        if (!c.previousDamaged) {
            // The damaged current file must not have been moved over the good previous generation,
            // which still holds 111.
            EXPECT_EQ(SaveManager::LoadData<AccountDataToSave>(prev)->softCurrency, 111);
        }
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
            const std::string n = e.path().filename().string();
            // The end of the name is not fixed, so the copy is found by its prefix. A damaged
            // .prev file does not match it and is not counted.
            if (n.rfind("account.qorel.unreadable-", 0) == 0) {
                ++kept;
                // The bytes are kept exactly as they were, even when the damaged file was empty.
                EXPECT_EQ(Bytes(n), c.current);
            }
        }
        EXPECT_EQ(kept, 1);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "Save data: account.qorel kept as account.qorel.unreadable-"));
    }
}

// Where the data folder has no hard links (the browser's storage), two saves still leave a
// previous generation, and a damaged file still falls back to it.
TEST_F(SaveManagerTest, WithoutHardLinksADamagedFileStillFallsBackToItsPreviousGeneration) {
    // Makes hard links fail with this error until it is set back to 0, so the previous generation
    // has to be kept in another way.
    FileService::SetLinkRefusal(EMLINK);
    AccountDataToSave older = SampleAccount(), newer = SampleAccount();
    older.softCurrency = 111;
    newer.softCurrency = 222;
    LogCapture log;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, older));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, newer));
    // A refused link is no reason for a warning as long as the previous generation is still kept.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "cannot keep the previous generation"));
    std::vector<std::uint8_t> cut = Bytes(SaveManager::ACCOUNT);
    cut.resize(cut.size() / 2);
    WriteRaw(SaveManager::ACCOUNT, cut);
    const auto back = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
    // Lifted before the asserts, which may leave the test early.
    FileService::SetLinkRefusal(0);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->softCurrency, 111);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "account.qorel could not be loaded, using its previous generation account.qorel.prev"));
}

// A good file the player's own user cannot read (mode 000): it is not written over with the
// defaults unkept. The test drops to an unprivileged user when it runs as root.
TEST_F(SaveManagerTest, AFileThatCouldNotBeReadIsKeptBeforeItIsWrittenOver) {
    AccountDataToSave good = SampleAccount();
    // Differs from the default account that is saved over it later, so the kept copy can be
    // recognised.
    good.softCurrency = 558'652;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, good));
    const std::vector<std::uint8_t> goodBytes = Bytes(SaveManager::ACCOUNT);
    ::chmod(FileOf(SaveManager::ACCOUNT).c_str(), 0);
    // With a previous generation present the load could succeed from it; here it has to come back
    // empty.
    std::filesystem::remove(FileOf(SaveManager::ACCOUNT + ".prev"));
    const uid_t nobody = 65534;
    // Mode bits do not stop root, so the child has to become another user. That user needs to own
    // the folders to rename and create files in them, as mkdtemp opens its folder to the owner
    // alone.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(root.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(dataDir.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(FileOf(SaveManager::ACCOUNT).c_str(), nobody, nobody), 0);
    }
    // Giving up root cannot be undone, so it happens in a child and the parent keeps the rights to
    // inspect and delete the files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Test assertions in the child would not reach the parent, so the exit code names the point of
    // failure: 10 for the user change, 11 for a file still readable, 12 for a load that succeeded,
    // 13 for a failed save and 14 for a missing log line.
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(10);
        if (::access(FileOf(SaveManager::ACCOUNT).c_str(), R_OK) == 0) ::_exit(11);  // still readable
        LogCapture log;
        if (SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT)) ::_exit(12);
        if (!SaveManager::SaveData(SaveManager::ACCOUNT, AccountDataToSave{})) ::_exit(13);
        ::_exit(log.Contains(LogLevel::Warning, "Save data: account.qorel kept as account.qorel.unreadable-")
                    ? 0
                    : 14);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("account.qorel.unreadable-", 0) != 0) continue;
        // The kept file still has mode 000, so its mode is opened up before the bytes are
        // compared.
        ++kept;
        ::chmod(e.path().c_str(), 0644);
        EXPECT_EQ(Bytes(n), goodBytes);
    }
    EXPECT_EQ(kept, 1);
}

// A FIFO in place of a save, or at the temporary name older builds used, never blocks: the load
// is refused with its line and the next save puts a regular file there.
TEST_F(SaveManagerTest, AFifoInTheFolderNeverBlocks) {
    // The first round puts the FIFO where the load looks, the second only beside it.
    for (const std::string& at : {SaveManager::SETTINGS, SaveManager::SETTINGS + ".tmp"}) {
        SCOPED_TRACE(at);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
        // open would hang the test.
        ASSERT_EQ(::mkfifo(FileOf(at).c_str(), 0644), 0);
        LogCapture log;
        EXPECT_FALSE(SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS).has_value());
        // With the FIFO at the .tmp name the settings file is simply missing, which is not an
        // error.
        EXPECT_EQ(log.Contains(LogLevel::Error, "Load data fail catched: settings.qorel"),
                  at == SaveManager::SETTINGS);
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::SETTINGS, SampleSettings()));
        // A regular file now stands where the FIFO was, and the load after it finishes.
        EXPECT_TRUE(std::filesystem::is_regular_file(FileOf(SaveManager::SETTINGS)));
        EXPECT_TRUE(SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS).has_value());
    }
}

}  // namespace
}  // namespace sc::testing
