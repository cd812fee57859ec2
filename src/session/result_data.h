#pragma once
// What a day produced, filled by the session's finish sequence.
#include "session/dictionary_counter.h"
#include "session/game_settings.h"

namespace sc {

class ResultData {
public:
    int successfulCount = 0;
    int failedCount = 0;
    int comboPoints = 0;
    int happyCount = 0;
    int sadCount = 0;
    int normalCount = 0;
    int softCurrency = 0;
    int hardCurrency = 0;
    bool isBossDefeated = false;
    // Per expected id; a removed item counts under its negative id.
    DictionaryCounter successfulIngredients;
    DictionaryCounter failedIngredients;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;
};

}  // namespace sc
