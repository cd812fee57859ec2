/*
 * Builds the game's tables from built-in defaults, lays the saved files over them and gathers them
 * again for saving. LoadData runs the whole chain: places, account, ingredient catalogue, quests
 * with their chest, achievements, plate packs, and last the ingredient locks, which depend on the
 * account's place and level. Account() picks between an attached account and the catalogue's own
 * stored one, so loading and saving follow the same path with either. The save batches are ordered
 * so that an interrupted save leaves files that the loading checks still accept together.
 * GlobalSettings should be loaded before LoadData, because the plate packs depend on the language.
 */
#include "persistence/data_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "persistence/global_settings.h"
#include "persistence/ingredient_data_assets.h"
#include "persistence/ingredient_name_table.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/files/file_service.h"

namespace sc {
namespace {

// The default factory, used when none is set. The creation time is stamped because LoadQuests
// tests it for expiry and LoadChest matches the chest file by it.
QuestMetaData EmptyQuestSet() {
    QuestMetaData set;
    set.UpdateQuestsCreationTime();
    return set;
}

// Ukrainian players get the "coins" pack's fourth plate as a gift.
constexpr int GIFT_LANGUAGE_ID = 8;
constexpr int GIFT_PLATE_ID = 103;

}  // namespace

// ---- the stored account ----

AccountDataToSave StoredAccountLink::FreshAccount() {
    // A fresh account differs from a default-constructed record only in its combo points, which
    // start at 1.
    AccountDataToSave d;
    d.comboPoints = 1;
    return d;
}

int StoredAccountLink::LevelAt(int locationId) const {
    // A place outside the levels array counts as level 0, so a bad id never indexes past the
    // array.
    if (locationId < 0 || locationId >= AccountDataToSave::LOCATION_COUNT) return 0;
    return _data.levels[static_cast<size_t>(locationId)];
}

std::vector<int> StoredAccountLink::LevelToUnclockIngredient() const {
    return IngredientNameTable::LevelToUnclockIngredient();
}

// ---- lifetime and seams ----

DataManager::DataManager() : _questSetFactory(EmptyQuestSet) {
    // A catalogue made while another is the instance works on its own but is not reachable through
    // Instance().
    if (!_instance) _instance = this;
}

DataManager::~DataManager() {
    // The check keeps a second catalogue from clearing the pointer to the first. Once the instance
    // goes, no surviving catalogue takes its place; only one constructed later does.
    if (_instance == this) _instance = nullptr;
}

// Only the pointer changes: no record is copied from one account to the other. A newly attached
// account receives the stored record at the next LoadAccount, and it must stay alive until it is
// detached.
void DataManager::SetAccount(AccountLink* account) { _account = account; }
AccountLink& DataManager::Account() { return _account ? *_account : _storedAccount; }

void DataManager::SetQuestSetFactory(std::function<QuestMetaData()> factory) {
    // An empty function is replaced by the default, so ResetQuests can call the factory without
    // testing it.
    _questSetFactory = factory ? std::move(factory) : std::function<QuestMetaData()>(EmptyQuestSet);
}

void DataManager::SetUpdateIngredientSkinList(std::function<void()> callback) {
    _updateIngredientSkinList = std::move(callback);
}

void DataManager::UpdateIngredientSkinList() {
    if (_updateIngredientSkinList) _updateIngredientSkinList();
}

// ---- loading ----

void DataManager::LoadData() {
    // The places first: the account's current place must be one of those bought.
    LoadLocations();
    LoadAccount();
    // The list holds the current place only, so it can be built only once the account is loaded.
    _ingredientDataList = NewIngredientDataList(Account().LocationId());
    _ingredientByIdDictionary.clear();
    _ingredientByNameDictionary.clear();
    // The dictionaries span every place, so lookups also find ingredients outside the current
    // list.
    for (int location = 0; location < IngredientNameTable::LOCATION_COUNT; ++location) {
        for (IngredientData* d : NewIngredientDataList(location)) {
            // The first entry wins, as emplace never overwrites. The test stops at a repeated
            // name, so such an ingredient is not entered by id either; one with a new name but a
            // repeated id can still be found by name. Loading goes on in both cases.
            if (!_ingredientByNameDictionary.emplace(d->name, d).second ||
                !_ingredientByIdDictionary.emplace(d->id, d).second)
                Log::Error("Ingredient data " + d->name + ": name or id " + std::to_string(d->id) + " used twice");
        }
    }
    LoadQuests();
    LoadAchievements();
    LoadOutfitPacks();
    AccountLink& account = Account();
    // Locks are not among the saved files; they are worked out here from the account's level at
    // its current place.
    UpdateLockedIngredients(account.LevelAt(account.LocationId()), account.LevelToUnclockIngredient());
    isReady = true;
}

void DataManager::LoadAccount() {
    // The check below reads the list of places, so a direct call to LoadAccount loads them first.
    if (_locationDataList.empty()) LoadLocations();
    // The game only moves to a place it has bought: an account elsewhere is refused, unless
    // the places themselves were lost (missing or unloadable). Then they are rebuilt from the
    // account, whose current place was bought by definition: a lost file costs only itself.
    auto atHome = [this](const AccountDataToSave& d) {
        if (!_locationsLoaded) return true;
        for (const LocationData& l : _locationDataList)
            if (l.id == d.location && l.isPurchased) return true;
        return false;
    };
    std::optional<AccountDataToSave> data =
        SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT, atHome);
    // Only the current place can be recovered this way. An account at place 3 with the places file
    // lost gets place 3 back beside those bought by default; other purchases are not in this
    // record's location and stay unmarked.
    if (data && !_locationsLoaded) {
        for (LocationData& l : _locationDataList)
            if (l.id == data->location && !l.isPurchased) {
                l.isPurchased = true;
                Log::Warning("Load data: location " + std::to_string(l.id) + " marked bought from " +
                             SaveManager::ACCOUNT);
            }
    }
    // Without a usable record, Init receives nothing and the account starts fresh.
    Account().Init(data);
}

