/*
 * Tests the way from a language file on disk to the text and font of a label. A test writes a
 * small JSON file into a folder of its own, loads it by language id, and reads the result from the
 * manager's static lookups, its public fields and the captured log. The loaded table and
 * GlobalSettings::LANGUAGE_ID are separate state: loading fills the table, while the setting picks
 * the font and decides whether labels are touched at all, so tests that fill labels set both. The
 * last tests drive the LocalizedText marker through the engine's callbacks and the LanguagePanel
 * chooser through its event.
 */
#include "localization/localization_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "localization/language_panel.h"
#include "localization/localization_data.h"
#include "localization/localized_text.h"
#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sc {
namespace fs = std::filesystem;
namespace {

// Offers just the two setters that the manager's label functions call. The authored strings act as
// a sentinel: if one is still there afterwards, nobody wrote to that field.
struct FakeLabel {
    std::string text = "authored text";
    std::string font = "authored font";
    void SetText(const std::string& s) { text = s; }
    void SetFont(const std::string& f) { font = f; }
};

// A manager reading language files from a private folder, with the language setting restored.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // The setting is a static that outlives the test, so it is saved here and put back in
        // TearDown.
        _savedLanguage = GlobalSettings::LANGUAGE_ID;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests running side by side out of each other's
        // folders. Ids get used again, so a folder left by an earlier run is removed first.
        dir = fs::temp_directory_path() /
              ("stackchef_loc_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Held in an optional so that a test can destroy the manager halfway through. The reset in
        // TearDown then finds it empty and does nothing.
        manager.emplace();
        manager->folder = dir;
    }
    void TearDown() override {
        // The engine goes before the manager, so whatever is torn down with the scene still finds
        // a living instance.
        Engine::ResetForTests();
        manager.reset();
        fs::remove_all(dir);
        GlobalSettings::LANGUAGE_ID = _savedLanguage;
    }
    void Write(const std::string& fileName, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before the next line loads them. An existing file is replaced, and binary mode
        // keeps the bytes as given.
        std::ofstream(dir / (fileName + ".json"), std::ios::binary) << text;
    }

    fs::path dir;
    std::optional<LocalizationManager> manager;

private:
    int _savedLanguage = -1;
};

TEST_F(LocalizationTest, LoadsTableAndAnswersMissingKeys) {
    Write("german", R"({"items": [{"key": "play", "value": "Spielen"}, {"key": "day", "value": "Tag"}]})");
    // Made before the load, so that the load's lines are captured.
    LogCapture log;
    EXPECT_FALSE(LocalizationManager::GetIsReady());
    // The id is an index into the default language list and picks the file name: 2 reads
    // german.json. The other tests count on the same order, with english at 0, french 1, italian
    // 3, spanish 4, polish 6, japanese 10 and korean 11.
    manager->LoadLocalizedText(2);

    EXPECT_TRUE(LocalizationManager::GetIsReady());
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Spielen");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("day"), "Tag");
    // Keys are matched with their case, so "Play" does not find "play".
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Play"), "Localized text not found");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue(""), "Localized text not found");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Localization data loaded, dictionary contains: 2 entries"));
}

TEST_F(LocalizationTest, ReloadReplacesTheWholeTable) {
    Write("english", R"({"items": [{"key": "play", "value": "Play"}, {"key": "map", "value": "Map"}]})");
    Write("french", R"({"items": [{"key": "play", "value": "Jouer"}]})");
    manager->LoadLocalizedText(0);
    ASSERT_EQ(LocalizationManager::GetLocalizedValue("map"), "Map");

    manager->LoadLocalizedText(1);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Jouer");
    // Only English had this key. If loading merged the tables, a French player would still see
    // "Map".
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("map"), "Localized text not found");
    EXPECT_EQ(manager->localizedText.size(), 1u);
}

