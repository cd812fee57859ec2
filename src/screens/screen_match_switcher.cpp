/*
 * Fits the interface to the window's shape once, at Awake: the scaler's match side, an element's
 * place and the top offset. Nothing here runs again when the window changes later.
 */
#include "screens/screen_match_switcher.h"

#include "persistence/global_settings.h"
#include "platform/ui/canvas.h"

namespace sc {

void ScreenMatchSwitcher::Awake() {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) scaler = GetComponentInParent<CanvasScaler>(true);
    // 0 matches the width, 1 the height.
    if (scaler) scaler->matchWidthOrHeight = GlobalSettings::IS_MOBILE_SCREEN_SIZE() ? 0.0f : 1.0f;
}

void UIPositioner::Awake() {
    // Long screens keep the authored position.
    if (GlobalSettings::IS_LONG_SCREEN_SIZE()) return;
    auto* rt = gameObject()->transformAs<RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition({0, GlobalSettings::IS_TUTORIAL_MODE_ON ? 569.0f : posY_16x9});
}

void TopPanelOffsetForScreen::Awake() {
    Vector3 p = transform()->localPosition();
    p.y += static_cast<float>(GlobalSettings::TOP_PANEL_OFFSET_FOR_SCREEN());
    transform()->SetLocalPosition(p);
}

}  // namespace sc
