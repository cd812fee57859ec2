/*
 * Keeps the player's accessibility choices in class-level members and moves them between three
 * forms: those members, a JSON file, and the name and value strings of the console. Load resets
 * everything, reads the file through LoadFrom and ApplyJson, and ends in NotifyChanged, which
 * hands the values to the interface and raises Changed. Save goes the other way through SaveTo and
 * ToJson, laying the known choices over the unknown keys kept from the last load. SetByName checks
 * one value, changes one choice and notifies, but does not save. Bind, BindPad and the two resets
 * change members without raising Changed, so their caller must call NotifyChanged afterwards.
 */
#include "persistence/accessibility_settings.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/files/file_service.h"
#include "platform/render/window_loop.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace sc {
namespace fs = std::filesystem;

// Starts with the default bindings before any load. DefaultBinding reads only constants, so this
// does not depend on the order in which other files' statics are built.
std::array<KeyBinding, kKeyActionCount> AccessibilitySettings::keys = [] {
    std::array<KeyBinding, kKeyActionCount> k{};
    for (int i = 0; i < kKeyActionCount; ++i)
        k[i] = AccessibilitySettings::DefaultBinding(static_cast<KeyAction>(i));
    return k;
}();

namespace {

// Indexed by the value of KeyAction, so the order must match the enum. These are also the names in
// the file and the console: after a rename, ApplyJson would skip the old entry and the action
// would fall back to its default.
constexpr const char* kActionNames[kKeyActionCount] = {
    "slot1", "slot2",  "slot3", "slot4", "slot5", "slot6", "slot7",   "slot8",
    "slot9", "slot10", "up",    "down",  "left",  "right", "confirm", "back"};

struct NamedKey {
    Key key;
    const char* name;
};
// The names of keys that are neither digits nor letters. A key that can be bound needs a name,
// because ToJson stores the name and ApplyJson refuses a file whose key name it cannot find.
constexpr NamedKey kNamedKeys[] = {
    {Key::Up, "Up"},         {Key::Down, "Down"},   {Key::Left, "Left"},
    {Key::Right, "Right"},   {Key::Enter, "Enter"}, {Key::Space, "Space"},
    {Key::Escape, "Escape"}, {Key::Tab, "Tab"},     {Key::Backspace, "Backspace"},
    {Key::F1, "F1"},         {Key::F11, "F11"},     {Key::F12, "F12"}};

struct NamedPad {
    PadButton pad;
    const char* name;
};
constexpr NamedPad kNamedPads[] = {{PadButton::A, "A"},
                                   {PadButton::B, "B"},
                                   {PadButton::X, "X"},
                                   {PadButton::Y, "Y"},
                                   {PadButton::LeftShoulder, "LB"},
                                   {PadButton::RightShoulder, "RB"},
                                   {PadButton::LeftTrigger, "LT"},
                                   {PadButton::RightTrigger, "RT"},
                                   {PadButton::DPadUp, "PadUp"},
                                   {PadButton::DPadDown, "PadDown"},
                                   {PadButton::DPadLeft, "PadLeft"},
                                   {PadButton::DPadRight, "PadRight"},
                                   {PadButton::Back, "Back"},
                                   {PadButton::Start, "Start"},
                                   {PadButton::LeftStick, "LS"},
                                   {PadButton::RightStick, "RS"}};

// Holds because the slots come first in KeyAction, with the menu actions after them.
bool IsSlot(KeyAction a) { return static_cast<int>(a) < kSlotActionCount; }

std::optional<bool> ParseSwitch(const std::string& v) {
    if (v == "on" || v == "true" || v == "1") return true;
    if (v == "off" || v == "false" || v == "0") return false;
    return std::nullopt;
}

// Accepts a string only if it is a finite number from start to end; anything else gives nullopt,
// which SetByName turns into a refusal.
std::optional<double> ParseNumber(const std::string& v) {
    if (v.empty() || v.size() > 16) return std::nullopt;
    std::size_t used = 0;
    try {
        const double d = std::stod(v, &used);
        // stod stops at the first character it cannot use: for "0.5x" it reports 3 used of 4, so
        // the text is refused. It also reads "inf" and "nan", which the second test rejects.
        if (used != v.size() || !std::isfinite(d)) return std::nullopt;
        return d;
    } catch (...) {
        // stod throws both for text without a number and for a number out of range.
        return std::nullopt;
    }
}

// The position here is the index into the switches array of ApplyJson. Each name also needs a
// branch in SwitchOf, since ToJson and ApplyJson dereference its result without a check.
constexpr const char* kSwitchNames[] = {"colourMarks", "noFlashes", "reducedMotion",
                                        "captions",    "holdFree",  "batterySaver"};
std::optional<std::size_t> SwitchIndex(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kSwitchNames); ++i)
        if (name == kSwitchNames[i]) return i;
    return std::nullopt;
}

