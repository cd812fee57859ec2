/*
 * Runs DataManager through loading, saving, lookups, level-ups and place changes, working on real
 * save files in a test directory and checking both the objects in memory and the bytes on disk. A
 * fake account is plugged in through SetAccount, so a test can see whether the stored record was
 * accepted or a fresh one was handed out. A test usually writes files with SaveManager, calls
 * LoadData and inspects the result; restarts are imitated by a second DataManager with its own
 * account. Clock, content directory, ingredient records and fault hook are process-wide state, so
 * they have to be set before the load or save they affect and put back afterwards.
 */
#include "persistence/data_manager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>

#include "persistence/ingredient_data_assets.h"
#include "persistence/ingredient_name_table.h"
#include "persistence_fixture.h"

namespace sc::testing {
namespace {

// Stands in for the game's account: a stored record plus what the catalogue told it.
class FakeAccount : public AccountLink {
public:
    // An empty optional means no stored record was accepted, whether the file was missing,
    // unreadable or refused. The flag keeps that fact, because the record itself is filled in
    // either way.
    void Init(const std::optional<AccountDataToSave>& data) override {
        initCalls++;
        initWithRecord = data.has_value();
        record = data ? *data : StoredAccountLink::FreshAccount();
    }
    AccountDataToSave ToSave() const override { return record; }
    int LocationId() const override { return record.location; }
    // The index is not checked, so location must be a valid position in levels; the records built
    // here have five.
    int LevelAt(int location) const override { return record.levels[static_cast<size_t>(location)]; }
    // Thresholds by position in the ingredient list: a position is open once the level reaches its
    // number. Level 0 opens the first four, level 3 opens six (0, 0, 0, 0, 1, 3) and level 5 opens
    // seven. The lock patterns expected below all follow from this row.
    std::vector<int> LevelToUnclockIngredient() const override { return {0, 0, 0, 0, 1, 3, 5, 7, 8, 9}; }
    void SetLastUnlockedIngredient(const std::string& name) override { lastUnlocked = name; }

    AccountDataToSave record;
    int initCalls = 0;
    bool initWithRecord = false;
    // Starts with a text no ingredient has, so a load that reports an empty name can be told from
    // one that reports nothing.
    std::string lastUnlocked = "not set";
};

class DataManagerTest : public PersistenceTest {
protected:
    // The content directory is switched and the cached ingredient records dropped before the
    // manager exists, so its first load reads the fixture records and not ones left by an earlier
    // test.
    void SetUp() override {
        PersistenceTest::SetUp();
        Paths::SetContentDirOverride(STACKCHEF_TEST_FIXTURES);
        IngredientDataAssets::ForgetAll();
        // The clock reads the member at call time, so quest ages are exact and do not depend on
        // how long a test runs.
        QuestMetaData::SetClock([this] { return now; });
        data = std::make_unique<DataManager>();
        data->SetAccount(&account);
        data->SetUpdateIngredientSkinList([this] { skinListUpdates++; });
        // Called when the manager needs a new quest set. The counter lets a test tell a replaced
        // set from a loaded one, and the creation time is stamped from the fake clock, so it
        // equals now.
        data->SetQuestSetFactory([this] {
            QuestMetaData q;
            q.UpdateQuestsCreationTime();
            q.questDataList = {QuestData(0, 0, 30, 0, -999), QuestData(102, 0, 2, -999, -999),
                               QuestData(6, 0, 3, 0, -999)};
            freshQuestSets++;
            return q;
        });
    }
    void TearDown() override {
        // The manager goes first, as its lists point at the ingredient records that ForgetAll
        // drops. The clock lambda captures this fixture and must be removed before the fixture is
        // destroyed.
        data.reset();
        QuestMetaData::SetClock(nullptr);
        IngredientDataAssets::ForgetAll();
        Paths::SetContentDirOverride({});
        PersistenceTest::TearDown();
    }

    // Lock flags in list order for the current place, so a whole pattern can be compared in one
    // assertion.
    std::vector<bool> Locks() const {
        std::vector<bool> locks;
        for (const IngredientData* d : data->GetIngredientDataList()) locks.push_back(d->isLocked);
        return locks;
    }
    // Searches by id because the pack list is not sorted by id. An unknown id throws, which fails
    // the test instead of returning a reference to nothing.
    const OutfitPackData& Pack(int id) const {
        for (const auto& p : data->GetOutfitPackDataList())
            if (p.id == id) return p;
        throw std::out_of_range("pack");
    }

