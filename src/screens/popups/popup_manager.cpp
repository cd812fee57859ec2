/*
 * Runs the popup queue. HandleNewPopup stores a request as a paused sequence and plays it at once
 * if nothing is ahead of it. The head stays in the queue while its popup is on screen; the popup's
 * IsDisabled then leads to OnPopupIsDisabled, which pops the head and plays the next request. This
 * works only for popups in _popups, filled by BuildPopupList and AddPopup. The manager also
 * remembers which of the two backgrounds is in use.
 */
#include "screens/popups/popup_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "screens/day/result_popup.h"
#include "screens/popups/fail_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/new_ingredient_popup.h"
#include "screens/popups/new_level_popup.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/popup_background.h"
#include "screens/popups/rate_popup.h"
#include "screens/popups/reward_popup.h"
#include "screens/popups/settings_popup.h"
#include "screens/popups/trumpet_animation.h"
#include "screens/popups/tutorial_popup.h"

namespace sc {

void PopupManager::OnSingletonAwake() {
    _canvas = GetComponent<Canvas>();
    BuildPopupList();
    // The screen's camera goes with its screen: the canvas must not keep drawing with it.
    SceneManager::AddSceneLoadedListener([](Scene*) {
        PopupManager* m = PopupManager::Instance();
        // _camera is a handle and tests false once its camera is destroyed; a camera that is still
        // alive, or that the new scene has already set, stays on the canvas.
        if (m && m->_canvas && !m->_camera) m->_canvas->worldCamera = nullptr;
    });
}

void PopupManager::BuildPopupList() {
    _popups.clear();
    for (Popup* p : std::initializer_list<Popup*>{newIngredientPopup, newLevelPopup, messagePopup,
                                                  resultPopup, questPopup, rewardPopup, failPopup,
                                                  settingsPopup, tutorialPopup, pausePopup, ratePopup})
        if (p) _popups.push_back(p);
}

void PopupManager::AddPopup(Popup* popup) {
    // A popup listed twice could be listened to twice, and one hide would then pop two requests.
    if (!popup || std::find(_popups.begin(), _popups.end(), popup) != _popups.end()) return;
    _popups.push_back(popup);
    // Before OnEnable there is nothing to add here: it subscribes to the whole list itself.
    if (_listening) popup->IsDisabled.Add(this, [this] { OnPopupIsDisabled(); });
}

void PopupManager::OnEnable() {
    if (IsDuplicate()) return;
    for (Popup* p : _popups) p->IsDisabled.Add(this, [this] { OnPopupIsDisabled(); });
    _listening = true;
}

void PopupManager::OnDisable() {
    for (Popup* p : _popups)
        if (Object::IsAlive(p->GetInstanceID())) p->IsDisabled.Remove(this);
    _listening = false;
}

void PopupManager::OnDestroy() {
    // The waiting show steps carry the manager's tag, so this stops them before the queue lets go
    // of them.
    Tweens::Kill(TweenTag(GetInstanceID()));
    _queue.clear();
    PersistentSingleton<PopupManager>::OnDestroy();
}

void PopupManager::HandleNewPopup(Callback showStep, Callback onQueueEndCallback, const Popup* popup) {
    // The show step waits in a paused sequence until its turn.
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(std::move(showStep)).SetId(TweenTag(GetInstanceID()));
    s.Pause();
    // Tested before the push: an empty queue means that no request is on screen. Otherwise the
    // step stays paused until OnPopupIsDisabled plays it.
    if (_queue.empty()) s.Play();
    _queue.push_back({s, popup ? popup->GetInstanceID() : 0});
    if (onQueueEndCallback) _onQueueEndCallback = std::move(onQueueEndCallback);
}

void PopupManager::SkipMissingPopup() {
    // A screen without that popup: the queue moves on instead of waiting for it for ever.
    Log::Warning("A popup was asked for that is not on the popup canvas; skipped");
    if (Instance()) Instance()->OnPopupIsDisabled();
}

void PopupManager::DropRequestsFor(const Popup* popup) {
    if (!popup || _queue.empty()) return;
    const int id = popup->GetInstanceID();
    // Waiting requests go first and the head last, so that popping the head cannot start another
    // request for the same popup. Dropping T from the queue T, A, T leaves T, A; then T is popped
    // and A plays.
    for (auto it = _queue.begin() + 1; it != _queue.end();) {
        if (it->popupId == id) {
            it->show.Kill();
            it = _queue.erase(it);
        } else {
            ++it;
        }
    }
    if (_queue.front().popupId != id) return;
    // The head was on screen: its dimming goes with it, and the next request gets its turn.
    HideBackground(-1);
    OnPopupIsDisabled();
}

void PopupManager::OnPopupIsDisabled() {
    // A popup hidden outside the queue can raise this too, so the queue may already be empty.
    if (!_queue.empty()) _queue.pop_front();
    if (!_queue.empty()) {
        _queue.front().show.Play();
        return;
    }
    if (_onQueueEndCallback) {
        // Moved out and cleared before the call, because the callback may queue a popup with a
        // callback of its own, which clearing afterwards would lose.
        Callback callback = std::move(_onQueueEndCallback);
        _onQueueEndCallback = nullptr;
        callback();
    }
}

void PopupManager::ShowQuestPopup(float delay, Callback onQueueEndCallback) {
    // A null popup still takes its place in the queue: its step warns and moves on, so the
    // callback at the end of the queue is still reached.
    QueueShow(questPopup, std::move(onQueueEndCallback), delay);
}

void PopupManager::ShowSettingsPopup(float delay, Callback onQueueEndCallback) {
    QueueShow(settingsPopup, std::move(onQueueEndCallback), delay);
}

void PopupManager::ShowPausePopup(float delay, Callback onQueueEndCallback) {
    QueueShow(pausePopup, std::move(onQueueEndCallback), delay);
}

void PopupManager::ShowRatePopup(float delay, Callback onQueueEndCallback) {
    QueueShow(ratePopup, std::move(onQueueEndCallback), delay);
}

void PopupManager::ShowTrumpetAnimation(float delay) {
    if (trumpetAnimation) trumpetAnimation->Show(delay);
}

void PopupManager::HideTrumpetAnimation(float delay) {
    if (trumpetAnimation) trumpetAnimation->Hide(delay);
}

void PopupManager::ShowIngredientRain(const std::string& ingredientName, float delay) {
    if (ingredientRainShow) ingredientRainShow(ingredientName, delay);
}

void PopupManager::HideIngredientRain() {
    if (ingredientRainHide) ingredientRainHide();
}

void PopupManager::SetCamera(Camera* camera) {
    _camera = camera;
    if (_canvas) _canvas->worldCamera = camera;
}

float PopupManager::GetCanvasHeight() const {
    if (!_canvas) return 1920.0f;
    const float h = _canvas->rectTransform()->size().y;
    // With a height of 0 Popup::Hide would send the panel to y 0, where a shown panel rests, so
    // 1920 stands in.
    return h > 0 ? h : 1920.0f;
}

void PopupManager::ShowBackground(BackgroundType backgroundType, float delay) {
    PopupBackground* chosen = backgroundType == BackgroundType::Royal ? royalBackground : simpleBackground;
    if (!chosen) return;
    // When the kind changes, the old background moves behind its siblings and fades out there
    // while the new one fades in with the same delay.
    if (_currentBackground && _currentBackground != chosen) {
        _currentBackground->transform()->SetAsFirstSibling();
        _currentBackground->Hide(delay);
    }
    _currentBackground = chosen;
    chosen->Show(delay);
}

// With the closing popup alone the queue length is 1 and the background fades; with one more
// waiting it is 2 and nothing happens. _currentBackground is kept either way, so a later
// ShowBackground can tell whether the kind changes.
void PopupManager::HideBackground(float delay) {
    // The closing popup is still the head: another request behind it keeps the dimming up.
    if (_queue.size() < 2 && _currentBackground) _currentBackground->Hide(delay);
}

}  // namespace sc