void DataManager::LoadLocations() {
    // Starting from the defaults means a place bought by default stays bought even when the file
    // omits it.
    _locationDataList = NewLocationDataList();
    // Only ids of places: another set copied over the file is refused, not taken.
    auto arePlaces = [](const IntSet& ids) {
        // With five places the ids 0 to 4 pass, and a set of plate ids such as 10 or 11 fails. An
        // empty set passes too and adds no purchase to the defaults.
        return std::all_of(ids.begin(), ids.end(), [](std::int32_t id) {
            return id >= 0 && id < static_cast<std::int32_t>(NewLocationDataList().size());
        });
    };
    const std::optional<IntSet> purchased = SaveManager::LoadData<IntSet>(SaveManager::LOCATIONS, arePlaces);
    // LoadAccount relies on this flag to decide whether the account's place can be checked against
    // the list.
    _locationsLoaded = purchased.has_value();
    if (!purchased) return;
    for (LocationData& l : _locationDataList)
        if (purchased->count(l.id)) l.isPurchased = true;
}

void DataManager::LoadQuests() {
    std::optional<QuestMetaData> set = SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS);
    // An expired set survives only while it is complete and its reward is still unclaimed.
    if (!set || (QuestMetaData::IsTimeGone(set->questsCreationTime) &&
                 (!set->IsCompleted() || set->isRewardClaimed))) {
        ResetQuests();
        return;
    }
    // The set must be in place before LoadChest, which compares the file's time with the one in
    // _questMetaData.
    _questMetaData = std::move(*set);
    LoadChest();
}

