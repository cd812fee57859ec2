#include "screens/day/day_label_controller.h"

#include <sstream>
#include <vector>

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/tween/tween.h"
#include "widgets/ui_tweens.h"

namespace sc {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

std::string DayLabelController::UpperFirst(const std::string& text) {
    if (text.empty()) return text;
    std::string s = text;
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        if (b0 >= 'a' && b0 <= 'z') s[0] = static_cast<char>(b0 - 'a' + 'A');
        return s;
    }
    if (s.size() < 2) return s;
    // Two-byte letters: Latin-1 (U+00E0-U+00FE) and Cyrillic (U+0430-U+045F).
    unsigned cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[1]) & 0x3Fu);
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
        cp -= 0x20;
    else if (cp >= 0x430 && cp <= 0x44F)
        cp -= 0x20;
    else if (cp >= 0x450 && cp <= 0x45F)
        cp -= 0x50;
    else
        return s;
    s[0] = static_cast<char>(0xC0 | (cp >> 6));
    s[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

void DayLabelController::Awake() {
    const auto texts = Texts();
    const auto backs = Backs();
    for (size_t i = 0; i < 3; ++i) {
        if (texts[i]) _textStart[i] = texts[i]->transform()->localPosition();
        if (backs[i]) {
            _backStart[i] = backs[i]->transform()->localPosition();
            _backColor[i] = backs[i]->color;
        }
    }
    if (background) _backgroundColor = background->color;
    _position = transform()->localPosition();
    for (size_t i = 0; i < 3; ++i) {
        if (Text* t = texts[i]) {
            // Lines 1 and 3 wait on the left, line 2 on the right.
            const float dx = i == 1 ? kSlide : -kSlide;
            t->transform()->SetLocalPosition(_textStart[i] + Vector3{dx, 0, 0});
            t->transform()->SetLocalScale({0, 0, 1});
        }
        if (Image* b = backs[i]) b->color = b->color.WithAlpha(0);
    }
    if (background) background->color = background->color.WithAlpha(0);
}

void DayLabelController::OnDestroy() { Tweens::Kill(Tag()); }

void DayLabelController::SetLocalizedDayString(const std::string& key, bool oneString) {
    const std::string value = LocalizationManager::GetLocalizedValue(key);
    if (oneString) {
        if (text2) text2->SetText(value);
        return;
    }
    const auto words = Words(value);
    if (words.size() == 3) {
        if (text2) text2->SetText(words[0] + " " + words[1]);
        if (text3) text3->SetText(words[2]);
    } else if (words.size() == 2) {
        if (text2) text2->SetText(words[0]);
        if (text3) text3->SetText(words[1]);
    }
}

void DayLabelController::Show(GameSettings::Type levelType, GameSettings::BonusType bonusType, int dayNumber,
                              int ingredientDayIngredientId, float delay) {
    using Type = GameSettings::Type;
    using Bonus = GameSettings::BonusType;
    gameObject()->SetActive(true);
    Tweens::Kill(Tag());

    const bool oneString = IsOneStringLanguage(GlobalSettings::LANGUAGE_ID);
    for (Text* t : Texts())
        if (t) LocalizationManager::SetLocalizedFont(t);
    if (text1)
        text1->SetText(LocalizationManager::GetLocalizedValue("day") + " " + std::to_string(dayNumber));

    Color lineColor = greenColor;
    if (levelType == Type::Usual) {
        SetLocalizedDayString("usual_day", oneString);
        labelCount = oneString ? 2 : 3;
    } else if (levelType == Type::Bonus) {
        lineColor = orangeColor;
        labelCount = oneString ? 2 : 3;
        switch (bonusType) {
            case Bonus::HugeBurger:
                SetLocalizedDayString("huge_burger_day", oneString);
                break;
            case Bonus::ShuffledButtons:
                SetLocalizedDayString("shuffled_buttons_day", oneString);
                break;
            case Bonus::OneButton:
                SetLocalizedDayString("one_button_day", oneString);
                break;
            case Bonus::TwoButtons:
                SetLocalizedDayString("two_buttons_day", true);
                labelCount = 2;
                break;
            case Bonus::IngredientDay: {
                labelCount = 3;
                DataManager* data = DataManager::Instance();
                const std::string name = data ? data->GetIngredientNameById(ingredientDayIngredientId) : "";
                const std::string shown = LocalizationManager::GetLocalizedValue(name);
                if (text2) text2->SetText(shown + "?");
                if (text3) text3->SetText(shown + "!");
                break;
            }
            default:
                break;
        }
    } else {
        lineColor = violetColor;
        labelCount = 2;
        const std::string boss = LocalizationManager::GetLocalizedValue("boss");
        if (text2) text2->SetText(oneString ? boss : UpperFirst(boss));
    }
    _backColor[1] = lineColor.WithAlpha(_backColor[1].a);
    _backColor[2] = lineColor.WithAlpha(_backColor[2].a);
    if (back2) back2->gameObject()->SetActive(labelCount > 1);
    if (back3) back3->gameObject()->SetActive(labelCount > 2);
    if (text2) text2->gameObject()->SetActive(labelCount > 1);
    if (text3) text3->gameObject()->SetActive(labelCount > 2);

    const float d = delay;
    if (background) {
        background->gameObject()->SetActive(true);
        background->color = _backgroundColor.WithAlpha(0);
        UiTweens::Fade(background, _backgroundColor.a, 0.175f).SetDelay(d).SetId(Tag());
    }
    const auto texts = Texts();
    const auto backs = Backs();
    for (int i = 0; i < labelCount && i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float at = d + 0.3f * static_cast<float>(i);
        if (Text* t = texts[k]) {
            const float dx = i == 1 ? kSlide : -kSlide;
            t->transform()->SetLocalPosition(_textStart[k] + Vector3{dx, 0, 0});
            t->transform()->SetLocalScale({0, 0, 1});
            Tweens::LocalMoveX(t->transform(), _textStart[k].x, 0.35f)
                .SetEase(Ease::OutBack)
                .SetDelay(at)
                .SetId(Tag());
            Tweens::Scale(t->transform(), 1.0f, 0.1155f).SetDelay(at).SetId(Tag());
        }
        if (Image* b = backs[k]) {
            b->color = _backColor[k].WithAlpha(0);
            UiTweens::Fade(b, _backColor[k].a, 0.175f).SetDelay(at + 0.175f).SetId(Tag());
        }
    }
    Hide(static_cast<float>(labelCount) * 0.3f + d + 1.5f);
}

void DayLabelController::Hide(float h) {
    const auto texts = Texts();
    const auto backs = Backs();
    Handle<DayLabelController> self(this);
    for (int i = labelCount - 1, n = 0; i >= 0; --i, ++n) {
        const size_t k = static_cast<size_t>(i);
        const float at = h + 0.15f * static_cast<float>(n);
        if (Text* t = texts[k]) {
            const float dx = i == 1 ? -kSlide : kSlide;
            Tweens::LocalMoveX(t->transform(), _textStart[k].x + dx, 0.2f)
                .SetEase(Ease::InBack, 1.2f)
                .SetDelay(at)
                .SetId(Tag());
            Tweens::Scale(t->transform(), 0.0f, 0.066f).SetDelay(at + 0.134f).SetId(Tag());
        }
        if (Image* b = backs[k]) {
            Tween fade = UiTweens::Fade(b, 0.0f, 0.1f).SetDelay(at + 0.1f).SetId(Tag());
            if (i == 0)
                fade.OnComplete([self] {
                    if (self) self->gameObject()->SetActive(false);
                });
        }
    }
    if (background) {
        Handle<Image> bg(background);
        UiTweens::Fade(background, 0.0f, 0.2f).SetDelay(h).SetId(Tag()).OnComplete([bg] {
            if (bg) bg->gameObject()->SetActive(false);
        });
    }
}

}  // namespace sc
