/*
 * Gives callers outside the tween library a compiled entry point to the inline curves, and maps
 * curve values to names for display. Both functions are stateless.
 */
#include "platform/tween/ease.h"

#include "platform/tween/ease_curves.h"

namespace sc {

float EvaluateEase(Ease ease, float t, float o, float period) {
    return ease_curves::Evaluate(ease, t, o, period);
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly; a curve added there needs
    // its name at the same place here. Values outside the table give "Unknown".
    static const char* const kNames[] = {
        "Unset",     "Linear",     "InSine",       "OutSine",  "InOutSine", "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart", "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",   "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc",  "InBack",       "OutBack",  "InOutBack", "InElastic", "OutElastic",
        "InOutElastic", "InBounce", "OutBounce",   "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[i] : "Unknown";
}

}  // namespace sc
