/*
 * Exercises GlobalSettings through its static members: the switches each graphics quality sets,
 * the language taken from the locale variables, loading and saving the settings file, and the
 * screen shape rules. Because the settings are static, a test that checks loading after a save
 * first resets the values in memory, so that what it then sees can only come from the file.
 * LocaleScope controls the environment around a language lookup, and Switches turns sixteen
 * separate flags into one value that can be compared. The language and platform inputs have to be
 * in place before Load runs, since Load reads them.
 */
#include <cstdlib>

#include "persistence/global_settings.h"
#include "persistence/global_settings_to_save.h"
#include "persistence_fixture.h"

namespace sc::testing {
namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleScope {
public:
    // A null argument removes the variable, while "" leaves it set but empty; the language test
    // relies on that difference.
    LocaleScope(const char* lcAll, const char* lcMessages, const char* lang) {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // The text is copied at once, because a later setenv or unsetenv may invalidate the
            // pointer getenv returned. An unset variable is kept as nullopt, apart from an empty
            // one.
            _saved.emplace_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~LocaleScope() {
        // Index i fits both arrays because the constructor saved the values in kNames order. A
        // variable that was unset before is removed again, not set to "".
        for (size_t i = 0; i < 3; ++i) Set(kNames[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static void Set(const char* n, const char* v) {
        if (v)
            ::setenv(n, v, 1);
        else
            ::unsetenv(n);
    }
    std::vector<std::optional<std::string>> _saved;
};

// The expected values and Now() fill these fields by position, and all are bool, so a swapped or
// inserted field still compiles but compares the wrong flags. Keep the three places in the same
// order.
struct Switches {
    bool fast, sunshine, mover, paper, plainIdle, barParticles, ingredientParticles, trail, fire, ingredientIdle,
        locationIdle, locationParticles, dust, rabbitCloud, mapClouds, mapReactor;
    // Copies the current flags, so a later quality change does not alter the result.
    static Switches Now() {
        using G = GlobalSettings;
        return {G::IS_FAST_TRANSITION_ENABLED, G::IS_UI_SUNSHINE_ENABLED, G::IS_UI_OBJECT_MOVER_ENABLED,
                G::IS_UI_PAPER_SKELETON_ANIMATION_ENABLED, G::IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED,
                G::IS_UI_PROGRESS_BAR_PARTICLES_ENABLED, G::IS_INGREDIENT_PARTICLES_ENABLED,
                G::IS_INGREDIENT_TRAIL_ENABLED, G::IS_INGREDIENT_FIRE_ENABLED, G::IS_INGREDIENT_IDLE_ANIMATION_ENABLED,
                G::IS_LOCATION_IDLE_ANIMATION_ENABLED, G::IS_LOCATION_PARTICLES_ENABLED, G::IS_RABBIT_STEP_DUST_ENABLED,
                G::IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED, G::IS_MAP_CLOUDS_ANIMATION_ENABLED,
                G::IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED};
    }
    bool operator==(const Switches&) const = default;
};

using GlobalSettingsTest = PersistenceTest;

TEST_F(GlobalSettingsTest, EachQualitySetsItsSwitches) {
    using Q = GlobalSettings::GraphicsQuality;
    // Low leaves only trail and locationIdle on.
    const Switches low{false, false, false, false, false, false, false, true,
                       false, false, true,  false, false, false, false, false};
    // Medium turns off just sunshine, fire, ingredientIdle and rabbitCloud.
    const Switches medium{true, false, true, true, true, true, true, true, false, false, true, true, true, false, true, true};
    const Switches high{true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    // Low comes again after High to show that the switches are also turned off, not just on. That
    // last pass also leaves the low set in place for the out-of-range check below. Only the first
    // entry names std::pair, and the others take their type from it.
    for (auto [q, expected] : {std::pair{Q::Low, low}, {Q::Medium, medium}, {Q::High, high}, {Q::Low, low}}) {
        GlobalSettings::SetGraphicsQuality(q);
        EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, q);
        EXPECT_TRUE(Switches::Now() == expected) << static_cast<int>(q);
    }
    // A value outside the three is stored and touches no switch.
    GlobalSettings::SetGraphicsQuality(static_cast<Q>(3));
    EXPECT_EQ(static_cast<int>(GlobalSettings::GRAPHICS_QUALITY), 3);
    EXPECT_TRUE(Switches::Now() == low);
}

TEST_F(GlobalSettingsTest, SystemLanguageFollowsTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        int id;
    };
    // An empty LC_ALL is passed over, so de_DE in LC_MESSAGES gives 2, but "POSIX" in LC_ALL
    // counts as set and gives 0 despite the French LANG. Russian and Belarusian share 7, and both
    // Chinese regions share 9. An unlisted language such as nl_NL gives 0, the same as English or
    // no locale at all.
    const std::vector<Case> cases{
        {nullptr, nullptr, "fr_FR.UTF-8", 1}, {"", "de_DE.UTF-8", "fr_FR", 2}, {"it_IT", "de_DE", "fr_FR", 3},
        {nullptr, nullptr, "es", 4},          {nullptr, nullptr, "pt_BR.UTF-8", 5}, {nullptr, nullptr, "pl_PL", 6},
        {nullptr, nullptr, "ru_RU.UTF-8", 7}, {nullptr, nullptr, "be_BY", 7},       {nullptr, nullptr, "uk_UA.UTF-8", 8},
        {nullptr, nullptr, "zh_TW.UTF-8", 9}, {nullptr, nullptr, "zh_CN", 9},       {nullptr, nullptr, "ja_JP.UTF-8", 10},
        {nullptr, nullptr, "ko_KR.UTF-8", 11}, {nullptr, nullptr, "C", 0},          {"POSIX", nullptr, "fr_FR", 0},
        {nullptr, nullptr, "nl_NL.UTF-8", 0}, {nullptr, nullptr, nullptr, 0},       {nullptr, nullptr, "en_GB", 0},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the restored environment.
        LocaleScope locale(c.lcAll, c.lcMessages, c.lang);
        LogCapture log;
        // The message shows LANG only, so the three plain fr_FR cases are told apart by their
        // expected ids 2, 3 and 0.
        EXPECT_EQ(GlobalSettings::GetSystemLanguageId(), c.id) << (c.lang ? c.lang : "-");
        EXPECT_TRUE(log.Contains(LogLevel::Info, "System language is: " + std::to_string(c.id)));
    }
}

TEST_F(GlobalSettingsTest, FirstStartOnAndroidInFrench) {
    LocaleScope locale(nullptr, nullptr, "fr_FR.UTF-8");
    // Has to come before Load, which chooses the quality: Medium here, where the other tests
    // without a usable saved quality get High.
    GlobalSettings::SetAndroidPlatformForTests(true);
    LogCapture log;
    GlobalSettings::Load();
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 1);
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::Medium);
    // The next four flags are the ones Medium turns off, which shows that Load applied the quality
    // as well as storing it.
    EXPECT_FALSE(GlobalSettings::IS_UI_SUNSHINE_ENABLED);
    EXPECT_FALSE(GlobalSettings::IS_INGREDIENT_FIRE_ENABLED);
    EXPECT_FALSE(GlobalSettings::IS_INGREDIENT_IDLE_ANIMATION_ENABLED);
    EXPECT_FALSE(GlobalSettings::IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED);
    EXPECT_TRUE(GlobalSettings::IS_FAST_TRANSITION_ENABLED);
    EXPECT_TRUE(GlobalSettings::IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "System language is: 1"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    // Nothing saves the settings by itself.
    EXPECT_FALSE(std::filesystem::exists(FileOf(SaveManager::SETTINGS)));
}

TEST_F(GlobalSettingsTest, SavedOptionsComeBackAndANewBuildRechoosesTheQuality) {
    GlobalSettings::LANGUAGE_ID = 4;
    GlobalSettings::MUSIC_VOLUME = 0;
    GlobalSettings::SOUNDS_VOLUME = 60;
    GlobalSettings::IS_HAPTICS_ENABLED = false;
    GlobalSettings::IS_RATED = true;
    GlobalSettings::RATE_SHOWN_COUNTER = 3;
    GlobalSettings::IS_TUTORIAL_SHOWN[5] = true;
    GlobalSettings::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED = true;
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::Low);
    GlobalSettings::Save();

    // Without this reset the values set above would still be in memory and the checks would pass
    // even if Load read nothing.
    GlobalSettings::ResetToStartValues();
    GlobalSettings::Load();
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 4);
    EXPECT_EQ(GlobalSettings::MUSIC_VOLUME, 0);
    // Whether sound is on follows from the volume: 0 reads as disabled and 60 as enabled.
    EXPECT_FALSE(GlobalSettings::IS_MUSIC_ENABLED());
    EXPECT_TRUE(GlobalSettings::IS_SOUNDS_ENABLED());
    EXPECT_EQ(GlobalSettings::SOUNDS_VOLUME, 60);
    EXPECT_FALSE(GlobalSettings::IS_HAPTICS_ENABLED);
    EXPECT_TRUE(GlobalSettings::IS_RATED);
    EXPECT_EQ(GlobalSettings::RATE_SHOWN_COUNTER, 3);
    EXPECT_TRUE(GlobalSettings::IS_TUTORIAL_SHOWN[5]);
    EXPECT_TRUE(GlobalSettings::IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED);
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::Low);
    // The switch is off again because loading the Low quality also applies its switches.
    EXPECT_FALSE(GlobalSettings::IS_UI_OBJECT_MOVER_ENABLED);

