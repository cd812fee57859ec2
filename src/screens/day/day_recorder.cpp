/*
 * Records a play-screen day so that it can be replayed: the starting state when the scene is
 * built, then each frame's length, the input and pauses, and the judge's state whenever it
 * changes. Install hooks this into the engine; after that the building of "GameScreen" starts a
 * recording, and DayEnded or another scene ends it. Only an ended day becomes the last replay and,
 * while keeping is on, a file in the replay folder. All of it shares one RecorderState, whose
 * recording flag decides whether the hooks do anything.
 */
#include "screens/day/day_recorder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/global_settings_to_save.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/files/file_service.h"
#include "platform/input/input.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "screens/day/game_screen_controller.h"
#include "session/daily_challenge.h"
#include "session/result_data_json.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// The first group outlives single days. The second belongs to the day in progress and counts only
// while recording is true, and the third is replaced each time a recorded day ends.
struct RecorderState {
    bool enabled = true;
    bool keeping = true;
    int installedAt = -1;  // Engine::ResetCount() when installed
    std::string gameVersion;
    std::string dailyDate;
    std::vector<std::function<std::optional<ReplayFile>()>> sources;
    // The day being recorded.
    bool recording = false;
    // -1 until the first recorded frame starts, then the index that frame's length has in
    // frameTimes.
    int frame = -1;
    bool judged = false;
    std::uint32_t lastJudgeState = 0;
    DayReplay replay;
    // The last day that ended.
    std::optional<DayReplay> last;
    fs::path lastPath;
};

// Built on first use, so the setters work even before Install.
RecorderState& R() {
    static RecorderState r;
    return r;
}

// What comes between two frames is taken by the next one, as a replay feeds it.
int FrameOfEventNow() {
    // During frame 4 this gives 4, and between frames 4 and 5 it gives 5. Before the first
    // recorded frame both ways give 0.
    const int frame = R().frame;
    return Engine::InFrame() ? std::max(0, frame) : frame + 1;
}

// Takes the starting state while the play screen is being built. Whatever stood in the replay of
// an unfinished day is overwritten.
void Begin() {
    RecorderState& r = R();
    r.recording = false;
    DataManager* data = DataManager::Instance();
    // A day whose game is not loaded yet (a scene opened directly) has no saves to start from.
    if (!r.enabled || !data || !data->GetIsReady() || !Account::Instance()) return;
    DayReplay d;
    d.gameVersion = r.gameVersion;
    d.dailyDate = r.dailyDate;
    // A daily date holds for one recording only; left in place, it would mark the next ordinary
    // day as a daily too.
    r.dailyDate.clear();
    d.screenWidth = Input::ScreenWidth();
    d.screenHeight = Input::ScreenHeight();
    d.random = Random::Generator().GetState();
    d.clocks = Time::GetClocks();
    d.fixedStep = Engine::GetFixedStepState();
    d.wallClockTicks = WallClock::UtcNowTicks();
    d.ruleSet = Account::Instance()->KeptGameSettingsState();
    for (const SaveManager::PendingFile& f : data->FilesToSave()) d.files.push_back({f.fileName, f.bytes});
    d.files.push_back(
        {SaveManager::SETTINGS, SaveManager::Pending(SaveManager::SETTINGS, GlobalSettings::ToSave()).bytes});
    // A source with nothing to add returns an empty optional and is skipped.
    for (const auto& source : r.sources)
        if (auto f = source()) d.files.push_back(std::move(*f));
    r.replay = std::move(d);
    r.frame = -1;
    r.judged = false;
    // Set last, once the replay is complete and the counters are reset, as the hooks write into
    // them as soon as this is true.
    r.recording = true;
}

// Clearing the recording flag keeps the end-of-frame hook from adding this frame, so its length
// and any last change of the judge's state are added here instead. Without a recording in progress
// the report is ignored.
void Finish(const GameScreenController::DayReport& report) {
    RecorderState& r = R();
    if (!r.recording) return;
    r.recording = false;
    DayReplay& d = r.replay;
    // The day ends inside its last frame, whose length is known by now.
    d.frameTimes.push_back(Time::unscaledDeltaTime());
    if (GameScreenController* c = GameScreenController::Instance()) {
        const std::uint32_t state = DayRecorder::JudgeState(*c);
        if (!r.judged || state != r.lastJudgeState) d.judgeStates.emplace_back(std::max(0, r.frame), state);
    }
    d.resultJson = ResultDataToJson(report.result).dump();
    d.sessionType = report.result.sessionType;
    d.bonusType = report.result.bonusType;
    if (const auto date = DailyDate::Parse(d.dailyDate)) {
        // The daily's own place and level, not the player's.
        const DailyRules rules = DailyRules::For(*date);
        d.locationId = rules.locationId;
        d.level = rules.level;
    } else if (Account* account = Account::Instance()) {
        // Clamped before use, because the place indexes the levels just below. The level is taken
        // from the account as it was before the day.
        d.locationId = std::clamp(account->LocationId(), 0, Account::LOCATION_COUNT - 1);
        d.level = std::clamp(
            static_cast<int>(report.previousAccountState.levels[static_cast<size_t>(d.locationId)]), 0,
            Account::LEVEL_COUNT);
    }
    std::string error;
    fs::path written;
    // With keeping off, or when the write fails, the replay is still available as the last one,
    // but with an empty path.
    if (r.keeping && !DayRecorder::Keep(DayRecorder::Folder(), d, written, error)) {
        Log::Warning("The day's replay was not kept: " + error);
        written.clear();
    }
    r.last = std::move(d);
    r.lastPath = written;
}

}  // namespace

