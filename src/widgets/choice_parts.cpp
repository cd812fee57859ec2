/*
 * Builds each control out of child objects under the rectangle it is given, then hands the slider
 * or button the parts it has to drive. Knob, segment and arrow sizes are computed once from the
 * rectangle's current size, so that size must be settled before the call and a later resize does
 * not reach them. Images and children are added without a search for earlier ones, so a control is
 * meant to be built once.
 */
#include "widgets/choice_parts.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace sc {

namespace {

RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }

// The same border on all four sides keeps the rounded ends undistorted when the sliced art is
// stretched. takesTaps is true for the track and false for parts lying on it, which lets a tap
// fall through to the whole control.
Image* Sliced(GameObject* go, const char* art, float border, Color color, bool takesTaps) {
    Image* img = go->AddComponent<Image>();
    img->sprite = Sprite::FromArt(art).WithBorder(border, border, border, border);
    img->type = Image::Type::Sliced;
    img->color = color;
    img->raycastTarget = takesTaps;
    return img;
}

const Color kTrack{1, 1, 1, 1};
const Color kLit{0.40f, 0.70f, 0.27f, 1};

}  // namespace

void ChoiceParts::BuildSwitch(SimpleSlider* slider, Text* status) {
    GameObject* go = slider->gameObject();
    slider->type = SimpleSlider::Type::State;
    slider->minValue = 0;
    slider->maxValue = 1;
    const Vector2 size = Rt(go)->rect().size();
    // The whole pill takes the tap.
    Sliced(go, "ui/slider_track", 24, kTrack, true);
    GameObject* fillArea = CreateUIObject("FillArea", go->transform());
    Rt(fillArea)->FillParent(6, 6, 6, 6);
    GameObject* fill = CreateUIObject("Fill", fillArea->transform());
    Sliced(fill, "ui/slider_fill", 20, kLit, false);
    Rt(fill)->FillParent();
    GameObject* handleArea = CreateUIObject("HandleArea", go->transform());
    const float knob = size.y + 14;
    // The handle area is inset so that the knob overhangs the pill by 4 at either end. At height
    // 60 the knob is 74 and the inset 33: at Off its centre is 33 from the left edge and its own
    // edge at 33 - 37 = -4.
    Rt(handleArea)->FillParent(knob / 2 - 4, 0, knob / 2 - 4, 0);
    GameObject* handle = CreateUIObject("Handle", handleArea->transform());
    Rt(handle)->SetAnchors({0, 0}, {0, 1});
    // The anchors stretch the handle over the full height, so 14 is added to it: 60 + 14 = 74
    // equals the width and the knob stays round.
    Rt(handle)->SetSizeDelta({knob, 14});
    Image* img = handle->AddComponent<Image>();
    img->sprite = Sprite::FromArt("ui/slider_handle");
    slider->targetGraphic = img;
    slider->fillRect = Rt(fill);
    slider->handleRect = Rt(handle);
    if (status) {
        status->transform()->SetParent(go->transform(), false);
        RectTransform* rt = status->rectTransform();
        // Anchored to the pill's right edge with its pivot on the left, the text starts 24 outside
        // the pill and grows away from it.
        rt->SetAnchors({1, 0.5f}, {1, 0.5f});
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition({24, 0});
        status->alignment = TextAnchor::MiddleLeft;
        slider->statusText = status;
    }
}

