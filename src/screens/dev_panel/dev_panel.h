#pragma once
// The developer panel: a hidden overlay above every screen that shows the last recipe pattern and
// the level state, flips the effect switches, and changes progress, quests and the game's time
// scale while the game runs. F1 or four quick taps in the top-left corner show and hide it.
//
// Its operations are class-level so that the terminal console runs the very same code; each one
// refreshes the texts of a shown panel, whoever called it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "screens/dev_panel/dev_panel_gesture.h"

namespace sc {

class AutoToggle;

class DevPanel : public Behaviour {
public:
    struct EffectSwitch {
        const char* member;  // the global setting's name, e.g. "IS_AUTO_PLAY_ENABLED"
        bool* value;
    };
    // The switches in the order the panel lists them.
    static const std::vector<EffectSwitch>& EffectSwitches();
    // "IS_AUTO_PLAY_ENABLED" reads as "auto play".
    static std::string ToggleTitle(const std::string& member);
    // Finds a switch by member name or by its title (case-insensitive); nullptr when unknown.
    static const EffectSwitch* FindEffect(const std::string& name);
    // Writes the member at once; nothing is saved (the switches follow the graphics quality).
    static void SetEffect(const EffectSwitch& effect, bool on);

    static void CompleteQuest();
    static void ResetQuests();
    static void ClearGameProgress();
    static void ChangeLevel(int delta);
    static void ChangeGlobalLevel(int delta);
    static void ChangeCoins(double delta);
    static void ChangeGems(double delta);
    static void ChangeExperience(double delta);
    static void ChangeTimeScale(float scale);
    // The time scale slider's value as it shows it, to the hundredth.
    static void ChangeTimeScaleAsShown(double value);

    // The panel's level texts: "level 1\n(0 / 110)" and "global 1\n(0 / 187)".
    static std::string LevelText();
    static std::string GlobalLevelText();
    // The open day's last recipe debug text. The day's controller sets the provider while it runs
    // and clears it when it goes; without one the text is empty.
    static void SetInfoTextProvider(std::function<std::string()> provider);
    static std::string InfoText();

    // The panel that shows and hides with F1 (the first one made), or nullptr.
    static DevPanel* Instance() { return _instance; }

    // Scene settings.
    GameObject* panel = nullptr;  // the overlay, hidden until asked for
    Text* lvlText = nullptr;
    Text* glvlText = nullptr;
    Text* infoText = nullptr;
    Prefab autoTogglePrefab;  // builds one labelled switch (an AutoToggle)
    Transform* togglesRoot = nullptr;
    std::vector<AutoToggle*> toggles;
    // Seconds of real time between refreshes of the texts while the panel shows, so they follow
    // the play underneath.
    float textRefreshInterval = 0.25f;

    bool isVisible() const { return _isVisible; }
    void SwitchVisibility();
    void UpdateText();
    void UpdateToggles();
    // A switch titled after `member`, showing `value`, calling `action` when flipped.
    AutoToggle* AddToggle(const std::string& member, bool value, std::function<void(bool)> action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void RefreshShownPanel();

    static inline DevPanel* _instance = nullptr;
    bool _isVisible = false;
    float _sinceRefresh = 0;
    DevPanelGesture _gesture;
};

}  // namespace sc
