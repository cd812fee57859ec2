// accessibility.json: the player's accessibility choices round-trip, a damaged or foreign
// file costs one warning and gives the defaults, keys of later builds survive a save, and the
// write never goes through a link planted where the file or its temporary would be.
#include "persistence/accessibility_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/global_settings.h"
#include "persistence_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using A = AccessibilitySettings;

// The settings are static fields, so they keep their values from one step to the next. Tests
// therefore reset or change them before a load, to tell what the file gave from what was there
// already.
class AccessibilitySettingsTest : public testing::PersistenceTest {
protected:
    fs::path File() const { return FileOf(A::FILE_NAME); }
    void Write(const std::string& text) const {
        fs::create_directories(dataDir);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void ExpectDefaults() const {
        EXPECT_EQ(A::gameSpeed, 1.0f);
        EXPECT_EQ(A::textScale, 1.0f);
        EXPECT_FALSE(A::colourMarks || A::noFlashes || A::reducedMotion || A::captions || A::holdFree ||
                     A::batterySaver);
        // Compares whole bindings, key and pad button together, and names the action that differs.
        for (int i = 0; i < kKeyActionCount; ++i)
            EXPECT_EQ(A::keys[i], A::DefaultBinding(static_cast<KeyAction>(i)))
                << A::ActionName(static_cast<KeyAction>(i));
    }
};

TEST_F(AccessibilitySettingsTest, EveryChoiceComesBackFromTheFile) {
    A::gameSpeed = 0.7f;
    A::textScale = 1.4f;
    // Each switch is moved off its default, so one that is lost in writing or in reading shows up
    // as false after the load.
    A::colourMarks = A::noFlashes = A::reducedMotion = A::captions = A::holdFree = A::batterySaver = true;
    std::string taken;
    ASSERT_TRUE(A::Bind(KeyAction::Slot1, Key::Q, &taken));
    ASSERT_TRUE(A::BindPad(KeyAction::Confirm, PadButton::Start, &taken));
    ASSERT_TRUE(A::Save());
    // Taken before the reset, as the reference for what the load has to bring back.
    const auto saved = A::ToJson();

    A::ResetToDefaults();
    ExpectDefaults();
    LogCapture log;
    A::Load();
    // A good file is loaded without a single line in the log, not merely without warnings.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(A::ToJson(), saved);
    EXPECT_EQ(A::keys[0].key, Key::Q);
    EXPECT_EQ(A::keys[static_cast<int>(KeyAction::Confirm)].pad, PadButton::Start);
    // The text size reaches every text at once.
    EXPECT_FLOAT_EQ(Text::GlobalScale(), 1.4f);
    // Through the settings' start-up load too, and a missing file is no warning.
    fs::remove(File());
    GlobalSettings::Load();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
    ExpectDefaults();
}

TEST_F(AccessibilitySettingsTest, ADamagedOrForeignFileGivesOneWarningAndTheDefaults) {
    // A file may name only some actions and the others keep their defaults, so moving slot1 alone
    // is enough for a clash with another slot. The large case is valid JSON that goes over the
    // limit because the quotes, name and braces come on top of MAX_FILE_SIZE characters.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"gameSpeed\": 0.5,"},
        {"an array", "[1, 2, 3]"},
        {"binary", std::string("\x00\x01\xff\xfe", 4)},
        {"speed off the list", R"({"gameSpeed": 0.6})"},
        {"speed as text", R"({"gameSpeed": "0.5"})"},
        {"text scale too big", R"({"textScale": 3})"},
        {"switch as a number", R"({"captions": 1})"},
        {"keys not an object", R"({"keys": ["1"]})"},
        {"an unknown key name", R"({"keys": {"slot1": {"key": "Hyper"}}})"},
        {"a reserved key", R"({"keys": {"slot1": {"key": "F11"}}})"},
        {"two actions on one key", R"({"keys": {"slot1": {"key": "2"}}})"},
        {"two slots on one button", R"({"keys": {"slot1": {"pad": "Y"}}})"},
        {"too large", "{\"pad\": \"" + std::string(A::MAX_FILE_SIZE, 'x') + "\"}"},
    };
    // An object that does not mention gameSpeed gets a good value put in front: {"textScale": 3}
    // is written as {"noFlashes": true, "textScale": 3}. ExpectDefaults then fails if the load
    // keeps noFlashes although it refuses the file. The other cases are written as they stand.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Good values before the bad one must not stay half-taken.
        Write(c.text.size() > 1 && c.text[0] == '{' && c.text.find("gameSpeed") == std::string::npos
                  ? R"({"noFlashes": true, )" + c.text.substr(1)
                  : c.text);
        A::ResetToDefaults();
        A::captions = true;  // whatever was chosen before the load
        LogCapture log;
        A::Load();
        ExpectDefaults();
        // Fatal, since the checks after it read the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("accessibility.json"), std::string::npos) << log.Lines()[0].text;
    }
    // A folder in the file's place is refused the same way.
    fs::remove(File());
    // The file of the last case had to be removed first, as a folder cannot take the name of an
    // existing file.
    fs::create_directories(File());
    LogCapture log;
    A::Load();
    ExpectDefaults();
    EXPECT_EQ(log.Lines().size(), 1u);
}

