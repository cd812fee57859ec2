#pragma once
// A recorded day: what it started from (the random state, the clocks, the save files and the
// screen), every input event with the frame it came in, the length of every frame, the judge's
// state whenever it changed, and the day's result. Self-contained and small, so that a day can
// be watched again, shared as one file and checked. docs/replays.md describes the bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_event.h"
#include "session/game_settings.h"

namespace sc {

struct ReplayEvent {
    enum class Kind : std::uint8_t { Input = 0, Pause = 1, Resume = 2 };
    int frame = 0;
    Kind kind = Kind::Input;
    InputEvent input;  // Kind::Input only
};

struct ReplayFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct DayReplay {
    static constexpr std::uint16_t FORMAT_VERSION = 1;
    // Anything larger was not written by the game and is refused before it is read.
    static constexpr std::size_t MAX_FILE_SIZE = 512 * 1024;
    static constexpr std::size_t MAX_SAVE_FILE_SIZE = 64 * 1024;
    static constexpr int MAX_FRAMES = 60 * 60 * 60;  // an hour of frames
    static constexpr int MAX_EVENTS = 200000;

    std::string gameVersion;
    // The frames came from a window's loop (which begins the input's frame every frame), not
    // from the headless driver.
    bool windowed = false;
    // The daily challenge's date ("YYYY-MM-DD"), empty for an ordinary day.
    std::string dailyDate;
    int screenWidth = 540, screenHeight = 960;
    RandomGenerator::State random{};
    Time::Clocks clocks;
    Engine::FixedStepState fixedStep;
    // The wall clock (quests run on it), in its ticks.
    std::int64_t wallClockTicks = 0;
    // What the day was, for lists (the result says it too).
    int locationId = 0;
    int level = 0;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;
    // The account's rule set as it stood before the day (its queues carry over between days);
    // empty when the day was the run's first.
    std::vector<std::uint8_t> ruleSet;
    // The save files (and the game's own JSON files) as they stood when the day began.
    std::vector<ReplayFile> files;
    // One entry per frame: the real seconds the frame was given.
    std::vector<float> frameTimes;
    std::vector<ReplayEvent> events;
    // The judge's state (a hash of its counters) on each frame where it changed.
    std::vector<std::pair<int, std::uint32_t>> judgeStates;
    // The day's ResultData as JSON.
    std::string resultJson;
};

std::vector<std::uint8_t> EncodeReplay(const DayReplay& replay);
// Nothing, with the reason in `why`, for bytes that are not a replay of this format: a wrong
// magic, an unknown format version, a cut or damaged file, values out of their bounds.
std::optional<DayReplay> DecodeReplay(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

}  // namespace sc
