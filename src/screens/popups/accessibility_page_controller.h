#pragma once
// The settings' Accessibility page: a paper of its own over the settings paper with every
// accessibility choice (each button steps through its values and applies at once), and the
// keys page behind it, where each action's key and controller button can be bound anew
// through a "press a key" dialog, conflicts are refused with a message, and a reset puts the
// defaults back. Every change is written to accessibility.json at once.
#include <vector>

#include "persistence/accessibility_settings.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sc {

class AnimatedButton;
class TextButton;

class AccessibilityPageController : public Behaviour {
public:
    // The choices in the page's order.
    enum class Choice {
        GameSpeed,
        TextScale,
        ColourMarks,
        NoFlashes,
        ReducedMotion,
        Captions,
        HoldFree,
        BatterySaver,
        Keys,
        Count
    };
    static constexpr int kChoiceCount = static_cast<int>(Choice::Count);

    // Set by the scene.
    GameObject* page = nullptr;
    Text* titleText = nullptr;
    std::vector<Text*> choiceLabels;         // kChoiceCount
    std::vector<TextButton*> choiceButtons;  // kChoiceCount
    AnimatedButton* closeButton = nullptr;

    GameObject* keysPage = nullptr;
    Text* keysTitleText = nullptr;
    std::vector<Text*> actionLabels;      // kKeyActionCount
    std::vector<TextButton*> keyButtons;  // kKeyActionCount
    std::vector<TextButton*> padButtons;  // kKeyActionCount
    TextButton* resetButton = nullptr;
    AnimatedButton* keysCloseButton = nullptr;

    GameObject* dialog = nullptr;
    Text* dialogTitle = nullptr;
    Text* dialogHint = nullptr;
    Text* dialogMessage = nullptr;

    // The settings' page, or nullptr.
    static AccessibilityPageController* Instance() { return _instance; }
    // The builder makes it reachable before the settings first open.
    static void SetInstance(AccessibilityPageController* page) { _instance = page; }

    void Show();
    void Hide();
    // Shows the page (and the keys page, and the dialog for the first button's key) with the
    // settings popup, now or once it opens.
    void OpenWithSettings(bool keys, bool dialog = false);
    bool IsShown() const { return page && page->activeSelf(); }
    void ShowKeys();
    void HideKeys();
    // Steps a choice to its next value (the last wraps to the first) and keeps it.
    void OnChoicePressed(Choice choice);
    // Opens the dialog for an action's key (or controller button).
    void OnBindPressed(KeyAction action, bool pad);
    void OnResetPressed();
    void CancelDialog();
    bool IsDialogOpen() const { return dialog && dialog->activeSelf(); }
    // Takes a key (or a button) for the action the dialog is open for: true when bound, else
    // the dialog stays open with the reason.
    bool TakeBinding(Key key, PadButton pad);
    // Every caption and value again (the language or a choice changed).
    void Refresh();

    // The value a choice shows ("85 %", "On").
    static std::string ValueText(Choice choice);
    static const char* LabelKey(Choice choice);
    static std::string ActionText(KeyAction action);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline AccessibilityPageController* _instance = nullptr;
    void Keep();
    KeyAction _bindingAction = KeyAction::Slot1;
    bool _bindingPad = false;
    int _dialogSkip = 0;
    bool _navigationWas = true;
    bool _openPending = false, _openKeysPending = false, _openDialogPending = false;
};

}  // namespace sc
