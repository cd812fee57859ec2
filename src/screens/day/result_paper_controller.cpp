/*
 * Fills the paper's counters and chains their animations along one running time, so each starts
 * after the one before it. SetData has to come first: it keeps the data that the first button
 * press needs to finish the counts, and puts the button back to its first stage. That press sends
 * false through OkButtonPressed, the next sends true and turns the button off. The watch button
 * uses the replay path that SetData found.
 */
#include "screens/day/result_paper_controller.h"

#include "localization/localization_manager.h"
#include "platform/services/replay_viewer.h"
#include "screens/day/day_recorder.h"
#include "screens/popups/popup_manager.h"
#include "widgets/counter_label.h"
#include "widgets/text_button.h"

namespace sc {

// Values are paired with the results counters by index, so this order and the order of the
// counters must change together.
std::vector<int> ResultPaperController::ResultValues(const ResultData& d) {
    return {d.comboPoints, d.successfulCount, d.failedCount, d.happyCount, d.normalCount, d.sadCount};
}

std::vector<int> ResultPaperController::RewardValues(const RewardData& r) {
    return {r.experience, r.softCurrency, r.hardCurrency};
}

void ResultPaperController::OnEnable() {
    // Subscribed with this as the key, which OnDisable uses to remove the listener again.
    if (okButton) okButton->ButtonPressed.Add(this, [this] { OnOkButtonsPressed(); });
    if (watchButton) watchButton->ButtonPressed.Add(this, [this] { OnWatchButtonPressed(); });
}

void ResultPaperController::OnDisable() {
    if (okButton) okButton->ButtonPressed.Remove(this);
    if (watchButton) watchButton->ButtonPressed.Remove(this);
}

float ResultPaperController::SetData(const ResultData& data, const RewardData& reward, float delay) {
    resultData = data;
    rewardData = reward;
    float t = delay + 0.65f;
    const auto values = ResultValues(data);
    // The shorter list ends the loop, and an empty slot is skipped without adding any time.
    for (size_t i = 0; i < results.size() && i < values.size(); ++i) {
        if (!results[i]) continue;
        results[i]->ResetData();
        // The returned time plus a 0.35 s gap moves the next start: with no delay the first
        // counter starts at 0.65, and if it returns 1.0 the second starts at 2.0.
        t += results[i]->UpdateValue(static_cast<float>(values[i]), t, 1.0f) + 0.35f;
    }
    t += 0.35f;
    const auto rewardValues = RewardValues(reward);
    for (size_t i = 0; i < rewards.size() && i < rewardValues.size(); ++i) {
        if (!rewards[i]) continue;
        rewards[i]->ResetData();
        t += rewards[i]->UpdateValue(static_cast<float>(rewardValues[i]), t, 2.0f) + 0.35f;
    }
    if (okButton) {
        okButton->SetLocalizedText("collect");
        okButton->UpdateInteractable(true, false);
    }
    // A paper filled again needs two presses once more.
    isFirstStageCompleted = false;
    // Only a file still there in this data folder: the day's replay may not have been written.
    _replayPath =
        ReplayViewer::IsAllowed(DayRecorder::LastReplayPath()) ? DayRecorder::LastReplayPath().string() : "";
    if (watchButton) {
        // Labelled here as the collect button is: the paper is built before the texts are read.
        watchButton->SetLocalizedText("watch_again");
        // An empty path hides the button here and also makes OnWatchButtonPressed return at once.
        watchButton->gameObject()->SetActive(!_replayPath.empty());
        watchButton->UpdateInteractable(true, false);
    }
    return t;
}

void ResultPaperController::SkipAnimations(const ResultData& data, const RewardData& reward) {
    const auto values = ResultValues(data);
    // Each counter gets 0 instead of its place in the chain, so they all finish together rather
    // than in turn.
    for (size_t i = 0; i < results.size() && i < values.size(); ++i)
        if (results[i]) results[i]->UpdateValue(static_cast<float>(values[i]), 0, 0.2f, true);
    const auto rewardValues = RewardValues(reward);
    for (size_t i = 0; i < rewards.size() && i < rewardValues.size(); ++i)
        if (rewards[i]) rewards[i]->UpdateValue(static_cast<float>(rewardValues[i]), 0, 0.2f, true);
}

void ResultPaperController::OnOkButtonsPressed() {
    if (!isFirstStageCompleted) {
        // Set before the event goes out, so a listener already sees the first stage as done.
        isFirstStageCompleted = true;
        SkipAnimations(resultData, rewardData);
        if (okButton) okButton->SetLocalizedText("continue");
        OkButtonPressed.Invoke(false);
        return;
    }
    OkButtonPressed.Invoke(true);
    if (okButton) okButton->UpdateInteractable(false, true);
}

void ResultPaperController::OnWatchButtonPressed() {
    // A successful Open ends here too; only a failed one goes on to the message.
    if (_replayPath.empty() || ReplayViewer::Open(_replayPath)) return;
    // The popups come one after another: the message follows the results, and the button
    // does not invite another try meanwhile.
    if (watchButton) watchButton->UpdateInteractable(false, true);
    if (PopupManager* m = PopupManager::Instance())
        m->ShowMessagePopup("watch_again", LocalizationManager::GetLocalizedValue("replay_not_opened"),
                            "okay", 0);
}

}  // namespace sc
