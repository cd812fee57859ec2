#pragma once
// Every modal panel lives on the one popup canvas owned by this manager, which survives scene
// changes. Screens ask it for popups; the requests queue first in, first out, each shown when
// the one before it has gone, over a shared dimmed background. When the queue runs empty the
// callback of the latest request that passed one runs once (a day goes home after its results).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "persistence/account_data_to_save.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "screens/popups/popup.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class Camera;
class Canvas;
class PopupBackground;
class TrumpetAnimation;
class ResultPopup;
class NewLevelPopup;
class RewardPopup;
class NewIngredientPopup;
class FailPopup;
class SettingsPopup;
class TutorialPopup;
class PausePopup;
class RatePopup;
class MessagePopup;

class PopupManager : public PersistentSingleton<PopupManager> {
public:
    using BackgroundType = PopupBackgroundType;
    using Callback = std::function<void()>;

    // Scene settings.
    PopupBackground* simpleBackground = nullptr;
    PopupBackground* royalBackground = nullptr;
    NewIngredientPopup* newIngredientPopup = nullptr;
    NewLevelPopup* newLevelPopup = nullptr;
    MessagePopup* messagePopup = nullptr;
    ResultPopup* resultPopup = nullptr;
    // Any popup whose Show(delay) opens the quests; none until the quest screen is built.
    Popup* questPopup = nullptr;
    RewardPopup* rewardPopup = nullptr;
    FailPopup* failPopup = nullptr;
    SettingsPopup* settingsPopup = nullptr;
    TutorialPopup* tutorialPopup = nullptr;
    PausePopup* pausePopup = nullptr;
    RatePopup* ratePopup = nullptr;
    TrumpetAnimation* trumpetAnimation = nullptr;
    // The ingredient rain of the popup canvas (an empty name rains every ingredient).
    std::function<void(const std::string& ingredientName, float delay)> ingredientRainShow;
    std::function<void()> ingredientRainHide;

    void ShowResultPopup(const ResultData& resultData, const RewardData& rewardData,
                         const AccountDataToSave& previousAccountState, float delay,
                         Callback onQueueEndCallback = nullptr);
    void ShowNewLevelPopup(const RewardData& rewardData, const AccountDataToSave& previousAccountState,
                           float delay, Callback onQueueEndCallback = nullptr);
    void ShowRewardPopup(const RewardData& rewardData, const AccountDataToSave& previousAccountState,
                         float delay, Callback onQueueEndCallback = nullptr);
    void ShowNewIngredientPopup(const std::string& ingredientName, float delay,
                                Callback onQueueEndCallback = nullptr);
    void ShowFailPopup(int locationId, float delay, Callback onQueueEndCallback = nullptr);
    // A lost boss fight with its outcome: why it was lost and the reward it paid.
    void ShowFailPopup(int locationId, const ResultData& result, const RewardData& reward, float delay,
                       Callback onQueueEndCallback = nullptr);
    void ShowQuestPopup(float delay, Callback onQueueEndCallback = nullptr);
    void ShowSettingsPopup(float delay, Callback onQueueEndCallback = nullptr);
    void ShowTutorialPopup(bool isSpecialMode, float delay, Callback onQueueEndCallback = nullptr);
    void ShowPausePopup(float delay, Callback onQueueEndCallback = nullptr);
    void ShowRatePopup(float delay, Callback onQueueEndCallback = nullptr);
    void ShowMessagePopup(const std::string& titleText, const std::string& messageText,
                          const std::string& buttonText, float delay, Callback onQueueEndCallback = nullptr);

    // Queues any popup's show step: screens that bring their own popups use this. The popup must
    // be registered (AddPopup) so that its IsDisabled moves the queue on.
    // `popup` names what the step shows, so that a screen change can take its requests back.
    void HandleNewPopup(Callback showStep, Callback onQueueEndCallback = nullptr,
                        const Popup* popup = nullptr);
    void AddPopup(Popup* popup);
    // A screen change closed `popup` without its hide (the tutorial never outlives its screen):
    // its requests leave the queue, waiting or on screen, and the queue moves on as if it had
    // hidden, so the next screen's popups are not stuck behind it.
    void DropRequestsFor(const Popup* popup);
    // The show step of a request whose popup is missing: warns and moves the queue on.
    static void SkipMissingPopup();

    void ShowTrumpetAnimation(float delay);
    void HideTrumpetAnimation(float delay);
    void ShowIngredientRain(const std::string& ingredientName, float delay);
    void HideIngredientRain();

    void SetCamera(Camera* camera);
    float GetCanvasHeight() const;
    Canvas* canvas() const { return _canvas; }

    void ShowBackground(BackgroundType backgroundType, float delay);
    void HideBackground(float delay);

    // Requests waiting or on screen (the head is on screen).
    int QueueLength() const { return static_cast<int>(_queue.size()); }
    bool HasQueueEndCallback() const { return static_cast<bool>(_onQueueEndCallback); }
    PopupBackground* currentBackground() const { return _currentBackground; }

protected:
    void OnSingletonAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Queues `popup`'s Show with these arguments for its turn; a popup gone by then is skipped.
    template <class P, class... Args>
    void QueueShow(P* popup, Callback onQueueEndCallback, Args... args) {
        Handle<P> p(popup);
        HandleNewPopup(
            [p, args...] {
                if (!p) return SkipMissingPopup();
                p->Show(args...);
            },
            std::move(onQueueEndCallback), popup);
    }
    void OnPopupIsDisabled();
    void BuildPopupList();

    PopupBackground* _currentBackground = nullptr;
    // One request: its paused show step and the popup it shows (none for a bare step).
    struct Request {
        Sequence show;
        int popupId = 0;
    };
    std::deque<Request> _queue;
    std::vector<Popup*> _popups;
    Callback _onQueueEndCallback;
    Canvas* _canvas = nullptr;
    Handle<Camera> _camera;
    bool _listening = false;
};

}  // namespace sc