    // Held in ticks, the unit of questsCreationTime, so an age in ticks can be subtracted
    // directly.
    std::int64_t now = QuestMetaData::TicksFromUnixSeconds(1'800'000'000);
    // Declared before the manager, which gets a plain pointer to it, so the account outlives the
    // manager even without TearDown.
    FakeAccount account;
    std::unique_ptr<DataManager> data;
    int skinListUpdates = 0;
    int freshQuestSets = 0;
};

TEST_F(DataManagerTest, FirstStartWithNoFiles) {
    LogCapture log;
    EXPECT_FALSE(data->GetIsReady());
    data->LoadData();
    EXPECT_TRUE(data->GetIsReady());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    EXPECT_EQ(account.initCalls, 1);
    EXPECT_FALSE(account.initWithRecord);
    const auto& locations = data->GetLocationDataList();
    ASSERT_EQ(locations.size(), 5u);
    // Place 0 is owned from the start; the other four have to be bought.
    for (const auto& l : locations) EXPECT_EQ(l.isPurchased, l.id == 0) << l.id;

    EXPECT_EQ(freshQuestSets, 1);
    EXPECT_EQ(data->GetQuestMetaData().questDataList.size(), 3u);
    EXPECT_EQ(data->GetQuestMetaData().questsCreationTime, now);
    EXPECT_FALSE(data->GetQuestMetaData().isRewardClaimed);

    const auto& achievements = data->GetAchievementDictionary();
    ASSERT_EQ(achievements.size(), 21u);
    // Achievement 18 is the one that starts at 1 instead of 0.
    for (const auto& [id, a] : achievements) EXPECT_EQ(a.progress, id == 18 ? 1 : 0) << id;
    EXPECT_EQ(achievements.at(18).goal, 10);
    EXPECT_EQ(achievements.at(15).goal, 1000000);

    for (const auto& p : data->GetOutfitPackDataList()) {
        // Plate 10 belongs to pack 201 and is open by default, which gives that pack its count of
        // 1 while the others stay at 0.
        EXPECT_EQ(p.unlockedCount, p.id == 201 ? 1 : 0) << p.id;
        EXPECT_TRUE(p.isBeingUsed) << p.id;
        for (const OutfitData* o : p.outfits) EXPECT_EQ(o->isLocked, o->id != 10) << o->id;
    }

    // The fresh account is at level 0, so the four positions with threshold 0 are open.
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, true, true, true, true, true, true}));
    EXPECT_EQ(account.lastUnlocked, "");
    // Loading sets the locks without calling the skin list callback; a level-up that opens
    // something does call it.
    EXPECT_EQ(skinListUpdates, 0);
}

TEST_F(DataManagerTest, WithoutAGameAccountTheStoredRecordIsHeldAndForwarded) {
    // With no game account set, the manager falls back to a link of its own, reached through
    // Account().
    data->SetAccount(nullptr);
    AccountDataToSave saved = StoredAccountLink::FreshAccount();
    saved.location = 2;
    // Level 3 at place 2, the current one, reaches thresholds 1 and 3, so six ingredients are
    // open. The zeros at the other places would leave only four.
    saved.levels = {0, 0, 3, 0, 0};
    saved.softCurrency = 999;
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, saved));
    // Place 2 has to be in this set, otherwise the account standing there would be refused on
    // load.
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, IntSet{0, 2}));
    data->LoadData();
    EXPECT_EQ(data->Account().ToSave(), saved);
    EXPECT_EQ(data->GetIngredientDataList().front()->name, "2_pizza");
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, false, false, true, true, true, true}));
    data->SaveData();
    EXPECT_EQ(*SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT), saved);

    std::filesystem::remove(FileOf(SaveManager::ACCOUNT));
    data->LoadData();
    EXPECT_EQ(data->Account().ToSave().comboPoints, 1);
}