// The chest file holds {"questsCreationTime": ticks, "coins": n, "gems": n}, or the time alone
// before the chest is drawn: only a chest of this very set within the account's money range is
// taken; anything else is drawn again.
void DataManager::LoadChest() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const auto read = FileService::ReadFile(SaveManager::FullPath(SaveManager::CHEST), 4096, bytes, error);
    // A missing file is normal and passes silently, while a failed read is logged. Either way the
    // set is kept and only the chest is not restored.
    if (read == FileService::ReadResult::Missing) return;
    auto refuse = [](const std::string& why) {
        Log::Warning("Load data: " + SaveManager::CHEST + " not used: " + why);
    };
    if (read == FileService::ReadResult::Failed) return refuse(error);
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // A set whose chest is not drawn yet has the creation time alone.
    if (doc.is_discarded() || !doc.is_object() || (doc.size() != 3 && doc.size() != 1))
        return refuse("not the chest's fields");
    // The size was checked above, so finding every key listed here also proves there are no other
    // fields.
    const std::vector<const char*> keys =
        doc.size() == 1 ? std::vector<const char*>{"questsCreationTime"}
                        : std::vector<const char*>{"questsCreationTime", "coins", "gems"};
    for (const char* key : keys)
        if (!doc.contains(key) || !doc[key].is_number_integer())
            return refuse(std::string(key) + " is not a whole number");
    // The time ties the chest to its set. A chest left from an earlier set is expected here, so it
    // is passed over without a warning.
    if (doc["questsCreationTime"].get<std::int64_t>() != _questMetaData.questsCreationTime)
        return;  // an older set's
    if (doc.size() == 1) return;
    // The amounts are read wide and checked before narrowing to 32 bits: 2147483647 is accepted,
    // 2147483648 is refused.
    const auto coins = doc["coins"].get<long long>(), gems = doc["gems"].get<long long>();
    if (coins < 0 || coins > INT32_MAX || gems < 0 || gems > INT32_MAX)
        return refuse("coins or gems out of range");
    _questMetaData.drawnChest =
        QuestMetaData::DrawnChest{static_cast<std::int32_t>(coins), static_cast<std::int32_t>(gems)};
}

std::vector<std::uint8_t> DataManager::ChestBytes() const {
    // The ordered type writes the fields in the order they are added, with the time first.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["questsCreationTime"] = _questMetaData.questsCreationTime;
    // Before the draw the file holds the time alone, the one-field form LoadChest accepts. Writing
    // it still matters, since it replaces the chest of a previous set.
    if (_questMetaData.drawnChest) {
        doc["coins"] = _questMetaData.drawnChest->coins;
        doc["gems"] = _questMetaData.drawnChest->gems;
    }
    const std::string text = doc.dump() + "\n";
    return {text.begin(), text.end()};
}

// Replaces the set in memory only; the files keep the old one until a save.
void DataManager::ResetQuests() { _questMetaData = _questSetFactory(); }

void DataManager::LoadAchievements() {
    // The defaults decide which achievements exist and what their goals are; the file supplies
    // progress alone. Saved ids that are no longer listed are dropped, and ids the file lacks keep
    // their default progress.
    _achievementDictionary = NewAchievementDictionary();
    const auto saved = SaveManager::LoadData<AchievementDictionary>(SaveManager::ACHIEVEMENTS);
    if (!saved) return;
    for (auto& [id, achievement] : _achievementDictionary) {
        auto it = saved->find(id);
        if (it != saved->end()) achievement.progress = it->second.progress;
    }
}