// Gives the member itself, for reading or writing. Null means the name is no switch, which
// SetByName uses to go on to its other names.
bool* SwitchOf(const std::string& name) {
    if (name == "colourMarks") return &AccessibilitySettings::colourMarks;
    if (name == "noFlashes") return &AccessibilitySettings::noFlashes;
    if (name == "reducedMotion") return &AccessibilitySettings::reducedMotion;
    if (name == "captions") return &AccessibilitySettings::captions;
    if (name == "holdFree") return &AccessibilitySettings::holdFree;
    if (name == "batterySaver") return &AccessibilitySettings::batterySaver;
    return nullptr;
}

}  // namespace

fs::path AccessibilitySettings::File() { return Paths::DataDir() / FILE_NAME; }

KeyBinding AccessibilitySettings::DefaultBinding(KeyAction action) {
    // The number row in reading order (0 for the tenth), and the controller's order of the
    // README's table; the menus move with the arrows and the pad, Enter/A press, Escape/B cancel.
    static constexpr PadButton kPads[kSlotActionCount] = {PadButton::X,
                                                          PadButton::Y,
                                                          PadButton::LeftShoulder,
                                                          PadButton::RightShoulder,
                                                          PadButton::LeftTrigger,
                                                          PadButton::RightTrigger,
                                                          PadButton::A,
                                                          PadButton::B,
                                                          PadButton::DPadLeft,
                                                          PadButton::DPadRight};
    const int i = static_cast<int>(action);
    // Needs the digits to be consecutive in Key. Slot1 has i = 0 and gets Digit0 + 1, the key 1;
    // Slot10 has i = 9 and (9 + 1) % 10 = 0 gives the key 0.
    if (i < kSlotActionCount)
        return {static_cast<Key>(static_cast<int>(Key::Digit0) + (i + 1) % 10), kPads[i]};
    switch (action) {
        case KeyAction::Up:
            return {Key::Up, PadButton::DPadUp};
        case KeyAction::Down:
            return {Key::Down, PadButton::DPadDown};
        case KeyAction::Left:
            return {Key::Left, PadButton::DPadLeft};
        case KeyAction::Right:
            return {Key::Right, PadButton::DPadRight};
        case KeyAction::Confirm:
            return {Key::Enter, PadButton::A};
        case KeyAction::Back:
            return {Key::Escape, PadButton::B};
        // Count is no action and gets an empty binding, None for both key and pad.
        default:
            return {};
    }
}

void AccessibilitySettings::ResetKeys() {
    for (int i = 0; i < kKeyActionCount; ++i) keys[i] = DefaultBinding(static_cast<KeyAction>(i));
}

// Also forgets the unknown keys, so a save after this no longer writes them. _unreadableOnDisk
// stays as it is, so a refused file is still kept aside by the next save.
void AccessibilitySettings::ResetToDefaults() {
    gameSpeed = 1.0f;
    textScale = 1.0f;
    colourMarks = noFlashes = reducedMotion = captions = holdFree = batterySaver = false;
    ResetKeys();
    _unknown = nlohmann::json::object();
    Text::SetGlobalScale(1.0f);
}

// The interface gets its values before Changed is raised, so a screen that lays itself out again
// in its handler already works with the new text scale and menu keys.
void AccessibilitySettings::NotifyChanged() {
    Text::SetGlobalScale(textScale);
    EventSystem::navigationKeyOf = &MenuKeyOf;
    IdlePacing::SetBatterySaving(batterySaver);
    Changed.Invoke();
}

