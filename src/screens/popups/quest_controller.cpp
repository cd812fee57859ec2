/*
 * Fills the quest popup's rows, then settles on one of three looks: reward already claimed, set
 * complete, or set still running. Awake stores the laid-out positions and scales that SetData and
 * the chest timeline return to, so it has to run before them. One tween tag covers the timeline,
 * the button delay and the chest's pulse; a second covers the reward group's float. Button presses
 * leave as events carrying the stage, and the listener does the paying and closing.
 */
#include "screens/popups/quest_controller.h"

#include <algorithm>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/data_manager.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/time.h"
#include "progression/quest_manager.h"
#include "screens/popups/quest_cell_view.h"
#include "widgets/animated_button.h"
#include "widgets/counter_label.h"
#include "widgets/text_button.h"

namespace sc {

// Read once, before a tween has moved these transforms. Read later, a half-played animation would
// be taken for the resting layout.
void QuestController::Awake() {
    if (rewardGroup) {
        _rewardGroupPosition = rewardGroup->localPosition();
        _rewardGroupScale = rewardGroup->localScale();
    }
    if (chest) _chestScale = chest->transform()->localScale();
    if (softCurrencyCounter) {
        _softCounterPosition = softCurrencyCounter->transform()->localPosition();
        _softCounterScale = softCurrencyCounter->transform()->localScale();
    }
    if (hardCurrencyCounter) _hardCounterScale = hardCurrencyCounter->transform()->localScale();
    if (claimButton) _claimButtonScale = claimButton->transform()->localScale();
}

void QuestController::OnEnable() {
    if (claimButton) claimButton->ButtonPressed.Add(this, [this] { OnClaimButtonPressed(); });
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { OnCloseButtonPressed(); });
    // Zeroing the timer and writing at once shows the right time from the first frame instead of
    // after a second.
    _timeTextTimer = 0;
    UpdateTimeTexts();
}

void QuestController::OnDisable() {
    if (claimButton) claimButton->ButtonPressed.Remove(this);
    if (closeButton) closeButton->ButtonPressed.Remove(this);
    KillAnimations();
}

void QuestController::OnDestroy() { KillAnimations(); }

// The float and the chest's pulse loop without end, so killing their tags is what stops them.
void QuestController::KillAnimations() {
    Tweens::Kill(Tag());
    Tweens::Kill(FloatTag());
}

void QuestController::Update() {
    // The clock is the wall clock, so the countdown ignores the game's time scale.
    _timeTextTimer += Time::unscaledDeltaTime();
    if (_timeTextTimer >= 1.0f) {
        // Subtracting keeps the remainder: a tick at 1.02 leaves 0.02, so the countdown doesn't
        // drift as it would if zeroed.
        _timeTextTimer -= 1.0f;
        UpdateTimeTexts();
    }
}

void QuestController::UpdateTimeTexts() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const std::string left = data->GetQuestMetaData().GetFormattedTimeLeft();
    if (timeCounterText) timeCounterText->SetText(left);
    if (resetText) resetText->SetText(left);
}

void QuestController::SetButtonsInteractable(bool interactable) {
    for (AnimatedButton* b : {static_cast<AnimatedButton*>(claimButton), closeButton})
        if (b) b->UpdateInteractable(interactable, true);
}