// Whatever is wrong with the file, the game goes on: an error naming the file, an empty table,
// and the manager ready.
TEST_F(LocalizationTest, MissingOrBrokenFileLeavesEmptyTableAndIsReported) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nullopt: no file at all
        const char* logged;
    };
    // The two bracket cases meet different limits: 100000 bytes are within the size bound and are
    // refused for their depth, while 5 << 20 is 5242880 bytes and is refused for its size. The
    // binary case gives its length of 4 because its first byte is zero, which would otherwise end
    // the string at once.
    const Case cases[] = {
        {"missing", std::nullopt, "Cannot find localization file!"},
        {"empty", "", "Broken localization file"},
        {"not json", "{\"items\": [", "Broken localization file"},
        {"array at top", "[1, 2]", "Broken localization file"},
        {"no items", "{\"entries\": []}", "Broken localization file"},
        {"items not array", "{\"items\": {\"key\": \"a\"}}", "Broken localization file"},
        {"binary", std::string("\x00\xff\xfe{", 4), "Broken localization file"},
        {"a pile of brackets", std::string(100000, '['), "nested deeper than 8 levels"},
        {"5 MB of brackets", std::string(5 << 20, '['), "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses one file name, so the file of the case before has to go, or a case
        // without content would load it.
        fs::remove(dir / "polish.json");
        if (c.content) Write("polish", *c.content);
        // A leftover entry and a lowered flag are planted so that the checks below prove that a
        // failed load itself clears the table and sets the flag.
        manager->localizedText = {{"stale", "left over"}};
        manager->isReady = false;
        LogCapture log;
        manager->LoadLocalizedText(6);
        EXPECT_TRUE(manager->isReady);
        EXPECT_TRUE(manager->localizedText.empty());
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("stale"), "Localized text not found");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "polish.json"));
    }
}

// A missing file is reported by the fixed line alone, with the path it looked for on the next.
TEST_F(LocalizationTest, MissingFileLineIsTheFixedTextWithThePathAfterIt) {
    fs::remove(dir / "polish.json");
    LogCapture log;
    manager->LoadLocalizedText(6);
    const auto& lines = log.Lines();
    // Compares the whole line, so a path added to the fixed text would make the search fail.
    const auto at = std::find_if(lines.begin(), lines.end(), [](const LogCapture::Line& l) {
        return l.text == "Cannot find localization file!";
    });
    // Fatal, as the next line dereferences the iterator. The same goes for the check of at + 1.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at->level, LogLevel::Error);
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ((at + 1)->text, (dir / "polish.json").string());
}

// The bound is on the file's bytes: a file of exactly the bound is read, one byte more is not.
TEST_F(LocalizationTest, FilesUpToTheSizeBoundLoadAndLargerOnesAreRefusedUnread) {
    const std::string body = R"({"items": [{"key": "play", "value": "Graj"}]})";
    for (std::size_t size : {LocalizationData::MAX_FILE_SIZE, LocalizationData::MAX_FILE_SIZE + 1}) {
        SCOPED_TRACE(size);
        // JSON allows blanks after the document, so padding changes the size and nothing else: the
        // text is valid in both rounds and only the byte count can refuse it.
        Write("polish", body + std::string(size - body.size(), ' '));
        LogCapture log;
        manager->LoadLocalizedText(6);
        const bool fits = size <= LocalizationData::MAX_FILE_SIZE;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), fits ? "Graj" : "Localized text not found");
        // The message must appear exactly when the file is too large, so the round that fits also
        // proves that no false alarm is logged.
        EXPECT_EQ(log.Contains(LogLevel::Error, "larger than 1048576 bytes"), !fits);
    }
    // Text handed to the reader directly is held to the same bound.
    EXPECT_THROW(LocalizationData::Parse(std::string(LocalizationData::MAX_FILE_SIZE + 1, ' ')),
                 LocalizationFileError);
}

TEST_F(LocalizationTest, FolderInPlaceOfFileIsReportedNotRead) {
    // On Linux a folder can be opened for reading and only the read itself fails, so a check that
    // the open worked would not be enough here.
    fs::create_directories(dir / "korean.json");
    LogCapture log;
    manager->LoadLocalizedText(11);
    EXPECT_TRUE(manager->isReady);
    EXPECT_TRUE(manager->localizedText.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "korean.json"));
}

TEST_F(LocalizationTest, BadItemsAreSkippedAndRepeatedKeysKeepTheFirstText) {
    // Six items go in and two come out. Items 1 to 3 lack a value, have a number as key, or are no
    // object, and item 4 repeats "play", which leaves "play" with its first text and "exit". Items
    // are counted from zero, so the "item 1" in the log is the "map" entry.
    Write("italian", R"({"items": [
        {"key": "play", "value": "Gioca"},
        {"key": "map"},
        {"key": 7, "value": "sette"},
        "loose text",
        {"key": "play", "value": "Gioca ancora"},
        {"key": "exit", "value": "Esci"}
    ]})");
    LogCapture log;
    manager->LoadLocalizedText(3);
    EXPECT_EQ(manager->localizedText.size(), 2u);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Gioca");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("exit"), "Esci");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("map"), "Localized text not found");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "repeats the key \"play\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "item 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "dictionary contains: 2 entries"));
}

