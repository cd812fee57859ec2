#pragma once
// The developer panel's operations: inspect and change progress, quests, effect switches and the
// game's time scale while the game runs. The in-game overlay and the terminal console share them.
#include <string>
#include <vector>

namespace sc {

class DevPanel {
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

    static void CompleteQuest();
    static void ResetQuests();
    static void ClearGameProgress();
    static void ChangeLevel(int delta);
    static void ChangeGlobalLevel(int delta);
    static void ChangeCoins(double delta);
    static void ChangeGems(double delta);
    static void ChangeExperience(double delta);
    static void ChangeTimeScale(float scale);

    // The panel's level texts: "level 1\n(0 / 110)" and "global 1\n(0 / 187)".
    static std::string LevelText();
    static std::string GlobalLevelText();
};

}  // namespace sc