// The defaults that replace a refused file do not cost its bytes: the next save keeps them aside.
TEST_F(AccessibilitySettingsTest, ARefusedFileIsKeptAsideBeforeTheNextSaveReplacesIt) {
    // Cut off in the middle of "true": the first value is fine by itself, but the document as a
    // whole does not parse.
    const std::string damaged = "{\"gameSpeed\": 0.5, \"captions\": tru";
    Write(damaged);
    A::Load();
    A::captions = true;
    ASSERT_TRUE(A::Save());
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dataDir)) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test
        // and whatever follows the suffix is accepted.
        if (name.rfind(std::string(A::FILE_NAME) + ".unreadable", 0) != 0) continue;
        ++kept;
        std::ifstream in(e.path(), std::ios::binary);
        // The kept copy has to hold the damaged text byte for byte, so the player's choices can
        // still be read out of it by hand.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(nlohmann::json::parse(Read())["captions"], true);
    // A file that loaded is simply replaced.
    A::Load();
    // The load before this one succeeded, so the save has nothing to keep aside and the count
    // below stays at 1.
    ASSERT_TRUE(A::Save());
    kept = 0;
    for (const auto& e : fs::directory_iterator(dataDir))
        kept += e.path().filename().string().find(".unreadable") != std::string::npos;
    EXPECT_EQ(kept, 1);
}

TEST_F(AccessibilitySettingsTest, KeysOfALaterBuildAreKeptOnSave) {
    // Covers unknown names at the top level, with a number and with a nested object, and an
    // unknown action inside "keys". None of them makes the load refuse the file, unlike an unknown
    // key name given to a known action.
    Write(
        R"({"captions": true, "subtitleSize": 3, "future": {"a": [1, 2]}, "keys": {"jump": {"key": "J"}}})");
    A::Load();
    EXPECT_TRUE(A::captions);
    A::noFlashes = true;
    ASSERT_TRUE(A::Save());
    const auto doc = nlohmann::json::parse(Read());
    EXPECT_EQ(doc["subtitleSize"], 3);
    EXPECT_EQ(doc["future"], nlohmann::json::parse(R"({"a": [1, 2]})"));
    EXPECT_EQ(doc["noFlashes"], true);
    // The file did not name slot1, yet the save writes it out with its default.
    EXPECT_EQ(doc["keys"]["slot1"]["key"], "1");
}

