/*
 * Fits the interface to the window's shape at Awake and again on every update. The positioner and
 * the top offset remember what they last applied, so they move their element only when that
 * changes.
 */
#include "screens/shell/screen_match_switcher.h"

#include "persistence/global_settings.h"
#include "platform/ui/canvas.h"

namespace sc {

void ScreenMatchSwitcher::Apply() {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler) scaler = GetComponentInParent<CanvasScaler>(true);
    if (scaler) scaler->matchWidthOrHeight = GlobalSettings::IS_MOBILE_SCREEN_SIZE() ? 0.0f : 1.0f;
}

void UIPositioner::Awake() {
    // Saved before the first Apply can overwrite it, so a window that turns long again gets it
    // back.
    if (auto* rt = gameObject()->transformAs<RectTransform>()) _longScreenPosition = rt->anchoredPosition();
    Apply();
}

void UIPositioner::Update() { Apply(); }

void UIPositioner::Apply() {
    auto* rt = gameObject()->transformAs<RectTransform>();
    const int isLong = GlobalSettings::IS_LONG_SCREEN_SIZE() ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so the first call goes through.
    if (!rt || isLong == _applied) return;
    _applied = isLong;
    rt->SetAnchoredPosition(isLong ? _longScreenPosition
                                   : Vector2{0, GlobalSettings::IS_TUTORIAL_MODE_ON ? 569.0f : posY_16x9});
}

void TopPanelOffsetForScreen::Apply() {
    const int offset = GlobalSettings::TOP_PANEL_OFFSET_FOR_SCREEN();
    if (offset == _applied) return;
    Vector3 p = transform()->localPosition();
    // Moves by the difference: an offset going from 40 to 0 lowers the element by 40, so repeated
    // calls do not add up.
    p.y += static_cast<float>(offset - _applied);
    transform()->SetLocalPosition(p);
    _applied = offset;
}

}  // namespace sc
