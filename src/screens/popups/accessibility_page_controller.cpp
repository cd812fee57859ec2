/*
 * Connects the page's buttons to the shared AccessibilitySettings values and redraws the captions
 * from them. A press steps a choice or binds a key, then Keep announces and saves it; the
 * announcement returns through Changed into Refresh, which is how a new value reaches its button.
 * The key dialog is a small state machine: OnBindPressed stores the action and the device, Update
 * polls the input, TakeBinding binds or refuses, and CancelDialog closes it and gives menu
 * navigation back. Requests to open the page while it is inactive wait in the pending flags until
 * OnEnable.
 */
#include "screens/popups/accessibility_page_controller.h"

#include <cmath>
#include <cstdio>

#include "localization/localization_manager.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "widgets/animated_button.h"
#include "widgets/text_button.h"

namespace sc {

namespace {
using A = AccessibilitySettings;

// Rounds to the nearest whole percent instead of cutting, so a float just under a step still reads
// right: 0.849999 gives "85 %", not "84 %".
std::string Percent(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d %%", static_cast<int>(std::lround(v * 100)));
    return buf;
}

std::string OnOff(bool on) { return LocalizationManager::GetLocalizedValue(on ? "on" : "off"); }
}  // namespace

// Replaces whatever SetInstance registered earlier: the last page to wake is the one Instance
// returns.
void AccessibilityPageController::Awake() { _instance = this; }

// Clears the pointer only if it is still this page, so destroying an old page does not unregister
// a newer one.
void AccessibilityPageController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// A button's position in its list is cast straight to Choice or KeyAction, so the lists must be
// filled in enum order. Null entries are skipped. Each listener is registered under this, the key
// by which OnDisable removes it again.
void AccessibilityPageController::OnEnable() {
    for (int i = 0; i < static_cast<int>(choiceButtons.size()); ++i)
        if (choiceButtons[i])
            choiceButtons[i]->ButtonPressed.Add(this, [this, i] { OnChoicePressed(static_cast<Choice>(i)); });
    for (int i = 0; i < static_cast<int>(keyButtons.size()); ++i) {
        if (keyButtons[i])
            keyButtons[i]->ButtonPressed.Add(this,
                                             [this, i] { OnBindPressed(static_cast<KeyAction>(i), false); });
        if (i < static_cast<int>(padButtons.size()) && padButtons[i])
            padButtons[i]->ButtonPressed.Add(this,
                                             [this, i] { OnBindPressed(static_cast<KeyAction>(i), true); });
    }
    if (resetButton) resetButton->ButtonPressed.Add(this, [this] { OnResetPressed(); });
    if (closeButton) closeButton->ButtonPressed.Add(this, [this] { Hide(); });
    if (keysCloseButton) keysCloseButton->ButtonPressed.Add(this, [this] { HideKeys(); });
    // Changes made elsewhere redraw the page too, as long as it is enabled.
    A::Changed.Add(this, [this] { Refresh(); });
    // The settings open on their own paper each time, unless asked for this page.
    Hide();
    // The order matters: Show switches the keys page and the dialog off, so each deeper layer has
    // to be opened after it, and all of them after the Hide above.
    if (_openPending) Show();
    if (_openKeysPending) ShowKeys();
    if (_openDialogPending) OnBindPressed(KeyAction::Slot1, false);
    // A request counts for one opening only; the next one starts on the settings paper again.
    _openPending = _openKeysPending = _openDialogPending = false;
}

// While the page is inactive its listeners are not attached and OnEnable would hide it anyway, so
// the wish is only noted here and carried out there. A later call overwrites the keys and dialog
// wishes of an earlier one.
void AccessibilityPageController::OpenWithSettings(bool keys, bool dialog) {
    if (!isActiveAndEnabled()) {
        _openPending = true;
        _openKeysPending = keys;
        _openDialogPending = dialog;
        return;
    }
    Show();
    if (keys) ShowKeys();
    if (dialog) OnBindPressed(KeyAction::Slot1, false);
}

// Mirrors OnEnable, so that enabling the page again does not attach a second set of listeners and
// step a choice twice per press.
void AccessibilityPageController::OnDisable() {
    for (auto* list : {&choiceButtons, &keyButtons, &padButtons})
        for (TextButton* b : *list)
            if (b) b->ButtonPressed.Remove(this);
    // The cast gives all three pointers one type, which the braced list needs.
    for (AnimatedButton* b : {static_cast<AnimatedButton*>(resetButton), closeButton, keysCloseButton})
        if (b) b->ButtonPressed.Remove(this);
    A::Changed.Remove(this);
    // An open dialog holds the menus' navigation events switched off; leaving without this would
    // keep them off after the settings close.
    if (IsDialogOpen()) CancelDialog();
}

// Gives localization keys, not shown text. A new Choice needs a case here, in ValueText and in
// OnChoicePressed, or it falls to the defaults: no label, no value, no reaction.
const char* AccessibilityPageController::LabelKey(Choice choice) {
    switch (choice) {
        case Choice::GameSpeed:
            return "game_speed";
        case Choice::TextScale:
            return "text_size";
        case Choice::ColourMarks:
            return "colour_marks";
        case Choice::NoFlashes:
            return "no_flashes";
        case Choice::ReducedMotion:
            return "reduced_motion";
        case Choice::Captions:
            return "captions";
        case Choice::HoldFree:
            return "hold_free";
        case Choice::BatterySaver:
            return "battery_saver";
        case Choice::Keys:
            return "keys";
        default:
            return "";
    }
}

std::string AccessibilityPageController::ValueText(Choice choice) {
    switch (choice) {
        case Choice::GameSpeed:
            return Percent(A::gameSpeed);
        case Choice::TextScale:
            return Percent(A::textScale);
        case Choice::ColourMarks:
            return OnOff(A::colourMarks);
        case Choice::NoFlashes:
            return OnOff(A::noFlashes);
        case Choice::ReducedMotion:
            return OnOff(A::reducedMotion);
        case Choice::Captions:
            return OnOff(A::captions);
        case Choice::HoldFree:
            return OnOff(A::holdFree);
        case Choice::BatterySaver:
            return OnOff(A::batterySaver);
        // This button opens a page instead of holding a value.
        case Choice::Keys:
            return "...";
        default:
            return "";
    }
}

// The slot actions must be the first kSlotActionCount values of KeyAction, because their number is
// computed from the enum value: value 0 becomes the localized "slot_button" text followed by 1.
// The others each have a text of their own.
std::string AccessibilityPageController::ActionText(KeyAction action) {
    const int i = static_cast<int>(action);
    if (i < kSlotActionCount)
        return LocalizationManager::GetLocalizedValue("slot_button") + " " + std::to_string(i + 1);
    switch (action) {
        case KeyAction::Up:
            return LocalizationManager::GetLocalizedValue("move_up");
        case KeyAction::Down:
            return LocalizationManager::GetLocalizedValue("move_down");
        case KeyAction::Left:
            return LocalizationManager::GetLocalizedValue("move_left");
        case KeyAction::Right:
            return LocalizationManager::GetLocalizedValue("move_right");
        case KeyAction::Confirm:
            return LocalizationManager::GetLocalizedValue("confirm");
        case KeyAction::Back:
            return LocalizationManager::GetLocalizedValue("back");
        default:
            return "";
    }
}

// Reads everything from the settings and keeps no copy, so it can be called at any time. The size
// and null checks let a scene leave out labels or buttons.
void AccessibilityPageController::Refresh() {
    LocalizationManager::SetLocalizedText(titleText, "accessibility");
    LocalizationManager::SetLocalizedText(keysTitleText, "keys");
    for (int i = 0; i < kChoiceCount; ++i) {
        if (i < static_cast<int>(choiceLabels.size()) && choiceLabels[i]) {
            LocalizationManager::SetLocalizedText(choiceLabels[i], LabelKey(static_cast<Choice>(i)));
        }
        if (i < static_cast<int>(choiceButtons.size()) && choiceButtons[i]) {
            // The value is finished text, not a key, so only the font is chosen by language here.
            if (choiceButtons[i]->text) LocalizationManager::SetLocalizedFont(choiceButtons[i]->text);
            choiceButtons[i]->SetText(ValueText(static_cast<Choice>(i)));
        }
    }
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (i < static_cast<int>(actionLabels.size()) && actionLabels[i]) {
            LocalizationManager::SetLocalizedFont(actionLabels[i]);
            actionLabels[i]->SetText(ActionText(static_cast<KeyAction>(i)));
        }
        // Key names are Latin letters and digits in every language.
        if (i < static_cast<int>(keyButtons.size()) && keyButtons[i])
            keyButtons[i]->SetText(A::KeyName(A::keys[i].key));
        if (i < static_cast<int>(padButtons.size()) && padButtons[i])
            padButtons[i]->SetText(A::PadName(A::keys[i].pad));
    }
    if (resetButton) resetButton->SetLocalizedText("reset_keys");
    LocalizationManager::SetLocalizedText(dialogTitle, "press_a_key");
    LocalizationManager::SetLocalizedText(dialogHint, "press_a_key_hint");
}