TEST_F(DataManagerTest, EverythingSavedComesBack) {
    data->LoadData();
    account.record.softCurrency = 4321;
    account.record.levels = {5, 0, 0, 0, 0};
    data->GetLocationDataList()[1].isPurchased = true;
    data->GetLocationDataList()[3].isPurchased = true;
    data->GetAchievementDictionary().at(12).progress = 250;
    // Sets the flag on the shared plate record directly. The pack's unlockedCount is derived when
    // the plates file is loaded, which the second manager shows further down.
    data->GetOutfitPackDataList()[1].outfits[2]->isLocked = false;  // plate 32
    data->GetOutfitPackDataList()[4].isBeingUsed = false;           // pack 212
    data->GetQuestMetaData().questDataList[0].progress = 7;
    data->GetQuestMetaData().isRewardClaimed = true;
    LogCapture log;
    data->SaveData();
    for (const char* name : {"account.qorel", "quests.qorel", "achievements.qorel", "plates.qorel", "outfits.qorel",
                             "locations.qorel"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("saved: ") + name)) << name;
    // The two outfit files store opposite things: plates lists the ids that are unlocked, while
    // packs lists the ids switched off. Pack 212 is in the second set because isBeingUsed was
    // cleared.
    EXPECT_EQ(*SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PLATES), (IntSet{10, 32}));
    EXPECT_EQ(*SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PACKS), (IntSet{212}));
    EXPECT_EQ(*SaveManager::LoadData<IntSet>(SaveManager::LOCATIONS), (IntSet{0, 1, 3}));

    // Acts as the next start of the game. The separate account begins empty, so its coins can only
    // have come from the file.
    DataManager again;
    FakeAccount other;
    again.SetAccount(&other);
    again.LoadData();
    EXPECT_EQ(other.record.softCurrency, 4321);
    EXPECT_TRUE(again.GetLocationDataList()[3].isPurchased);
    EXPECT_FALSE(again.GetLocationDataList()[2].isPurchased);
    EXPECT_EQ(again.GetAchievementDictionary().at(12).progress, 250);
    EXPECT_EQ(again.GetQuestMetaData().questDataList[0].progress, 7);
    EXPECT_TRUE(again.GetQuestMetaData().isRewardClaimed);
    EXPECT_EQ(again.GetOutfitPackDataList()[1].unlockedCount, 1);
    EXPECT_FALSE(again.GetOutfitPackDataList()[4].isBeingUsed);
    // Level 5 at place 0 reaches thresholds 1, 3 and 5 on top of the four zeros, which makes
    // seven.
    EXPECT_EQ(std::count_if(again.GetIngredientDataList().begin(), again.GetIngredientDataList().end(),
                            [](const IngredientData* d) { return !d->isLocked; }),
              7);
}

TEST_F(DataManagerTest, SavedFilesAreOverlaidOnTheDefaults) {
    // Achievements: saved progress on known ids, default goals always, unknown ids dropped.
    AchievementDictionary saved;
    // The arguments are id, goal, progress. The goal 99 is deliberately wrong: after loading, the
    // goals must be the table's 1 and 10, while the progress 1 and 6 is taken over.
    saved.emplace(3, AchievementData(3, 99, 1));
    saved.emplace(18, AchievementData(18, 99, 6));
    saved.emplace(77, AchievementData(77, 5, 5));
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACHIEVEMENTS, saved));
    // Locations: location 0 purchased whatever the file says.
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, IntSet{2}));
    // Plates: a file without plate 10 still yields it.
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::OUTFIT_PLATES, IntSet{81, 83}));
    data->LoadData();

    const auto& a = data->GetAchievementDictionary();
    EXPECT_EQ(a.size(), 21u);
    EXPECT_EQ(a.at(3).progress, 1);
    EXPECT_EQ(a.at(3).goal, 1);
    EXPECT_EQ(a.at(18).progress, 6);
    EXPECT_EQ(a.at(18).goal, 10);
    EXPECT_FALSE(a.count(77));

    std::vector<bool> purchased;
    for (const auto& l : data->GetLocationDataList()) purchased.push_back(l.isPurchased);
    EXPECT_EQ(purchased, (std::vector<bool>{true, false, true, false, false}));

    EXPECT_EQ(Pack(201).unlockedCount, 1);
    EXPECT_FALSE(Pack(201).outfits[0]->isLocked);
    // Plates 81 and 83 both belong to pack 208, so its count is 2, while plate 10 is added to pack
    // 201 without being in the file.
    EXPECT_EQ(Pack(208).unlockedCount, 2);
}

TEST_F(DataManagerTest, UkrainianPlayersGetTheGiftPlate) {
    // Has to be set before LoadData, because the gift is handed out during the load.
    GlobalSettings::LANGUAGE_ID = 8;
    data->LoadData();
    EXPECT_EQ(Pack(210).unlockedCount, 1);
    EXPECT_FALSE(OutfitData::DATA_DICTIONARY().at(103).isLocked);
    // Saving the packs writes the plates file as well, so the gift is stored next to default plate
    // 10 and no longer depends on the language setting alone.
    data->SaveOutfitPacks();
    EXPECT_EQ(*SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PLATES), (IntSet{10, 103}));
}

