#pragma once
// Options, remembered facts, effect switches and fixed game constants, read everywhere.
// Class-level members only; Load() fills the options from the settings file at start-up.
#include <optional>
#include <string>
#include <vector>

namespace sc {

class GlobalSettingsToSave;

class GlobalSettings {
public:
    enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

    static inline int MAX_RECIPE_SIZE = 150;
    static inline int QUEST_TIME_LIMIT = 14400;
    static inline GraphicsQuality GRAPHICS_QUALITY = GraphicsQuality::High;
    static inline bool IS_FAST_TRANSITION_ENABLED = true;
    static inline bool IS_AUTO_PLAY_ENABLED = false;
    static inline bool IS_UI_SUNSHINE_ENABLED = true;
    static inline bool IS_UI_OBJECT_MOVER_ENABLED = true;
    static inline bool IS_UI_PAPER_SKELETON_ANIMATION_ENABLED = true;
    static inline bool IS_UI_PLAIN_BUTTON_IDLE_ANIMATION_ENABLED = true;
    static inline bool IS_UI_PROGRESS_BAR_PARTICLES_ENABLED = true;
    static inline bool IS_INGREDIENT_PARTICLES_ENABLED = true;
    static inline bool IS_INGREDIENT_TRAIL_ENABLED = true;
    static inline bool IS_INGREDIENT_FIRE_ENABLED = true;
    static inline bool IS_INGREDIENT_IDLE_ANIMATION_ENABLED = true;
    static inline bool IS_LOCATION_IDLE_ANIMATION_ENABLED = true;
    static inline bool IS_LOCATION_PARTICLES_ENABLED = true;
    static inline float LOCATION_PROGRESS_TO_UNLOCK_NEXT_LOCATION = 0.4f;
    static inline bool IS_RABBIT_STEP_DUST_ENABLED = true;
    static inline bool IS_RABBIT_CLOUD_SKELETON_ANIMATION_ENABLED = true;
    static inline bool IS_MAP_CLOUDS_ANIMATION_ENABLED = true;
    static inline bool IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED = true;
    static inline bool IS_MAP_BUTTON_UPDATE_DOT_ENABLED = false;
    static inline bool IS_OUTFIT_BUTTON_UPDATE_DOT_ENABLED = false;
    static inline bool IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = false;
    static inline int LANGUAGE_ID = -1;
    static inline int MUSIC_VOLUME = 100;
    static inline int SOUNDS_VOLUME = 100;
    static inline bool IS_HAPTICS_ENABLED = true;
    static inline std::vector<bool> IS_TUTORIAL_SHOWN = std::vector<bool>(8, false);
    static inline int RATE_SHOWN_COUNTER = 0;
    static inline bool IS_RATED = false;
    static inline bool IS_DEBUG_LOGGING_ENABLED = true;
    static inline std::string DEBUG_LOGGING_PREFIX = "####################### ";
    static inline bool IS_TUTORIAL_MODE_ON = false;
    static constexpr int BUILD_NUMBER = 1;

    static bool IS_MUSIC_ENABLED() { return MUSIC_VOLUME > 0; }
    static bool IS_SOUNDS_ENABLED() { return SOUNDS_VOLUME > 0; }

    // Screen shape, from the integer pixel sizes of the screen (see SetScreenSize).
    static bool IS_MOBILE_SCREEN_SIZE();
    static bool IS_LONG_SCREEN_SIZE();
    static int TOP_PANEL_OFFSET_FOR_SCREEN() { return IS_LONG_SCREEN_SIZE() ? 0 : 100; }
    // Told by the window layer; the 1080 x 1920 reference until then.
    static void SetScreenSize(int width, int height);

    // Reads the settings file once at start-up, before localization and the data catalogue.
    static void Load();
    // Writes the options to the settings file; false (and logged) when it could not be written.
    static bool Save();
    // The settings as the file keeps them.
    static GlobalSettingsToSave ToSave();
    // Stores the quality and sets the effect switches; a value outside Low-High only stores.
    static void SetGraphicsQuality(GraphicsQuality quality);
    // Language id of the desktop's locale (LC_ALL, LC_MESSAGES, LANG).
    static int GetSystemLanguageId();

    // Quality a fresh install and a new build start with: Medium on Android, High elsewhere.
    static GraphicsQuality PlatformDefaultGraphicsQuality();
    // Lets tests play another platform; nullopt restores the real one.
    static void SetAndroidPlatformForTests(std::optional<bool> isAndroid);
    // Puts every member back to its start value (tests, tools).
    static void ResetToStartValues();
};

}  // namespace sc