// Translates a press into the default key of the menu action it is bound to, so the menus need to
// know only the fixed keys. With Confirm moved to E, pressing E gives Enter, and pressing Enter
// gives None.
Key AccessibilitySettings::MenuKeyOf(const InputEvent& e) {
    const KeyAction menu[] = {KeyAction::Up,    KeyAction::Down,    KeyAction::Left,
                              KeyAction::Right, KeyAction::Confirm, KeyAction::Back};
    // A controller event is decided by its button alone; a button without a menu action gives None
    // and e.key is not looked at.
    if (e.pad != PadButton::None) {
        for (KeyAction a : menu)
            if (keys[static_cast<int>(a)].pad == e.pad) return DefaultBinding(a).key;
        return Key::None;
    }
    // The player's own bindings must be tried before the default keys are blocked. With Up and
    // Down swapped, the Down key has to give Up here; the next loop would swallow it as a default
    // key.
    for (KeyAction a : menu)
        if (keys[static_cast<int>(a)].key == e.key) return DefaultBinding(a).key;
    // A menu key the player moved elsewhere no longer moves or presses; a key bound to an
    // ingredient button does nothing in the menus. Space and Tab keep their meaning otherwise.
    for (KeyAction a : menu)
        if (DefaultBinding(a).key == e.key) return Key::None;
    for (int i = 0; i < kSlotActionCount; ++i)
        if (keys[i].key == e.key) return Key::None;
    return e.key;
}

const char* AccessibilitySettings::ActionName(KeyAction action) {
    const int i = static_cast<int>(action);
    return i >= 0 && i < kKeyActionCount ? kActionNames[i] : "";
}

// The match is exact, including case: "slot1" is found, "Slot1" is not.
std::optional<KeyAction> AccessibilitySettings::ActionByName(const std::string& name) {
    for (int i = 0; i < kKeyActionCount; ++i)
        if (name == kActionNames[i]) return static_cast<KeyAction>(i);
    return std::nullopt;
}

// The name is what the file stores, so KeyByName must be able to find it again. A key without a
// name gives an empty string.
std::string AccessibilitySettings::KeyName(Key key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9))
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Digit0)));
    // Letters A to Y are worked out by their distance from A, which needs them to be consecutive
    // in Key. Z is tested separately, so it does not have to follow Y.
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Y))
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(Key::A)));
    if (key == Key::Z) return "Z";
    for (const NamedKey& n : kNamedKeys)
        if (n.key == key) return n.name;
    return "";
}

// Inverts KeyName by trying the keys from Up to just before Other, so the two directions cannot
// disagree. The empty name must be refused first, or it would match the first key that has no
// name.
std::optional<Key> AccessibilitySettings::KeyByName(const std::string& name) {
    if (name.empty() || name.size() > 16) return std::nullopt;
    for (int k = static_cast<int>(Key::Up); k < static_cast<int>(Key::Other); ++k)
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    return std::nullopt;
}

std::string AccessibilitySettings::PadName(PadButton pad) {
    for (const NamedPad& n : kNamedPads)
        if (n.pad == pad) return n.name;
    return "";
}

// PadButton::None has no name, so neither the file nor the console can clear a button through
// this.
std::optional<PadButton> AccessibilitySettings::PadByName(const std::string& name) {
    for (const NamedPad& n : kNamedPads)
        if (name == n.name) return n.pad;
    return std::nullopt;
}

// None is reserved as well, so Bind can replace a key but not clear it.
bool AccessibilitySettings::IsReservedKey(Key key) {
    // Full screen, the developer panel, screenshots and the focus cycle stay where they are.
    return key == Key::None || key == Key::Other || key == Key::F1 || key == Key::F11 || key == Key::F12 ||
           key == Key::Tab;
}

// Gives the nearest allowed speed however far away it is: 0.8 becomes 0.85. Callers that must
// refuse such input compare the result with what they passed in. NaN fails each comparison and
// gives 1.0.
float AccessibilitySettings::SnapGameSpeed(float speed) {
    float best = GAME_SPEEDS[0];
    for (float s : GAME_SPEEDS)
        if (std::fabs(s - speed) < std::fabs(best - speed)) best = s;
    return best;
}

