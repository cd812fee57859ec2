/*
 * Shows the account's labels and plays a reward into them. SetData puts the values from before the
 * reward on the panels and sets the scale to 0, Show pops the labels in, RunIncomeAnimation sends
 * the particles and then counts to the account's current values, and Hide fades the whole out.
 * Showing, hiding, fading and the start of the income run share one tween tag, and Show, Hide and
 * AnimateAlpha first kill what is under it. Calling one of them within 0.1 s of RunIncomeAnimation
 * therefore cancels the run.
 */
#include "screens/top_bar/top_labels_controller.h"

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "platform/tween/tween.h"
#include "progression/account.h"
#include "screens/top_bar/level_progress_bar.h"
#include "widgets/collectable_particles.h"
#include "widgets/counter_label.h"

namespace sc {

TweenTag TopLabelsController::Tag() const { return TweenTag(GetInstanceID()); }

void TopLabelsController::Awake() {
    _group = GetComponent<CanvasGroup>();
    if (!_group) _group = gameObject()->AddComponent<CanvasGroup>();
    _alpha = _group->alpha;
    // Scales are saved before SetData sets them to 0. A null transform gets a filler entry so that
    // both lists keep the same indices.
    _initialTransformScales.clear();
    for (Transform* t : transformsToScale)
        _initialTransformScales.push_back(t ? t->localScale() : Vector3{1, 1, 1});
}

void TopLabelsController::OnEnable() { UpdateLocalizedText(); }

void TopLabelsController::OnDisable() { Tweens::Kill(Tag()); }

void TopLabelsController::OnDestroy() { Tweens::Kill(Tag()); }

void TopLabelsController::UpdateLocalizedText() {
    Account* account = Account::Instance();
    DataManager* data = DataManager::Instance();
    if (locationTitle && account && data) {
        const auto& locations = data->GetLocationDataList();
        const int id = account->LocationId();
        // An id outside the list falls back to a built key, such as location_7 for id 7.
        const std::string key = id >= 0 && id < static_cast<int>(locations.size())
                                    ? locations[id].titleKey
                                    : "location_" + std::to_string(id);
        LocalizationManager::SetLocalizedText(locationTitle, key);
    }
    LocalizationManager::SetLocalizedText(highscoreText, "highscore");
    if (levelProgressBar) levelProgressBar->UpdateLocalizedText();
}

void TopLabelsController::SetAlpha(float alpha) {
    _alpha = alpha;
    if (_group) _group->alpha = alpha;
}

// The factor applies to the saved scales, not the current ones, so 0 can be undone: an original
// 1.2 goes to 0 and back to 1.2.
void TopLabelsController::SetScale(float scale) {
    _scale = scale;
    for (size_t i = 0; i < transformsToScale.size() && i < _initialTransformScales.size(); ++i)
        if (transformsToScale[i]) transformsToScale[i]->SetLocalScale(_initialTransformScales[i] * scale);
}

void TopLabelsController::SetData() {
    SetAlpha(1);
    SetScale(0);
}

void TopLabelsController::SetData(const AccountDataToSave& previous, const RewardData& rewardData) {
    SetAlpha(1);
    SetScale(0);
    if (softCurrencyPanel) softCurrencyPanel->SetValue(static_cast<float>(previous.softCurrency));
    if (hardCurrencyPanel) hardCurrencyPanel->SetValue(static_cast<float>(previous.hardCurrency));
    if (comboPointsPanel) comboPointsPanel->SetValue(static_cast<float>(previous.comboPoints));
    if (levelProgressBar) {
        // Clamped because it indexes the levels array: -1 becomes 0.
        const size_t loc =
            static_cast<size_t>(std::clamp(previous.location, 0, AccountDataToSave::LOCATION_COUNT - 1));
        levelProgressBar->UpdateAmount(previous.levels[loc], previous.levelProgress, false);
    }
    _rewardData = rewardData;
    // Particle targets already set are kept; only empty ones are filled in. Experience goes
    // through the counter component on the bar's own object, which passes arrivals on to its bar.
    if (experienceParticles && levelProgressBar && !experienceParticles->labelToUpdate)
        experienceParticles->labelToUpdate = levelProgressBar->GetComponent<LevelBarParticleCounter>();
    if (softCurrencyParticles && !softCurrencyParticles->labelToUpdate)
        softCurrencyParticles->labelToUpdate = softCurrencyPanel;
    if (hardCurrencyParticles && !hardCurrencyParticles->labelToUpdate)
        hardCurrencyParticles->labelToUpdate = hardCurrencyPanel;
    Account* account = Account::Instance();
    // Compared with the account as it is now, so the reward must have been added to it before this
    // call.
    _isNewComboHighscore = account && previous.comboPoints < account->ComboPoints();
}

void TopLabelsController::StopBursts() {
    for (CollectableParticles* p : {softCurrencyParticles, hardCurrencyParticles, experienceParticles})
        if (p) p->Stop();
}

void TopLabelsController::Show(float delay) {
    Tweens::Kill(Tag());
    gameObject()->SetActive(true);
    if (delay < 0) {
        // At once: fully visible, whatever SetData left.
        SetAlpha(1);
        SetScale(1);
        StopBursts();
        return;
    }
    Handle<TopLabelsController> self(this);
    // This path moves only the scale, so the alpha must already be up: after a Hide that means
    // calling SetData first. OutBack goes a little past 1 before settling.
    Tweens::To([self] { return self ? self->_scale : 0.0f; },
               [self](float s) {
                   if (self) self->SetScale(s);
               },
               1.0f, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(delay)
        .SetId(Tag());
    Tweens::DelayedCall(delay, [self] {
        if (self) self->StopBursts();
    }).SetId(Tag());
}

void TopLabelsController::Hide(float delay) {
    Tweens::Kill(Tag());
    if (delay < 0) {
        SetAlpha(0);
        gameObject()->SetActive(false);
        return;
    }
    Handle<TopLabelsController> self(this);
    Tweens::To([self] { return self ? self->_alpha : 0.0f; },
               [self](float a) {
                   if (self) self->SetAlpha(a);
               },
               0.0f, 0.3f)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .SetId(Tag())
        .OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });
}

