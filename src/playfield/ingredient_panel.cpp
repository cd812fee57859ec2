/*
 * Builds the ingredient buttons for the session's bonus type, places them, and keeps their faces,
 * positions and key labels up to date. InitButtons has to run first: it sets the bonus type, the
 * counts and the queues that the shuffling, moving and one- or two-button updates read. A button's
 * index in ingredientButtons decides its place, so shuffling reorders that vector and then tweens
 * each button to its new slot. Every frame Update moves the belt if there is one, turns bound keys
 * into button submits by reading order, and refreshes the labels.
 */
#include "playfield/ingredient_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "persistence/accessibility_settings.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "playfield/ingredient_button.h"

namespace sc {

using Bonus = GameSettings::BonusType;

void IngredientPanel::OnEnable() {
    // Remembers the button pressed last, because ShowSuccessIcon is told only the verdict and not
    // which button earned it.
    IngredientButton::IngredientButtonPressed.Add(
        this, [this](int, IngredientButton* b, bool, bool) { _lastPressed = b; });
}

void IngredientPanel::OnDisable() { IngredientButton::IngredientButtonPressed.Remove(this); }

void IngredientPanel::OnDestroy() { Tweens::Kill(GetInstanceID()); }

// Columns fill from right to left with two buttons each, the even index in the lower row. With
// size s, index 0 sits at (2s, 0), index 1 at (2s, s) and index 9 at (-2s, s). In the two-button
// layout index 0 is the right one, at 0.525s, and index 1 the left one, at -0.525s.
Vector3 IngredientPanel::GetButtonPosition(int index) const {
    const float s = buttonSize;
    if (bonusType == Bonus::OneButton) return {0, 0.5f * s, 0};
    if (bonusType == Bonus::TwoButtons) return {-(index - 0.5f) * 1.05f * s, 0.5f * s, 0};
    const int c = index / 2 - 2, r = index % 2;
    return {-c * s, r * s, 0};
}

void IngredientPanel::InitButtons(const std::vector<IngredientData*>& records, const GameSettings& settings) {
    // Copies pointers, not records, so the records must live as long as the panel and its buttons
    // use them.
    data.assign(records.begin(), records.end());
    gameSettings = &settings;
    bonusType = settings.SessionBonusType;
    const int n = bonusType == Bonus::MovingButtons ? 14 : 10;
    for (IngredientButton* b : ingredientButtons)
        if (b) Object::Destroy(b->gameObject());
    ingredientButtons.clear();
    unlockedCount = 0;
    for (int index = 0; index < n; ++index) {
        GameObject* go = ingredientButtonPrefab ? Instantiate(ingredientButtonPrefab, buttonsRoot) : nullptr;
        IngredientButton* b = go ? go->GetComponent<IngredientButton>() : nullptr;
        if (!b) continue;
        go->transform()->SetLocalPosition(GetButtonPosition(index));
        // Records go to the first ten buttons at most. The four extra ones of the moving layout
        // stay without a record until the queue below fills them.
        if (index <= 9 && index < static_cast<int>(data.size()) && data[index]) {
            b->SetData(*data[index]);
            if (!data[index]->isLocked) ++unlockedCount;
        }
        ingredientButtons.push_back(b);
    }
    // Kept as a member because the remove button, the one-button layout and the two-button history
    // all hold its address.
    removeButtonData = IngredientData{};
    removeButtonData.id = REMOVE_INGREDIENT_ID;
    removeButtonData.name = "locked";
    removeButtonData.isLocked = true;
    if (removeButton) removeButton->SetData(removeButtonData);
    if (frontPanel) frontPanel->SetActive(false);

    int active = n;
    switch (bonusType) {
        case Bonus::MovingButtons:
            visibleButtonsCount = n;
            if (frontPanel) frontPanel->SetActive(true);
            movingButtonsSpeed = settings.MovingButtonsSpeed;
            break;
        case Bonus::OneButton:
            visibleButtonsCount = active = 1;
            break;
        case Bonus::TwoButtons:
            visibleButtonsCount = active = 2;
            break;
        default:
            // Seven unlocked ingredients give seven visible buttons but eight active ones, so
            // ShuffleNow never moves the locked filler out of the last slot.
            visibleButtonsCount = unlockedCount;
            // An odd count fills its last column with a locked button.
            active = unlockedCount + unlockedCount % 2;
            break;
    }
    for (int i = 0; i < static_cast<int>(ingredientButtons.size()); ++i)
        ingredientButtons[i]->gameObject()->SetActive(i < active);

    if (!buttonsRoot) return;
    const float s = buttonSize;
    switch (bonusType) {
        case Bonus::MovingButtons: {
            buttonsRoot->SetLocalPosition({0, -165, 0});
            buttonsRoot->SetLocalScale({1, 1, 1});
            // Takes the first unlockedCount records as the unlocked ones, which holds only while
            // locked records come after them.
            std::vector<const IngredientData*> unlocked(
                data.begin(), data.begin() + std::min<int>(unlockedCount, data.size()));
            movingButtonsIngredientDataQueue.emplace(unlocked, 1, true, true);
            if (!movingButtonsIngredientDataQueue->Empty())
                for (IngredientButton* b : ingredientButtons)
                    b->SetData(*movingButtonsIngredientDataQueue->GetNext());
            break;
        }
        case Bonus::OneButton:
            buttonsRoot->SetLocalPosition({0, -240, 0});
            buttonsRoot->SetLocalScale({1.85f, 1.85f, 1});
            break;
        case Bonus::TwoButtons:
            buttonsRoot->SetLocalPosition({0, -210, 0});
            buttonsRoot->SetLocalScale({1.5f, 1.5f, 1});
            twoButtonsOrderQueue.emplace(std::vector<bool>{true, false}, 3, true, true);
            // The remove record stands for "no previous round": no ordinary ingredient has its id,
            // so the first round draws its side from the queue.
            previousCorrectData = previousWrongData = &removeButtonData;
            break;
        // Seven unlocked use four columns, from 2s to -s, centred on 0.5s; (10 - 7) / 2 is 1 in
        // whole numbers, so the root shifts by -0.5s. Six use three columns centred on s and shift
        // by -s.
        default:
            // The used columns sit in the middle.
            buttonsRoot->SetLocalPosition(
                {s * static_cast<float>(-((10 - unlockedCount) / 2)) * 0.5f, -165, 0});
            buttonsRoot->SetLocalScale({1, 1, 1});
            break;
    }
}

void IngredientPanel::SetAllButtonsInteractable(bool on) {
    for (int i = 0; i < static_cast<int>(ingredientButtons.size()); ++i) {
        // The delay tables cover ten places, so the index wraps: button 12 uses entry 2. The
        // remove button shares the delay of button 0.
        const float delay = (on ? enableDelay : disableDelay)[i % 10] * enableDelayMultiplier;
        ingredientButtons[i]->UpdateInteractable(on, true, delay);
        if (i == 0 && removeButton) removeButton->UpdateInteractable(on, true, delay);
    }
}

void IngredientPanel::ShuffleButtons(float delay) {
    Handle<IngredientPanel> self(this);
    // Tagged with the panel's id, so OnDestroy cancels a shuffle that is still waiting.
    Tweens::DelayedCall(
        delay,
        [self] {
            if (IngredientPanel* p = self.Get()) p->ShuffleNow();
        },
        true)
        .SetId(GetInstanceID());
}

void IngredientPanel::ShuffleNow() {
    const int v = std::min(visibleButtonsCount, static_cast<int>(ingredientButtons.size()));
    if (v <= 0) return;
    auto& b = ingredientButtons;
    // These swaps carry the first button to the end: A B C D becomes B C D A.
    for (int i = 0; i + 1 < v; ++i) std::swap(b[i], b[(i + 1) % v]);
    const int r = Random::Range(1, v);
    // Then the first half trades places with the buttons r further on, wrapping round. With r = 2,
    // B C D A becomes D A B C.
    for (int i = 0; i < v / 2; ++i) std::swap(b[i], b[(r + i) % v]);
    for (int index = 0; index < v; ++index) {
        Transform* t = b[index]->transform();
        const Vector3 scale = t->localScale();
        Tweens::LocalMove(t, GetButtonPosition(index), 0.5f).SetEase(Ease::InSine).SetId(GetInstanceID());
        // Shrinks to 0.67 and back in two loops of 0.25 s, ending together with the 0.5 s move.
        Tweens::Scale(t, scale * 0.67f, 0.25f)
            .SetEase(Ease::InSine)
            .SetLoops(2, LoopType::Yoyo)
            .SetId(GetInstanceID());
    }
}

void IngredientPanel::UpdateTwoButtons(int nextIngredientId, bool setTheFirstOne) {
    if (data.empty() || ingredientButtons.size() < 2 || !twoButtonsOrderQueue) return;
    // A negative id is looked up by its absolute value, so this layout shows the ingredient itself
    // and not the remove answer.
    const int target = setTheFirstOne ? data[0]->id : std::abs(nextIngredientId);
    const int n = std::min<int>(unlockedCount, data.size());
    const IngredientData* correct = data[0];
    std::vector<const IngredientData*> wrong;
    // An id not found among the unlocked records leaves record 0 as the correct one. Record 0
    // never joins the wrong candidates; it is the other answer only when there are no candidates.
    for (int i = 0; i < n; ++i) {
        if (data[i]->id == target)
            correct = data[i];
        else if (i != 0)
            wrong.push_back(data[i]);
    }
    const IngredientData* other =
        wrong.empty() ? data[0] : wrong[Random::Range(0, static_cast<int>(wrong.size()))];
    // A repeated correct answer keeps its side, and only a changed one draws from the queue. The
    // draw is spent even when the next check overrides it.
    bool side = correct->id == previousCorrectData->id ? previousOrder : twoButtonsOrderQueue->GetNext();
    // Shown as the wrong answer a moment ago: now it appears on the other side.
    if (correct->id == previousWrongData->id) side = !previousOrder;
    // True puts the correct record on button 0. If the last round had previousOrder true, its
    // wrong record was on button 1; should that record now be correct, side becomes false and it
    // is shown on button 1 again.
    ingredientButtons[0]->SetDataFast(side ? *correct : *other);
    ingredientButtons[1]->SetDataFast(side ? *other : *correct);
    previousCorrectData = correct;
    previousWrongData = other;
    previousOrder = side;
}

void IngredientPanel::UpdateOneButton(int nextIngredientId, bool setTheFirstOne) {
    if (data.empty() || ingredientButtons.empty()) return;
    const IngredientData* shown = data[0];
    if (!setTheFirstOne) {
        // Any negative id means the remove answer, while an unknown positive one falls back to
        // record 0.
        if (nextIngredientId < 0) {
            shown = &removeButtonData;
        } else {
            const int n = std::min<int>(unlockedCount, data.size());
            for (int i = 0; i < n; ++i)
                if (data[i]->id == nextIngredientId) {
                    shown = data[i];
                    break;
                }
        }
    }
    ingredientButtons[0]->SetDataFast(*shown);
}

void IngredientPanel::ShowSuccessIcon(bool isSuccess) {
    if (IngredientButton* b = _lastPressed.Get()) b->ShowSuccessIcon(isSuccess);
}

void IngredientPanel::MoveButtons(float dt) {
    const float s = buttonSize;
    for (IngredientButton* b : ingredientButtons) {
        Transform* t = b->transform();
        Vector3 p = t->localPosition();
        p.x += movingButtonsSpeed * dt;
        if (p.x > 3.5f * s) {
            // Seven columns make the belt 7s long, so subtracting 7s keeps the spacing and the
            // overshoot: 3.6s becomes -3.4s. The new record is taken at this jump, and both rows
            // of a column wrap in the same frame.
            p.x -= 7 * s;
            if (movingButtonsIngredientDataQueue && !movingButtonsIngredientDataQueue->Empty())
                b->SetData(*movingButtonsIngredientDataQueue->GetNext());
        }
        t->SetLocalPosition(p);
    }
}

std::vector<IngredientButton*> IngredientPanel::ButtonsInReadingOrder() const {
    struct Placed {
        IngredientButton* button;
        Vector3 at;
    };
    std::vector<Placed> placed;
    auto consider = [&](IngredientButton* b) {
        // A locked button takes no key, so it takes no place in the order either.
        if (!b || !b->gameObject()->activeInHierarchy() || b->isIngredientLocked) return;
        // Measured in the panel's own space, since buttonsRoot is moved and scaled and the remove
        // button need not be under it.
        const Vector3 at = transform()->InverseTransformPoint(b->transform()->position());
        if (std::fabs(at.x) > keyboardReachHalfWidth) return;
        placed.push_back({b, at});
    };
    for (IngredientButton* b : ingredientButtons) consider(b);
    if (removeButton && std::find(ingredientButtons.begin(), ingredientButtons.end(), removeButton) ==
                            ingredientButtons.end())
        consider(removeButton);
    // Rows stand one buttonSize apart, so half of it tells them apart. With size 100, heights 100
    // and 0 are two rows and the upper comes first, while 100 and 90 count as one row and sort
    // from left to right.
    const float rowTolerance = buttonSize * 0.5f;
    std::stable_sort(placed.begin(), placed.end(), [rowTolerance](const Placed& a, const Placed& b) {
        if (std::fabs(a.at.y - b.at.y) > rowTolerance) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<IngredientButton*> out;
    for (const Placed& p : placed) out.push_back(p.button);
    return out;
}

void IngredientPanel::Update() {
    if (bonusType == Bonus::MovingButtons) MoveButtons(Time::deltaTime());
    // The reading order as the frame began; worked out only for a key or pad press or for key
    // labels (a player on the pointer sees none, whatever the order).
    std::vector<IngredientButton*> order;
    bool ordered = false;
    auto inOrder = [&]() -> const std::vector<IngredientButton*>& {
        // Worked out at most once a frame, so two keys pressed together use the same ranks even if
        // the first submit changes the buttons.
        if (!ordered) order = ButtonsInReadingOrder(), ordered = true;
        return order;
    };
    for (int rank = 0; rank < kKeyCount; ++rank) {
        // The player's bindings: 1 ... 9, then 0 for the tenth, unless remapped.
        const KeyBinding& bound = AccessibilitySettings::keys[rank];
        const bool keyDown = bound.key != Key::None && Input::GetKeyDown(bound.key);
        // Key and pad button of one rank share a single submit, even when both go down in the same
        // frame.
        if (!keyDown && !(bound.pad != PadButton::None && Input::GetPadButtonDown(bound.pad))) continue;
        // The same as a tap: the button itself decides whether it takes it.
        if (rank < static_cast<int>(inOrder().size())) inOrder()[rank]->OnSubmit();
    }
    // On the pointer with no key pressed, the empty order is passed, which gives no button a rank
    // and hides every label.
    UpdateKeyLabels(ordered || Input::LastDevice() != InputDevice::Pointer ? inOrder() : order);
}

void IngredientPanel::UpdateKeyLabels(const std::vector<IngredientButton*>& order) {
    const InputDevice device = Input::LastDevice();
    // Goes through all buttons and not just the ranked ones, so a button that lost its rank also
    // loses its label.
    std::vector<IngredientButton*> all = ingredientButtons;
    if (removeButton && std::find(all.begin(), all.end(), removeButton) == all.end())
        all.push_back(removeButton);
    for (IngredientButton* b : all) {
        if (!b || !b->keyLabel) continue;
        const auto at = std::find(order.begin(), order.end(), b);
        const int rank = at == order.end() ? -1 : static_cast<int>(at - order.begin());
        std::string name;
        if (device != InputDevice::Pointer && rank >= 0 && rank < kKeyCount) {
            const KeyBinding& bound = AccessibilitySettings::keys[rank];
            name = device == InputDevice::Controller ? AccessibilitySettings::PadName(bound.pad)
                                                     : AccessibilitySettings::KeyName(bound.key);
        }
        // An empty name covers the pointer, a button without a rank, a rank past the last key and
        // a binding that has no name to show.
        if (name.empty()) {
            if (b->keyLabel->activeSelf()) b->keyLabel->SetActive(false);
            continue;
        }
        // Text and active state are touched only when they differ, as this runs every frame.
        if (b->keyLabelText && b->keyLabelText->text() != name) b->keyLabelText->SetText(name);
        if (!b->keyLabel->activeSelf()) b->keyLabel->SetActive(true);
    }
}

}  // namespace sc
