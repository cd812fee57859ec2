/*
 * Runs a screen change as three tween sequences around a background scene load.
 * AnimateTransitionOut covers the screen, Update waits for the load and closes the wipe, and
 * AnimateTransitionIn opens it again, after which the overlay is switched off. The three share one
 * tween tag, so each first kills what is left of the one before it. _async marks a load in
 * progress, while _isLoading lets Update count time. The alpha and scale setters store the plain
 * value besides applying it, and the tweens read those stored values as their starting point.
 */
#include "screens/shell/transition_controller.h"

#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/core/time.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/tutorial_popup.h"
#include "session/utility.h"

namespace sc {

namespace {
constexpr const char* kCrush = "crush";
}

// The authored scales are read here because AnimateTransitionOut later shrinks these objects to
// almost nothing and needs a size to grow back to. The caption's scale also serves the plate
// behind it.
void TransitionController::OnSingletonAwake() {
    if (skeleton) _defaultSkeletonScale = skeleton->transform()->localScale();
    if (loadingText) _defaultTextScale = loadingText->transform()->localScale();
    _panelTransforms.clear();
    // A missing panel keeps its place as a null entry, because SetCircleScale treats panels by
    // index.
    for (Image* img : _panelImages) _panelTransforms.push_back(img ? img->transform() : nullptr);
    SetEnabled(false);
}

void TransitionController::OnDestroy() {
    Tweens::Kill(Tag());
    PersistentSingleton<TransitionController>::OnDestroy();
}

void TransitionController::UpdateIngredientSkinList() {
    std::vector<std::string> names;
    if (DataManager* data = DataManager::Instance()) {
        const auto& list = data->GetIngredientDataList();
        // The first ingredient of a place (its base: the bun, the bread) is never shown.
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i] && !list[i]->isLocked) names.push_back(list[i]->name);
    }
    _ingredientSkins = EndlessQueue<std::string>(names, 1, true, true);
}

// The load starts together with the covering animation, not after it, and _timeElapsed runs from
// this call, so the delay counts towards MIN_TIME_TO_SHOW.
void TransitionController::GoToScene(const std::string& sceneName, float delay) {
    if (_async) return;
    _timeElapsed = 0;
    _isImageHiddingStarted = false;
    _isLoading = true;
    AnimateTransitionOut(delay, nullptr);
    _async = SceneManager::LoadSceneAsync(sceneName);
    _async->allowSceneActivation = false;
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    // The tutorial never outlives its screen: closed at once, without its hide, and taken out of
    // the popup queue (on screen or still waiting), which would otherwise wait for it for ever
    // or show it over the next screen.
    if (PopupManager* popups = PopupManager::Instance(); popups && popups->tutorialPopup) {
        popups->tutorialPopup->gameObject()->SetActive(false);
        popups->DropRequestsFor(popups->tutorialPopup);
    }
}

// Unlike GoToScene, waits for the covering animation to end before it starts the load. _isLoading
// stays false until then, so Update neither counts time nor begins the wipe, and MIN_TIME_TO_SHOW
// is measured from the start of the load.
void TransitionController::GoToFirstScene(const std::string& sceneName, float delay) {
    if (_async) return;
    _timeElapsed = 0;
    _isImageHiddingStarted = false;
    _isLoading = false;
    Handle<TransitionController> self(this);
    AnimateTransitionOut(delay, [self, sceneName] {
        if (!self) return;
        self->_async = SceneManager::LoadSceneAsync(sceneName);
        self->_async->allowSceneActivation = false;
        self->_isLoading = true;
    });
}

std::vector<Transform*> TransitionController::CaptionTransforms() const {
    std::vector<Transform*> out;
    if (loadingText) out.push_back(loadingText->transform());
    if (loadingTextPlate) out.push_back(loadingTextPlate->transform());
    return out;
}

void TransitionController::PlayCrush() {
    if (skeleton && skeleton->state()) skeleton->state()->SetAnimation(0, kCrush, false);
}