TEST_F(DataManagerTest, UnreadableFilesKeepTheDefaultsAndLoadingGoesOn) {
    for (const std::string* name : {&SaveManager::ACCOUNT, &SaveManager::QUESTS, &SaveManager::OUTFIT_PACKS,
                                    &SaveManager::OUTFIT_PLATES, &SaveManager::LOCATIONS, &SaveManager::ACHIEVEMENTS})
        WriteRaw(*name, {0xde, 0xad, 0xbe, 0xef});
    LogCapture log;
    data->LoadData();
    EXPECT_TRUE(data->GetIsReady());
    for (const char* name : {"account.qorel", "quests.qorel", "outfits.qorel", "plates.qorel", "locations.qorel",
                             "achievements.qorel"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Load data fail catched: ") + name)) << name;
    // A damaged account file is treated like a missing one: the account is initialised without a
    // record, and the failure of one file does not stop the others from being tried.
    EXPECT_FALSE(account.initWithRecord);
    EXPECT_EQ(freshQuestSets, 1);
    EXPECT_EQ(Pack(201).unlockedCount, 1);
    EXPECT_EQ(data->GetAchievementDictionary().at(18).progress, 1);
}

// The current place indexes the places bought: an account at one the locations file does not
// name is refused like any other value the game never writes. When the places themselves are
// lost, the account is kept and its current place is bought again (it was, by definition).
TEST_F(DataManagerTest, AnAccountAtAPlaceNotBoughtIsRefused) {
    struct Case {
        const char* what;
        std::optional<IntSet> purchased;  // nullopt: no locations file
        bool accepted;
    };
    // The account stands at place 3 in every case. Only a readable set without 3 contradicts it; a
    // missing file says nothing about what was bought.
    const Case cases[] = {
        {"bought", IntSet{0, 3}, true},
        {"not bought", IntSet{0, 1, 2}, false},
        {"no locations file", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file left by the previous case, so the case with no locations file really has
        // none.
        std::filesystem::remove(FileOf(SaveManager::LOCATIONS));
        AccountDataToSave saved = StoredAccountLink::FreshAccount();
        saved.location = 3;
        saved.softCurrency = 4321;
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, saved));
        if (c.purchased) {
            ASSERT_TRUE(SaveManager::SaveData(SaveManager::LOCATIONS, *c.purchased));
        }
        LogCapture log;
        data->LoadData();
        EXPECT_EQ(account.initWithRecord, c.accepted);
        EXPECT_EQ(account.record.location, c.accepted ? 3 : 0);
        EXPECT_EQ(account.record.softCurrency, c.accepted ? 4321 : 0);
        // A refused account gives the same log line as an unreadable one, although its bytes
        // decode without trouble.
        EXPECT_EQ(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"), !c.accepted);
        // The first ingredient shows which place the list was built for, so the fallback must
        // reach the ingredients and not just the account.
        EXPECT_EQ(data->GetIngredientDataList().front()->name, c.accepted ? "3_tortilla" : "0_bun");
        // In the case without a file, nothing on disk names place 3; it counts as bought because
        // the account stands there.
        if (c.accepted) {
            EXPECT_TRUE(data->GetLocationDataList()[3].isPurchased);
        }
    }
}

// A lost or damaged locations file costs only itself: the account (558,652 coins at place 3)
// is kept and its place counted as bought again. Ids that are not places (another set copied
// over the file) are refused with the file's line, not taken.
TEST_F(DataManagerTest, ALostLocationsFileCostsOnlyItself) {
    const std::vector<std::uint8_t> places = nrbf::Write(SaveCodec<IntSet>::Encode(IntSet{0, 3}));
    struct Case {
        const char* what;
        std::optional<std::vector<std::uint8_t>> bytes;  // nullopt: missing
        bool refusedWithALine;
    };
    // The first refused files fail to decode. The last two decode well and are refused for their
    // ids: places run from 0 to 4, so 10 or 9 cannot be one, and a single bad id rejects the whole
    // set.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"cut",
         std::vector<std::uint8_t>(places.begin(), places.begin() + static_cast<long>(places.size() / 2)),
         true},
        {"empty", std::vector<std::uint8_t>{}, true},
        {"the plates file copied over it", nrbf::Write(SaveCodec<IntSet>::Encode(IntSet{10, 11, 30, 103})),
         true},
        {"a place that does not exist", nrbf::Write(SaveCodec<IntSet>::Encode(IntSet{0, 3, 9})), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty directory, and SaveManager also forgets which files it
        // could not read, so a file refused in one case cannot affect loading or saving in the
        // next.
        std::filesystem::remove_all(dataDir);
        SaveManager::ForgetUnreadable();
        AccountDataToSave saved = StoredAccountLink::FreshAccount();
        saved.location = 3;
        saved.softCurrency = 558'652;
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::ACCOUNT, saved));
        if (c.bytes) WriteRaw(SaveManager::LOCATIONS, *c.bytes);
        LogCapture log;
        data->LoadData();
        EXPECT_TRUE(account.initWithRecord);
        EXPECT_EQ(account.record.softCurrency, 558'652);
        EXPECT_EQ(account.record.location, 3);
        std::vector<bool> purchased;
        for (const auto& l : data->GetLocationDataList()) purchased.push_back(l.isPurchased);
        // Place 0 is always owned and place 3 comes from the account's position, so the result is
        // the same however the file was lost.
        EXPECT_EQ(purchased, (std::vector<bool>{true, false, false, true, false}));
        EXPECT_EQ(log.Contains(LogLevel::Error, "Load data fail catched: locations.qorel"),
                  c.refusedWithALine);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"));
        // The next save writes the account as it was, not a fresh one.
        ASSERT_TRUE(data->SaveData());
        EXPECT_EQ(SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT)->softCurrency, 558'652);
        // The rebuilt set replaces the lost or damaged file, so the next start finds places and
        // account in agreement again.
        EXPECT_EQ(*SaveManager::LoadData<IntSet>(SaveManager::LOCATIONS), (IntSet{0, 3}));
    }
}