void DayRecorder::Install() {
    RecorderState& r = R();
    // A second call at the same reset count does nothing, so no hook is added twice and no frame
    // counted double. After an engine reset the count differs and the hooks are added again.
    if (r.installedAt == Engine::ResetCount()) return;
    r.installedAt = Engine::ResetCount();
    r.recording = false;
    SceneManager::AddSceneBuildingListener([](const std::string& name) {
        if (name == "GameScreen")
            Begin();
        else
            R().recording = false;  // a day left before its end is not kept
    });
    // The frame count starts before anything else of the frame runs.
    Engine::AddSystem(
        FramePhase::InputEvents,
        [] {
            // Counts from -1, so the first frame that starts after the scene is built becomes
            // frame 0.
            if (R().recording) ++R().frame;
        },
        -1000);
    Engine::AddSystem(
        FramePhase::EndOfFrame,
        [] {
            RecorderState& s = R();
            // A scene built in the middle of a frame reaches that frame's end with the count still
            // at -1. No recorded frame has started yet, so its length is left out.
            if (!s.recording || s.frame < 0) return;
            s.replay.frameTimes.push_back(Time::unscaledDeltaTime());
            if (GameScreenController* c = GameScreenController::Instance()) {
                const std::uint32_t state = JudgeState(*c);
                // States A, A, B, B, A over frames 0 to 4 leave entries at frames 0, 2 and 4. The
                // judged flag makes sure the first state is stored whatever its value.
                if (!s.judged || state != s.lastJudgeState) {
                    s.replay.judgeStates.emplace_back(s.frame, state);
                    s.lastJudgeState = state;
                    s.judged = true;
                }
            }
        },
        1000);
    Input::SetObserver({[](const InputEvent& e) {
                            RecorderState& s = R();
                            // Closing the window is not part of the day's play, so it stays out of
                            // the replay.
                            if (!s.recording || e.type == InputEventType::Quit) return;
                            ReplayEvent ev;
                            ev.frame = FrameOfEventNow();
                            ev.input = e;
                            s.replay.events.push_back(ev);
                        },
                        [] {
                            if (R().recording) R().replay.windowed = true;
                        }});
    // Pauses go into the same list as the input, numbered by the same frame rule, so their order
    // among the touches is kept.
    Engine::SetPauseObserver([](bool paused) {
        RecorderState& s = R();
        if (!s.recording) return;
        ReplayEvent ev;
        ev.frame = FrameOfEventNow();
        ev.kind = paused ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Resume;
        s.replay.events.push_back(ev);
    });
    GameScreenController::DayEnded.Add([](const GameScreenController::DayReport& report) { Finish(report); });
}

// Switching off drops the day in progress. Switching on takes effect at the next play screen, not
// in the middle of a day.
void DayRecorder::SetEnabled(bool enabled) {
    R().enabled = enabled;
    if (!enabled) R().recording = false;
}
bool DayRecorder::IsEnabled() { return R().enabled; }
void DayRecorder::SetKeeping(bool keeping) { R().keeping = keeping; }
// Points into the shared state: once the day ends its contents are moved out, so the pointer
// should not be held on to.
const DayReplay* DayRecorder::Current() { return R().recording ? &R().replay : nullptr; }
void DayRecorder::SetGameVersion(std::string version) { R().gameVersion = std::move(version); }
void DayRecorder::SetDailyDate(std::string date) { R().dailyDate = std::move(date); }
void DayRecorder::AddFileSource(std::function<std::optional<ReplayFile>()> source) {
    R().sources.push_back(std::move(source));
}
const std::optional<DayReplay>& DayRecorder::LastReplay() { return R().last; }
const fs::path& DayRecorder::LastReplayPath() { return R().lastPath; }

fs::path DayRecorder::Folder() { return Paths::DataDir() / FOLDER; }

fs::path DayRecorder::BestPath(int locationId) {
    return Folder() / (BEST_PREFIX + std::to_string(locationId) + EXTENSION);
}

