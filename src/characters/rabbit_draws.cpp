/*
 * Builds and hands out the shared random draws behind a crowd's looks. Prepare fills the queues
 * for a screen, RestartPoseDraws renews the pose draws for each rabbit, and Clear empties both.
 * The draws sit in optionals that most Next methods read unchecked, so Prepare and
 * RestartPoseDraws must come first. NextPlateSkin copes with a missing queue, and NextRubsBelly
 * makes its own draw.
 */
#include "characters/rabbit_draws.h"

#include <iterator>
#include <vector>

#include "characters/rabbit_skeleton_names.h"
#include "persistence/data_manager.h"
#include "platform/core/mathf.h"

namespace sc {

namespace r = skeletons::rabbit;

// Each EnqueueInline takes a number of copies, then a fatness. On ordinary days levels 2 and up
// get twelve entries: level 5 holds two 0s, four 1s and six 2s, so half the draws are fatness 2.
EndlessQueue<int> RabbitDraws::FatnessQueueFor(int level, bool isBossFight) {
    static constexpr int kBoss[] = {1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 4};
    // Keeps the index inside the eleven-entry boss table: level 12 counts as 10 and gives fatness
    // 4.
    level = Mathf::Clamp(level, 0, 10);
    EndlessQueue<int> q(true);
    if (isBossFight) return q.EnqueueInline(1, kBoss[level]);
    switch (level) {
        case 0:
        case 1:
            return q.EnqueueInline(1, 0);
        case 2:
            q.EnqueueInline(9, 0).EnqueueInline(3, 1);
            break;
        case 3:
            q.EnqueueInline(3, 0).EnqueueInline(9, 1);
            break;
        case 4:
            q.EnqueueInline(3, 0).EnqueueInline(6, 1).EnqueueInline(3, 2);
            break;
        case 5:
            q.EnqueueInline(2, 0).EnqueueInline(4, 1).EnqueueInline(6, 2);
            break;
        case 6:
            q.EnqueueInline(2, 1).EnqueueInline(8, 2).EnqueueInline(2, 3);
            break;
        case 7:
            q.EnqueueInline(1, 1).EnqueueInline(5, 2).EnqueueInline(6, 3);
            break;
        case 8:
            q.EnqueueInline(5, 2).EnqueueInline(6, 3).EnqueueInline(1, 4);
            break;
        default:
            q.EnqueueInline(3, 2).EnqueueInline(6, 3).EnqueueInline(3, 4);
            break;
    }
    return q.ShuffleInline();
}

void RabbitDraws::Prepare(int level, bool isBossFight) {
    UpdatePlateSkinQueue();
    UpdateSnailSkinQueue();
    // One entry is enough, since an endless queue of a single value gives that value to every
    // rabbit.
    _isSnailEnabled.emplace(std::vector<bool>{isBossFight}, 1, false, false);
    _fatness = FatnessQueueFor(level, isBossFight);
}

void RabbitDraws::UpdatePlateSkinQueue() {
    // The queue holds plain pointers, so the outfits must outlive it. With no data manager or no
    // unlocked outfit in use it is made empty, and NextPlateSkin then returns null.
    std::vector<const OutfitData*> skins;
    if (DataManager* data = DataManager::Instance())
        for (const OutfitPackData& pack : data->GetOutfitPackDataList())
            if (pack.isBeingUsed)
                for (const OutfitData* outfit : pack.outfits)
                    if (outfit && !outfit->isLocked) skins.push_back(outfit);
    _plateSkin.emplace(skins, 1, true, true);
}

void RabbitDraws::UpdateSnailSkinQueue() {
    _snailBody.emplace(std::vector<int>(std::begin(r::kSnailBodies), std::end(r::kSnailBodies)), 1, true,
                       true);
    _snailShell.emplace(std::vector<int>(std::begin(r::kSnailShells), std::end(r::kSnailShells)), 1, true,
                        true);
    std::vector<int> patterns;
    for (int p = 1; p <= r::kSnailPatternCount; ++p) patterns.push_back(p);
    _snailPattern.emplace(patterns, 1, true, true);
}

// The belly draw is not restarted here, so its run carries on from rabbit to rabbit until Clear.
void RabbitDraws::RestartPoseDraws(int frontArmLevels, int backArmLevels) {
    _bodyState.emplace(0.5f, 2);
    _isUsingBothArms.emplace(0.33f, 3);
    _armPosition.emplace(0.67f, 3);
    _armLevelIndex[0].emplace(0, frontArmLevels);
    _armLevelIndex[1].emplace(0, backArmLevels);
}

RabbitDraws::SnailLook RabbitDraws::NextSnailLook() {
    SnailLook look;
    // Only 1 is in both the body and the shell list, so just that pair causes a redraw, which uses
    // up a second shell entry.
    look.body = _snailBody->GetNext();
    look.shell = _snailShell->GetNext();
    // Never a shell of the body's own colour.
    if (look.shell == look.body) look.shell = _snailShell->GetNext();
    look.pattern = _snailPattern->GetNext();
    return look;
}

const OutfitData* RabbitDraws::NextPlateSkin() {
    if (_plateSkin && !_plateSkin->Empty()) return _plateSkin->GetNext();
    return nullptr;
}

void RabbitDraws::Clear() {
    for (auto* d : {&_bodyState, &_isUsingBothArms, &_armPosition, &_rubsBelly}) d->reset();
    for (auto& d : _armLevelIndex) d.reset();
    _plateSkin.reset();
    for (auto* q : {&_snailBody, &_snailShell, &_snailPattern, &_fatness}) q->reset();
    _isSnailEnabled.reset();
}

bool RabbitDraws::NextRubsBelly() {
    // Made on first use: it draws for the first free paw of the run, not at start-up.
    if (!_rubsBelly) _rubsBelly.emplace(0.5f, 1);
    return _rubsBelly->GetNext();
}

}  // namespace sc