// A move to a newly bought place, saved by the whole save or by the account's own, and the
// process dying after any number of renames: the next start still loads the account, at the
// old place or the new one.
TEST_F(DataManagerTest, AMoveToANewPlaceSurvivesACrashAfterAnyRename) {
    data->LoadData();
    ASSERT_TRUE(data->SaveData());
    // Snapshot of a good save at place 0, by file name. Every round is started from these bytes.
    std::map<std::string, std::vector<std::uint8_t>> old;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        old[entry.path().filename().string()] = Bytes(entry.path().filename().string());
    data->GetLocationDataList()[1].isPurchased = true;
    account.record.location = 1;
    account.record.softCurrency = 777;

    // Both ways of saving must put the places on disk before the account. New places with an old
    // account still load; a new account with old places would be refused.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"whole save", [&] { data->SaveData(); }},
        {"account save", [&] { data->SaveAccount(); }},
    };
    for (const auto& [what, save] : saves) {
        // Zero stops before the first rename. The whole save writes six files, so with six it
        // finishes; the account save needs fewer renames and finishes earlier.
        for (int renames = 0; renames <= 6; ++renames) {
            SCOPED_TRACE(std::string(what) + ", died after " + std::to_string(renames) + " renames");
            for (const auto& [name, bytes] : old) WriteRaw(name, bytes);
            // The child gets a copy of the moved account in memory and shares the files on disk.
            // It can die in the middle of a save while this process goes on to check what was
            // left, and the hook it sets stays in the child.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int seen = 0;
                SaveManager::SetFaultHook([&](SaveManager::SaveStep step) {
                    // The hook runs before the rename takes place. With renames at 2, the first
                    // two go through and the process ends at the third. _exit skips destructors
                    // and buffered output, as a sudden death would.
                    if (step == SaveManager::SaveStep::Rename && seen++ == renames) ::_exit(0);
                    return false;
                });
                save();
                ::_exit(0);
            }
            int status = 0;
            // The files may be read only once the child has ended, otherwise the load below would
            // race with its save.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            FakeAccount restarted;
            DataManager next;
            next.SetAccount(&restarted);
            LogCapture log;
            next.LoadData();
            EXPECT_TRUE(restarted.initWithRecord);
            EXPECT_FALSE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"));
            // Place 0 is the old record. At any other place the coins must be the new 777, as the
            // account file is replaced as a whole and never mixed.
            EXPECT_TRUE(restarted.record.location == 0 || restarted.record.softCurrency == 777);
        }
    }
}

