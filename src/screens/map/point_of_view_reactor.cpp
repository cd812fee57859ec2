/*
 * Turns an element's distance from a reference line into a factor between 0 and influence, and
 * shows that factor as scale or spacing. LateUpdate drives it each frame: Measure supplies a
 * signed distance and a height, React applies the factor, and a change of sign since the last
 * frame fires CenterReached. The pack reactors replace the target with a viewport, which is looked
 * up once and then kept.
 */
#include "screens/map/point_of_view_reactor.h"

#include <algorithm>
#include <cmath>

#include "persistence/accessibility_settings.h"
#include "platform/core/mathf.h"
#include "platform/ui/canvas.h"

namespace sc {

// Rect heights are in canvas units and positions in world units, so heights are multiplied by this
// before the two are compared.
float PointOfViewReactorBase::CanvasScaleY() const {
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->transform()->localScale().y : 1.0f;
}

void PointOfViewReactorBase::LateUpdate() {
    float d = 0, height = 0;
    if (!Measure(d, height)) return;
    const float half = height * 0.5f;
    // With a height of 800, a distance of -100 gives 100 / 400 = 0.25. The stored share may exceed
    // 1; only the factor is capped.
    _distancePercent = half > 0 ? std::fabs(d) / half : 0.0f;
    // Reduced motion: no parallax, the things rest as at the middle.
    React(AccessibilitySettings::reducedMotion ? 0.0f : std::min(_distancePercent, 1.0f) * influence);
    // Fires on the first frame too, since the previous distance starts at 0.
    if (_previousDistance * d <= 0) CenterReached.Invoke();
    // Stored after the check above, which needs the last frame's value: 5 followed by -3
    // multiplies to -15 and fires.
    _previousDistance = d;
}

void PointOfViewReactor::Awake() { _initialScale = transform()->localScale(); }

bool PointOfViewReactor::Measure(float& distance, float& height) {
    if (!target) return false;
    distance = transform()->position().y - target->position().y;
    height = target->rect().height * CanvasScaleY();
    return true;
}

void PointOfViewReactor::React(float factor) {
    transform()->SetLocalScale(Vector3::Lerp(_initialScale, _initialScale * scale, factor));
}

RectTransform* PointOfViewOutfitPackReactor::Viewport() {
    if (viewport) return viewport;
    Canvas* canvas = GetComponentInParent<Canvas>(true);
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root || root->transform()->children().empty()) return nullptr;
    viewport = dynamic_cast<RectTransform*>(root->transform()->children().front());
    return viewport;
}

bool PointOfViewOutfitPackReactor::Measure(float& distance, float& height) {
    RectTransform* v = Viewport();
    if (!v) return false;
    height = v->rect().height * CanvasScaleY();
    // The viewport's position is its top edge, so half the height moves the reference to its
    // middle: top 400, height 800 and an element at 0 give 0.
    distance = deltaDistance + (transform()->position().y - v->position().y + height * 0.5f);
    return true;
}

void PointOfViewOutfitPackGroupReactor::Awake() {
    PointOfViewOutfitPackReactor::Awake();
    if (!layoutGroup) layoutGroup = GetComponent<HorizontalLayoutGroup>();
}

// Replaces the inherited scaling, so only the spacing and padding change here.
void PointOfViewOutfitPackGroupReactor::React(float factor) {
    if (!layoutGroup) return;
    layoutGroup->spacing = Mathf::Lerp(0.0f, reactedSpacing, factor);
    // The layout starts at the left: keep the shown slots centred however many there are.
    auto* self = gameObject()->transformAs<RectTransform>();
    if (!self) return;
    float width = 0;
    int count = 0;
    for (Transform* c : self->children()) {
        auto* rt = dynamic_cast<RectTransform*>(c);
        if (!rt || !rt->gameObject()->activeSelf()) continue;
        width += rt->rect().width;
        ++count;
    }
    // Three slots of 100 with spacing -20 take 260; in a row of 600 the left padding becomes 170.
    if (count > 1) width += layoutGroup->spacing * static_cast<float>(count - 1);
    layoutGroup->paddingLeft = std::max(0.0f, (self->rect().width - width) * 0.5f);
}

}  // namespace sc
