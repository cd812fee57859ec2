/*
 * Loads, applies and stores the game-wide settings, which live in static members of
 * GlobalSettings. Load starts from the platform's default quality, overlays the saved record,
 * settles the language and then derives the effect switches from the quality. Those switches are
 * not saved, so a quality change must go through SetGraphicsQuality to take effect. Screen size
 * and the platform override are kept here in function-local statics.
 */
#include "persistence/global_settings.h"

#include <map>
#include <string>

#include "persistence/accessibility_settings.h"
#include "persistence/global_settings_to_save.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace sc {
namespace {

// Returns a reference to a local static, so the same function serves for reading and for assigning
// the value.
int& ScreenWidth() {
    static int w = 1080;
    return w;
}
int& ScreenHeight() {
    static int h = 1920;
    return h;
}
// Empty means the build target decides; a stored true or false forces the answer.
std::optional<bool>& AndroidOverride() {
    static std::optional<bool> v;
    return v;
}

bool IsAndroid() {
    if (AndroidOverride()) return *AndroidOverride();
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

float ScreenRatio() {
    // A width of zero or less gives ratio 0, which avoids the division and makes both screen tests
    // false.
    if (ScreenWidth() <= 0) return 0.0f;
    return static_cast<float>(ScreenHeight()) / static_cast<float>(ScreenWidth());
}

}  // namespace

// The starting size of 1080 by 1920 has a ratio of about 1.778, so it counts as a mobile screen
// but not as a long one.
bool GlobalSettings::IS_MOBILE_SCREEN_SIZE() { return ScreenRatio() >= 1.6777778f; }
bool GlobalSettings::IS_LONG_SCREEN_SIZE() { return ScreenRatio() >= 1.8777778f; }

void GlobalSettings::SetScreenSize(int width, int height) {
    ScreenWidth() = width;
    ScreenHeight() = height;
}

void GlobalSettings::SetAndroidPlatformForTests(std::optional<bool> isAndroid) { AndroidOverride() = isAndroid; }

GlobalSettings::GraphicsQuality GlobalSettings::PlatformDefaultGraphicsQuality() {
    return IsAndroid() ? GraphicsQuality::Medium : GraphicsQuality::High;
}

void GlobalSettings::SetGraphicsQuality(GraphicsQuality quality) {
    // Stored before the range check: a value outside 0 to 2 is still remembered, but the switches
    // keep their previous state.
    GRAPHICS_QUALITY = quality;
    const int q = static_cast<int>(quality);
    if (q < 0 || q > 2) return;
    const bool a = q >= 1;  // Medium and High
    const bool b = q == 2;  // High only
    IS_FAST_TRANSITION_ENABLED = a;
    IS_UI_SUNSHINE_ENABLED = b;
    IS_UI_OBJECT_MOVER_ENABLED = a;
    IS_UI_PAPER_SKELETON_ANIMATION_ENABLED = a;
    IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED = a;
    IS_UI_PROGRESS_BAR_PARTICLES_ENABLED = a;
    IS_INGREDIENT_PARTICLES_ENABLED = a;
    // This switch and the location idle animation stay on at every quality, including the lowest.
    IS_INGREDIENT_TRAIL_ENABLED = true;
    IS_INGREDIENT_FIRE_ENABLED = b;
    IS_INGREDIENT_IDLE_ANIMATION_ENABLED = b;
    IS_LOCATION_IDLE_ANIMATION_ENABLED = true;
    IS_LOCATION_PARTICLES_ENABLED = a;
    IS_RABBIT_STEP_DUST_ENABLED = a;
    IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED = b;
    IS_MAP_CLOUDS_ANIMATION_ENABLED = a;
    IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED = a;
}

int GlobalSettings::GetSystemLanguageId() {
    // The languages of the game by the platform's names; English and every other language is 0.
    static const std::map<std::string, int> kIds = {
        {"French", 1},     {"German", 2},
        {"Italian", 3},    {"Spanish", 4},
        {"Portuguese", 5}, {"Polish", 6},
        {"Russian", 7},    {"Belarusian", 7},
        {"Ukrainian", 8},  {"ChineseSimplified", 9},
        {"Chinese", 9},    {"Japanese", 10},
        {"Korean", 11},    {"ChineseTraditional", 9},
    };
    // An unlisted name falls back to 0. Several names share an id, such as the three Chinese ones
    // with 9.
    const auto it = kIds.find(DeviceInfo::SystemLanguage());
    const int id = it != kIds.end() ? it->second : 0;
    Log::Info("System language is: " + std::to_string(id));
    return id;
}

void GlobalSettings::Load() {
    // Set first so that a missing or unusable save still leaves a quality fit for the platform.
    GRAPHICS_QUALITY = PlatformDefaultGraphicsQuality();
    if (auto data = SaveManager::LoadData<GlobalSettingsToSave>(SaveManager::SETTINGS)) {
        LANGUAGE_ID = data->languageId;
        MUSIC_VOLUME = data->musicVolume;
        SOUNDS_VOLUME = data->soundsVolume;
        IS_HAPTICS_ENABLED = data->isHapticsEnabled;
        IS_RATED = data->isRated;
        RATE_SHOWN_COUNTER = data->rateShownCounter;
        IS_TUTORIAL_SHOWN = data->isTutorialShown;
        IS_MAP_BUTTON_UPDATE_DOT_ENABLED = data->isMapButtonUpdateDotEnabled;
        IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED = data->isOutfitButtonUpdateDotEnabled;
        IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = data->isQuestButtonUpdateDotEnabled;
        GRAPHICS_QUALITY = data->graphicsQuality;
        // A new build chooses the quality afresh.
        if (data->buildNumber != BUILD_NUMBER) GRAPHICS_QUALITY = PlatformDefaultGraphicsQuality();
    }
    // -1 means no language has been chosen yet. The id found here is written by the next Save,
    // after which the device is no longer asked.
    if (LANGUAGE_ID == -1) LANGUAGE_ID = GetSystemLanguageId();
    // Runs after the overlay and the build check, so the switches match the final quality.
    SetGraphicsQuality(GRAPHICS_QUALITY);
    // Its own file beside the settings save, so the save's record layout stays as it is.
    AccessibilitySettings::Load();
}

bool GlobalSettings::Save() { return SaveManager::SaveData(SaveManager::SETTINGS, ToSave()); }

GlobalSettingsToSave GlobalSettings::ToSave() {
    GlobalSettingsToSave data;
    data.languageId = LANGUAGE_ID;
    data.musicVolume = MUSIC_VOLUME;
    data.soundsVolume = SOUNDS_VOLUME;
    data.rateShownCounter = RATE_SHOWN_COUNTER;
    data.isRated = IS_RATED;
    data.isHapticsEnabled = IS_HAPTICS_ENABLED;
    data.isMapButtonUpdateDotEnabled = IS_MAP_BUTTON_UPDATE_DOT_ENABLED;
    data.isOutfitButtonUpdateDotEnabled = IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED;
    data.isQuestButtonUpdateDotEnabled = IS_QUEST_BUTTON_UPDATE_DOT_ENABLED;
    // Stamps the running build, so the next Load under the same build keeps the saved quality.
    data.buildNumber = BUILD_NUMBER;
    data.isTutorialShown = IS_TUTORIAL_SHOWN;
    data.graphicsQuality = GRAPHICS_QUALITY;
    return data;
}

void GlobalSettings::ResetToStartValues() {
    // The reset changes values one by one and does not call SetGraphicsQuality, so the switches
    // below must be kept in step with High by hand. A new setting needs a line here as well, or it
    // survives the reset.
    AccessibilitySettings::ResetToDefaults();
    MAX_RECIPE_SIZE = 150;
    QUEST_TIME_LIMIT = 14400;
    // High holds on any platform only until the next Load, which begins again from the platform
    // default.
    GRAPHICS_QUALITY = GraphicsQuality::High;
    IS_FAST_TRANSITION_ENABLED = true;
    IS_AUTO_PLAY_ENABLED = false;
    IS_UI_SUNSHINE_ENABLED = true;
    IS_UI_OBJECT_MOVER_ENABLED = true;
    IS_UI_PAPER_SKELETON_ANIMATION_ENABLED = true;
    IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED = true;
    IS_UI_PROGRESS_BAR_PARTICLES_ENABLED = true;
    IS_INGREDIENT_PARTICLES_ENABLED = true;
    IS_INGREDIENT_TRAIL_ENABLED = true;
    IS_INGREDIENT_FIRE_ENABLED = true;
    IS_INGREDIENT_IDLE_ANIMATION_ENABLED = true;
    IS_LOCATION_IDLE_ANIMATION_ENABLED = true;
    IS_LOCATION_PARTICLES_ENABLED = true;
    LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION = 0.4f;
    IS_RABBIT_STEP_DUST_ENABLED = true;
    IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED = true;
    IS_MAP_CLOUDS_ANIMATION_ENABLED = true;
    IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED = true;
    IS_MAP_BUTTON_UPDATE_DOT_ENABLED = false;
    IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED = false;
    IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = false;
    // Back to the unset mark, so a Load that finds no saved language asks the device.
    LANGUAGE_ID = -1;
    MUSIC_VOLUME = 100;
    SOUNDS_VOLUME = 100;
    IS_HAPTICS_ENABLED = true;
    IS_TUTORIAL_SHOWN = std::vector<bool>(8, false);
    RATE_SHOWN_COUNTER = 0;
    IS_RATED = false;
    IS_DEBUG_LOGGING_ENABLED = true;
    DEBUG_LOGGING_PREFIX = "####################### ";
    IS_TUTORIAL_MODE_ON = false;
}

}  // namespace sc