// The places file cannot be replaced (a full disk, a fault): the account that stands at the new
// place is kept old with it, so the next start still loads the account; the rest is saved.
TEST_F(DataManagerTest, AnAccountWhosePlacesCannotBeSavedIsKeptOldWithThem) {
    data->LoadData();
    ASSERT_TRUE(data->SaveData());
    std::map<std::string, std::vector<std::uint8_t>> old;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        old[entry.path().filename().string()] = Bytes(entry.path().filename().string());
    data->GetLocationDataList()[1].isPurchased = true;
    account.record.location = 1;
    account.record.softCurrency = 777;
    // Flipping the flag makes the new quests file differ from the snapshot, so the comparison
    // below can prove it was written.
    data->GetQuestMetaData().isRewardClaimed = !data->GetQuestMetaData().isRewardClaimed;

    const std::pair<const char*, std::function<void()>> saves[] = {
        {"whole save", [&] { data->SaveData(); }},
        {"account save", [&] { data->SaveAccount(); }},
    };
    for (const auto& [what, save] : saves) {
        SCOPED_TRACE(what);
        for (const auto& [name, bytes] : old) WriteRaw(name, bytes);
        // Returning true makes the step fail. The counter lives inside the lambda and starts at 0
        // for each save, so just the first rename fails and later ones are let through.
        SaveManager::SetFaultHook([renames = 0](SaveManager::SaveStep step) mutable {
            return step == SaveManager::SaveStep::Rename && renames++ == 0;  // the places go first
        });
        {
            LogCapture log;
            save();
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Save data failed: " + SaveManager::LOCATIONS));
            // The account's own rename was not made to fail. It is held back because the places
            // failed, and it is still reported as a failed save.
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Save data failed: " + SaveManager::ACCOUNT));
        }
        // Removed before the next round, which sets its own hook with a new counter.
        SaveManager::SetFaultHook(nullptr);
        EXPECT_EQ(Bytes(SaveManager::ACCOUNT), old[SaveManager::ACCOUNT]);
        // The account save does not cover the quests, so this is checked for the whole save only.
        if (std::string(what) == "whole save") {
            EXPECT_NE(Bytes(SaveManager::QUESTS), old[SaveManager::QUESTS]) << "the rest is saved";
        }
        FakeAccount restarted;
        DataManager next;
        next.SetAccount(&restarted);
        LogCapture log;
        next.LoadData();
        EXPECT_TRUE(restarted.initWithRecord);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "Load data fail catched: account.qorel"));
        EXPECT_EQ(restarted.record.location, 0);
    }
}

TEST_F(DataManagerTest, LevelUpsUnlockTheNextIngredientOnly) {
    data->LoadData();
    // Level 1 reaches the threshold at position 4, and the name found there is both returned and
    // passed to the account.
    EXPECT_EQ(data->UpdateLockedIngredients(1, account.LevelToUnclockIngredient()), "0_tomato");
    EXPECT_EQ(account.lastUnlocked, "0_tomato");
    EXPECT_EQ(skinListUpdates, 1);
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, false, true, true, true, true, true}));
    // No threshold equals 2, so nothing opens. The account is still told, with an empty name, but
    // the skin list is left alone.
    EXPECT_EQ(data->UpdateLockedIngredients(2, account.LevelToUnclockIngredient()), "");
    EXPECT_EQ(account.lastUnlocked, "");
    EXPECT_EQ(skinListUpdates, 1);
    // Several at once: the last position wins.
    EXPECT_EQ(data->UpdateLockedIngredients(9, account.LevelToUnclockIngredient()), "0_bacon");
    // The change is seen through the dictionaries: one record per name.
    EXPECT_FALSE(data->GetIngredientDataByName("0_cheese")->isLocked);
    EXPECT_EQ(data->GetIngredientDataById(5), data->GetIngredientDataList()[5]);
}

TEST_F(DataManagerTest, ChangingLocationRebuildsTheListWithThatLocationsLocks) {
    data->LoadData();
    // Place 0 gets level 9 and place 3 level 5. If the old place's level were used, all ten would
    // be open instead of the seven expected.
    account.record.levels = {9, 0, 0, 5, 0};
    skinListUpdates = 0;
    // The account has to hold the new place before the call, since OnLocationIdChanged takes no
    // argument and reads it from there.
    account.record.location = 3;
    data->OnLocationIdChanged();
    std::vector<std::string> names;
    for (const IngredientData* d : data->GetIngredientDataList()) names.push_back(d->name);
    EXPECT_EQ(names, IngredientNameTable::NamesOf(3));
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, false, false, false, true, true, true}));
    EXPECT_EQ(data->GetIngredientDataList()[0]->id, 30);
    EXPECT_GE(skinListUpdates, 1);
}

