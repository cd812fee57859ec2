#pragma once
// Every change of screen goes through this overlay, which survives scene changes: it dims the
// screen and pops in a bouncing ingredient with a loading caption, loads the next scene in the
// background, closes a circular wipe over the old screen, switches scenes and opens the wipe on
// the new one. Each change (after the first) also saves all game data.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "session/endless_queue.h"

namespace sc {

class TransitionController : public PersistentSingleton<TransitionController> {
public:
    // Scene settings.
    Text* loadingText = nullptr;
    Image* _backImage = nullptr;
    Image* _circleImage = nullptr;
    GameObject* _mainImage = nullptr;
    std::vector<Image*> _panelImages;  // four: 0 and 1 scale both ways, 2 and 3 only across
    InterfaceSkeleton* skeleton = nullptr;
    // The plate behind the caption; it grows, shrinks and fades with it.
    Image* loadingTextPlate = nullptr;

    static constexpr float _defaultBackAlpha = 0.6f;
    static constexpr float MIN_TIME_TO_SHOW = 0.3f;
    static constexpr float _maxCircleScale = 8.0f;
    static constexpr float ZERO = 0.0001f;

    void GoToFirstScene(const std::string& sceneName, float delay);
    void GoToScene(const std::string& sceneName, float delay);
    void UpdateIngredientSkinList();

    void AnimateTransitionOut(float delay, std::function<void()> onComplete);
    void AnimateTransitionIn(float delay, std::function<void()> onComplete);
    void SetEnabled(bool isEnabled);
    void SetCircleAlpha(float alpha);
    void SetCircleScale(float scale);
    void SetImageAlpha(float alpha);
    void SetBackAlpha(float alpha);
    void SetNextIngredientSkin();
    void SetIngredientSkin(const std::string& skin);

    // A change is under way (new requests are dropped).
    bool IsBusy() const { return _async != nullptr; }
    bool isLoading() const { return _isLoading; }
    bool isEnabled() const { return _isEnabled; }
    float backAlpha() const { return _backAlpha; }
    float circleAlpha() const { return _circleAlpha; }
    float circleScale() const { return _circleScale; }
    float imageAlpha() const { return _imageAlpha; }
    const EndlessQueue<std::string>& ingredientSkins() const { return _ingredientSkins; }
    const std::string& currentSkin() const { return _currentSkin; }
    TweenTag Tag() const { return TweenTag(GetInstanceID()); }

protected:
    void OnSingletonAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayCrush();
    std::vector<Transform*> CaptionTransforms() const;
    void HideIngredientSteps(Sequence& s, float at);

    float _backAlpha = 0, _circleAlpha = 0, _imageAlpha = 0;
    float _circleScale = _maxCircleScale;
    Vector3 _defaultSkeletonScale{1, 1, 1}, _defaultTextScale{1, 1, 1};
    bool _isLoading = false;
    std::shared_ptr<AsyncOperation> _async;
    float _timeElapsed = 0;
    bool _isImageHiddingStarted = false;
    EndlessQueue<std::string> _ingredientSkins{true};
    std::vector<Transform*> _panelTransforms;
    std::string _currentSkin;
    bool _isEnabled = false;
};

}  // namespace sc
