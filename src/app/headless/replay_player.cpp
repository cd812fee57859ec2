/*
 * Replays a recorded day inside a headless game and judges whether it came out the same. The
 * constructor brings the game up, puts the recorder, random state and clocks in place, and loads
 * the day's scene. Each Step then runs one engine frame, in which a registered system calls
 * FeedFrame for the events recorded at `_frame`. Finish steps to the end and compares the fresh
 * recording with the old one. The day's own report sets `_ended`, which stops the stepping.
 */
#include "app/headless/replay_player.h"

#include <algorithm>
#include <set>

#include "app/headless/headless_game.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "progression/account.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/files/file_service.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/wall_clock.h"
#include "screens/day/daily_session.h"
#include "screens/day/day_recorder.h"
#include "screens/day/game_screen_controller.h"

namespace sc {

namespace {

// The files a day may start from; anything else a replay carries is not put in the folder.
bool IsDayFile(const std::string& name) {
    static const std::set<std::string> names{
        SaveManager::ACCOUNT,       SaveManager::QUESTS,    SaveManager::OUTFIT_PACKS,
        SaveManager::OUTFIT_PLATES, SaveManager::LOCATIONS, SaveManager::SETTINGS,
        SaveManager::ACHIEVEMENTS,  "chest.json",           "accessibility.json"};
    return names.count(name) > 0;
}

// Frames the day may run past its recording before the check gives up on its end.
constexpr int kGraceFrames = 600;

}  // namespace

// The two versions must match to the letter. `error` is written only on a refusal, so after a true
// result it still holds whatever the caller had in it.
bool ReplayPlayer::CanPlay(const DayReplay& replay, const std::string& gameVersion, std::string& error) {
    if (replay.gameVersion != gameVersion) {
        error = "it was recorded by Stackchef " +
                (replay.gameVersion.empty() ? "(unknown)" : replay.gameVersion) + ", this is " + gameVersion +
                "; its day would not play the same";
        return false;
    }
    return true;
}

// The replay is copied into `_replay` first, since the feeder and the later comparison read it for
// as long as the player lives.
ReplayPlayer::ReplayPlayer(const DayReplay& replay) : _replay(replay) {
    HeadlessGameOptions options;
    options.folder = "stackchef-replay";
    options.width = _replay.screenWidth;
    options.height = _replay.screenHeight;
    HeadlessGameStart start;
    start.wallClockTicks = _replay.wallClockTicks;
    start.prepareFolder = [this](const std::filesystem::path& folder) {
        std::vector<FileService::FileToWrite> files;
        for (const ReplayFile& f : _replay.files) {
            if (!IsDayFile(f.name)) continue;
            FileService::FileToWrite w;
            w.name = f.name;
            // This points into `_replay` itself, as `f` is a reference. Looping over copies would
            // leave the pointer dangling by the time WriteFiles reads it.
            w.bytes = &f.bytes;
            w.flush = false;
            files.push_back(w);
        }
        FileService::WriteFiles(folder, files);
    };
    _game = std::make_unique<HeadlessGame>(options, start);

    // The day is recorded again as it plays, in memory only.
    DayRecorder::Install();
    DayRecorder::SetEnabled(true);
    DayRecorder::SetKeeping(false);
    DayRecorder::SetDailyDate(_replay.dailyDate);
    // A daily is set up again from its date alone; checking it counts no try.
    if (const auto date = DailyDate::Parse(_replay.dailyDate)) DailySession::Arm(*date, false);
    // The callback only raises a flag, so the frame that ends the day still runs to its end before
    // Step looks at it.
    GameScreenController::DayReported = [this](const GameScreenController::DayReport&) { _ended = true; };

    // The lambda reads `_frame` when it runs. Step raises it only after Engine::Frame, so the
    // feeder sees the index of the frame being played.
    _feederId = Engine::AddSystem(
        FramePhase::InputEvents, [this] { FeedFrame(_frame); }, -2000);

    if (Account* account = Account::Instance()) {
        std::string why;
        if (!account->RestoreGameSettingsState(_replay.ruleSet, &why)) Log::Warning("Replay: " + why);
    }
    // These are set once the game is up, which overwrites whatever its start drew or advanced, and
    // before the scene is loaded, so the day begins from the recorded state.
    Random::Generator().SetState(_replay.random);
    Time::SetClocks(_replay.clocks);
    Engine::SetFixedStepState(_replay.fixedStep);
    SceneManager::LoadScene("GameScreen");
}

// The feeder and the day callback both hold `this`, so they are taken out before the object goes.
// The game is released last, after the shared recorder and daily session are put back.
ReplayPlayer::~ReplayPlayer() {
    Engine::RemoveSystem(_feederId);
    GameScreenController::DayReported = nullptr;
    DailySession::Disarm();
    DayRecorder::SetKeeping(true);
    _game.reset();
}

// Events are taken in list order through `_nextEvent`, so they must be sorted by frame: one with a
// later frame holds back those behind it.
void ReplayPlayer::FeedFrame(int frame) {
    if (_replay.windowed) {
        // As a window's loop begins each frame.
        Input::BeginFrame();
        Input::ClearFrameEvents();
    }
    while (_nextEvent < _replay.events.size() && _replay.events[_nextEvent].frame <= frame) {
        const ReplayEvent& e = _replay.events[_nextEvent++];
        switch (e.kind) {
            case ReplayEvent::Kind::Pause:
                Engine::Pause(true);
                break;
            case ReplayEvent::Kind::Resume:
                Engine::Pause(false);
                break;
            case ReplayEvent::Kind::Input:
                // The position follows every button, but `_held` changes only on a press or
                // release of button 0.
                if (e.input.type == InputEventType::PointerDown ||
                    e.input.type == InputEventType::PointerUp ||
                    e.input.type == InputEventType::PointerMove) {
                    _x = e.input.x;
                    _y = e.input.y;
                    if (e.input.button == 0 && e.input.type != InputEventType::PointerMove)
                        _held = e.input.type == InputEventType::PointerDown;
                }
                if (e.input.type == InputEventType::Resized) {
                    Camera::SetTargetSize(e.input.width, e.input.height);
                    GlobalSettings::SetScreenSize(e.input.width, e.input.height);
                }
                Input::Feed(e.input);
                break;
        }
    }
}

bool ReplayPlayer::Step() {
    if (_ended || Engine::IsQuitRequested()) return false;
    const int frames = FrameCount();
    // With 1000 recorded frames the last one played is 1599; after that the day counts as not
    // ended.
    if (_frame >= frames + kGraceFrames) return false;
    // Past the recording the day gets plain frames, to see whether it ends late.
    const float dt =
        _frame < frames ? _replay.frameTimes[static_cast<size_t>(_frame)] : Engine::kHeadlessFrameTime;
    // The wall clock moves after the frame, so the frame itself still sees the time at which it
    // began.
    Engine::Frame(dt);
    WallClock::Advance(dt);
    ++_frame;
    return !_ended;
}

ReplayPlayer::Verdict ReplayPlayer::Finish() {
    while (Step()) {
    }
    Verdict v;
    // An ended day is read from the last finished replay, a day cut short from the recording still
    // running. Either may be missing, and then an empty list is compared.
    const DayReplay* again =
        _ended ? (DayRecorder::LastReplay() ? &*DayRecorder::LastReplay() : nullptr) : DayRecorder::Current();
    if (_ended && again) v.resultJson = again->resultJson;
    static const std::vector<std::pair<int, std::uint32_t>> kNone;
    const auto& mine = again ? again->judgeStates : kNone;
    const auto& theirs = _replay.judgeStates;
    // Only the part both lists have is compared here. Where entries differ in their frame, the
    // earlier one counts: 120 against 118 gives 118.
    const size_t n = std::min(mine.size(), theirs.size());
    for (size_t i = 0; i < n && v.firstDifferentFrame < 0; ++i)
        if (mine[i] != theirs[i]) v.firstDifferentFrame = std::min(mine[i].first, theirs[i].first);
    // All shared entries agree but one list is longer, so its first extra entry is the difference:
    // with 5 against 7 entries that is `theirs[5]`.
    if (v.firstDifferentFrame < 0 && mine.size() != theirs.size())
        v.firstDifferentFrame = mine.size() > n ? mine[n].first : theirs[n].first;
    v.same = _ended && v.firstDifferentFrame < 0 && v.resultJson == _replay.resultJson;
    // The states agree but the result or the ending does not. The last frame played is named, so a
    // failed verdict never carries -1.
    if (!v.same && v.firstDifferentFrame < 0) v.firstDifferentFrame = std::max(0, _frame - 1);
    return v;
}

}  // namespace sc
