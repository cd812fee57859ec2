#pragma once
// Plays a recorded day again: the game is brought up in a fresh data folder of its own from the
// replay's files (the player's own folder is never touched), the random state, the clocks and
// the screen are set as the day found them, and every frame gets its recorded length and input
// events. The day is recorded again as it plays, so the two recordings can be compared: the
// judge's states frame by frame, and the results.
#include <memory>
#include <optional>
#include <string>

#include "session/day_replay.h"

namespace sc {

class HeadlessGame;

class ReplayPlayer {
public:
    // A replay of another game version cannot be played (its days would differ): `error` says
    // so and nothing is brought up.
    static bool CanPlay(const DayReplay& replay, const std::string& gameVersion, std::string& error);

    explicit ReplayPlayer(const DayReplay& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Plays the next recorded frame; false once the day has ended or the frames ran out.
    bool Step();
    int FrameIndex() const { return _frame; }
    int FrameCount() const { return static_cast<int>(_replay.frameTimes.size()); }
    bool DayEnded() const { return _ended; }

    // Where the replayed pointer is, and whether it is pressed (for drawing the touches).
    bool PointerHeld() const { return _held; }
    float PointerX() const { return _x; }
    float PointerY() const { return _y; }

    struct Verdict {
        bool same = false;
        // The first frame where the judge's state differs from the recording (-1: none).
        int firstDifferentFrame = -1;
        std::string resultJson;  // the replay's own result ("" when the day did not end)
    };
    // Plays what is left and compares it with the recording.
    Verdict Finish();

private:
    void FeedFrame(int frame);

    DayReplay _replay;
    std::unique_ptr<HeadlessGame> _game;
    int _frame = 0;
    size_t _nextEvent = 0;
    bool _ended = false;
    bool _held = false;
    float _x = 0, _y = 0;
    int _feederId = 0;
};

}  // namespace sc
