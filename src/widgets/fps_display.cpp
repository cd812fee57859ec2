/*
 * Gathers a rate for each frame and, once updateInterval has run out, shows their mean or a median
 * estimate, then starts a new interval.
 */
#include "widgets/fps_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/time.h"

namespace sc {

std::string FPSDisplay::Format(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f fps\n%.1f ms", static_cast<double>(v),
                  v != 0 ? 1000.0 / static_cast<double>(v) : 0.0);
    return buf;
}

void FPSDisplay::Start() {
    _label = GetComponent<Text>();
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    const float dt = Time::deltaTime();
    timeleft -= dt;
    // Dividing the time scale by dt cancels the scaling: scale 0.5 and dt 0.01 give 50. The check
    // avoids a division by zero.
    if (dt > 0) accum += Time::timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    currentFPS = frames > 0 ? accum / static_cast<float>(frames) : 0;
    average += (std::fabs(currentFPS) - average) * 0.1f;
    const float diff = currentFPS - median;
    const float sign = diff > 0 ? 1.0f : (diff < 0 ? -1.0f : 0.0f);
    // The estimate steps towards the new rate by at most average * medianLearnrate, such as 60 *
    // 0.05 = 3, and never past it.
    median += sign * std::min(average * medianLearnrate, std::fabs(diff));
    const float shown = showMedian ? median : currentFPS;
    if (_label) _label->SetText(Format(shown));
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace sc
