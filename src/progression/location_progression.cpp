/*
 * Decides which locations are open for purchase, sells them and moves the account to a chosen one.
 * Refresh works out progress and lock flags from the account, and CanBuy trusts those flags as
 * they stand, so a caller outside Buy has to refresh first. Buy refreshes by itself, then pays and
 * passes the purchase on to quests, sound and achievements.
 */
#include "progression/location_progression.h"

#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "progression/account.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"

namespace sc {

// A location opens once its previous one is purchased and far enough along; without a previous one
// it stays locked. Progress is updated in list order, so a previous location listed later is
// judged by its older progress value.
void LocationProgression::Refresh(std::vector<LocationData>& locations) {
    Account* account = Account::Instance();
    for (auto& l : locations) {
        l.progress = account ? account->GetLocationProgress(l.id) : 0.0f;
        // An owned location gets fresh progress, but its lock flag is left as it was.
        if (l.isPurchased) continue;
        const LocationData* previous = nullptr;
        for (const auto& p : locations)
            if (p.id == l.previousLocationId) previous = &p;
        l.isLockedForPurchase = !previous || !previous->isPurchased ||
                                previous->progress < GlobalSettings::LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION;
    }
}

void LocationProgression::Refresh() { Refresh(DataManager::Instance()->GetLocationDataList()); }

bool LocationProgression::CanBuy(const LocationData& l) {
    Account* account = Account::Instance();
    return !l.isPurchased && !l.isLockedForPurchase && account && account->CheckBalance(l.price);
}

LocationProgression::BuyResult LocationProgression::Buy(int locationId) {
    auto& list = DataManager::Instance()->GetLocationDataList();
    Refresh(list);
    LocationData* l = nullptr;
    for (auto& x : list)
        if (x.id == locationId) l = &x;
    if (!l) return BuyResult::UnknownLocation;
    if (l->isPurchased) return BuyResult::AlreadyPurchased;
    if (l->isLockedForPurchase) return BuyResult::LockedForPurchase;
    // Ownership and lock are already ruled out, so this means too small a balance or no account at
    // all. Past this line the account exists, which the payment below relies on.
    if (!CanBuy(*l)) return BuyResult::NotEnoughMoney;
    l->isPurchased = true;
    // The balance change is signed, so the price goes in negated to be taken off.
    Account::Instance()->ChangeBalance(l->price.GetCopyWithOppositeValue());
    QuestManager::UpdatePurchaseQuests(false, l->price);
    HapticAndSoundManager::LocationViewUnlock();
    AchievementManager::UpdateLocationAchievements(locationId, true);
    return BuyResult::Bought;
}

// Returns false and changes nothing for an unknown id, a location not yet owned or a missing
// account.
bool LocationProgression::Choose(int locationId) {
    for (const auto& l : DataManager::Instance()->GetLocationDataList()) {
        if (l.id != locationId) continue;
        if (!l.isPurchased || !Account::Instance()) return false;
        Account::Instance()->SetLocationId(locationId);
        HapticAndSoundManager::LocationViewTransition();
        return true;
    }
    return false;
}

// Levels outside 0-10 are clamped to stay inside the table: 7 gives 3, 14 gives 4 and -2 gives 0.
int LocationProgression::MapRabbitFatness(int level) {
    static const int fatness[11] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    if (level < 0) level = 0;
    if (level > 10) level = 10;
    return fatness[level];
}

const char* LocationProgression::BuyResultText(BuyResult r) {
    switch (r) {
        case BuyResult::Bought: return "bought";
        case BuyResult::AlreadyPurchased: return "already purchased";
        case BuyResult::LockedForPurchase: return "locked for purchase";
        case BuyResult::NotEnoughMoney: return "not enough money";
        case BuyResult::UnknownLocation: return "unknown location";
    }
    return "";
}

}  // namespace sc
