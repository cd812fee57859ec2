#pragma once
// Captions for the sounds that carry information: a right or a wrong tap, the day's time
// running out, a boss arriving, a reward. A short line at the top of the screen for a moment,
// over every screen, while the player's captions are on.
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace sc {

class CaptionsController : public Behaviour {
public:
    // The share of the day's time left below which "time is running out" is said (once a day).
    static constexpr float TIME_RUNNING_OUT = 0.2f;
    static constexpr float SHOWN_SECONDS = 0.9f;

    Text* text = nullptr;
    CanvasGroup* group = nullptr;

    // The captions line, or nullptr.
    static CaptionsController* Instance() { return _instance; }

    // Says the caption of a cue ("right", "wrong", "time", "boss", "reward"); nothing while
    // captions are off or for a cue without a caption.
    void Say(const std::string& cue);
    const std::string& LastCue() const { return _lastCue; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static inline CaptionsController* _instance = nullptr;
    std::string _lastCue;
    float _shownFor = 0;
    const void* _dayTold = nullptr;  // the play screen whose running-out time was said
};

}  // namespace sc
