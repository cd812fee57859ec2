#pragma once
// Interface elements the player operates: buttons, toggles and sliders. Each is a Selectable:
// it tints its target graphic by state (normal, highlighted under the pointer, pressed,
// selected by keyboard or controller focus, disabled), can take the focus, and finds its
// neighbour in a direction for arrow-key and controller navigation.
#include <vector>

#include "platform/core/color.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace sc {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    Graphic* targetGraphic = nullptr;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable here and not under an opacity group that stops interaction.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return _inside; }
    bool isPointerDown() const { return _down; }
    bool hasSelection() const { return _selected; }

    // The nearest interactable selectable in that direction (nullptr when none).
    Selectable* FindSelectable(MoveDirection dir) const;
    void Select();

    static const std::vector<Selectable*>& allSelectables();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();

private:
    bool _interactable = true;
    bool _inside = false, _down = false, _selected = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Graphic* graphic = nullptr;  // the check mark, shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Changes the value without firing onValueChanged.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    bool _isOn = false;
};

class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IMoveHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    RectTransform* fillRect = nullptr;    // stretched from the start to the value
    RectTransform* handleRect = nullptr;  // placed at the value
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnMove(AxisEventData& e) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    float _value = 0;
    Vector2 _grabOffset;  // pointer to the handle's centre when the handle itself was grabbed
};

}  // namespace sc
