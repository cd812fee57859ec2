#pragma once
// The single owner of the game's data in memory: ingredient catalogue, locations, the quest
// set, achievements and plate packs. Builds every table from its defaults, overlays the save
// files, and writes the tables back when asked.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persistence/account_link.h"
#include "persistence/achievement_data.h"
#include "persistence/ingredient_data.h"
#include "persistence/location_data.h"
#include "persistence/outfit_pack_data.h"
#include "persistence/quest_meta_data.h"
#include "persistence/save_codec.h"
#include "persistence/save_manager.h"

namespace sc {

class DataManager {
public:
    // The first catalogue created becomes the instance; it stays until destroyed.
    DataManager();
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    static DataManager* Instance() { return _instance; }
    bool IsInstance() const { return Instance() == this; }

    // Seams to the progression code. The account is not owned; nullptr restores the stored
    // account of the catalogue's own.
    void SetAccount(AccountLink* account);
    AccountLink& Account();
    // Builds a new quest set (ResetQuests); by default an empty set created now.
    void SetQuestSetFactory(std::function<QuestMetaData()> factory);
    // Asked to rebuild the ingredient skins when the unlocked ingredients change.
    void SetUpdateIngredientSkinList(std::function<void()> callback);

    bool isReady = false;
    bool GetIsReady() const { return isReady; }

    void LoadData();
    // Writes the six files of the catalogue and the account in one save; false (and logged)
    // when any of them could not be written.
    bool SaveData();
    // What SaveData would write, file by file, in its order (a recorded day keeps them).
    std::vector<SaveManager::PendingFile> FilesToSave();

    // Everything a finished day changes (the account, its places, quests and achievements) in
    // one batch: the places, then the account, then the quests and achievements.
    bool SaveDayEnd();
    // An opened chest in one batch: the claimed quests (and their chest) first, then the places
    // and the paid account, each kept old when the file before it was not saved, then the
    // achievements. A crash between two renames never leaves a paid chest claimable again.
    bool SaveChestClaim();

    void LoadAccount();
    void SaveAccount();
    void LoadQuests();
    void ResetQuests();
    void SaveQuests();
    void LoadAchievements();
    void SaveAchievements();
    void LoadOutfitPacks();
    void SaveOutfitPacks();
    void LoadLocations();
    void SaveLocations();

    // Re-marks the locks of the current location's list; the name of the ingredient this call
    // unlocked (the last one when several), or "".
    std::string UpdateLockedIngredients(int level, const std::vector<int>& levelToUnlockIngredient);
    void OnLocationIdChanged();

    static std::vector<IngredientData*> NewIngredientDataList(int locationId);
    static std::vector<std::string> GetIngredientNameList(int locationId);
    static std::vector<LocationData> NewLocationDataList();
    static AchievementDictionary NewAchievementDictionary();
    static std::vector<OutfitPackData> NewOutfitDataList();

    QuestMetaData& GetQuestMetaData() { return _questMetaData; }
    std::vector<IngredientData*>& GetIngredientDataList() { return _ingredientDataList; }
    std::vector<OutfitPackData>& GetOutfitPackDataList() { return _platePackDataList; }
    std::vector<LocationData>& GetLocationDataList() { return _locationDataList; }
    AchievementDictionary& GetAchievementDictionary() { return _achievementDictionary; }

    IngredientData* GetIngredientDataById(int id) const;
    IngredientData* GetIngredientDataByName(const std::string& name) const;
    int GetIngredientIdByName(const std::string& name) const;
    std::string GetIngredientNameById(int id) const;

private:
    static inline DataManager* _instance = nullptr;  // the first made, until it goes
    QuestMetaData _questMetaData;
    std::vector<IngredientData*> _ingredientDataList;
    std::vector<OutfitPackData> _platePackDataList;
    std::vector<LocationData> _locationDataList;
    AchievementDictionary _achievementDictionary;
    std::map<std::int32_t, IngredientData*> _ingredientByIdDictionary;
    std::map<std::string, IngredientData*> _ingredientByNameDictionary;

    // The places came from their file (or its previous generation), not rebuilt from defaults.
    bool _locationsLoaded = false;
    AccountLink* _account = nullptr;
    StoredAccountLink _storedAccount;
    std::function<QuestMetaData()> _questSetFactory;
    std::function<void()> _updateIngredientSkinList;

    void UpdateIngredientSkinList();
    IntSet UnlockedPlates() const;
    IntSet SwitchedOffPacks() const;
    IntSet PurchasedLocations() const;
    std::vector<std::uint8_t> ChestBytes() const;
    void LoadChest();
};

}  // namespace sc