void TransitionController::AnimateTransitionOut(float delay, std::function<void()> onComplete) {
    Tweens::Kill(Tag());
    SetCircleAlpha(0);
    SetCircleScale(_maxCircleScale);
    SetImageAlpha(1);
    SetBackAlpha(0);
    if (skeleton) skeleton->transform()->SetLocalScale({ZERO, ZERO, ZERO});
    for (Transform* t : CaptionTransforms()) t->SetLocalScale({ZERO, ZERO, ZERO});

    Handle<TransitionController> self(this);
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(delay, [self] {
        if (self) self->PlayCrush();
    });
    if (skeleton)
        s.Insert(delay,
                 Tweens::Scale(skeleton->transform(), _defaultSkeletonScale, 0.3f).SetEase(Ease::OutBack));
    // The captions are the longest part: they start 0.125 s after the delay and take 0.95 s, so
    // with a caption the sequence ends at delay + 1.075 s.
    for (Transform* t : CaptionTransforms())
        s.Insert(delay + 0.125f,
                 Tweens::Scale(t, _defaultTextScale, 0.95f).SetEase(Ease::OutElastic, 1.0001f));
    s.Insert(delay, Tweens::To([self] { return self ? self->_backAlpha : 0.0f; },
                               [self](float a) {
                                   if (self) self->SetBackAlpha(a);
                               },
                               _defaultBackAlpha, 0.5f)
                        .SetEase(Ease::InOutSine));
    s.OnComplete([onComplete = std::move(onComplete)] {
         if (onComplete) onComplete();
     }).SetId(Tag());
    // Switched on at once even with a delay: until the tweens start, the back is clear and the
    // scales are near zero. The skin is changed while the ingredient is still too small to see.
    SetEnabled(true);
    SetNextIngredientSkin();
}

void TransitionController::Update() {
    if (!_isLoading) return;
    _timeElapsed += Time::deltaTime();
    // A progress of 0.9 counts as loaded, since activation is still held back. The last test keeps
    // the closing sequence from being started again on each frame while it plays.
    if (!_async || _async->progress() < 0.9f || _timeElapsed < MIN_TIME_TO_SHOW || _isImageHiddingStarted)
        return;
    _isImageHiddingStarted = true;
    const bool fast = GlobalSettings::IS_FAST_TRANSITION_ENABLED;
    const float inDelay = fast ? 0.0f : 0.1f;

    // The covering sequence may still be running, since a quick load can finish within its 1.075
    // s. It stops where it is, and the wipe closes from the current values.
    Tweens::Kill(Tag());
    Handle<TransitionController> self(this);
    auto circleScale = [self] { return self ? self->_circleScale : 0.0f; };
    auto setCircleScale = [self](float v) {
        if (self) self->SetCircleScale(v);
    };
    auto circleAlpha = [self] { return self ? self->_circleAlpha : 0.0f; };
    auto setCircleAlpha = [self](float v) {
        if (self) self->SetCircleAlpha(v);
    };
    Sequence s = Tweens::NewSequence();
    s.Insert(0, Tweens::To(circleScale, setCircleScale, 0.0f, 0.3f).SetEase(Ease::InSine))
        .Insert(0, Tweens::To(circleAlpha, setCircleAlpha, 1.0f, 0.3f).SetEase(Ease::InSine));
    // With the fast setting the ingredient leaves while the wipe closes, which stretches this
    // sequence from 0.3 to 0.35 s; otherwise AnimateTransitionIn removes it.
    if (fast) HideIngredientSteps(s, 0);
    s.OnComplete([self, inDelay] {
         if (!self) return;
         // Only now, with the wipe shut, may the new scene take over. Dropping _async makes IsBusy
         // false, so a new request is accepted while the wipe is still opening; its
         // AnimateTransitionOut then kills the opening.
         if (self->_async) self->_async->allowSceneActivation = true;
         self->_async.reset();
         self->_isLoading = false;
         self->AnimateTransitionIn(inDelay, [self] {
             if (self) self->SetEnabled(false);
         });
     }).SetId(Tag());
}

// The ingredient and the caption shrink away, starting `at` seconds into the sequence.
void TransitionController::HideIngredientSteps(Sequence& s, float at) {
    Handle<TransitionController> self(this);
    if (loadingText)
        s.Insert(
            at,
            Tweens::Scale(loadingText->transform(), Vector3{ZERO, ZERO, ZERO}, 0.1f).SetEase(Ease::InSine));
    if (skeleton)
        s.Insert(
            at, Tweens::Scale(skeleton->transform(), Vector3{ZERO, ZERO, ZERO}, 0.25f).SetEase(Ease::InSine));
    s.InsertCallback(at, [self] {
        if (self) self->PlayCrush();
    });
    // The fade begins 0.2 s in, when the ingredient has mostly shrunk away, and ends at 0.35 s,
    // the last of these steps to finish.
    s.Insert(at + 0.2f, Tweens::To([self] { return self ? self->_imageAlpha : 0.0f; },
                                   [self](float a) {
                                       if (self) self->SetImageAlpha(a);
                                   },
                                   0.0f, 0.15f));
}