TEST_F(LocalizationTest, LanguageIdOutsideTheListFallsBackToTheFirstLanguage) {
    Write("english", R"({"items": [{"key": "play", "value": "Play"}]})");
    // The list has ids 0 to 11, so 12 is the first one past its end, and -1 is the value the
    // setting has while nothing is chosen.
    for (int id : {-1, 12, 1000, -7}) {
        SCOPED_TRACE(id);
        LogCapture log;
        manager->LoadLocalizedText(id);
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown language id " + std::to_string(id)));
    }
}

TEST_F(LocalizationTest, LabelsGetTextAndTheFontOfTheCurrentLanguage) {
    Write("japanese", R"({"items": [{"key": "play", "value": "プレイ"}]})");
    // Loaded before the first label is tried, so the key is there to be found. That label keeps
    // its text only because of the setting.
    manager->LoadLocalizedText(10);

    GlobalSettings::LANGUAGE_ID = -1;  // nothing chosen yet: labels keep what the scene gave them
    FakeLabel untouched;
    LocalizationManager::SetLocalizedText(untouched, "play");
    LocalizationManager::SetLocalizedFont(untouched);
    EXPECT_EQ(untouched.text, "authored text");
    EXPECT_EQ(untouched.font, "authored font");

    GlobalSettings::LANGUAGE_ID = 10;
    FakeLabel label;
    // The pointer form and the reference form are both used in this test. Setting the text sets
    // the font as well, with no call to SetLocalizedFont.
    LocalizationManager::SetLocalizedText(&label, "play");
    EXPECT_EQ(label.text, "プレイ");
    EXPECT_EQ(label.font, "japanese");
    LocalizationManager::SetLocalizedText(label, "no_such_key");
    EXPECT_EQ(label.text, "Localized text not found");
    FakeLabel* none = nullptr;
    LocalizationManager::SetLocalizedText(none, "play");  // a label the scene lacks is no crash
}

TEST_F(LocalizationTest, FontFollowsTheLanguage) {
    // Ids 12 and 40 lie outside the list and get the font of the first language. No file is loaded
    // in this test, since the font comes from the language list and not from the table.
    const std::pair<int, const char*> cases[] = {
        {0, "latin"},   {1, "latin"},     {6, "latin"},   {7, "cyrillic"}, {8, "cyrillic"},
        {9, "chinese"}, {10, "japanese"}, {11, "korean"}, {12, "latin"},   {40, "latin"},
    };
    ASSERT_EQ(LocalizationManager::LanguageCount(), 12);
    for (auto [id, font] : cases) {
        SCOPED_TRACE(id);
        GlobalSettings::LANGUAGE_ID = id;
        FakeLabel label;
        LocalizationManager::SetLocalizedFont(label);
        EXPECT_EQ(label.font, font);
        EXPECT_EQ(label.text, "authored text");
        EXPECT_EQ(LocalizationManager::CurrentLanguageData().fontAsset, font);
    }
}

TEST_F(LocalizationTest, FirstManagerIsTheInstanceAndDuplicatesAreNot) {
    EXPECT_EQ(LocalizationManager::Instance(), &*manager);
    {
        // The duplicate is destroyed at the end of this block, and that must not clear the
        // instance it never was. The check after the block covers this.
        LocalizationManager duplicate;
        EXPECT_FALSE(duplicate.IsInstance());
        EXPECT_EQ(LocalizationManager::Instance(), &*manager);
    }
    EXPECT_TRUE(manager->IsInstance());
    // From here on there is no instance, and the static functions must answer with their fallbacks
    // instead of reaching through a null pointer.
    manager.reset();
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Localized text not found");
    EXPECT_EQ(LocalizationManager::LanguageCount(), 0);
    EXPECT_FALSE(LocalizationManager::GetIsReady());
}

