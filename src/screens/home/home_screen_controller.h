#pragma once
// The hub between days: the place with its strolling rabbits, the top labels and the buttons to
// play, to open the map, the plates, the quests and the settings. On arrival it opens the quest
// chest by itself when it is ready, and after some won boss fights it offers the rating prompt.
#include <string>

#include "platform/core/game_object.h"

namespace sc {

class AnimatedButton;
class UpdateDot;
class TopLabelsController;
class Camera;
class Text;
class RabbitsHomeScreenController;

class HomeScreenController : public Behaviour {
public:
    // The one on screen, or nullptr.
    static HomeScreenController* Instance() { return _instance; }

    // The strolling rabbits, started on arrival unless a boss fight waits.
    RabbitsHomeScreenController* rabbitsHomeScreenController = nullptr;
    AnimatedButton* playButton = nullptr;
    AnimatedButton* mapButton = nullptr;
    AnimatedButton* outfitButton = nullptr;
    AnimatedButton* questButton = nullptr;
    AnimatedButton* settingsButton = nullptr;
    // The daily challenge, with today's date and the streak under it.
    AnimatedButton* dailyButton = nullptr;
    Text* dailyLabel = nullptr;
    UpdateDot* mapButtonUpdateDot = nullptr;
    UpdateDot* outfitButtonUpdateDot = nullptr;
    UpdateDot* questButtonUpdateDot = nullptr;
    TopLabelsController* topLabelsController = nullptr;
    Camera* mainCamera = nullptr;

    // Seconds since program start when the rating prompt was last offered on this visit.
    float _lastRateShownTime = -99999.0f;

    void OnPlayButtonPressed();
    void OnMapButtonPressed();
    void OnOutfitButtonPressed();
    void OnQuestButtonPressed();
    void OnSettingsButtonPressed();
    void OnDailyButtonPressed();
    // "<date>  <streak word> <n>" for today.
    void UpdateDailyLabel();
    void SetButtonsInteractable(bool interactable);
    void UpdateCurrenciesAndPoints(bool withAnim);
    // Offers the rating prompt when the rule says so; true when it did.
    bool HandleRatePopup();
    // The rule itself, for a given moment.
    static bool ShouldOfferRating(float now, float lastShownTime);

    void OnSoftCurrencyChanged();
    void OnHardCurrencyChanged();
    void OnComboPointsChanged();
    void OnExperiencePointsChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The daily's label follows the language and the date.
    void Update() override;
    void OnDestroy() override;

private:
    static inline HomeScreenController* _instance = nullptr;
    // What the daily's label was made for.
    int _dailyLabelLanguage = -2;
    std::string _dailyLabelDate;
    // A screen that is not built yet: a message instead of the change.
    bool GoToSceneOrSayNotYet(const std::string& sceneName, const std::string& titleKey);
};

}  // namespace sc
