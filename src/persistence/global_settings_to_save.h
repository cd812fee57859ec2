#pragma once
// The stored options of GlobalSettings. The effect switches are never stored: they follow from
// the graphics quality.
#include <cstdint>
#include <vector>

#include "persistence/global_settings.h"

namespace sc {

class GlobalSettingsToSave {
public:
    std::int32_t languageId = -1;
    std::int32_t musicVolume = 100;
    std::int32_t soundsVolume = 100;
    std::int32_t rateShownCounter = 0;
    bool isRated = false;
    bool isHapticsEnabled = true;
    bool isMapButtonUpdateDotEnabled = false;
    bool isOutfitButtonUpdateDotEnabled = false;
    bool isQuestButtonUpdateDotEnabled = false;
    std::int32_t buildNumber = GlobalSettings::BUILD_NUMBER;
    std::vector<bool> isTutorialShown = std::vector<bool>(8, false);
    GlobalSettings::GraphicsQuality graphicsQuality = GlobalSettings::GraphicsQuality::High;

    bool operator==(const GlobalSettingsToSave&) const = default;
};

}  // namespace sc