// Unlike Hide, leaves the object active when the alpha reaches 0.
void TopLabelsController::AnimateAlpha(float value, float duration, float delay) {
    Tweens::Kill(Tag());
    Handle<TopLabelsController> self(this);
    Tweens::To([self] { return self ? self->_alpha : 0.0f; },
               [self](float a) {
                   if (self) self->SetAlpha(a);
               },
               value, duration)
        .SetEase(Ease::InSine)
        .SetDelay(delay)
        .SetId(Tag());
}

// The stages run one after another: experience, coins, gems, then callback. They are written in
// reverse because each lambda holds a copy of the next. Every stage looks the controller up again,
// since it may be destroyed while particles fly.
void TopLabelsController::RunIncomeAnimation(std::function<void()> callback) {
    Handle<TopLabelsController> self(this);
    auto gems = [self, callback] {
        TopLabelsController* c = self.Get();
        // If the controller is gone by now, the chain stops here and callback is not called; once
        // the gem stage has started, done calls it whether or not the controller still exists.
        if (!c) return;
        auto done = [self, callback] {
            TopLabelsController* c2 = self.Get();
            Account* account = Account::Instance();
            if (c2 && c2->hardCurrencyPanel && account)
                c2->hardCurrencyPanel->UpdateValue(static_cast<float>(account->HardCurrency()), 0, 1.0f);
            if (callback) callback();
        };
        if (c->hardCurrencyParticles)
            c->hardCurrencyParticles->Play(c->_rewardData.hardCurrency, done);
        else
            done();
    };
    auto coins = [self, gems] {
        TopLabelsController* c = self.Get();
        if (!c) return;
        auto done = [self, gems] {
            TopLabelsController* c2 = self.Get();
            Account* account = Account::Instance();
            if (c2 && c2->softCurrencyPanel && account)
                c2->softCurrencyPanel->UpdateValue(static_cast<float>(account->SoftCurrency()), 0, 1.0f);
            gems();
        };
        if (c->softCurrencyParticles)
            c->softCurrencyParticles->Play(c->_rewardData.softCurrency, done);
        else
            done();
    };
    Tweens::DelayedCall(0.1f, [self, coins] {
        TopLabelsController* c = self.Get();
        if (!c) return;
        Account* account = Account::Instance();
        if (c->_isNewComboHighscore && c->comboPointsPanel && account)
            c->comboPointsPanel->UpdateValue(static_cast<float>(account->ComboPoints()), 0, 0.2f);
        if (c->_rewardData.experience > 0 && c->experienceParticles) {
            c->experienceParticles->Play(c->_rewardData.experience, [self, coins] {
                TopLabelsController* c2 = self.Get();
                Account* a = Account::Instance();
                // The account may be a level ahead of the one set by SetData; UpdateAmount then
                // starts the bar again from empty.
                if (c2 && c2->levelProgressBar && a)
                    c2->levelProgressBar->UpdateAmount(a->Level(), a->LevelProgress(), true);
                coins();
            });
        } else {
            coins();
        }
    }).SetId(Tag());
}

}  // namespace sc