// Markers live on scene objects: the object's callbacks decide when the label is filled.
TEST_F(LocalizationTest, LocalizedTextMarkerUpdatesOnStartAndOptionallyOnEnable) {
    Write("spanish", R"({"items": [{"key": "collect", "value": "Recoger"}]})");
    manager->LoadLocalizedText(4);
    GlobalSettings::LANGUAGE_ID = 4;

    struct Case {
        const char* name;
        bool onEnable, onStart;
        const char* afterEnable;  // once the object is active (Awake and OnEnable ran)
        const char* afterStart;   // after the first frame (Start ran)
    };
    const Case cases[] = {
        {"default: at start only", false, true, "authored text", "Recoger"},
        {"on enable only", true, false, "Recoger", "Recoger"},
        {"neither", false, false, "authored text", "authored text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLabel label;
        GameObject* go = GameObject::Create("label");
        // Switched off before the component is added, so that Awake and OnEnable wait until the
        // label, the key and both flags are set.
        go->SetActive(false);
        auto* marker = go->AddComponent<LocalizedText>();
        marker->SetLabel(label);
        marker->key = "collect";
        marker->onEnable = c.onEnable;
        marker->onStart = c.onStart;
        // Activation runs OnEnable at once, which is why the label can be checked before any
        // frame. Start waits for the frame below.
        go->SetActive(true);
        EXPECT_EQ(label.text, c.afterEnable);
        Engine::Frame(1.0f / 60);
        EXPECT_EQ(label.text, c.afterStart);
        if (label.text == "Recoger") {
            EXPECT_EQ(label.font, "latin");
        }

        // Re-enabling fills the label again only for markers that ask for it.
        label.text = "authored text";
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(label.text, c.onEnable ? "Recoger" : "authored text");
        // label lives only for this round of the loop, so the object is destroyed and a frame run
        // before it goes out of scope.
        Object::Destroy(go);
        Engine::Frame(1.0f / 60);
    }

    GameObject* go = GameObject::Create("bare");
    auto* withoutLabel = go->AddComponent<LocalizedText>();  // a marker without a label does nothing
    withoutLabel->key = "collect";
    Engine::Frame(1.0f / 60);
    // Called directly as well, so the update itself is tried without a label and not only the
    // callbacks that may lead to it.
    withoutLabel->UpdateLocalizedText();
}

TEST_F(LocalizationTest, LanguageChooserWrapsAndRaisesOnlyOnChange) {
    struct Case {
        int languageCount, current, side;
        std::optional<int> raised;
    };
    // One step below 0 wraps to the last id and one above 11 wraps to 0. From -1 a step forward
    // gives 0, the first language. With one language the step ends where it began and with none
    // there is nowhere to go, so nothing is raised.
    const Case cases[] = {
        {12, 0, -1, 11},          {12, 11, +1, 0},          {12, 4, +1, 5},
        {12, 4, -1, 3},           {12, -1, +1, 0},  // nothing chosen yet
        {1, 0, +1, std::nullopt}, {1, 0, -1, std::nullopt}, {0, 0, +1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.languageCount << " languages, at " << c.current << ", side " << c.side);
        // Only the number of entries matters here, so the same entry is repeated.
        manager->languageDatas.assign(static_cast<size_t>(c.languageCount), {"english", "latin"});
        GlobalSettings::LANGUAGE_ID = c.current;
        // A new panel for each case, so the listener of an earlier case is not called again.
        auto* panel = GameObject::Create("languages")->AddComponent<LanguagePanel>();
        std::vector<int> raised;
        panel->OnLanguageChaned.Add([&](int id) { raised.push_back(id); });
        panel->OnLanguageButtonPressed(c.side);
        if (c.raised) {
            EXPECT_EQ(raised, std::vector<int>{*c.raised});
        } else {
            EXPECT_TRUE(raised.empty());
        }
        EXPECT_EQ(GlobalSettings::LANGUAGE_ID, c.current);  // the listener decides, not the chooser
    }
}

TEST_F(LocalizationTest, LanguageChooserListenersCanLeave) {
    GlobalSettings::LANGUAGE_ID = 0;
    auto* panel = GameObject::Create("languages")->AddComponent<LanguagePanel>();
    int first = 0, second = 0;
    // Declared ahead of Add because the listener captures it by reference. Its real value arrives
    // when Add returns, which is before the first press.
    Event<int>::Token token = 0;
    token = panel->OnLanguageChaned.Add([&](int) {
        ++first;
        panel->OnLanguageChaned.Remove(token);  // leaving during the call is safe
    });
    panel->OnLanguageChaned.Add([&](int) { ++second; });
    // The first press reaches both listeners and the second only the one that stayed, which gives
    // 1 and 2. If the removal made the event skip the next listener, second would end at 1. The
    // setting stays at 0, so both presses are real changes and raise the event.
    panel->OnLanguageButtonPressed(+1);
    panel->OnLanguageButtonPressed(+1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace sc