// Rounds before clamping: 1.2999 becomes 12.999, then 13, then 1.3, while 2.0 ends at 1.6. An
// infinite or NaN scale gives the minimum.
float AccessibilitySettings::ClampTextScale(float scale) {
    if (!std::isfinite(scale)) return MIN_TEXT_SCALE;
    // Tenths only: the page steps by them and a file's 1.2999 means 1.3.
    const float tenths = std::round(scale * 10) / 10;
    return std::fmin(MAX_TEXT_SCALE, std::fmax(MIN_TEXT_SCALE, tenths));
}

// Changes only the key and leaves the pad button alone. Two actions cannot be swapped directly:
// one must first move to a free key, since a key still held by another action is refused.
bool AccessibilitySettings::Bind(KeyAction action, Key key, std::string* takenBy) {
    const int a = static_cast<int>(action);
    if (a < 0 || a >= kKeyActionCount || IsReservedKey(key)) {
        // An empty name tells the caller that the action or the key itself was refused, not that
        // another action holds it.
        if (takenBy) *takenBy = "";
        return false;
    }
    // A key means one thing everywhere: a slot's key would also move or cancel in a popup.
    for (int i = 0; i < kKeyActionCount; ++i) {
        // The action's own entry is skipped, so binding it again to the key it already has
        // succeeds.
        if (i == a || keys[i].key != key) continue;
        if (takenBy) *takenBy = kActionNames[i];
        return false;
    }
    keys[a].key = key;
    return true;
}

bool AccessibilitySettings::BindPad(KeyAction action, PadButton pad, std::string* takenBy) {
    const int a = static_cast<int>(action);
    if (a < 0 || a >= kKeyActionCount || pad == PadButton::None || pad == PadButton::Count) {
        if (takenBy) *takenBy = "";
        return false;
    }
    for (int i = 0; i < kKeyActionCount; ++i) {
        if (i == a || keys[i].pad != pad) continue;
        // Only actions of the same kind compete for a button. By default Slot7 and Confirm both
        // use A; comparing across kinds would refuse to set either of them to A again.
        if (IsSlot(action) != IsSlot(static_cast<KeyAction>(i))) continue;
        if (takenBy) *takenBy = kActionNames[i];
        return false;
    }
    keys[a].pad = pad;
    return true;
}

nlohmann::ordered_json AccessibilitySettings::ToJson() {
    nlohmann::ordered_json doc;
    // Hundredths, so the file says 0.85 rather than the float's 0.8500000238418579.
    auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    doc["gameSpeed"] = hundredths(gameSpeed);
    doc["textScale"] = hundredths(textScale);
    // The dereference relies on SwitchOf knowing each name in kSwitchNames.
    for (const char* name : kSwitchNames) doc[name] = *SwitchOf(name);
    nlohmann::ordered_json k = nlohmann::ordered_json::object();
    for (int i = 0; i < kKeyActionCount; ++i)
        k[kActionNames[i]] = {{"key", KeyName(keys[i].key)}, {"pad", PadName(keys[i].pad)}};
    doc["keys"] = k;
    return doc;
}