void TransitionController::AnimateTransitionIn(float delay, std::function<void()> onComplete) {
    Tweens::Kill(Tag());
    Handle<TransitionController> self(this);
    Sequence s = Tweens::NewSequence();
    s.Insert(delay, Tweens::To([self] { return self ? self->_circleAlpha : 0.0f; },
                               [self](float v) {
                                   if (self) self->SetCircleAlpha(v);
                               },
                               0.0f, 0.5f)
                        .SetEase(Ease::InSine))
        .Insert(delay, Tweens::To([self] { return self ? self->_circleScale : 0.0f; },
                                  [self](float v) {
                                      if (self) self->SetCircleScale(v);
                                  },
                                  _maxCircleScale, 0.5f)
                           .SetEase(Ease::InSine))
        // The ring and its panels cover all but the hole: the back goes at once, so the hole
        // shows the new screen itself rather than a dimmed grey disc of it.
        .Insert(delay, Tweens::To([self] { return self ? self->_backAlpha : 0.0f; },
                                  [self](float v) {
                                      if (self) self->SetBackAlpha(v);
                                  },
                                  0.0f, 0.06f));
    // Without fast transitions the ingredient stays until the new screen shows.
    if (!GlobalSettings::IS_FAST_TRANSITION_ENABLED) {
        // Update passes a delay of 0.1 in this case, so the steps start at 0.2 s and end at 0.55
        // s, inside the 0.6 s that the wipe takes.
        HideIngredientSteps(s, delay + 0.1f);
    }
    s.OnComplete([onComplete = std::move(onComplete)] {
         if (onComplete) onComplete();
     }).SetId(Tag());
}

void TransitionController::SetEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    if (_backImage) _backImage->gameObject()->SetActive(isEnabled);
    if (_mainImage) _mainImage->SetActive(isEnabled);
}

void TransitionController::SetCircleAlpha(float alpha) {
    _circleAlpha = alpha;
    if (!_circleImage) return;
    Color c = _circleImage->color;
    c.a = alpha;
    _circleImage->color = c;
    for (Image* panel : _panelImages)
        if (panel) panel->color = c;
}

void TransitionController::SetCircleScale(float scale) {
    _circleScale = scale;
    // The floor keeps the divisions below finite when the wipe is fully closed: at 0 the panels
    // get 1 / 0.001 = 1000, at 8 they get 0.125. _circleScale still keeps the unclamped value for
    // the tweens.
    const float s = std::max(scale, 0.001f);
    if (_circleImage) _circleImage->transform()->SetLocalScale({s, s, 1});
    // The panels live inside the wipe: undoing its scale keeps them the size of the screen.
    for (size_t i = 0; i < _panelTransforms.size(); ++i) {
        Transform* t = _panelTransforms[i];
        if (!t) continue;
        if (i < 2) {
            t->SetLocalScale({1 / s, 1 / s, 1});
        } else {
            Vector3 ls = t->localScale();
            t->SetLocalScale({1 / s, ls.y, ls.z});
        }
    }
}

void TransitionController::SetImageAlpha(float alpha) {
    _imageAlpha = alpha;
    if (loadingText) loadingText->color.a = alpha;
    if (loadingTextPlate) loadingTextPlate->color.a = alpha;
    if (skeleton) skeleton->color = Color{1, 1, 1, alpha};
}

void TransitionController::SetBackAlpha(float alpha) {
    _backAlpha = alpha;
    if (_backImage) _backImage->color.a = alpha;
}

void TransitionController::SetNextIngredientSkin() {
    if (_ingredientSkins.Count() == 0) return;
    SetIngredientSkin(_ingredientSkins.GetNext());
}

void TransitionController::SetIngredientSkin(const std::string& skin) {
    _currentSkin = skin;
    if (!skeleton || !skeleton->skeleton()) return;
    skeleton->skeleton()->SetSkin(skin);
    // A new skin does not by itself replace attachments already in the slots; going back to the
    // setup pose picks them from the new skin.
    skeleton->skeleton()->SetSlotsToSetupPose();
}

}  // namespace sc
