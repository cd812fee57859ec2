#pragma once
// The easing curves of tweens: the Penner set. Every curve maps 0 to 0 and 1 to 1.
//
// A tween that is not given a curve uses Tweens::defaultEase, OutQuad unless changed.
// Back curves take an overshoot (default 1.70158); elastic curves take an amplitude (default
// 1.70158; values below 1 act as 1) and a period as a share of the duration (0, the
// default, means 0.3, or 0.45 for InOutElastic).
namespace sc {

enum class Ease {
    Unset,  // use the default
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.0f;

// t in [0, 1] (values outside are clamped).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = kDefaultPeriod);
const char* EaseName(Ease ease);

}  // namespace sc