void QuestController::StartFloating() {
    if (!rewardGroup) return;
    // The move starts from wherever the group stands, so an old float is stopped and the resting
    // place restored first. Otherwise each restart could shift the range, which is from rest to 14
    // above it.
    Tweens::Kill(FloatTag());
    rewardGroup->SetLocalPosition(_rewardGroupPosition);
    Tweens::LocalMoveY(rewardGroup, _rewardGroupPosition.y + 14, 1.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetId(FloatTag());
}

// Can run again on the same object: it stops the old showing, returns to stage 0 and undoes what
// the timeline changed. The stage and open time are reset before the data check, so they are right
// even when there is no data.
void QuestController::SetData() {
    KillAnimations();
    _stage = 0;
    _chestOpenTime = -1;
    DataManager* data = DataManager::Instance();
    if (!data) return;
    // Comes before the set is read, so the rows and the reward are taken from the state this rule
    // leaves.
    QuestManager::ApplyExpiryRule();
    QuestMetaData& set = data->GetQuestMetaData();

    float latest = 0;
    bool any = false;
    for (size_t i = 0; i < questCellViews.size(); ++i) {
        QuestCellView* cell = questCellViews[i];
        if (!cell) continue;
        // A row beyond the end of the list gets null. Row starts are staggered by index: 0.4, 0.7,
        // 1.0 seconds.
        const QuestData* quest = i < set.questDataList.size() ? &set.questDataList[i] : nullptr;
        const float end = cell->SetData(quest, 0.4f + 0.3f * static_cast<float>(i));
        // The chest waits for the latest end among the rows, whichever row that is. With no rows
        // this stays 0 and the timeline starts at 0.85.
        latest = any ? std::max(latest, end) : end;
        any = true;
    }

    SetActive(timeCounter, false);
    SetActive(softCurrencyCounter, false);
    SetActive(hardCurrencyCounter, false);
    // The timeline fades this button and then deactivates it, so both have to be restored.
    if (closeButton) {
        SetActive(closeButton, true);
        closeButton->SetAlpha(1);
    }
    if (chest) {
        chest->sprite = closedChest;
        chest->transform()->SetLocalScale(_chestScale);
    }
    SetActive(rewardParticles, false);

    if (set.isRewardClaimed) {
        SetActive(claimButton, false);
        if (rewardGroup) {
            // The 1.25 scale matches the one the chest timeline ends on.
            rewardGroup->SetLocalPosition({_rewardGroupPosition.x, 3, _rewardGroupPosition.z});
            rewardGroup->SetLocalScale({1.25f, 1.25f, 1.25f});
        }
        for (QuestCellView* cell : questCellViews)
            if (cell) cell->SetAlpha(0);
        SetActive(chest, false);
        SetActive(resetTextRoot, true);
    } else {
        for (QuestCellView* cell : questCellViews)
            if (cell) cell->SetAlpha(1);
        if (rewardGroup) {
            rewardGroup->SetLocalPosition(_rewardGroupPosition);
            rewardGroup->SetLocalScale(_rewardGroupScale);
        }
        SetActive(chest, true);
        SetActive(resetTextRoot, false);
        if (set.IsCompleted()) {
            // No float here: the timeline moves the same y, and the two tweens would fight over
            // it.
            RunChestTimeline(latest, set);
        } else {
            SetActive(claimButton, false);
            StartFloating();
            SetActive(timeCounter, true);
        }
    }

    _timeTextTimer = 0;
    UpdateTimeTexts();
    // Both buttons are locked for the first 0.7 seconds. The delay carries the main tag, so a new
    // SetData kills it and an old delay can't unlock the new showing early.
    SetButtonsInteractable(false);
    Handle<QuestController> self(this);
    Tweens::DelayedCall(BUTTONS_DELAY, [self] {
        if (self) self->SetButtonsInteractable(true);
    }).SetId(Tag());
}

// Times count from the start of the sequence. If the rows end at 2.0, t0 is 2.85 (rows fade, group
// moves) and t1 is 3.5 (chest open); the coins start counting at 4.0, the gems at 4.7, and the
// claim button is full size at 5.4.
void QuestController::RunChestTimeline(float latestCellEnd, const QuestMetaData& set) {
    const float t0 = latestCellEnd + CHEST_START_DELAY;
    const float t1 = t0 + CHEST_OPEN_DELAY;
    _chestOpenTime = t1;
    const RewardData reward = QuestManager::Reward(set);

    if (claimButton) {
        SetActive(claimButton, true);
        // Active but at zero size, so it stays unseen until the last insert grows it.
        claimButton->transform()->SetLocalScale({0, 0, 0});
        claimButton->SetLocalizedText("collect");
    }
    SetActive(rewardParticles, true);
    // Both counters start at their parent's origin at a third of their size, reading 0, and later
    // fly out to their places.
    const Vector3 small = _softCounterScale * 0.33f;
    for (CounterLabel* c : {softCurrencyCounter, hardCurrencyCounter}) {
        if (!c) continue;
        SetActive(c, true);
        c->transform()->SetLocalPosition({0, 0, 0});
        c->transform()->SetLocalScale(c == softCurrencyCounter ? small : _hardCounterScale * 0.33f);
        c->ResetData();
        c->SetValue(0);
    }

    Handle<QuestController> self(this);
    Sequence s = Tweens::NewSequence();
    if (rewardGroup) {
        // A short dip to 85% and back that ends exactly at t0, where the next scale tween on this
        // group takes over.
        s.Insert(std::max(0.0f, t0 - 0.3f),
                 Tweens::Scale(rewardGroup, _rewardGroupScale * 0.85f, 0.15f).SetEase(Ease::InSine));
        s.Insert(std::max(0.0f, t0 - 0.15f),
                 Tweens::Scale(rewardGroup, _rewardGroupScale, 0.15f).SetEase(Ease::InSine));
    }
    for (QuestCellView* cell : questCellViews) {
        if (!cell) continue;
        Handle<QuestCellView> h(cell);
        // The fade lasts 0.65, the same as the gap from t0 to t1, so the rows are gone when the
        // chest opens. For a destroyed row the getter gives 0, the target itself.
        s.Insert(t0, Tweens::To([h] { return h ? h->alpha() : 0.0f; },
                                [h](float a) {
                                    if (h) h->SetAlpha(a);
                                },
                                0.0f, 0.65f)
                         .SetEase(Ease::InOutSine));
    }
    if (closeButton) {
        Handle<AnimatedButton> close(closeButton);
        // The getter and setter share this value, and shared ownership keeps it alive after the
        // function returns. It starts at 1, the alpha SetData set.
        auto alpha = std::make_shared<float>(1.0f);
        s.Insert(t0, Tweens::To([alpha] { return *alpha; },
                                [close, alpha](float a) {
                                    *alpha = a;
                                    if (close) close->SetAlpha(a);
                                },
                                0.0f, 0.65f)
                         .SetEase(Ease::InOutSine));
    }
    if (rewardGroup) {
        s.Insert(t0, Tweens::LocalMoveY(rewardGroup, -50.0f, 1.0f).SetEase(Ease::OutBack, 1.0f));
        s.Insert(t0, Tweens::Scale(rewardGroup, 1.25f, 0.65f).SetEase(Ease::OutBack));
    }
    if (chest) {
        Transform* c = chest->transform();
        // The chest shrinks to 60%, changes sprite at its smallest, t1 - 0.15, and is back to full
        // size at t1, so the swap is masked by the motion.
        s.Insert(t1 - 0.3f, Tweens::Scale(c, _chestScale * 0.6f, 0.15f).SetEase(Ease::InSine));
        s.Insert(t1 - 0.15f, Tweens::Scale(c, _chestScale, 0.15f).SetEase(Ease::InSine));
        s.InsertCallback(t1 - 0.15f, [self] {
            if (self && self->chest) self->chest->sprite = self->openedChest;
        });
    }
    s.InsertCallback(t1 - 0.2f, [] { HapticAndSoundManager::ChestUnlock(); });
    s.InsertCallback(t1, [self] {
        if (!self) return;
        // Already faded to 0 by now; deactivating it keeps an invisible button from being pressed.
        SetActive(self->closeButton, false);
        // Started from a callback because an endless loop has no length to give the sequence, and
        // at t1 because the chest's own scale tweens end there. It needs its own tag to be killed
        // with the rest.
        if (self->chest)
            Tweens::Scale(self->chest->transform(), self->_chestScale * 0.9f, 1.0f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId(self->Tag());
    });
    if (softCurrencyCounter) {
        Transform* t = softCurrencyCounter->transform();
        s.Insert(t1, Tweens::Scale(t, _softCounterScale, 0.5f).SetEase(Ease::OutBack));
        s.Insert(t1, Tweens::LocalMove(t, _softCounterPosition, 0.5f).SetEase(Ease::OutBack));
        const float coins = static_cast<float>(reward.softCurrency);
        s.InsertCallback(t1 + 0.5f, [self, coins] {
            if (self && self->softCurrencyCounter) self->softCurrencyCounter->UpdateValue(coins, 0, 1.0f);
        });
    }
    if (hardCurrencyCounter) {
        Transform* t = hardCurrencyCounter->transform();
        // The gem counter lands opposite the coin counter: a coin x of -120 gives a gem x of 120.
        // Its own laid-out position is not used.
        const Vector3 mirror{-_softCounterPosition.x, _softCounterPosition.y, _softCounterPosition.z};
        s.Insert(t1 + 0.7f, Tweens::Scale(t, _hardCounterScale, 0.5f).SetEase(Ease::OutBack));
        s.Insert(t1 + 0.7f, Tweens::LocalMove(t, mirror, 0.5f).SetEase(Ease::OutBack));
        const float gems = static_cast<float>(reward.hardCurrency);
        s.InsertCallback(t1 + 1.2f, [self, gems] {
            if (self && self->hardCurrencyCounter) self->hardCurrencyCounter->UpdateValue(gems, 0, 1.0f);
        });
    }
    if (claimButton)
        s.Insert(t1 + 1.4f,
                 Tweens::Scale(claimButton->transform(), _claimButtonScale, 0.5f).SetEase(Ease::OutBack));
    s.SetId(Tag());
}

// Listeners get the stage from before the press: 0 the first time, 1 after that. The field changes
// after the event, so stage() also still reads 0 inside a first-press listener.
void QuestController::OnClaimButtonPressed() {
    const int stage = _stage;
    ClaimButtonPressed.Invoke(stage);
    if (stage == 0) {
        _stage = 1;
        if (claimButton) claimButton->SetLocalizedText("continue");
    }
}

void QuestController::OnCloseButtonPressed() { CloseButtonPressed.Invoke(_stage); }

}  // namespace sc