TEST_F(DataManagerTest, AnExpiredQuestSetSurvivesOnlyWhileCompleteAndUnclaimed) {
    const std::int64_t hour = 3600 * QuestMetaData::TICKS_PER_SECOND;
    // An expired set is replaced unless it is complete with its reward unclaimed, so a player does
    // not lose an earned reward. A set that has not expired is kept in any state. The cases place
    // the limit after 3 hours and at 4 hours or less.
    struct Case {
        const char* what;
        std::int64_t age;
        bool complete, claimed, replaced;
    };
    for (const auto& c : std::vector<Case>{{"fresh, incomplete", 1 * hour, false, false, false},
                                           {"fresh, complete and claimed", 3 * hour, true, true, false},
                                           {"expired, complete and unclaimed", 5 * hour, true, false, false},
                                           {"expired, incomplete", 5 * hour, false, false, true},
                                           {"expired, complete and claimed", 4 * hour, true, true, true}}) {
        SCOPED_TRACE(c.what);
        QuestMetaData set;
        set.questsCreationTime = now - c.age;
        set.isRewardClaimed = c.claimed;
        // A set is complete when every quest has reached its goal: 800 of 800 and 5 of 5. With 10
        // of 800, one unfinished quest makes the set incomplete.
        set.questDataList = {QuestData(1, c.complete ? 800 : 10, 800, 0, -999), QuestData(5, 5, 5, 0, -999)};
        ASSERT_TRUE(SaveManager::SaveData(SaveManager::QUESTS, set));
        freshQuestSets = 0;
        data->LoadData();
        EXPECT_EQ(freshQuestSets, c.replaced ? 1 : 0);
        // Compares the whole set, so a kept one must also keep its creation time and not be
        // stamped anew.
        EXPECT_EQ(data->GetQuestMetaData() == set, !c.replaced);
    }
}

TEST_F(DataManagerTest, IngredientRecordsComeFromContentFilesOrFallBackByName) {
    LogCapture log;
    data->LoadData();
    const IngredientData* bun = data->GetIngredientDataByName("0_bun");
    ASSERT_NE(bun, nullptr);
    EXPECT_EQ(bun->id, 0);
    EXPECT_FLOAT_EQ(bun->colliderSize, 0.9f);
    EXPECT_FLOAT_EQ(bun->colliderOffset, -0.05f);
    EXPECT_TRUE(bun->isFlippable);
    EXPECT_EQ(bun->piecesColor, (IngredientData::Color{0.86f, 0.6f, 0.3f, 1.0f}));
    EXPECT_FALSE(log.Contains("IngredientData/0_bun "));

    // Cut short, a field of the wrong kind with an id that breaks the rule, and no file at all:
    // logged by name, the id and name by the rule, defaults for the rest.
    const IngredientData* top = data->GetIngredientDataByName("0_top_bun");
    const IngredientData* patty = data->GetIngredientDataByName("0_beef_patty");
    const IngredientData* shrimp = data->GetIngredientDataByName("4_shrimp");
    for (const IngredientData* d : {top, patty, shrimp}) ASSERT_NE(d, nullptr);
    EXPECT_EQ(top->id, 1);
    EXPECT_EQ(patty->id, 2);
    EXPECT_FLOAT_EQ(patty->colliderSize, 1.0f);
    EXPECT_FLOAT_EQ(patty->colliderOffset, 0.1f);
    // The id is ten times the place plus the position in its name list: place 4, position 9 gives
    // 49, even with no file to read it from.
    EXPECT_EQ(shrimp->id, 49);
    EXPECT_EQ(shrimp->piecesColor, IngredientData::Color{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "IngredientData/0_top_bun"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "IngredientData/0_beef_patty"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "IngredientData/4_shrimp"));

    // A name always yields the same record object, whoever asks and however often.
    EXPECT_EQ(IngredientDataAssets::Get("IngredientData/0_bun"), bun);
    EXPECT_EQ(DataManager::NewIngredientDataList(0)[0], bun);
    // Loading again updates the existing records and does not create new ones, so pointers taken
    // earlier remain valid until ForgetAll.
    data->LoadData();
    EXPECT_EQ(data->GetIngredientDataByName("0_bun"), bun);
}

