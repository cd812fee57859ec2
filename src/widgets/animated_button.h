#pragma once
// The game's push button: an interface skeleton that squashes on press ("press_part1"),
// springs back on release ("press_part2"), shows "enabled"/"disabled" on its second track and
// can repeat while held. Ingredient, price and text buttons derive from it. It takes the
// keyboard and controller focus like any selectable; submitting presses it.
#include <functional>
#include <string>

#include "platform/core/event.h"
#include "platform/skeleton/interface_skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace sc {

class AnimatedButton : public Selectable, public ISubmitHandler {
public:
    AnimatedButton();

    Event<> ButtonPressed;

    GameObject* iconContainer = nullptr;
    bool isPressedModeEnabled = false;
    bool isPressedModeActivated = false;
    float timeToActivatePressedMode = 0.15f;
    float pressedModeTimeDelay = 0.15f;
    float pressedModeTimer = 0;
    float pressedModeComboCounter = 0;
    float pressedModeComboSpeed = 0.01f;
    // How much larger the button stands while it has the keyboard or controller focus (it
    // breathes down to a third of that); wide rows take less, to stay inside their paper.
    float focusGrowth = 0.12f;
    static constexpr float PRESSED_MODE_MIN_TIME_DELAY = 0.08f;
    static constexpr float PRESSED_MODE_MAX_TIME_DELAY = 0.15f;

    void UpdateVisible(bool visible, bool withAnim, std::function<void()> callback = nullptr);
    void SetVisible(bool visible);
    virtual void UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation = false);
    // Hides the toolkit's switch of the same name: the button keeps its own state.
    virtual void SetInteractable(bool interactable);
    bool GetIsInteractable() const { return _isInteractable; }
    bool GetIsVisible() const { return _isVisible; }
    void SetAlpha(float alpha);
    void SetIconAlpha(float alpha);
    void ResetAnimation();
    bool IsPointerAbove() const { return _isPointerAbove; }
    bool IsFinishAnimationRunning() const { return _isFinishAnimationRunning; }
    bool isPressedDelayEnabled() const { return _isPressedDelayEnabled; }
    void SetPressedDelayEnabled(bool on) { _isPressedDelayEnabled = on; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e);
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;

    InterfaceSkeleton* skeletonGraphic() const { return _skeletonGraphic; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    virtual void OnButtonPressed(bool isInPressedMode, bool isPressedMovedActivated);
    virtual void OnButtonReleased() {}
    virtual void PlayHapticAndSound();

    TweenTag OwnTag(const char* suffix) const;

    bool _isInteractable = false;
    bool _isVisible = false;
    bool _isFinishAnimationRunning = false;
    float _onPressedDelayTime = 0.2f;
    bool _isPressedDelayEnabled = true;
    float _buttonAlpha = 1;
    float _iconAlpha = 1;
    Vector3 _defaultScale{1, 1, 1};
    Color _defaultColor = Color::white();
    bool _isPointerAbove = false;

private:
    void StartPressAnimation();
    void StartReleaseAnimation();
    void Release();
    void PlayTrack(int track, const std::string& name, float timeScale, float mix, bool holdPrevious);
    void ApplyIconAlpha();

    InterfaceSkeleton* _skeletonGraphic = nullptr;
    CanvasGroup* _iconGroup = nullptr;
    bool _awoken = false;
};

}  // namespace sc
