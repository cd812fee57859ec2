#pragma once
// The banner that opens every day: "Day N" on the first line and the kind of day on one more
// (two when it is too long for the widest band), each line sliding in on its coloured band over
// a dimmed backdrop, then leaving again. The bands grow with their text and keep their ends clear.
#include <array>
#include <string>

#include "platform/tween/tween_tag.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "session/game_settings.h"

namespace sc {

class DayLabelController : public Behaviour {
public:
    static constexpr float kSlide = 500;
    // Room between a band's text and each of its pointed ends, and the widest a band grows.
    static constexpr float kBandEnd = 80;
    static constexpr float kMaxBandWidth = 960;

    Image* back1 = nullptr;
    Image* back2 = nullptr;
    Image* back3 = nullptr;
    Text* text1 = nullptr;
    Text* text2 = nullptr;
    Text* text3 = nullptr;
    Image* background = nullptr;
    Color orangeColor{0.96f, 0.58f, 0.18f, 1};
    Color greenColor{0.42f, 0.75f, 0.29f, 1};
    Color violetColor{0.55f, 0.33f, 0.78f, 1};

    int labelCount = 1;

    void Show(GameSettings::Type levelType, GameSettings::BonusType bonusType, int dayNumber,
              int ingredientDayIngredientId, float delay);
    void Hide(float delay);
    void SetLocalizedDayString(const std::string& key, bool oneString);
    // The kind of day's text key: the huge day is named after the place's own dish.
    static std::string HugeDayKey(int locationId);

    // Chinese, Japanese and Korean put the whole kind of day on one line.
    static bool IsOneStringLanguage(int languageId) { return languageId >= 9 && languageId <= 11; }
    // The first letter in capitals (Latin and Cyrillic).
    static std::string UpperFirst(const std::string& text);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<Image*, 3> Backs() const { return {back1, back2, back3}; }
    std::array<Text*, 3> Texts() const { return {text1, text2, text3}; }
    TweenTag Tag() const { return TweenTag(GetInstanceID(), "_DAY_LABEL"); }

    // Sizes the band to its text: at least as wide as built, at most kMaxBandWidth.
    void FitBand(size_t line);
    float TextWidth(Text* text) const;

    std::array<Vector3, 3> _textStart{}, _backStart{};
    std::array<Vector2, 3> _backSize{}, _textSize{};
    bool _bandSizesKnown = false;
    std::array<Color, 3> _backColor{};
    Color _backgroundColor = Color::white();
    Vector3 _position;
};

}  // namespace sc