TEST_F(AccessibilitySettingsTest, TheWriteReplacesALinkInsteadOfFollowingIt) {
    fs::create_directories(dataDir);
    const fs::path outside = root / "outside.txt";
    std::ofstream(outside) << "keep me";
    // The link is in place before the first save. A write that opened the path directly would go
    // through it and change outside.txt.
    fs::create_symlink(outside, File());
    A::captions = true;
    ASSERT_TRUE(A::Save());
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // symlink_status looks at the entry itself and does not follow it, so a regular file here
    // means the link is gone. Plain status would report the target and pass either way.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    // No temporary is left behind.
    int entries = 0;
    // Counts whatever is in the folder besides the settings file, so a leftover under any name is
    // noticed.
    for (const auto& e : fs::directory_iterator(dataDir)) entries += e.path().filename() != A::FILE_NAME;
    EXPECT_EQ(entries, 0);
    // A link at the file's place is not read through either.
    fs::remove(File());
    std::ofstream(outside) << R"({"captions": true})";
    // The target now holds valid settings, so captions would come out true if the load followed
    // the link.
    fs::create_symlink(outside, File());
    A::ResetToDefaults();
    LogCapture log;
    A::Load();
    EXPECT_FALSE(A::captions);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AccessibilitySettingsTest, NamesAndValuesAreCheckedOneByOne) {
    // The rows build on each other and their order matters. slot3 takes Q, and for that reason
    // slot4 is refused it; slot1 takes Start, and slot2 is refused it. The row that resets the
    // keys comes after all the rows that bind something, and the loop at the end compares whole
    // bindings, so it shows that the reset puts the pad buttons back too.
    const struct {
        const char* name;
        const char* value;
        bool taken;
    } cases[] = {
        {"gameSpeed", "0.5", true},     {"gameSpeed", "0.85", true},    {"gameSpeed", "0.6", false},
        {"gameSpeed", "fast", false},   {"gameSpeed", "nan", false},    {"textScale", "1.6", true},
        {"textScale", "1.61", false},   {"textScale", "0.9", false},    {"captions", "on", true},
        {"holdFree", "off", true},      {"noFlashes", "maybe", false},  {"colour", "on", false},
        {"batterySaver", "on", true},   {"batterySaver", "30", false},
        {"keys.slot3", "Q", true},      {"keys.slot4", "Q", false},     {"keys.up", "W", true},
        {"keys.slot1", "F1", false},    {"keys.slot1", "Hyper", false}, {"keys.jump", "J", false},
        {"pads.slot1", "Start", true},  {"pads.slot2", "Start", false}, {"pads.up", "X", true},
        {"pads.slot1", "Turbo", false}, {"keys", "reset", true},        {"keys", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Taken anew for each row, because accepted rows change the settings. A refused row must
        // leave them exactly as the row before did.
        const auto before = A::ToJson();
        std::string why;
        EXPECT_EQ(A::SetByName(c.name, c.value, &why), c.taken) << why;
        if (!c.taken) {
            // A refusal has to give a reason, so the caller has something to show.
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(A::ToJson(), before);
        }
    }
    // The reset put every key back.
    for (int i = 0; i < kKeyActionCount; ++i)
        EXPECT_EQ(A::keys[i], A::DefaultBinding(static_cast<KeyAction>(i)));
}

TEST_F(AccessibilitySettingsTest, TheMenusFollowTheirBindings) {
    A::NotifyChanged();
    // MenuKeyOf turns an event into the key the menus understand, and Key::None means that the
    // menus ignore it. Pad buttons end up as keys too, so a menu has only one kind of input to
    // handle.
    auto key = [](Key k) { return A::MenuKeyOf(InputEvent::KeyDown(k)); };
    auto pad = [](PadButton b) { return A::MenuKeyOf(InputEvent::PadDown(b)); };
    // The defaults change nothing.
    EXPECT_EQ(key(Key::Up), Key::Up);
    EXPECT_EQ(key(Key::Enter), Key::Enter);
    EXPECT_EQ(key(Key::Space), Key::Space);
    EXPECT_EQ(pad(PadButton::A), Key::Enter);
    EXPECT_EQ(pad(PadButton::B), Key::Escape);
    EXPECT_EQ(pad(PadButton::X), Key::None);
    std::string taken;
    ASSERT_TRUE(A::Bind(KeyAction::Up, Key::W, &taken));
    ASSERT_TRUE(A::BindPad(KeyAction::Confirm, PadButton::Y, &taken));
    // The menus still see Up when W is pressed: the binding changes which key is pressed, not
    // which one the menus look for.
    EXPECT_EQ(key(Key::W), Key::Up);
    EXPECT_EQ(key(Key::Up), Key::None);  // moved away: no longer a move
    EXPECT_EQ(pad(PadButton::Y), Key::Enter);
    // The pad follows the same rule as the keys: once Confirm has moved to Y, its old button A
    // means nothing to the menus.
    EXPECT_EQ(pad(PadButton::A), Key::None);
    // A key on an ingredient button does nothing in the menus.
    ASSERT_TRUE(A::Bind(KeyAction::Slot1, Key::Space, &taken));
    // Space came through as itself with the defaults, so None here is the effect of slot1 holding
    // it now.
    EXPECT_EQ(key(Key::Space), Key::None);
}

}  // namespace
}  // namespace sc
