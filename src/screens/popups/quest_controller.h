#pragma once
// The inside of the quest popup: three task rows, the reward chest with its coin and gem
// counters, the time left, and the claim and close buttons. A complete set plays the chest's
// timeline: the rows fade, the chest comes forward, opens, and the reward counts up.
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace sc {

class QuestCellView;
class AnimatedButton;
class TextButton;
class CounterLabel;
class QuestMetaData;

class QuestController : public Behaviour {
public:
    // Times of the chest timeline, from the latest row's end of count.
    static constexpr float CHEST_START_DELAY = 0.85f;  // t0 after the rows
    static constexpr float CHEST_OPEN_DELAY = 0.65f;   // t1 after t0
    static constexpr float BUTTONS_DELAY = 0.7f;

    std::vector<QuestCellView*> questCellViews;
    // The running set's countdown under the chest, and the panel that waits for the next set.
    GameObject* timeCounter = nullptr;
    Text* timeCounterText = nullptr;
    GameObject* resetTextRoot = nullptr;
    Text* resetText = nullptr;
    Transform* rewardGroup = nullptr;
    Image* chest = nullptr;
    Sprite closedChest;
    Sprite openedChest;
    CounterLabel* softCurrencyCounter = nullptr;
    CounterLabel* hardCurrencyCounter = nullptr;
    GameObject* rewardParticles = nullptr;
    TextButton* claimButton = nullptr;
    AnimatedButton* closeButton = nullptr;

    Event<int> ClaimButtonPressed;
    Event<int> CloseButtonPressed;

    void SetData();
    void OnClaimButtonPressed();
    void OnCloseButtonPressed();
    void SetButtonsInteractable(bool interactable);
    int stage() const { return _stage; }
    // The moment the chest opens on this showing (negative when it does not).
    float chestOpenTime() const { return _chestOpenTime; }
    // Writes the time left into the counter and the panel.
    void UpdateTimeTexts();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }
    TweenTag FloatTag() const { return TweenTag(GetInstanceID(), "_FLOAT"); }
    void StartFloating();
    void RunChestTimeline(float latestCellEnd, const QuestMetaData& set);
    void KillAnimations();

    int _stage = 0;
    float _chestOpenTime = -1;
    float _timeTextTimer = 0;
    Vector3 _rewardGroupPosition, _rewardGroupScale{1, 1, 1};
    Vector3 _chestScale{1, 1, 1};
    Vector3 _softCounterPosition, _softCounterScale{1, 1, 1};
    Vector3 _hardCounterScale{1, 1, 1};
    Vector3 _claimButtonScale{1, 1, 1};
};

}  // namespace sc