std::uint32_t DayRecorder::JudgeState(const GameScreenController& c) {
    // Without its clock, which moves every frame: the file keeps a state only when it changes.
    DayJudge::Snapshot snapshot = c.Judge().TakeSnapshot();
    snapshot.time = 0;
    const std::uint64_t h = snapshot.Hash();
    // Folds the 64-bit hash by xor so that both halves count: 0x0000000100000003 becomes 1 ^ 3 =
    // 2.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

namespace {

struct Score {
    int right = 0, wrong = 0, coins = 0;
};

// Parsing is told not to throw, so text that is not a JSON object gives no score at all, while a
// missing count reads as 0.
std::optional<Score> ScoreOf(const DayReplay& d) {
    const auto j = nlohmann::json::parse(d.resultJson, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Score s;
    s.right = j.value("successfulCount", 0);
    s.wrong = j.value("failedCount", 0);
    s.coins = j.value("softCurrency", 0);
    return s;
}

// A file that is absent, cannot be read or does not decode gives an empty result, which Keep
// treats as no best day yet.
std::optional<DayReplay> ReadReplay(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (FileService::ReadFile(path, DayReplay::MAX_FILE_SIZE, bytes, error) != FileService::ReadResult::Read)
        return std::nullopt;
    return DecodeReplay(bytes);
}

// UTC with fixed-width fields from year to second, so sorting the text sorts by time.
std::string TimeStamp() {
    const std::int64_t seconds =
        (WallClock::UtcNowTicks() - WallClock::UNIX_EPOCH_TICKS) / WallClock::TICKS_PER_SECOND;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

// Compares right taps, then fewer wrong ones, then coins: 40 right and 3 wrong beats 40 right and
// 5 wrong whatever the coins. A full tie is not better, so the kept day stays. A candidate without
// a readable score loses, and a kept one without it gives way.
bool DayRecorder::IsBetter(const DayReplay& candidate, const DayReplay& kept) {
    const auto a = ScoreOf(candidate), b = ScoreOf(kept);
    if (!a) return false;
    if (!b) return true;
    if (a->right != b->right) return a->right > b->right;
    if (a->wrong != b->wrong) return a->wrong < b->wrong;
    return a->coins > b->coins;
}

// Writes the day and, if it earns the place, a second copy as the best day, then thins out the
// older days. Returns false with the reason in error when the day's own file was not written, and
// then removes nothing.
bool DayRecorder::Keep(const fs::path& folder, const DayReplay& replay, fs::path& written,
                       std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    std::error_code ec;
    // day-<UTC time>-<n>: names sort by time, and days within one second stay apart.
    std::string name;
    const std::string stamp = "day-" + TimeStamp();
    for (int n = 0; n < 1000; ++n) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%03d", n);
        name = stamp + suffix + EXTENSION;
        // exists follows links, so a link whose target is gone looks free to it; the second test
        // catches that name too.
        if (!fs::exists(folder / name, ec) && !fs::is_symlink(folder / name, ec)) break;
    }
    FileService::FileToWrite file;
    file.name = name;
    // Only a pointer: both entries share this one buffer, which has to live until WriteFiles
    // returns.
    file.bytes = &bytes;
    file.flush = false;  // a lost replay costs only itself
    std::vector<FileService::FileToWrite> files{file};

    // The best day of its place is kept beside the last ones.
    const std::string bestName = BEST_PREFIX + std::to_string(replay.locationId) + EXTENSION;
    const auto best = ReadReplay(folder / bestName);
    // A daily is nobody's own day at its place: it does not compete for it.
    if (replay.dailyDate.empty() && (!best || IsBetter(replay, *best))) {
        FileService::FileToWrite b = file;
        b.name = bestName;
        files.push_back(b);
    }
    const auto results = FileService::WriteFiles(folder, files);
    // Results stand in the order of the files, with an empty text for success. The day's own file
    // is first and alone decides the outcome.
    if (results.empty() || !results[0].empty()) {
        error = results.empty() ? "nothing was written" : results[0];
        return false;
    }
    written = folder / name;

    // The last KEPT_REPLAYS days stay; older ones go.
    std::vector<std::string> days;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, so nothing is removed.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string n = entry.path().filename().string();
        // Only regular files with both the prefix and the extension are counted, so other files in
        // the folder are never removed here.
        if (n.rfind("day-", 0) == 0 && n.size() > EXTENSION.size() &&
            n.compare(n.size() - EXTENSION.size(), EXTENSION.size(), EXTENSION) == 0 &&
            entry.is_regular_file(ec))
            days.push_back(n);
    }
    std::sort(days.begin(), days.end());
    // Names are sorted oldest first. If 10 were kept and 12 found, indexes 0 and 1 would go.
    // Adding on the left, not subtracting on the right, avoids unsigned wrap-around when there are
    // fewer days than that.
    for (size_t i = 0; i + KEPT_REPLAYS < days.size(); ++i) fs::remove(folder / days[i], ec);
    return true;
}

}  // namespace sc
