/*
 * Fits a rect transform into its parent as a centred column, writing size and position only when
 * they differ.
 */
#include "widgets/play_column.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sc {

float PlayColumn::WidthFor(float parentWidth, float parentHeight, float maxAspect) {
    // At an aspect of 0.75, a 1920 x 1080 parent gives min(1920, 810) = 810, while 1080 x 1920
    // gives min(1080, 1440) and keeps its full 1080.
    return std::min(parentWidth, parentHeight * maxAspect);
}

RectTransform* PlayColumn::Create(const std::string& name, Transform* parent, float maxAspect) {
    GameObject* go = CreateUIObject(name, parent);
    go->AddComponent<PlayColumn>()->maxAspect = maxAspect;
    return go->transformAs<RectTransform>();
}

void PlayColumn::Apply() {
    auto* rt = gameObject()->transformAs<RectTransform>();
    if (!rt) return;
    const Rect parent = rt->ParentRect();
    // A parent without a size yet leaves the column as it was.
    if (parent.width <= 0 || parent.height <= 0) return;
    const float width = WidthFor(parent.width, parent.height, maxAspect);
    // Stretched over the height, centred across.
    rt->SetAnchors({0.5f, 0}, {0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    if (rt->sizeDelta().x != width || rt->sizeDelta().y != 0) rt->SetSizeDelta({width, 0});
    if (rt->anchoredPosition().x != 0 || rt->anchoredPosition().y != 0) rt->SetAnchoredPosition({0, 0});
}

}  // namespace sc
