#pragma once
// The block of top labels: the location title, coins, gems, best combo and the level bar. The
// home screen shows the account in it; the result, reward, new-level and quest popups count a
// reward into it with flying particles.
#include <functional>
#include <vector>

#include "persistence/account_data_to_save.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "session/reward_data.h"

namespace sc {

class LevelProgressBar;
class CounterLabel;
class CollectableParticles;

class TopLabelsController : public Behaviour {
public:
    Text* locationTitle = nullptr;
    Text* highscoreText = nullptr;
    LevelProgressBar* levelProgressBar = nullptr;
    CounterLabel* softCurrencyPanel = nullptr;
    CounterLabel* hardCurrencyPanel = nullptr;
    CounterLabel* comboPointsPanel = nullptr;
    CollectableParticles* softCurrencyParticles = nullptr;
    CollectableParticles* hardCurrencyParticles = nullptr;
    CollectableParticles* experienceParticles = nullptr;
    std::vector<Transform*> transformsToScale;

    void SetData();
    void SetData(const AccountDataToSave& previousAccountState, const RewardData& rewardData);
    void Show(float delay);
    void Hide(float delay);
    void RunIncomeAnimation(std::function<void()> callback);
    void SetAlpha(float alpha);
    float alpha() const { return _alpha; }
    void SetScale(float scale);
    void AnimateAlpha(float value, float duration, float delay);
    void UpdateLocalizedText();
    bool isNewComboHighscore() const { return _isNewComboHighscore; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    TweenTag Tag() const;
    void StopBursts();

    float _alpha = 1;
    float _scale = 1;
    CanvasGroup* _group = nullptr;
    RewardData _rewardData;
    bool _isNewComboHighscore = false;
    std::vector<Vector3> _initialTransformScales;
};

}  // namespace sc
