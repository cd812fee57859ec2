#pragma once
// The rules of the plate store: buying from a pack unlocks one random locked plate of it, and the
// packs the player keeps "in use" decide which plates the rabbits carry.
#include <vector>

#include "persistence/outfit_pack_data.h"

namespace sc {

class OutfitStore {
public:
    // Layout of a pack row on the outfit screen.
    enum class PackViewState { TwoWithButton = 0, Two = 1, OneWithButton = 2, One = 3 };
    // The states of a check box.
    enum class CheckBoxState { None = 0, Checked = 1, Unchecked = 2, SemiChecked = 3 };

    static constexpr int FALLBACK_PLATE_ID = 10;

    static bool IsComplete(const OutfitPackData& pack);
    static PackViewState GetPackViewState(const OutfitPackData& pack);
    // The price button accepts presses only while the pack is incomplete and affordable.
    static bool CanPurchase(const OutfitPackData& pack);

    // Pays, unlocks a plate, advances quests and achievements and plays the cues. Returns the id of
    // the unlocked plate, or -1 when the pack was already complete (nothing charged).
    static int Purchase(OutfitPackData& pack);
    // Unlocks one random locked plate of the pack; -1 when none is left.
    static int OnPurchase(OutfitPackData& pack);

    static void SetPackInUse(OutfitPackData& pack, bool inUse) { pack.isBeingUsed = inUse; }
    static CheckBoxState GetGlobalCheckBoxState(const std::vector<OutfitPackData>& packs);
    static void SetAllPacksInUse(std::vector<OutfitPackData>& packs, bool inUse);

    // Ids of the plates rabbits may carry: the unlocked plates of the packs in use, else plate 10.
    static std::vector<int> GetCarriedPlateIds(const std::vector<OutfitPackData>& packs);
};

}  // namespace sc