// Starts from the first layer: the keys page and the dialog are switched off, whatever was open
// before.
void AccessibilityPageController::Show() {
    if (!page) return;
    page->SetActive(true);
    if (keysPage) keysPage->SetActive(false);
    if (dialog) dialog->SetActive(false);
    Refresh();
}

void AccessibilityPageController::Hide() {
    // Must come before the pages go, since CancelDialog is also what restores navigation.
    if (IsDialogOpen()) CancelDialog();
    if (keysPage) keysPage->SetActive(false);
    if (page) page->SetActive(false);
}

// The main page stays active behind this one, so HideKeys has nothing to reopen.
void AccessibilityPageController::ShowKeys() {
    if (!keysPage) return;
    keysPage->SetActive(true);
    Refresh();
}

void AccessibilityPageController::HideKeys() {
    if (IsDialogOpen()) CancelDialog();
    if (keysPage) keysPage->SetActive(false);
}

// Every accepted change ends here: listeners hear of it first, this page's Refresh among them,
// then it is saved.
void AccessibilityPageController::Keep() {
    A::NotifyChanged();
    A::Save();
}

// Cases that change a setting break and reach Keep at the end; Keys and unknown values return
// early, as there is nothing to save.
void AccessibilityPageController::OnChoicePressed(Choice choice) {
    switch (choice) {
        case Choice::GameSpeed: {
            // Finds the current speed by exact comparison, then takes the next one, wrapping at
            // the end: with three speeds, index 2 goes to (2 + 1) % 3 = 0. The remainder also
            // keeps the index in range when no entry matches. The list must not be empty.
            std::size_t i = 0;
            while (i < A::GAME_SPEEDS.size() && A::GAME_SPEEDS[i] != A::gameSpeed) ++i;
            A::gameSpeed = A::GAME_SPEEDS[(i + 1) % A::GAME_SPEEDS.size()];
            break;
        }
        case Choice::TextScale: {
            // Repeated steps of 0.1 pick up float error, so the wrap allows a margin of 0.01. With
            // a maximum of 1.5, a sum of 1.5000001 still counts as the top step, while 1.6 goes
            // back to the minimum. Without the margin the top step could be skipped.
            const float next = A::textScale + 0.1f;
            A::textScale = next > A::MAX_TEXT_SCALE + 0.01f ? A::MIN_TEXT_SCALE : A::ClampTextScale(next);
            break;
        }
        case Choice::ColourMarks:
            A::colourMarks = !A::colourMarks;
            break;
        case Choice::NoFlashes:
            A::noFlashes = !A::noFlashes;
            break;
        case Choice::ReducedMotion:
            A::reducedMotion = !A::reducedMotion;
            break;
        case Choice::Captions:
            A::captions = !A::captions;
            break;
        case Choice::HoldFree:
            A::holdFree = !A::holdFree;
            break;
        case Choice::BatterySaver:
            A::batterySaver = !A::batterySaver;
            break;
        case Choice::Keys:
            ShowKeys();
            return;
        default:
            return;
    }
    Keep();
}

