#pragma once
// The draws the customers of a screen share, so a crowd looks varied but never lopsided: who
// rides a snail, the snails' and plates' looks and the rabbits' fatness come from shuffled
// queues made when the screen's crowd starts; the pose draws (walk or jump, one or both paws,
// front or back, how high) cap runs of equal results and start afresh with every new rabbit.
#include <array>
#include <cstddef>
#include <optional>

#include "persistence/outfit_data.h"
#include "platform/core/random.h"
#include "session/endless_queue.h"
#include "session/fake_random.h"
#include "session/fake_random_range.h"

namespace sc {

class RabbitDraws {
public:
    struct SnailLook {
        int body = 1, shell = 1, pattern = 1;
    };

    // Makes the queues before any rabbit of a screen is spawned: `level` is the account's level
    // at the current place (0-10); on a boss day every rabbit rides a snail, otherwise none does.
    void Prepare(int level, bool isBossFight);
    bool IsPrepared() const { return _isSnailEnabled.has_value(); }
    // Forgets every queue and draw (a new day's scene, before any of its rabbits exists).
    void Clear();
    // A new rabbit: the pose draws start over.
    void RestartPoseDraws(int frontArmLevels, int backArmLevels);

    bool NextIsSnailEnabled() { return _isSnailEnabled->GetNext(); }
    bool NextIsUsingBothArms() { return _isUsingBothArms->GetNext(); }
    bool NextIsFrontArmPosition() { return _armPosition->GetNext(); }
    int NextArmLevelIndex(int armPosition) {
        return _armLevelIndex[static_cast<size_t>(armPosition)]->GetNext();
    }
    int NextFatness() { return _fatness->GetNext(); }
    bool NextIsWalking() { return _bodyState->GetNext(); }
    SnailLook NextSnailLook();
    // Nothing when no plate is in use.
    const OutfitData* NextPlateSkin();
    // Rubbing the belly or not, for a free front paw.
    bool NextRubsBelly();

    // What the tests look at.
    const EndlessQueue<int>& FatnessQueue() const { return *_fatness; }
    const EndlessQueue<const OutfitData*>& PlateSkinQueue() const { return *_plateSkin; }

    // One of a few looks, evenly.
    template <class T, std::size_t N>
    static const T& Pick(const T (&values)[N]) {
        return values[static_cast<std::size_t>(Random::Range(0, static_cast<int>(N)))];
    }

    // The fatness levels a customer may have at a location level (0-10), on a boss day or not.
    static EndlessQueue<int> FatnessQueueFor(int level, bool isBossFight);

private:
    void UpdatePlateSkinQueue();
    void UpdateSnailSkinQueue();

    std::optional<FakeRandom> _bodyState, _isUsingBothArms, _armPosition, _rubsBelly;
    std::array<std::optional<FakeRandomRange>, 2> _armLevelIndex;
    std::optional<EndlessQueue<const OutfitData*>> _plateSkin;
    std::optional<EndlessQueue<int>> _snailBody, _snailShell, _snailPattern, _fatness;
    std::optional<EndlessQueue<bool>> _isSnailEnabled;
};

}  // namespace sc
