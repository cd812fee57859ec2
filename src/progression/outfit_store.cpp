/*
 * Sells plates out of packs and reports which plates are in use, keeping no state of its own: it
 * works on the packs passed in. A purchase runs from the completeness check through the charge and
 * the random unlock to quests, achievements and sound. A pack's unlockedCount and its plates'
 * isLocked flags must agree, because completeness is read from the count and the draw from the
 * flags.
 */
#include "progression/outfit_store.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/core/random.h"
#include "progression/account.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"

namespace sc {

bool OutfitStore::IsComplete(const OutfitPackData& pack) {
    return pack.unlockedCount >= static_cast<int>(pack.outfits.size());
}

OutfitStore::PackViewState OutfitStore::GetPackViewState(const OutfitPackData& pack) {
    const bool complete = IsComplete(pack);
    // Five plates are the smallest pack with a Two layout: 4 plates with 3 unlocked give
    // OneWithButton, 5 with all unlocked give Two.
    if (pack.outfits.size() < 5) return complete ? PackViewState::One : PackViewState::OneWithButton;
    return complete ? PackViewState::Two : PackViewState::TwoWithButton;
}

bool OutfitStore::CanPurchase(const OutfitPackData& pack) {
    Account* account = Account::Instance();
    return !IsComplete(pack) && account && account->CheckBalance(pack.price);
}

int OutfitStore::OnPurchase(OutfitPackData& pack) {
    std::vector<size_t> locked;
    for (size_t i = 0; i < pack.outfits.size(); ++i)
        if (pack.outfits[i]->isLocked) locked.push_back(i);
    if (locked.empty()) return -1;
    // Range leaves out its upper bound, so with three locked plates it draws 0, 1 or 2, and the
    // result picks an entry of locked, not of the pack.
    OutfitData* outfit = pack.outfits[locked[static_cast<size_t>(Random::Range(0, static_cast<int>(locked.size())))]];
    outfit->isLocked = false;
    ++pack.unlockedCount;
    return outfit->id;
}

// Tests completeness only; whether the balance covers the price is for the caller to ask through
// CanPurchase beforehand.
int OutfitStore::Purchase(OutfitPackData& pack) {
    if (IsComplete(pack)) return -1;
    if (Account* account = Account::Instance()) account->ChangeBalance(pack.price.GetCopyWithOppositeValue());
    const int plate = OnPurchase(pack);
    QuestManager::UpdatePurchaseQuests(true, pack.price);
    AchievementManager::UpdateCollectorAchievements(pack.rarity);
    HapticAndSoundManager::OutfitItemUnlock();
    return plate;
}

OutfitStore::CheckBoxState OutfitStore::GetGlobalCheckBoxState(const std::vector<OutfitPackData>& packs) {
    size_t used = 0;
    for (const auto& p : packs)
        if (p.isBeingUsed) ++used;
    // Tested before the zero case, so an empty list counts as Checked.
    if (used == packs.size()) return CheckBoxState::Checked;
    if (used == 0) return CheckBoxState::Unchecked;
    return CheckBoxState::SemiChecked;
}

void OutfitStore::SetAllPacksInUse(std::vector<OutfitPackData>& packs, bool inUse) {
    for (auto& p : packs) p.isBeingUsed = inUse;
}

std::vector<int> OutfitStore::GetCarriedPlateIds(const std::vector<OutfitPackData>& packs) {
    std::vector<int> ids;
    for (const auto& p : packs) {
        if (!p.isBeingUsed) continue;
        for (const OutfitData* o : p.outfits)
            if (!o->isLocked) ids.push_back(o->id);
    }
    if (ids.empty()) ids.push_back(FALLBACK_PLATE_ID);
    return ids;
}

}  // namespace sc