    // The same options written by another build: all taken except the quality.
    auto other = SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS);
    ASSERT_TRUE(other);
    other->buildNumber = GlobalSettings::BUILD_NUMBER + 1;
    other->languageId = -1;  // and a language never chosen
    ASSERT_TRUE(SaveManager::SaveData(SaveManager::SETTINGS, *other));
    GlobalSettings::ResetToStartValues();
    LocaleScope locale(nullptr, nullptr, "ko_KR.UTF-8");
    GlobalSettings::Load();
    // The file still says Low, but its build number differs, so the quality is chosen afresh.
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::High);
    EXPECT_TRUE(GlobalSettings::IS_UI_OBJECT_MOVER_ENABLED);
    // The stored -1 is replaced by the system language, Korean here.
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 11);
    EXPECT_EQ(GlobalSettings::SOUNDS_VOLUME, 60);
    EXPECT_TRUE(GlobalSettings::IS_RATED);
}

TEST_F(GlobalSettingsTest, AnUnreadableSettingsFileLeavesTheStartValues) {
    // Four bytes that do not form a settings file: the load fails and is logged, and Load carries
    // on as on a first start.
    WriteRaw(SaveManager::SETTINGS, {0, 1, 2, 3});
    LocaleScope locale(nullptr, nullptr, "ja_JP.UTF-8");
    LogCapture log;
    GlobalSettings::Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Load data fail catched: settings.qorel"));
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 10);
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::High);
    EXPECT_EQ(GlobalSettings::MUSIC_VOLUME, 100);
    // The list has eight entries, so valid tutorial indices run from 0 to 7.
    EXPECT_EQ(GlobalSettings::IS_TUTORIAL_SHOWN, std::vector<bool>(8, false));
}

