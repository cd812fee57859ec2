/*
 * Builds one backing rectangle in Start and then moves it with the container. Start copies the
 * container's anchors, size and scale, works out a fixed offset, adds the optional pictures and
 * finishes by calling LateUpdate, which from then on repeats a single step: container position
 * plus offset. When no container can be found, doubler stays null and LateUpdate does nothing.
 */
#include "playfield/container_doubler.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace sc {

void ContainerDoubler::Start() {
    if (!origin && transform()->childCount() > 0)
        origin = dynamic_cast<RectTransform*>(transform()->GetChild(0));
    if (!origin) return;
    GameObject* go = CreateUIObject("ContainerDoubler", transform());
    doubler = go->transformAs<RectTransform>();
    if (siblingPosition == SiblingPosition::First)
        doubler->SetAsFirstSibling();
    else
        doubler->SetAsLastSibling();
    doubler->SetAnchors(origin->anchorMin(), origin->anchorMax());
    doubler->SetSizeDelta(origin->sizeDelta());
    doubler->SetLocalScale(origin->localScale());
    doubler->SetAnchoredPosition(origin->anchoredPosition());
    // The width is read before extraSize is added, so the sideways shift depends on the
    // container's own width. With w = 200, Left gives x = -100, Right gives 100 and Center keeps
    // 0.
    const float w = doubler->rect().width;
    float x = 0;
    switch (pivot) {
        case Pivot::Left:
            doubler->SetPivot({0, 0.5f});
            x = -w / 2;
            break;
        case Pivot::Center:
            doubler->SetPivot({0.5f, 0.5f});
            break;
        case Pivot::Right:
            doubler->SetPivot({1, 0.5f});
            x = w / 2;
            break;
    }
    // This must also come before the size grows: half the copied height goes into the offset, not
    // half the extended one. With equal local heights and a copied height of 400, y is -200.
    _positionOffset = {x, origin->localPosition().y - doubler->localPosition().y - doubler->rect().height / 2,
                       0};
    doubler->SetSizeDelta(doubler->sizeDelta() + extraSize);
    if (!paperSprite.IsEmpty()) {
        auto* img = go->AddComponent<Image>();
        img->sprite = paperSprite;
        img->type = Image::Type::Tiled;
        img->raycastTarget = false;
    }
    if (spawnPaperLines && !paperLineSprite.IsEmpty()) {
        Canvas* canvas = GetComponentInParent<Canvas>();
        RectTransform* root = canvas ? canvas->rootCanvas()->rectTransform() : doubler;
        const float rw = root->rect().width, rh = root->rect().height;
        const float lw = paperLineSprite.size.x;
        // The lines are turned by 90 degrees, so lw runs vertically. On each side the two centres
        // lie 0.95 * lw apart, which makes the pieces overlap slightly instead of leaving a gap.
        const Vector2 places[4] = {{-rw / 2, 0.475f * lw - rh / 2},
                                   {rw / 2, 0.475f * lw - rh / 2},
                                   {-rw / 2, -rh / 2 - 0.475f * lw},
                                   {rw / 2, -rh / 2 - 0.475f * lw}};
        for (const Vector2& at : places) {
            GameObject* line = CreateUIObject("PaperLine", doubler);
            auto* img = line->AddComponent<Image>();
            img->sprite = paperLineSprite;
            img->raycastTarget = false;
            img->SetNativeSize();
            line->transform()->SetLocalRotation(90);
            line->transformAs<RectTransform>()->SetAnchoredPosition(at);
        }
    }
    if (modifyVerticalScroller)
        if (auto* v = origin->gameObject()->GetComponent<VerticalLayoutGroup>())
            v->childForceExpandHeight = false;
    // Places the backing at once, so it needn't wait for the next LateUpdate to reach the
    // container.
    LateUpdate();
}

void ContainerDoubler::LateUpdate() {
    if (origin && doubler) doubler->SetLocalPosition(origin->localPosition() + _positionOffset);
}

}  // namespace sc
