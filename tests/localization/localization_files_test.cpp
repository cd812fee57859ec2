/*
 * Checks the shipped language files against the keys the game needs and against each other.
 * ReadLanguage turns one file into a table from key to text and records a test failure for
 * whatever it finds wrong, and the first three tests work on such tables. The first entry of the
 * manager's language list is taken to be English and is held to the keys the code asks for. The
 * whole list is then held to English, so a key proved there is proved for the other languages too.
 * The last test loads the same languages through a real LocalizationManager instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "localization/localization_data.h"
#include "localization/localization_manager.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/paths.h"

namespace sc {
namespace {

// items is what the parser returned. table is built from it with emplace, which does not
// overwrite, so the first text of a repeated key is the one that stays.
struct LanguageFile {
    std::vector<LocalizationItem> items;
    std::map<std::string, std::string> table;
};

// Trouble is recorded with EXPECT_TRUE and ADD_FAILURE because gtest's fatal ASSERT macros cannot
// be used in a function that returns a value. The caller therefore gets a result even from a
// broken file, only with an empty table, and a later at() on that table throws.
LanguageFile ReadLanguage(const LanguageData& language) {
    const auto path = Paths::ContentDir() / "localization" / (language.fileName + ".json");
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    std::ostringstream text;
    text << in.rdbuf();
    LanguageFile file;
    std::vector<std::string> skipped;
    try {
        file.items = LocalizationData::Parse(text.str(), &skipped).items;
    } catch (const LocalizationFileError& e) {
        ADD_FAILURE() << path << ": " << e.reason;
    }
    // A bad item does not make Parse throw, it only adds a note to skipped. The game can live with
    // that, but a shipped file must not have a single one.
    EXPECT_TRUE(skipped.empty()) << path << ": " << (skipped.empty() ? "" : skipped.front());
    for (const auto& item : file.items)
        EXPECT_TRUE(file.table.emplace(item.key, item.value).second) << path << " repeats " << item.key;
    return file;
}

// Placeholders that code fills in and the renderer's colour tags, in order of appearance sorted.
std::multiset<std::string> Markers(const std::string& text) {
    // Static, so the pattern is compiled once and not for each text. A colour tag needs exactly
    // six hex digits, so <#FFF> is no marker, while 299 also matches inside a longer number such
    // as 1299.
    static const std::regex marker(R"(299|\[location_name\]|\[ingredient_name\]|<#[0-9A-Fa-f]{6}>|</color>)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// Every key that the game's code names or builds from numbers.
std::vector<std::string> KeysTheCodeAsksFor() {
    // Keys the code names outright. This part of the list is kept by hand: a key missing here is
    // not asked of the English file by this test.
    std::vector<std::string> keys{"settings",
                                  "music",
                                  "sounds",
                                  "haptics",
                                  "graphics",
                                  "language",
                                  "language_name",
                                  "on",
                                  "off",
                                  "low",
                                  "medium",
                                  "high",
                                  "continue",
                                  "collect",
                                  "rate",
                                  "rate_title",
                                  "rate_text_1",
                                  "rate_text_2",
                                  "highscore",
                                  "completed",
                                  "boss",
                                  "level",
                                  "day",
                                  "common",
                                  "rare",
                                  "legendary",
                                  "usual_day",
                                  "huge_burger_day",
                                  "shuffled_buttons_day",
                                  "one_button_day",
                                  "two_buttons_day",
                                  "your_reward",
                                  "new_level",
                                  "new_ingredient",
                                  "awesome",
                                  "defeat",
                                  "okay",
                                  "plates",
                                  "buttons",
                                  "chips",
                                  "boxes",
                                  "targets",
                                  "media",
                                  "materials",
                                  "clocks",
                                  "leaves",
                                  "signs",
                                  "bricks",
                                  "coins",
                                  "coming_soon",
                                  "resume",
                                  "exit"};
    // The bound and the names come from the table itself, so a new location brings its keys along
    // without a change here. For location 0 that is location_0 and then each name in NamesOf(0).
    for (int i = 0; i < IngredientNameTable::LOCATION_COUNT; ++i) {
        keys.push_back("location_" + std::to_string(i));
        for (const auto& name : IngredientNameTable::NamesOf(i)) keys.push_back(name);
    }
    // The kinds are spelled out because they do not run on without gaps: after 7 come only 100 and
    // 102.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 100, 102}) keys.push_back("quest_" + std::to_string(kind));
    // Pages count from 0 to 7 and have a title and a text each, which makes 16 keys.
    for (int page = 0; page < 8; ++page) {
        keys.push_back("tutorial_title_" + std::to_string(page));
        keys.push_back("tutorial_text_" + std::to_string(page));
    }
    return keys;
}

TEST(LocalizationFiles, EnglishHasEveryKeyTheCodeAsksFor) {
    const auto english = ReadLanguage(LocalizationManager::DefaultLanguageDatas().front());
    for (const auto& key : KeysTheCodeAsksFor()) EXPECT_TRUE(english.table.count(key)) << key;
    EXPECT_TRUE(Markers(english.table.at("quest_7")).count("[ingredient_name]"));
    // Kinds 100 and 102 are left out on purpose of this loop: they must exist, but no location
    // marker is asked of them.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7})
        EXPECT_TRUE(Markers(english.table.at("quest_" + std::to_string(kind))).count("[location_name]"));
}

// Every language matches the English file key for key: nothing missing, nothing extra, no empty
// text, and the same placeholders and colour tags.
TEST(LocalizationFiles, EveryLanguageMatchesEnglish) {
    const auto& languages = LocalizationManager::DefaultLanguageDatas();
    // Stops the test when a language is added or dropped, until the count here is changed too.
    ASSERT_EQ(languages.size(), 12u);
    const auto english = ReadLanguage(languages.front());
    // With an empty English table the loop over its keys would check nothing and still pass.
    ASSERT_FALSE(english.table.empty());
    std::set<std::string> names;
    // English is in the list as well and is compared with itself, which still checks its own texts
    // for being blank.
    for (const auto& language : languages) {
        SCOPED_TRACE(language.fileName);
        const auto file = ReadLanguage(language);
        EXPECT_EQ(file.table.size(), english.table.size());
        for (const auto& [key, englishValue] : english.table) {
            auto it = file.table.find(key);
            if (it == file.table.end()) {
                ADD_FAILURE() << "missing " << key;
                continue;
            }
            EXPECT_FALSE(it->second.find_first_not_of(" \n\t") == std::string::npos) << "empty " << key;
            // Compared as multisets, so a translation may move its markers around but may not drop
            // or double one.
            EXPECT_EQ(Markers(it->second), Markers(englishValue)) << key << ": " << it->second;
        }
        for (const auto& [key, value] : file.table) EXPECT_TRUE(english.table.count(key)) << "extra " << key;
        // insert gives false when the name is already in the set. A file without the key puts in
        // an empty name, so at() is not reached for it.
        EXPECT_TRUE(
            names.insert(file.table.count("language_name") ? file.table.at("language_name") : "").second)
            << "language_name repeats another language's";
    }
}

// Outside Chinese, Japanese and Korean a day kind too long for one band of the day label is
// split at a blank: two or three words keep the two lines short.
TEST(LocalizationFiles, DayKindsFitTheDayLabel) {
    const auto& languages = LocalizationManager::DefaultLanguageDatas();
    // Relies on the order of the list: ids 9, 10 and 11 are Chinese, Japanese and Korean.
    for (size_t id = 0; id < 9; ++id) {
        SCOPED_TRACE(languages[id].fileName);
        const auto file = ReadLanguage(languages[id]);
        for (const char* key :
             {"usual_day", "huge_burger_day", "huge_sandwich_day", "huge_pizza_day", "huge_taco_day",
              "huge_sushi_day", "shuffled_buttons_day", "one_button_day", "moving_buttons_day"}) {
            const auto& text = file.table.at(key);
            // Counts blanks and adds one, so "Huge Burger Day" has two blanks and three words. A
            // doubled blank would count as one more word.
            const auto words = 1 + std::count(text.begin(), text.end(), ' ');
            EXPECT_TRUE(words == 2 || words == 3) << key << ": " << text;
        }
    }
}

TEST(LocalizationFiles, ShippedFilesLoadThroughTheManager) {
    LocalizationManager manager;
    // The lookups below are static and answer from the instance. Were another manager still alive,
    // this one would not be the instance and its loads would not be what is tested.
    ASSERT_TRUE(manager.IsInstance());
    for (int id = 0; id < LocalizationManager::LanguageCount(); ++id) {
        SCOPED_TRACE(id);
        manager.LoadLocalizedText(id);
        // A failed load leaves the table empty, and both lookups would then return this same
        // missing text.
        EXPECT_NE(LocalizationManager::GetLocalizedValue("language_name"), manager.missingTextString);
        EXPECT_NE(LocalizationManager::GetLocalizedValue("0_bun"), manager.missingTextString);
    }
}

}  // namespace
}  // namespace sc
