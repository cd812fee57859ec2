#pragma once
// The player's accessibility choices: game speed, text size, colour marks, no flashes, reduced
// motion, captions, key bindings and hold-free presses. They live in accessibility.json in the
// data folder, a JSON file of its own beside the settings save, read as untrusted input; keys
// this build does not know are kept as they were when the file is written back. Class-level
// members, read everywhere; Changed tells open screens to apply a change at once.
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/input/input_event.h"

namespace sc {

// What a key or a controller button can be bound to: the ten ingredient buttons of the play
// screen in reading order, then the menus' moves, press and cancel.
enum class KeyAction {
    Slot1,
    Slot2,
    Slot3,
    Slot4,
    Slot5,
    Slot6,
    Slot7,
    Slot8,
    Slot9,
    Slot10,
    Up,
    Down,
    Left,
    Right,
    Confirm,
    Back,
    Count,
};
constexpr int kKeyActionCount = static_cast<int>(KeyAction::Count);
constexpr int kSlotActionCount = 10;

struct KeyBinding {
    Key key = Key::None;
    PadButton pad = PadButton::None;
    bool operator==(const KeyBinding&) const = default;
};

class AccessibilitySettings {
public:
    static constexpr const char* FILE_NAME = "accessibility.json";
    static constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;
    static constexpr std::array<float, 4> GAME_SPEEDS{1.0f, 0.85f, 0.7f, 0.5f};
    static constexpr float MIN_TEXT_SCALE = 1.0f;
    static constexpr float MAX_TEXT_SCALE = 1.6f;

    static inline float gameSpeed = 1.0f;
    static inline float textScale = 1.0f;
    static inline bool colourMarks = false;
    static inline bool noFlashes = false;
    static inline bool reducedMotion = false;
    static inline bool captions = false;
    static inline bool holdFree = false;
    // Every screen at 30 frames a second, to save battery.
    static inline bool batterySaver = false;
    static std::array<KeyBinding, kKeyActionCount> keys;

    // Raised after any choice changed (the page, the console, a load).
    static inline Event<> Changed;
    // Hands the text size and the menu keys to the interface, then raises Changed: call it
    // after changing members directly.
    static void NotifyChanged();
    // What a key or controller press means to the menus under the player's bindings.
    static Key MenuKeyOf(const InputEvent& e);

    static std::filesystem::path File();
    // Reads File(): a missing file gives the defaults quietly, a damaged or foreign one the
    // defaults and one warning in the log. Raises Changed.
    static void Load();
    // Reads one file; nullopt-like false with the reason when it is refused (the defaults stay).
    static bool LoadFrom(const std::filesystem::path& file, std::string* why);
    // Writes File() through the file service (a fresh temporary renamed into place, a refused
    // file's bytes kept aside first); false and the reason otherwise.
    static bool Save(std::string* error = nullptr);
    static bool SaveTo(const std::filesystem::path& file, std::string* error);

    static void ResetToDefaults();
    static KeyBinding DefaultBinding(KeyAction action);
    static void ResetKeys();

    // The choices as the file stores them (without the unknown keys).
    static nlohmann::ordered_json ToJson();
    // `NAME=VALUE` as the console takes it (gameSpeed=0.5, captions=on, keys.slot1=Q,
    // pads.slot1=Y, keys=reset); false and a one-line reason for a bad name or value.
    static bool SetByName(const std::string& name, const std::string& value, std::string* why);

    // Binds an action to a key (or a controller button); refused, with the action that
    // already holds it, when another action of the same kind has it. A slot and a menu move
    // may share a controller button (the pad's A, B and arrows work both by default).
    static bool Bind(KeyAction action, Key key, std::string* takenBy);
    static bool BindPad(KeyAction action, PadButton pad, std::string* takenBy);

    static const char* ActionName(KeyAction action);
    static std::optional<KeyAction> ActionByName(const std::string& name);
    // Names as the file, the console and the buttons' labels show them ("1", "Q", "Enter").
    static std::string KeyName(Key key);
    static std::optional<Key> KeyByName(const std::string& name);
    static std::string PadName(PadButton pad);
    static std::optional<PadButton> PadByName(const std::string& name);
    // Keys that can never be bound: they belong to the window and the developer tools.
    static bool IsReservedKey(Key key);

    // The nearest allowed game speed and the text scale kept in its range.
    static float SnapGameSpeed(float speed);
    static float ClampTextScale(float scale);
    // A size in interface units grown by the text scale (whole units).
    static float ScaledFontSize(float size) { return size * textScale; }

private:
    static inline nlohmann::json _unknown = nlohmann::json::object();
    // The file on disk was refused: its bytes are kept aside before the next save replaces it.
    static inline bool _unreadableOnDisk = false;
    static bool ApplyJson(const nlohmann::json& doc, std::string* why);
};

}  // namespace sc
