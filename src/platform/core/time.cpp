/*
 * Keeps one shared set of game clocks in static members. BeginFrame advances scaled and unscaled
 * time, while SetInFixedStep switches which step deltaTime reports.
 */
#include "platform/core/time.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace sc {

float Time::deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }

void Time::SetTimeScale(float scale) {
    // The negated comparison also refuses NaN, which fails every ordered comparison; zero passes
    // and stops scaled time.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be a finite number >= 0");
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds >= 0.0001f) || std::isinf(seconds)) {
        Log::Warning("Fixed time step " + std::to_string(seconds) + " refused");
        return;
    }
    _fixedDeltaTime = seconds;
}

void Time::SetTargetFrameRate(int fps) { _targetFrameRate = fps <= 0 ? -1 : fps; }

void Time::BeginFrame(float realDeltaSeconds) {
    if (!(realDeltaSeconds >= 0.0f)) realDeltaSeconds = 0.0f;
    // The cut comes before both clocks advance, so unscaled time loses the excess too: a 2 s frame
    // at scale 0.5 adds 1/3 s unscaled and 1/6 s scaled.
    if (realDeltaSeconds > _maximumDeltaTime) realDeltaSeconds = _maximumDeltaTime;
    ++_frameCount;
    _unscaledDeltaTime = realDeltaSeconds;
    _deltaTime = realDeltaSeconds * _timeScale;
    _unscaledTime += realDeltaSeconds;
    _time += _deltaTime;
}

void Time::SetClocks(const Clocks& c) {
    _time = c.time;
    _unscaledTime = c.unscaledTime;
    _fixedTime = c.fixedTime;
    _frameCount = c.frameCount;
    // Goes through the setter's check, so a refused scale leaves the current one in force.
    SetTimeScale(c.timeScale);
}

void Time::SetInFixedStep(bool inFixedStep, double fixedTime) {
    _inFixedStep = inFixedStep;
    _fixedTime = fixedTime;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _fixedTime = 0.0;
    _frameCount = 0;
    _inFixedStep = false;
    _timeScale = 1.0f;
    _fixedDeltaTime = 0.02f;
    _targetFrameRate = -1;
}

}  // namespace sc