void DataManager::LoadOutfitPacks() {
    _platePackDataList = NewOutfitDataList();
    IntSet unlocked = SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PLATES).value_or(IntSet{});
    // The first plate of the first pack, id 10 in the default list, is open whatever the file
    // says, so there is at least one plate to use.
    if (!_platePackDataList.empty() && !_platePackDataList.front().outfits.empty())
        unlocked.insert(_platePackDataList.front().outfits.front()->id);
    // The gift is added on loading, and UnlockedPlates then includes it in the next save. It
    // therefore stays open if the player later changes language.
    if (GlobalSettings::LANGUAGE_ID == GIFT_LANGUAGE_ID) unlocked.insert(GIFT_PLATE_ID);
    // The file lists the packs switched off, not those in use, so a missing file or a newly added
    // pack means switched on.
    const IntSet switchedOff = SaveManager::LoadData<IntSet>(SaveManager::OUTFIT_PACKS).value_or(IntSet{});
    for (OutfitPackData& pack : _platePackDataList) {
        pack.unlockedCount = 0;
        for (OutfitData* outfit : pack.outfits) {
            // The plates are shared entries of OutfitData::DATA_DICTIONARY, so the lock set here
            // is seen by everything that reads that dictionary.
            outfit->isLocked = unlocked.count(outfit->id) == 0;
            if (!outfit->isLocked) ++pack.unlockedCount;
        }
        pack.isBeingUsed = switchedOff.count(pack.id) == 0;
    }
}

// ---- saving ----

// The places are renamed before the account: an account at a place the places file does not
// list is refused on loading, so a crash between the two renames must never leave the new
// account beside the old places, and places that could not be saved keep the account old too.
// Places are only ever added, so the old account is at home in the new places.
bool DataManager::SaveData() { return SaveManager::SaveFiles(FilesToSave()); }

std::vector<SaveManager::PendingFile> DataManager::FilesToSave() {
    // The true argument ties an entry to the one before it, so the positions matter: the account
    // follows the places and the quest set follows its chest. The remaining files stand alone.
    return {
        SaveManager::Pending(SaveManager::LOCATIONS, PurchasedLocations()),
        SaveManager::Pending(SaveManager::ACCOUNT, Account().ToSave(), true),
        SaveManager::PendingFile{SaveManager::CHEST, ChestBytes()},
        SaveManager::Pending(SaveManager::QUESTS, _questMetaData, true),
        SaveManager::Pending(SaveManager::ACHIEVEMENTS, _achievementDictionary),
        SaveManager::Pending(SaveManager::OUTFIT_PLATES, UnlockedPlates()),
        SaveManager::Pending(SaveManager::OUTFIT_PACKS, SwitchedOffPacks()),
    };
}

bool DataManager::SaveDayEnd() { return SaveData(); }

bool DataManager::SaveChestClaim() {
    // Here the claim goes before the payment, the reverse of a normal save. Quests, places and
    // account each depend on the previous entry, so a failure early in the chain leaves the
    // account unpaid rather than paid with the chest still claimable. The places sit between so
    // that the account never names a place its file lacks.
    return SaveManager::SaveFiles({
        SaveManager::PendingFile{SaveManager::CHEST, ChestBytes()},
        SaveManager::Pending(SaveManager::QUESTS, _questMetaData, true),
        SaveManager::Pending(SaveManager::LOCATIONS, PurchasedLocations(), true),
        SaveManager::Pending(SaveManager::ACCOUNT, Account().ToSave(), true),
        SaveManager::Pending(SaveManager::ACHIEVEMENTS, _achievementDictionary),
    });
}

// The account may stand at a place bought since the last save; its places go first, as above.
void DataManager::SaveAccount() {
    SaveManager::SaveFiles({SaveManager::Pending(SaveManager::LOCATIONS, PurchasedLocations()),
                            SaveManager::Pending(SaveManager::ACCOUNT, Account().ToSave(), true)});
}
// The chest goes with its set, before it: a set whose chest file is of another set draws anew.
void DataManager::SaveQuests() {
    SaveManager::SaveFiles({SaveManager::PendingFile{SaveManager::CHEST, ChestBytes()},
                            SaveManager::Pending(SaveManager::QUESTS, _questMetaData, true)});
}
void DataManager::SaveAchievements() { SaveManager::SaveData(SaveManager::ACHIEVEMENTS, _achievementDictionary); }