TEST_F(DataManagerTest, EveryIngredientShipsARecordOfItsOwn) {
    // Swaps the fixture records, some of them broken on purpose, for the shipped content. Cached
    // records have to be dropped too, or a name could still yield a fixture record.
    Paths::SetContentDirOverride(STACKCHEF_SOURCE_CONTENT_DIR);
    IngredientDataAssets::ForgetAll();
    LogCapture log;
    data->LoadData();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Ingredient data"));
    for (int location = 0; location < IngredientNameTable::LOCATION_COUNT; ++location) {
        const auto names = DataManager::GetIngredientNameList(location);
        ASSERT_EQ(names.size(), 10u);
        for (size_t i = 0; i < names.size(); ++i) {
            // The lookup by name covers the ingredients of all places, while GetIngredientDataList
            // holds those of the current one.
            const IngredientData* d = data->GetIngredientDataByName(names[i]);
            ASSERT_NE(d, nullptr) << names[i];
            EXPECT_EQ(d->id, 10 * location + static_cast<int>(i)) << names[i];
            EXPECT_GT(d->colliderSize, 0.0f) << names[i];
            EXPECT_LT(d->colliderSize, 2.0f) << names[i];
            // The offset has to stay smaller than the size, in either direction.
            EXPECT_LT(std::abs(d->colliderOffset), d->colliderSize) << names[i];
            for (float c : {d->piecesColor.r, d->piecesColor.g, d->piecesColor.b, d->piecesColor.a}) {
                EXPECT_GE(c, 0.0f) << names[i];
                EXPECT_LE(c, 1.0f) << names[i];
            }
            EXPECT_EQ(d->piecesColor.a, 1.0f) << names[i];
        }
    }
}

TEST_F(DataManagerTest, LookupsOfUnknownKeys) {
    data->LoadData();
    // Ids run from 0 to 49, ten for each of five places, so 50 and -1 lie just outside. Pointer
    // lookups answer null, the id lookup -1 and the name lookup a fixed word; none of them throws.
    EXPECT_EQ(data->GetIngredientDataById(50), nullptr);
    EXPECT_EQ(data->GetIngredientDataById(-1), nullptr);
    EXPECT_EQ(data->GetIngredientDataByName("5_noodles"), nullptr);
    EXPECT_EQ(data->GetIngredientIdByName("5_noodles"), -1);
    EXPECT_EQ(data->GetIngredientNameById(77), "unknown");
    EXPECT_EQ(data->GetIngredientIdByName("3_corn"), 39);
    EXPECT_EQ(data->GetIngredientNameById(24), "2_chilli");
    EXPECT_TRUE(DataManager::NewIngredientDataList(5).empty());
    EXPECT_TRUE(DataManager::NewIngredientDataList(-1).empty());
}

TEST_F(DataManagerTest, TheFirstCatalogueIsTheInstance) {
    EXPECT_EQ(DataManager::Instance(), data.get());
    {
        // A manager created while another is the instance does not take over, and destroying it
        // leaves the first one registered.
        DataManager second;
        EXPECT_EQ(DataManager::Instance(), data.get());
        EXPECT_FALSE(second.IsInstance());
    }
    EXPECT_TRUE(data->IsInstance());
}

TEST_F(DataManagerTest, TheDefaultTablesMatchTheCatalogue) {
    EXPECT_EQ(OutfitData::DATA_DICTIONARY().size(), 42u);
    const auto packs = DataManager::NewOutfitDataList();
    std::vector<int> order;
    int plates = 0;
    for (const auto& p : packs) {
        order.push_back(p.id);
        plates += static_cast<int>(p.outfits.size());
        // Compares addresses: packs point into the shared dictionary and hold no copies, so
        // unlocking a plate through one pack list shows in every other.
        for (const OutfitData* o : p.outfits) EXPECT_EQ(o, &OutfitData::DATA_DICTIONARY().at(o->id));
    }
    // The list order is fixed by the table and is not the id order, so code that indexes it must
    // not assume sorted ids.
    EXPECT_EQ(order, (std::vector<int>{201, 203, 207, 209, 212, 205, 202, 204, 211, 206, 208, 210}));
    EXPECT_EQ(plates, 42);
    EXPECT_EQ(packs[11].price, Currency(250, Currency::HARD_CURRENCY));
    // The opposite value flips the sign of the amount and keeps the kind of currency.
    EXPECT_EQ(packs[11].price.GetCopyWithOppositeValue(), Currency(-250, Currency::HARD_CURRENCY));
    EXPECT_EQ(packs[4].title, "targets");
    const auto locations = DataManager::NewLocationDataList();
    EXPECT_EQ(locations[3].previousLocationId, 2);
    // Place 4 follows place 1, not place 3, so the previous place cannot be worked out as id minus
    // one.
    EXPECT_EQ(locations[4].previousLocationId, 1);
    EXPECT_EQ(locations[4].price, Currency(100000, Currency::SOFT_CURRENCY));
}

}  // namespace
}  // namespace sc::testing