// Notes which action and which device the answer is for; Update and TakeBinding work from these
// two fields until the dialog closes.
void AccessibilityPageController::OnBindPressed(KeyAction action, bool pad) {
    if (!dialog) return;
    _bindingAction = action;
    _bindingPad = pad;
    // The press that opened the dialog is still in this frame's input: it is not the answer.
    _dialogSkip = 1;
    dialog->SetActive(true);
    if (dialogMessage) dialogMessage->SetText(ActionText(action));
    // The menus must not act on the key the player is about to give.
    if (EventSystem* es = EventSystem::current()) {
        // The old value is remembered rather than assumed to be true, so closing puts back what
        // was there.
        _navigationWas = es->sendNavigationEvents;
        es->sendNavigationEvents = false;
    }
    Refresh();
}

// Closes the dialog after a successful binding as well as after a cancel; it touches no binding
// itself. It writes the remembered navigation flag without asking whether the dialog was open,
// which is why Hide, HideKeys and OnDisable check IsDialogOpen first.
void AccessibilityPageController::CancelDialog() {
    if (dialog) dialog->SetActive(false);
    if (EventSystem* es = EventSystem::current()) es->sendNavigationEvents = _navigationWas;
}

// Accepts only input of the kind the dialog was opened for. A wrong kind returns false and leaves
// the message alone; a refused binding returns false too but names the action that holds the key.
bool AccessibilityPageController::TakeBinding(Key key, PadButton pad) {
    std::string taken;
    bool bound = false;
    if (_bindingPad && pad != PadButton::None)
        bound = A::BindPad(_bindingAction, pad, &taken);
    else if (!_bindingPad && key != Key::None && pad == PadButton::None)
        bound = A::Bind(_bindingAction, key, &taken);
    else
        return false;
    if (!bound) {
        // Refused: the dialog stays, saying which action has it.
        const auto by = A::ActionByName(taken);
        // A name that matches no action is shown as "-".
        if (dialogMessage)
            dialogMessage->SetText(LocalizationManager::GetLocalizedValue("key_taken") + " " +
                                   (by ? ActionText(*by) : std::string("-")));
        return false;
    }
    // The new binding is already set at this point, so this only closes the dialog; Keep then
    // brings the new name onto the button.
    CancelDialog();
    Keep();
    return true;
}