void ChoiceParts::BuildSegments(SimpleSlider* slider, const std::vector<std::string>& stateNames,
                                float fontSize) {
    GameObject* go = slider->gameObject();
    // At least one segment, so an empty list divides by 1 below and gives a slider whose range is
    // 0 to 0.
    const int n = std::max<int>(1, static_cast<int>(stateNames.size()));
    slider->type = SimpleSlider::Type::Percent;
    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(n - 1);
    slider->stateNames = stateNames;
    slider->replaceStartWithText = false;
    const Vector2 size = Rt(go)->rect().size();
    const float segment = size.x / static_cast<float>(n);
    Sliced(go, "ui/slider_track", 24, kTrack, true);
    // The lit segment is the slider's handle: it travels from the first segment's middle to the
    // last one's.
    GameObject* handleArea = CreateUIObject("HandleArea", go->transform());
    // Half a segment off each end leaves a travel of n - 1 segments. With width 900 and three
    // states a segment is 300 and the travel 600, so values 0, 1 and 2 put the handle's middle at
    // 150, 450 and 750, the middles of the labels.
    Rt(handleArea)->FillParent(segment / 2, 0, segment / 2, 0);
    GameObject* handle = CreateUIObject("Handle", handleArea->transform());
    Rt(handle)->SetAnchors({0, 0}, {0, 1});
    Rt(handle)->SetSizeDelta({segment - 8, -8});
    Image* lit = Sliced(handle, "ui/slider_fill", 20, kLit, false);
    slider->targetGraphic = lit;
    slider->handleRect = Rt(handle);
    slider->fillRect = nullptr;
    slider->stateTexts.clear();
    // Labels are created after the handle so that they draw over the lit segment. Label i spans i
    // / n to (i + 1) / n of the width, less 10 on either side, and its place in stateTexts matches
    // its place in stateNames.
    for (int i = 0; i < n; ++i) {
        GameObject* label = CreateUIObject("Segment" + std::to_string(i), go->transform());
        RectTransform* rt = Rt(label);
        rt->SetAnchors({static_cast<float>(i) / n, 0}, {static_cast<float>(i + 1) / n, 1});
        rt->SetSizeDelta({-20, 0});
        rt->SetAnchoredPosition({0, 0});
        Text* t = label->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        t->bestFit = true;
        t->wrap = false;
        slider->stateTexts.push_back(t);
    }
}

void ChoiceParts::BuildLink(AnimatedButton* button, Text* label) {
    GameObject* go = button->gameObject();
    const Vector2 size = Rt(go)->rect().size();
    Image* track = Sliced(go, "ui/slider_track", 24, kTrack, true);
    // The pill darkens under a press or a hovering mouse; the focus shows as a small growth,
    // since the pill is nearly as wide as its paper.
    button->targetGraphic = track;
    button->transition = Selectable::Transition::ColorTint;
    button->selectedColor = kTrack;
    button->focusGrowth = 0.03f;
    // 12 less than the height, which with the 6 from the right edge leaves the same gap above,
    // below and beside the arrow.
    const float arrow = size.y - 12;
    GameObject* icon = CreateUIObject("Arrow", go->transform());
    RectTransform* irt = Rt(icon);
    irt->SetAnchors({1, 0.5f}, {1, 0.5f});
    irt->SetPivot({1, 0.5f});
    irt->SetSizeDelta({arrow, arrow});
    irt->SetAnchoredPosition({-6, 0});
    Image* img = icon->AddComponent<Image>();
    img->sprite = Sprite::FromArt("ui/button_round_arrow_right");
    img->preserveAspect = true;
    img->raycastTarget = false;
    if (label) {
        label->transform()->SetParent(go->transform(), false);
        RectTransform* rt = label->rectTransform();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        // From the pill's rounded start to just before the arrow.
        const float start = 36, end = arrow + 30;
        // Turns the two margins into a size and a shift of the centre. At 600 x 80 the arrow is 68
        // and end is 98, so the label is 600 - 134 = 466 wide and moves by (36 - 98) / 2 = -31: it
        // runs from 36 to 502, and the arrow begins at 526.
        rt->SetSizeDelta({-(start + end), 0});
        rt->SetAnchoredPosition({(start - end) / 2, 0});
        label->alignment = TextAnchor::MiddleLeft;
        label->raycastTarget = false;
        label->bestFit = true;
        label->wrap = false;
    }
}

}  // namespace sc