void DataManager::SaveOutfitPacks() {
    SaveManager::SaveFiles({SaveManager::Pending(SaveManager::OUTFIT_PLATES, UnlockedPlates()),
                            SaveManager::Pending(SaveManager::OUTFIT_PACKS, SwitchedOffPacks())});
}

void DataManager::SaveLocations() { SaveManager::SaveData(SaveManager::LOCATIONS, PurchasedLocations()); }

IntSet DataManager::UnlockedPlates() const {
    // Read back from the lock flags, so the free first plate and any gift are written as ordinary
    // unlocked plates.
    IntSet unlocked;
    for (const OutfitPackData& pack : _platePackDataList)
        for (const OutfitData* outfit : pack.outfits)
            if (!outfit->isLocked) unlocked.insert(outfit->id);
    return unlocked;
}

IntSet DataManager::SwitchedOffPacks() const {
    IntSet switchedOff;
    for (const OutfitPackData& pack : _platePackDataList)
        if (!pack.isBeingUsed) switchedOff.insert(pack.id);
    return switchedOff;
}

IntSet DataManager::PurchasedLocations() const {
    IntSet purchased;
    for (const LocationData& l : _locationDataList)
        if (l.isPurchased) purchased.insert(l.id);
    return purchased;
}

// ---- locks and locations ----

std::string DataManager::UpdateLockedIngredients(int level, const std::vector<int>& levelToUnlockIngredient) {
    std::string unlocked;
    for (size_t i = 0; i < _ingredientDataList.size(); ++i) {
        // Positions in the list match positions in the level table. With levels {0, 2, 5} and
        // level 2 the first two are open and the third is locked; if the second was locked before
        // the call, its name is returned.
        IngredientData* d = _ingredientDataList[i];
        // Taken before the flag is overwritten, so only a change from locked to open counts as an
        // unlock.
        const bool wasLocked = d->isLocked;
        // A position beyond the table has no unlock level: it stays locked.
        d->isLocked = i >= levelToUnlockIngredient.size() || level < levelToUnlockIngredient[i];
        if (wasLocked && !d->isLocked) unlocked = d->name;
    }
    // Sent even when empty, which clears the name left by an earlier unlock.
    Account().SetLastUnlockedIngredient(unlocked);
    if (!unlocked.empty()) UpdateIngredientSkinList();
    return unlocked;
}

void DataManager::OnLocationIdChanged() {
    AccountLink& account = Account();
    // The account must already stand at the new place when this is called. The list is replaced
    // before the locks are marked, since they apply to whatever list is current.
    _ingredientDataList = NewIngredientDataList(account.LocationId());
    UpdateLockedIngredients(account.LevelAt(account.LocationId()), account.LevelToUnclockIngredient());
    // The list itself has changed, so the skins are rebuilt even when no ingredient was newly
    // unlocked.
    UpdateIngredientSkinList();
}

// ---- defaults ----

std::vector<std::string> DataManager::GetIngredientNameList(int locationId) {
    return IngredientNameTable::NamesOf(locationId);
}

std::vector<IngredientData*> DataManager::NewIngredientDataList(int locationId) {
    // Keeps the order of the name table, which UpdateLockedIngredients relies on to pair
    // ingredients with unlock levels. The list only points to the assets and does not own them.
    std::vector<IngredientData*> list;
    for (const std::string& name : GetIngredientNameList(locationId))
        list.push_back(IngredientDataAssets::Get(IngredientDataAssets::RESOURCE_FOLDER + name));
    return list;
}

std::vector<LocationData> DataManager::NewLocationDataList() {
    const auto soft = Currency::SOFT_CURRENCY;
    // Ids must run from 0 without gaps, because LoadLocations accepts saved ids by comparing them
    // with the size of this list.
    return {
        LocationData(0, "location_0", Currency(100, soft), true, 0),
        LocationData(1, "location_1", Currency(15000, soft), false, 0),
        LocationData(2, "location_2", Currency(30000, soft), false, 0),
        LocationData(3, "location_3", Currency(70000, soft), false, 2),
        LocationData(4, "location_4", Currency(100000, soft), false, 1),
    };
}