// Replaces all choices by those of the document. A choice the document leaves out returns to its
// default instead of keeping its present value, because the locals start from the defaults. The
// caller must call NotifyChanged afterwards.
bool AccessibilitySettings::ApplyJson(const nlohmann::json& doc, std::string* why) {
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!doc.is_object()) return refuse("not a JSON object");
    // Everything is checked before anything is taken, so a refused file changes nothing.
    float speed = 1.0f, scale = 1.0f;
    bool switches[std::size(kSwitchNames)] = {};
    auto bound = keys;
    for (int i = 0; i < kKeyActionCount; ++i) bound[i] = DefaultBinding(static_cast<KeyAction>(i));
    nlohmann::json unknown = nlohmann::json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& name = it.key();
        const nlohmann::json& v = it.value();
        if (name == "gameSpeed") {
            if (!v.is_number()) return refuse("gameSpeed is not a number");
            const float s = v.get<float>();
            // Snapping moves 0.85 by nothing but 0.9 by 0.05, so the distance shows whether the
            // speed is an allowed one.
            if (std::fabs(SnapGameSpeed(s) - s) > 0.001f)
                return refuse("gameSpeed is not 1.0, 0.85, 0.7 or 0.5");
            speed = SnapGameSpeed(s);
        } else if (name == "textScale") {
            if (!v.is_number()) return refuse("textScale is not a number");
            const float s = v.get<float>();
            // Written as the negation of being in range so that NaN, for which both comparisons
            // are false, would be refused too.
            if (!(s >= MIN_TEXT_SCALE - 0.001f && s <= MAX_TEXT_SCALE + 0.001f))
                return refuse("textScale is outside 1.0 to 1.6");
            scale = ClampTextScale(s);
        } else if (const auto sw = SwitchIndex(name)) {
            if (!v.is_boolean()) return refuse(name + " is not true or false");
            switches[*sw] = v.get<bool>();
        } else if (name == "keys") {
            if (!v.is_object()) return refuse("keys is not an object");
            for (auto k = v.begin(); k != v.end(); ++k) {
                const auto action = ActionByName(k.key());
                if (!action) continue;  // a later build's action: kept only as the defaults here
                const nlohmann::json& b = k.value();
                if (!b.is_object()) return refuse("keys." + k.key() + " is not an object");
                // Refers to the default binding, so an entry that gives only a pad button keeps
                // the default key, and the other way round.
                KeyBinding& to = bound[static_cast<int>(*action)];
                if (auto key = b.find("key"); key != b.end()) {
                    const auto parsed = key->is_string() ? KeyByName(key->get<std::string>()) : std::nullopt;
                    if (!parsed || IsReservedKey(*parsed))
                        return refuse("keys." + k.key() + ".key is not a key");
                    to.key = *parsed;
                }
                if (auto pad = b.find("pad"); pad != b.end()) {
                    const auto parsed = pad->is_string() ? PadByName(pad->get<std::string>()) : std::nullopt;
                    if (!parsed) return refuse("keys." + k.key() + ".pad is not a controller button");
                    to.pad = *parsed;
                }
            }
            // Clashes are judged once all entries are in, so a file may swap two keys in any
            // order. A file that gives slot1 the key "2" and does not mention slot2 is refused,
            // since slot2 still holds its default 2.
            for (int i = 0; i < kKeyActionCount; ++i)
                for (int j = i + 1; j < kKeyActionCount; ++j) {
                    // The same rule as in Bind and BindPad: a key is unique among all actions, a
                    // pad button only within the slots or within the menu actions. Without this,
                    // the default bindings themselves would be refused.
                    const bool sameKind =
                        IsSlot(static_cast<KeyAction>(i)) == IsSlot(static_cast<KeyAction>(j));
                    if (bound[i].key == bound[j].key || (sameKind && bound[i].pad == bound[j].pad))
                        return refuse(std::string("keys.") + kActionNames[i] + " and keys." +
                                      kActionNames[j] + " share a key");
                }
        } else {
            // Kept for SaveTo to write back. This covers top-level names only; an unknown action
            // inside keys is dropped.
            unknown[name] = v;
        }
    }
    // Nothing below can refuse any more, so the choices change together.
    gameSpeed = speed;
    textScale = scale;
    for (std::size_t i = 0; i < std::size(kSwitchNames); ++i) *SwitchOf(kSwitchNames[i]) = switches[i];
    keys = bound;
    _unknown = std::move(unknown);
    return true;
}

// On false, an empty reason means there is no file and any other reason means it was refused; Load
// depends on this difference. A refusal leaves the members as they were, and Changed is not raised
// here.
bool AccessibilitySettings::LoadFrom(const fs::path& file, std::string* why) {
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    // Looks at the link itself instead of its target, and with an error code it does not throw.
    // Errors other than a missing file are left to ReadFile to report.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        if (why) why->clear();
        return false;
    }
    // A link is not read through, even to a regular file: the file is the game's own.
    if (status.type() == fs::file_type::symlink) return refuse("a link");
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (FileService::ReadFile(file, MAX_FILE_SIZE, bytes, error)) {
        // The file can disappear between the status check and the read, so this counts as missing
        // as well.
        case FileService::ReadResult::Missing:
            if (why) why->clear();
            return false;
        case FileService::ReadResult::Failed:
            return refuse(error);
        case FileService::ReadResult::Read:
            break;
    }
    const std::string text(bytes.begin(), bytes.end());
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return refuse("not JSON");
    return ApplyJson(doc, why);
}

