/*
 * Assembles a slider's picture from child objects, then hands the slider the fill and handle
 * rectangles it drives.
 */
#include "widgets/slider_parts.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace sc {

namespace {
Image* SlicedPicture(GameObject* go, const char* art, float border) {
    Image* img = go->AddComponent<Image>();
    img->sprite = Sprite::FromArt(art).WithBorder(border, border, border, border);
    img->type = Image::Type::Sliced;
    return img;
}
RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }
}  // namespace

// Adds components and children without looking for earlier ones, so call it once per slider.
void SliderParts::Build(Slider* slider, const Look& look) {
    GameObject* go = slider->gameObject();
    SlicedPicture(go, "ui/slider_track", 24)->raycastTarget = look.trackTakesTaps;
    GameObject* fillArea = CreateUIObject("FillArea", go->transform());
    Rt(fillArea)->FillParent(6, 6, 6, 6);
    GameObject* fill = CreateUIObject("Fill", fillArea->transform());
    Image* fillImg = SlicedPicture(fill, "ui/slider_fill", 20);
    fillImg->color = Color{0.45f, 0.75f, 0.30f, 1};
    // The fill covers most of the track, so it must not catch taps that trackTakesTaps is meant to
    // decide.
    fillImg->raycastTarget = false;
    Rt(fill)->FillParent();
    GameObject* handleArea = CreateUIObject("HandleArea", go->transform());
    Rt(handleArea)->FillParent(look.knobInset, 0, look.knobInset, 0);
    GameObject* handle = CreateUIObject("Handle", handleArea->transform());
    Rt(handle)->SetAnchors({0, 0}, {0, 1});
    // The anchors span the full height, so the y delta adds to the parent's: by default 92 - 54 =
    // 38, giving 92 on a 54-high track. A slider of another height needs a matching trackHeight.
    Rt(handle)->SetSizeDelta({look.knobWidth, look.knobHeight - look.trackHeight});
    Image* knob = handle->AddComponent<Image>();
    knob->sprite = Sprite::FromArt("ui/slider_handle");
    slider->targetGraphic = knob;
    slider->fillRect = Rt(fill);
    slider->handleRect = Rt(handle);
}

}  // namespace sc