AchievementDictionary DataManager::NewAchievementDictionary() {
    AchievementDictionary d;
    // The ids are the keys under which progress is saved, so renumbering would hand a player's
    // progress to another achievement.
    auto add = [&d](int id, int goal, int progress) { d.emplace(id, AchievementData(id, goal, progress)); };
    for (int id = 1; id <= 11; ++id) add(id, 1, 0);
    add(12, 1000, 0);
    add(13, 1, 0);
    add(14, 100, 0);
    add(15, 1000000, 0);
    add(16, 1000, 0);
    add(17, 1000, 0);
    // The one entry that does not start from zero: it begins at 1 of 10.
    add(18, 10, 1);
    add(19, 10, 0);
    add(20, 10, 0);
    add(21, 365, 0);
    return d;
}

std::vector<OutfitPackData> DataManager::NewOutfitDataList() {
    // Bound by reference because the packs keep pointers into this dictionary; a copy would leave
    // them dangling.
    auto& plates = OutfitData::DATA_DICTIONARY();
    auto pack = [&plates](int id, const char* title, int rarity, int price, int currency,
                          std::initializer_list<int> outfitIds) {
        OutfitPackData p;
        p.rarity = rarity;
        p.id = id;
        // A plate id missing from the dictionary makes at() throw, so a new plate must be added
        // there before it is listed in a pack.
        for (int o : outfitIds) p.outfits.push_back(&plates.at(o));
        p.price = Currency(price, currency);
        p.title = title;
        return p;
    };
    const int soft = Currency::SOFT_CURRENCY;
    const int hard = Currency::HARD_CURRENCY;
    // The first pack's position matters, as LoadOutfitPacks opens its first plate for free. Plate
    // ids follow the pack id: pack 203 holds plates from 30, pack 212 from 120.
    return {
        pack(201, "plates", 0, 2500, soft, {10, 11, 12, 13}),
        pack(203, "buttons", 0, 3000, soft, {30, 31, 32, 33}),
        pack(207, "chips", 0, 3500, soft, {70, 71, 72}),
        pack(209, "boxes", 0, 4000, soft, {90, 91, 92}),
        pack(212, "targets", 1, 25000, soft, {120, 121, 122}),
        pack(205, "media", 1, 50000, soft, {50, 51, 52}),
        pack(202, "materials", 1, 100000, soft, {20, 21, 22, 23}),
        pack(204, "clocks", 1, 150000, soft, {40, 41, 42}),
        pack(211, "leaves", 2, 25, hard, {110, 111, 112}),
        pack(206, "signs", 2, 50, hard, {60, 61, 62, 63}),
        pack(208, "bricks", 2, 100, hard, {80, 81, 82, 83}),
        pack(210, "coins", 2, 250, hard, {100, 101, 102, 103}),
    };
}

// ---- lookups ----

IngredientData* DataManager::GetIngredientDataById(int id) const {
    // Gives null for an unknown id, and for any id before LoadData has filled the dictionary.
    auto it = _ingredientByIdDictionary.find(id);
    return it == _ingredientByIdDictionary.end() ? nullptr : it->second;
}

IngredientData* DataManager::GetIngredientDataByName(const std::string& name) const {
    auto it = _ingredientByNameDictionary.find(name);
    return it == _ingredientByNameDictionary.end() ? nullptr : it->second;
}

int DataManager::GetIngredientIdByName(const std::string& name) const {
    const IngredientData* d = GetIngredientDataByName(name);
    // -1 stands for an unknown name, so callers must test for it before using the id.
    return d ? d->id : -1;
}

std::string DataManager::GetIngredientNameById(int id) const {
    const IngredientData* d = GetIngredientDataById(id);
    return d ? d->name : "unknown";
}

}  // namespace sc
