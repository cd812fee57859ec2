/*
 * Lays out and animates the banner in one go: Show picks the texts and colours, fits the bands,
 * and queues every tween with its delay, then calls Hide to queue the leaving as well. Awake must
 * have stored the places and colours as built, since both methods reckon from them. labelCount
 * carries the number of lines from the text choice to the animation. All tweens share one tag, so
 * a new Show or the object's end can drop them together.
 */
#include "screens/day/day_label_controller.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <vector>

#include "localization/localization_manager.h"
#include "persistence/accessibility_settings.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/tween/tween.h"
#include "progression/account.h"
#include "widgets/ui_tweens.h"

namespace sc {

namespace {

// Splits at whitespace; a run of blanks counts as one, and empty text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

// Works on the UTF-8 bytes, and a letter it has no capital for comes back unchanged. Cyrillic
// U+0440 (D1 80) becomes U+0420 (D0 A0): the lead byte can change too, so both bytes are written
// again.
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
    // U+00F7 is the division sign, in the middle of the letters, and has no capital. U+00FF is
    // left out because its capital is not 0x20 below it.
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

// Stores the layout as built before it moves anything: the slides in and out aim at these places,
// and the bands fade up to these alphas. Only then are the texts put aside at scale 0 and the
// bands and backdrop made clear.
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

// Entry and exit are queued seconds ahead, so tweens may still be waiting when the banner goes.
void DayLabelController::OnDestroy() { Tweens::Kill(Tag()); }

// Place 2 gives "huge_pizza_day"; a place outside the table, such as -1 or 5, falls back to
// "huge_burger_day".
std::string DayLabelController::HugeDayKey(int locationId) {
    static const char* const dishes[] = {"burger", "sandwich", "pizza", "taco", "sushi"};
    const bool known = locationId >= 0 && locationId < static_cast<int>(std::size(dishes));
    return std::string("huge_") + dishes[known ? locationId : 0] + "_day";
}

float DayLabelController::TextWidth(Text* text) const { return text ? text->preferredWidth() : 0; }

// The band is the text's width plus 80 at each end, and the text box is what remains between the
// ends. A text 500 wide gets a band of 660, if it was built no wider; one 900 wide would need
// 1060, so the band stops at 960 and the box at 800. The built width must not exceed
// kMaxBandWidth, or std::clamp has no valid range.
void DayLabelController::FitBand(size_t line) {
    const auto texts = Texts();
    const auto backs = Backs();
    Text* t = texts[line];
    Image* b = backs[line];
    // Read once, before any band is resized. Read again on a later day, a widened band would pass
    // for the narrowest one and never shrink back.
    if (!_bandSizesKnown) {
        // The sizes as built are each band's narrowest.
        for (size_t i = 0; i < 3; ++i) {
            if (texts[i]) _textSize[i] = texts[i]->rectTransform()->sizeDelta();
            if (backs[i]) _backSize[i] = backs[i]->rectTransform()->sizeDelta();
        }
        _bandSizesKnown = true;
    }
    if (!t || !b || _backSize[line].x <= 0) return;
    const float width = std::clamp(TextWidth(t) + 2 * kBandEnd, _backSize[line].x, kMaxBandWidth);
    b->rectTransform()->SetSizeDelta({width, _backSize[line].y});
    t->rectTransform()->SetSizeDelta({width - 2 * kBandEnd, _textSize[line].y});
}

// Leaves labelCount at 2 or 3 to match the lines it filled. text2 doubles as the measure for trial
// lines, so its font must be set before the call and its final text is written last.
void DayLabelController::SetLocalizedDayString(const std::string& key, bool oneString) {
    const std::string value = LocalizationManager::GetLocalizedValue(key);
    if (text2) text2->SetText(value);
    if (text3) text3->SetText("");
    labelCount = 2;
    // One band when it fits; else two, split at the blank that evens out the two lines.
    if (oneString || !text2 || TextWidth(text2) + 2 * kBandEnd <= kMaxBandWidth) return;
    const auto words = Words(value);
    // A single word has no blank to split at, so it stays on the one band, whose width FitBand
    // caps.
    if (words.size() < 2) return;
    size_t best = 1;
    float bestGap = 1e9f;
    // Leaving blanks aside, words 300, 200 and 400 wide give a gap of 300 when cut after the first
    // and 100 when cut after the second, so the second cut wins. On a tie the earlier cut stays.
    for (size_t cut = 1; cut < words.size(); ++cut) {
        std::string a, b;
        for (size_t i = 0; i < words.size(); ++i)
            (i < cut ? a : b) += (i == 0 || i == cut ? "" : " ") + words[i];
        text2->SetText(a);
        const float wa = TextWidth(text2);
        text2->SetText(b);
        const float gap = std::abs(wa - TextWidth(text2));
        if (gap < bestGap) bestGap = gap, best = cut;
    }
    std::string a, b;
    for (size_t i = 0; i < words.size(); ++i)
        (i < best ? a : b) += (i == 0 || i == best ? "" : " ") + words[i];
    text2->SetText(a);
    if (text3) text3->SetText(b);
    labelCount = 3;
}

void DayLabelController::Show(GameSettings::Type levelType, GameSettings::BonusType bonusType, int dayNumber,
                              int ingredientDayIngredientId, float delay) {
    using Type = GameSettings::Type;
    using Bonus = GameSettings::BonusType;
    // Hide ends by switching the object off, so it has to be switched on again for each banner.
    gameObject()->SetActive(true);
    // Drops what an earlier banner still has queued; its late hide would otherwise switch this one
    // off.
    Tweens::Kill(Tag());

    const bool oneString = IsOneStringLanguage(GlobalSettings::LANGUAGE_ID);
    for (Text* t : Texts())
        if (t) LocalizationManager::SetLocalizedFont(t);
    if (text1) {
        std::string first = LocalizationManager::GetLocalizedValue("day") + " " + std::to_string(dayNumber);
        // A slower game says so where the day starts.
        if (AccessibilitySettings::gameSpeed != 1.0f) {
            // Rounded, not cut off, so a product a hair under 70 still shows as 70.
            const int percent = static_cast<int>(std::lround(AccessibilitySettings::gameSpeed * 100));
            first += " \u00B7 " + LocalizationManager::GetLocalizedValue("game_speed") + " " +
                     std::to_string(percent) + " %";
            text1->bestFit = true;
        }
        text1->SetText(first);
    }

    Color lineColor = greenColor;
    if (levelType == Type::Usual) {
        SetLocalizedDayString("usual_day", oneString);
    } else if (levelType == Type::Bonus) {
        lineColor = orangeColor;
        labelCount = 2;
        switch (bonusType) {
            case Bonus::HugeBurger:
                SetLocalizedDayString(HugeDayKey(Account::Instance() ? Account::Instance()->LocationId() : 0),
                                      oneString);
                break;
            case Bonus::ShuffledButtons:
                SetLocalizedDayString("shuffled_buttons_day", oneString);
                break;
            case Bonus::OneButton:
                SetLocalizedDayString("one_button_day", oneString);
                break;
            case Bonus::TwoButtons:
                // Passed as true for every language, so this text is never split over two bands.
                SetLocalizedDayString("two_buttons_day", true);
                break;
            case Bonus::IngredientDay: {
                labelCount = 3;
                DataManager* data = DataManager::Instance();
                const std::string name = data ? data->GetIngredientNameById(ingredientDayIngredientId) : "";
                const std::string shown = LocalizationManager::GetLocalizedValue(name);
                // The same name fills both lines, first as a question, then as the answer.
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
    // Only the hue changes with the kind of day. The alpha stays as built, because the fade below
    // uses it as its target; the first line's band keeps its own colour.
    _backColor[1] = lineColor.WithAlpha(_backColor[1].a);
    _backColor[2] = lineColor.WithAlpha(_backColor[2].a);
    // Comes after all texts and fonts are set, since the fit measures them.
    for (size_t line = 0; line < 3; ++line) FitBand(line);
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
    // Each line starts 0.3 s after the one above it: with no delay, three lines start at 0, 0.3
    // and 0.6 s. A band begins to fade in 0.175 s after its text.
    for (int i = 0; i < labelCount && i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float at = d + 0.3f * static_cast<float>(i);
        if (Text* t = texts[k]; t && AccessibilitySettings::reducedMotion) {
            // Reduced motion: the words fade in where they stand.
            t->transform()->SetLocalPosition(_textStart[k]);
            // Awake and the sliding exit both leave the scale at 0, where a fade alone would show
            // nothing.
            t->transform()->SetLocalScale({1, 1, 1});
            t->color = t->color.WithAlpha(0);
            UiTweens::Fade(t, 1.0f, 0.25f).SetDelay(at).SetId(Tag());
        } else if (t) {
            const float dx = i == 1 ? kSlide : -kSlide;
            // An earlier banner may have faded the text out under reduced motion, so the alpha is
            // put back.
            t->color = t->color.WithAlpha(1);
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
    // Queued now, not called later. Three lines with no delay start leaving at 0.9 + 1.5 = 2.4 s.
    Hide(static_cast<float>(labelCount) * 0.3f + d + 1.5f);
}

// Lines leave from the bottom up, 0.15 s apart, each on the side opposite to where it came in.
// With three lines the third goes at h, the second at h + 0.15 and the first at h + 0.3.
void DayLabelController::Hide(float h) {
    const auto texts = Texts();
    const auto backs = Backs();
    Handle<DayLabelController> self(this);
    for (int i = labelCount - 1, n = 0; i >= 0; --i, ++n) {
        const size_t k = static_cast<size_t>(i);
        const float at = h + 0.15f * static_cast<float>(n);
        if (Text* t = texts[k]; t && AccessibilitySettings::reducedMotion) {
            UiTweens::Fade(t, 0.0f, 0.2f).SetDelay(at).SetId(Tag());
        } else if (t) {
            const float dx = i == 1 ? -kSlide : kSlide;
            // Show calls this before the text has slid in, so the target is reckoned from the
            // resting place and not from where the text is now.
            Tweens::LocalMoveX(t->transform(), _textStart[k].x + dx, 0.2f)
                .SetEase(Ease::InBack, 1.2f)
                .SetDelay(at)
                .SetId(Tag());
            // 0.134 + 0.066 = 0.2: the text finishes shrinking just as its slide ends.
            Tweens::Scale(t->transform(), 0.0f, 0.066f).SetDelay(at + 0.134f).SetId(Tag());
        }
        if (Image* b = backs[k]) {
            Tween fade = UiTweens::Fade(b, 0.0f, 0.1f).SetDelay(at + 0.1f).SetId(Tag());
            // The first line is the last to leave, so the end of its band's fade closes the whole
            // banner. The handle is tested because the object may be gone by then.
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