TEST_F(GlobalSettingsTest, ScreenShape) {
    struct Case {
        int w, h;
        bool mobile, longScreen;
        int offset;
    };
    // The shape depends on height divided by width. 2048/1536 is 1.33 and not mobile, while
    // 1510/900 is 1.68 and is. 1920/1080 is 1.78 and not long, while 1690/900 is 1.88 and is. Only
    // long screens get offset 0.
    for (const auto& c : std::vector<Case>{{1080, 1920, true, false, 100},
                                           {1080, 2340, true, true, 0},
                                           {1536, 2048, false, false, 100},
                                           {900, 1510, true, false, 100},
                                           {900, 1690, true, true, 0}}) {
        GlobalSettings::SetScreenSize(c.w, c.h);
        EXPECT_EQ(GlobalSettings::IS_MOBILE_SCREEN_SIZE(), c.mobile) << c.w << "x" << c.h;
        EXPECT_EQ(GlobalSettings::IS_LONG_SCREEN_SIZE(), c.longScreen) << c.w << "x" << c.h;
        EXPECT_EQ(GlobalSettings::TOP_PANEL_OFFSET_FOR_SCREEN(), c.offset) << c.w << "x" << c.h;
    }
    // The size is static and outlives this test, so the last case must not be left behind for the
    // tests that follow.
    GlobalSettings::SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace sc::testing