void AccessibilityPageController::OnResetPressed() {
    A::ResetKeys();
    Keep();
}

// Polls for the answer while the dialog is open. The order of the checks decides what a press
// means: controller buttons, then cancelling, then keyboard keys.
void AccessibilityPageController::Update() {
    if (!IsDialogOpen()) return;
    // OnBindPressed sets this to 1, so exactly one Update passes without reading input.
    if (_dialogSkip > 0) {
        --_dialogSkip;
        return;
    }
    // A controller button first: B is a fair answer there, though it also reads as Escape.
    if (_bindingPad)
        for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
            if (Input::GetPadButtonDown(static_cast<PadButton>(b))) {
                // The result is not needed: a refusal leaves the dialog open, and the next press
                // is tried on a later frame.
                TakeBinding(Key::None, static_cast<PadButton>(b));
                return;
            }
    // Escape (or a click) keeps the old binding.
    if (Input::GetKeyDown(Key::Escape) || Input::GetMouseButtonDown(0)) {
        CancelDialog();
        return;
    }
    // When a controller button is wanted, keyboard keys other than Escape are ignored.
    if (_bindingPad) return;
    // Relies on the order of the Key enum: bindable keys lie from Up to just before Other.
    for (int k = static_cast<int>(Key::Up); k < static_cast<int>(Key::Other); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) {
            const Key key = static_cast<Key>(k);
            // Skips to the next key instead of returning, so another key pressed in the same frame
            // can still be taken.
            if (A::IsReservedKey(key)) continue;
            TakeBinding(key, PadButton::None);
            return;
        }
}

}  // namespace sc
