/*
 * Turns an ingredient record into the face of an animated button, and its input into two
 * class-wide events. SetData and SetDataFast choose the skin and keep a pointer to the record,
 * which Id() reads again whenever a press or release is announced. Pointer input goes through the
 * event trigger's checks before the base button acts on it, and a locked button keeps that trigger
 * shut. The delayed update and the flashing mark are tweens under separate tags, so restarting one
 * leaves the other running, and OnDestroy kills both.
 */
#include "playfield/ingredient_button.h"

#include "persistence/global_settings.h"
#include "platform/tween/tween.h"
#include "playfield/interactable_event_trigger.h"
#include "playfield/playfield_skeleton_names.h"

namespace sc {

namespace names = skeletons::ingredient_button;

void IngredientButton::Awake() {
    if (!eventTrigger) eventTrigger = GetComponent<InteractableEventTrigger>();
    if (eventTrigger) {
        Handle<IngredientButton> self(this);
        // The callback holds a Handle instead of this, so a drag event that arrives after the
        // button is gone does nothing.
        eventTrigger->onBeginDrag = [self](PointerEventData& e) {
            if (IngredientButton* b = self.Get()) b->OnBeginDrag(e);
        };
    }
    AnimatedButton::Awake();
}

void IngredientButton::Start() {
    if (iconCanvasGroup_) iconCanvasGroup_->alpha = 0;
    SetPressedDelayEnabled(false);
}

void IngredientButton::OnDestroy() {
    Tweens::Kill(MarkTag());
    Tweens::Kill(DelayTag());
}

std::string IngredientButton::SkinName() const {
    const InterfaceSkeleton* g = skeletonGraphic();
    const Skin* s = g && g->skeleton() ? g->skeleton()->GetSkin() : nullptr;
    return s ? s->Name() : "";
}

void IngredientButton::SetSkin(const std::string& skin) {
    InterfaceSkeleton* g = skeletonGraphic();
    if (!g || !g->skeleton()) return;
    g->skeleton()->SetSkin(skin);
    g->skeleton()->SetSlotsToSetupPose();
    g->ApplyPose();
}

void IngredientButton::SetData(const IngredientData& d) {
    // Only the address is kept, so the record must outlive its use here.
    data = &d;
    // The remove record stops here: the button keeps the face and lock flag it had, even though
    // the panel's remove record has isLocked set.
    if (d.id == REMOVE_INGREDIENT_ID) return;
    isIngredientLocked = d.isLocked;
    SetSkin(isIngredientLocked ? names::kSkinLocked : skeletons::IngredientSkin(d.name));
    InterfaceSkeleton* g = skeletonGraphic();
    if (g && g->state()) {
        if (isIngredientLocked)
            g->state()->SetAnimation(2, names::kAnimLocked, false);
        else
            g->state()->ClearTrack(2);
    }
    SetAlpha(isIngredientLocked ? 0.8f : 1.0f);
    if (GlobalSettings::IS_TUTORIAL_MODE_ON && g && g->skeleton())
        if (Slot* back = g->skeleton()->FindSlot(names::kSlotButtonBack)) back->color.a = 0;
    if (eventTrigger) eventTrigger->SetInteractable(!isIngredientLocked && GetIsInteractable());
}

void IngredientButton::SetDataFast(const IngredientData& d) {
    data = &d;
    SetSkin(d.id == REMOVE_INGREDIENT_ID ? names::kSkinRemove : skeletons::IngredientSkin(d.name));
}

void IngredientButton::SetInteractable(bool interactable) {
    AnimatedButton::SetInteractable(interactable);
    if (eventTrigger) eventTrigger->SetInteractable(interactable);
}

void IngredientButton::UpdateInteractable(bool interactable, bool withAnim, bool forceAnimation) {
    AnimatedButton::UpdateInteractable(interactable, withAnim, forceAnimation);
    if (isIngredientLocked && eventTrigger) eventTrigger->SetInteractable(false);
}

void IngredientButton::UpdateInteractable(bool on, bool withAnim, float delay) {
    SetInteractable(on);
    if (isIngredientLocked && eventTrigger) eventTrigger->SetInteractable(false);
    // A newer request replaces one still waiting, so switching off and quickly on again cannot end
    // with the older animation.
    Tweens::Kill(DelayTag());
    Handle<IngredientButton> self(this);
    Tweens::DelayedCall(delay,
                        [self, on, withAnim] {
                            // The third argument must stay a bool: it selects the overload that
                            // animates, while a float would select this one again and schedule
                            // another call.
                            if (IngredientButton* b = self.Get()) b->UpdateInteractable(on, withAnim, true);
                        })
        .SetTarget(static_cast<const Object*>(this))
        .SetId(DelayTag());
}

void IngredientButton::OnPointerDown(PointerEventData& e) {
    if (eventTrigger && !eventTrigger->PassesPointerDown()) return;
    AnimatedButton::OnPointerDown(e);
}

void IngredientButton::OnPointerUp(PointerEventData& e) {
    // A release that does not count as a click goes to the base as a pointer exit, so OnPointerUp
    // never sees it.
    if (eventTrigger && !eventTrigger->PassesClick()) {
        // No tap: the press just lets go.
        AnimatedButton::OnPointerExit(e);
        return;
    }
    AnimatedButton::OnPointerUp(e);
}

void IngredientButton::OnSubmit() {
    if (isIngredientLocked || (eventTrigger && !eventTrigger->PassesPointerDown())) return;
    AnimatedButton::OnSubmit();
}

void IngredientButton::OnButtonPressed(bool isInPressedMode, bool isPressedMovedActivated) {
    // Silent: the session controller plays the verdict's cue.
    IngredientButtonPressed.Invoke(Id(), this, isInPressedMode, isPressedMovedActivated);
}

void IngredientButton::OnButtonReleased() { IngredientButtonReleased.Invoke(Id(), this, false, false); }

void IngredientButton::ShowSuccessIcon(bool isSuccess) {
    if (icon) icon->sprite = isSuccess ? successSprite : failSprite;
    if (iconBack) iconBack->color = isSuccess ? successColor : failColor;
    // Kills a flash still running, so two quick verdicts don't drive the same alpha together. One
    // flash lasts 0.3 s: 0.2 s in, 0.1 s out.
    Tweens::Kill(MarkTag());
    if (!iconCanvasGroup_) return;
    CanvasGroup* g = iconCanvasGroup_;
    auto get = [g] { return g->alpha; };
    auto set = [g](float a) { g->alpha = a; };
    Tweens::NewSequence()
        .Append(Tweens::To(get, set, 1.0f, 0.2f).SetEase(Ease::OutSine))
        .Append(Tweens::To(get, set, 0.0f, 0.1f).SetEase(Ease::InSine))
        .SetTarget(static_cast<const Object*>(g))
        .SetId(MarkTag());
}

}  // namespace sc
