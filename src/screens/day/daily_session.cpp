/*
 * Keeps at most one armed daily challenge in a process-wide slot until it is taken or disarmed.
 * Arming also hands the date's text to DayRecorder, so slot and recorder learn of the daily
 * together. At the day's end Report turns the result into what the popup needs and updates the
 * record, and Show puts it on the screen and leads home.
 */
#include "screens/day/daily_session.h"

#include "audio/music_manager.h"
#include "persistence/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "progression/daily_record.h"
#include "screens/day/day_recorder.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/transition_controller.h"

namespace sc {

namespace {
std::optional<DailySession::Armed>& ArmedSlot() {
    static std::optional<DailySession::Armed> armed;
    return armed;
}
}  // namespace

void DailySession::Arm(const DailyDate& date, bool counts) {
    ArmedSlot() = Armed{date, counts};
    DayRecorder::SetDailyDate(date.ToString());
}

// Empties the slot but leaves the recorder's date alone: the recorder uses that up when it begins
// recording the day. Disarm clears both.
std::optional<DailySession::Armed> DailySession::Take() {
    auto armed = ArmedSlot();
    ArmedSlot().reset();
    return armed;
}

bool DailySession::IsArmed() { return ArmedSlot().has_value(); }

void DailySession::Disarm() {
    if (!ArmedSlot()) return;
    ArmedSlot().reset();
    DayRecorder::SetDailyDate("");
}

DailyDate DailySession::Today() {
    return DailyDate::FromUnixSeconds((WallClock::UtcNowTicks() - WallClock::UNIX_EPOCH_TICKS) /
                                      WallClock::TICKS_PER_SECOND);
}

SessionResults::DayReport DailySession::Report(const Armed& daily, const ResultData& result) {
    SessionResults::DayReport day;
    day.result = result;
    day.reward.sessionType = result.sessionType;
    day.reward.bonusType = result.bonusType;
    day.locationId = DailyRules::For(daily.date).locationId;
    Account* account = Account::Instance();
    // Copied before the gems are granted below, so the popup gets the account as it stood without
    // them.
    if (account) day.previousAccountState = account->ToSave();
    if (!daily.counts) return day;

    DailyRecord record = DailyRecord::Load(Paths::DataDir());
    const bool first = record.AddTry(daily.date, DailyScore::Of(result));
    std::string error;
    if (!record.Save(Paths::DataDir(), error))
        Log::Warning("Save data: " + DailyRecord::FILE_NAME + ": " + error);
    if (first && account) {
        day.reward.hardCurrency = DailyRecord::REWARD_GEMS;
        RewardData gems;
        gems.hardCurrency = DailyRecord::REWARD_GEMS;
        account->NewRewardGained(gems);
    }
    return day;
}

void DailySession::Show(const SessionResults::DayReport& day) {
    // Shared by both ways out: run at once when there is no popup manager, else handed to the
    // popup as its callback.
    auto goHome = [] {
        MusicManager::GameScreenExit();
        if (TransitionController::Instance()) TransitionController::Instance()->GoToScene("HomeScreen", 0);
    };
    PopupManager* m = PopupManager::Instance();
    if (!m) {
        goHome();
        return;
    }
    m->ShowResultPopup(day.result, day.reward, day.previousAccountState, 4.0f, goHome);
}

}  // namespace sc