void AccessibilitySettings::Load() {
    // Must come before the read: a missing or refused file changes nothing, so what is set here is
    // what remains.
    ResetToDefaults();
    std::string why;
    // Only a failure with a reason marks the file as refused; a missing one leaves nothing to keep
    // aside or warn about.
    _unreadableOnDisk = !LoadFrom(File(), &why) && !why.empty();
    if (_unreadableOnDisk)
        Log::Warning(std::string(FILE_NAME) + " could not be read (" + why +
                     "); using the default accessibility");
    NotifyChanged();
}

bool AccessibilitySettings::SaveTo(const fs::path& file, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    // Starts from the unknown keys and adds the known ones. This is a plain json object, which
    // sorts its keys, so the file is in alphabetical order and not in the order of ToJson.
    nlohmann::json doc = _unknown;
    const nlohmann::ordered_json known = ToJson();
    for (const auto& [k, v] : known.items()) doc[k] = v;
    const std::string text = doc.dump(2) + "\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // A bare file name has no parent path, so the current folder is used.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // A fresh temporary, renamed into place; a file that failed to load is kept aside first.
    FileService::FileToWrite entry;
    entry.name = file.filename().string();
    entry.bytes = &bytes;
    entry.keepAsUnreadable = _unreadableOnDisk;
    std::vector<std::string> notes;
    // The result holds one reason for each file, and only one is passed, so front() is the whole
    // answer. An empty reason means it was written.
    const std::string reason = FileService::WriteFiles(folder, {entry}, &notes).front();
    for (const std::string& note : notes) Log::Info(note);
    if (!reason.empty()) return fail(reason);
    // Cleared only after a successful write, so a failed save still has the refused file kept
    // aside on the next try.
    _unreadableOnDisk = false;
    return true;
}

bool AccessibilitySettings::Save(std::string* error) {
    std::string reason;
    if (SaveTo(File(), &reason)) return true;
    Log::Warning(std::string(FILE_NAME) + " could not be written: " + reason);
    if (error) *error = reason;
    return false;
}

// Each branch checks its value before it assigns, so a refusal changes nothing and raises no
// event.
bool AccessibilitySettings::SetByName(const std::string& name, const std::string& value, std::string* why) {
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (name == "gameSpeed") {
        const auto d = ParseNumber(value);
        // Needs a tolerance because the allowed speeds are floats: 0.85f differs slightly from the
        // double 0.85 that was parsed.
        if (!d || std::fabs(SnapGameSpeed(static_cast<float>(*d)) - *d) > 0.001)
            return refuse("gameSpeed takes 1.0, 0.85, 0.7 or 0.5");
        gameSpeed = SnapGameSpeed(static_cast<float>(*d));
    } else if (name == "textScale") {
        const auto d = ParseNumber(value);
        if (!d || *d < MIN_TEXT_SCALE - 0.001 || *d > MAX_TEXT_SCALE + 0.001)
            return refuse("textScale takes 1.0 to 1.6");
        textScale = ClampTextScale(static_cast<float>(*d));
    } else if (bool* sw = SwitchOf(name)) {
        const auto on = ParseSwitch(value);
        if (!on) return refuse(name + " takes on or off");
        *sw = *on;
    } else if (name == "keys") {
        if (value != "reset") return refuse("keys takes reset");
        ResetKeys();
    } else if (name.rfind("keys.", 0) == 0 || name.rfind("pads.", 0) == 0) {
        // Both prefixes are five characters long, so the first letter tells them apart and
        // substr(5) is the action: "pads.slot1" sets the button of slot1.
        const bool pad = name[0] == 'p';
        const auto action = ActionByName(name.substr(5));
        if (!action) return refuse("unknown action " + name.substr(5));
        std::string taken;
        if (pad) {
            const auto b = PadByName(value);
            if (!b) return refuse("unknown controller button " + value);
            if (!BindPad(*action, *b, &taken)) return refuse(value + " is already bound to " + taken);
        } else {
            const auto k = KeyByName(value);
            // Reserved keys are caught here, so when Bind refuses below, the cause is a clash and
            // taken holds the name of the other action.
            if (!k || IsReservedKey(*k)) return refuse(value + " is not a key that can be bound");
            if (!Bind(*action, *k, &taken)) return refuse(value + " is already bound to " + taken);
        }
    } else {
        return refuse("unknown accessibility choice " + name);
    }
    NotifyChanged();
    return true;
}

}  // namespace sc
