#pragma once
// One ingredient button of the panel: the ingredient's face on a round button that presses,
// holds and repeats like every animated button, reports presses and releases through two
// class-wide events for the session controller to judge, and flashes a short success or fail
// mark once judged. A locked ingredient shows the lock and takes no input.
#include "persistence/ingredient_data.h"
#include "platform/core/event.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "playfield/ingredient_button_state_handler.h"
#include "widgets/animated_button.h"

namespace sc {

class InteractableEventTrigger;

class IngredientButton : public AnimatedButton {
public:
    static constexpr int REMOVE_INGREDIENT_ID = -9999;

    static inline Event<int, IngredientButton*, bool, bool> IngredientButtonPressed;
    static inline Event<int, IngredientButton*, bool, bool> IngredientButtonReleased;

    Sprite successSprite, failSprite;
    Color successColor = Color::FromRGBA32(0x6CC04AFF);
    Color failColor = Color::FromRGBA32(0xE5483AFF);
    Image* icon = nullptr;
    Image* iconBack = nullptr;
    CanvasGroup* iconCanvasGroup_ = nullptr;
    InteractableEventTrigger* eventTrigger = nullptr;
    const IngredientData* data = nullptr;
    bool isIngredientLocked = false;
    // The key or controller button that presses it, shown while the keys are in use.
    GameObject* keyLabel = nullptr;
    Text* keyLabelText = nullptr;

    int Id() const { return data ? data->id : REMOVE_INGREDIENT_ID; }

    // The record it stands for: its face (or the lock), its lock animation and alpha.
    void SetData(const IngredientData& d);
    // Only the face: for layouts that change the answer after every tap.
    void SetDataFast(const IngredientData& d);
    // The interactable flag at once; the animated change after `delay`. Locked buttons stay
    // shut to the pointer whatever is asked.
    void UpdateInteractable(bool on, bool withAnim, float delay);
    void UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation = false) override;
    void SetInteractable(bool interactable) override;
    void ShowSuccessIcon(bool isSuccess);
    // The skin on the face now ("locked", "remove" or the ingredient's name).
    std::string SkinName() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // A key or controller press: a whole tap, unless the button is locked.
    void OnSubmit() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnButtonPressed(bool isInPressedMode, bool isPressedMovedActivated) override;
    void OnButtonReleased() override;

private:
    void SetSkin(const std::string& skin);
    TweenTag MarkTag() const { return OwnTag("_MARK"); }
    TweenTag DelayTag() const { return OwnTag("_INTERACTABLE"); }
};

}  // namespace sc
