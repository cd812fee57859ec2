#pragma once
// The game's clocks. deltaTime is the frame's time scaled by timeScale; unscaled values ignore
// it. Inside FixedUpdate and fixed-step systems deltaTime is the fixed step.
namespace sc {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float time() { return static_cast<float>(_time); }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double timeAsDouble() { return _time; }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float fixedTime() { return static_cast<float>(_fixedTime); }
    static int frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

    static float timeScale() { return _timeScale; }
    // Negative or not-a-number scales are refused with a warning.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    // The longest frame the game lets pass; longer real frames are cut to this.
    static float maximumDeltaTime() { return _maximumDeltaTime; }

    // Requested frames per second; -1 means the platform default. The windowed loop reads it.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps);

    // Engine side.
    static void BeginFrame(float realDeltaSeconds);
    // The clocks' readings, kept with a recorded day so that its replay counts from the same
    // times (float times near 1000 s round differently from times near 0).
    struct Clocks {
        double time = 0, unscaledTime = 0, fixedTime = 0;
        int frameCount = 0;
        float timeScale = 1.0f;
    };
    static Clocks GetClocks() { return {_time, _unscaledTime, _fixedTime, _frameCount, _timeScale}; }
    static void SetClocks(const Clocks& c);
    static void SetInFixedStep(bool inFixedStep, double fixedTime);
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _fixedTime = 0.0;
    static inline int _frameCount = 0;
    static inline bool _inFixedStep = false;
    static inline float _timeScale = 1.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _maximumDeltaTime = 1.0f / 3.0f;
    static inline int _targetFrameRate = -1;
};

}  // namespace sc
