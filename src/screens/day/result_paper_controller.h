#pragma once
// The result paper of a usual or bonus day: six results counted one after another, then three
// rewards; its button first jumps every count to its end, then closes.
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class CounterLabel;
class TextButton;
class Image;

class ResultPaperController : public Behaviour {
public:
    // Highest combo, right taps, wrong taps, happy, normal and sad customers.
    std::vector<CounterLabel*> results;
    // Experience, coins, gems.
    std::vector<CounterLabel*> rewards;
    TextButton* okButton = nullptr;
    // Opens the day just played in the replay window; shown only when its replay was written.
    TextButton* watchButton = nullptr;
    Image* usualComboSprite = nullptr;

    ResultData resultData;
    RewardData rewardData;
    bool isFirstStageCompleted = false;
    Event<bool> OkButtonPressed;

    // Returns when the counting ends, in seconds from now.
    float SetData(const ResultData& data, const RewardData& reward, float delay);
    void OnOkButtonsPressed();
    // Asks for the replay window of the day's replay file; a failure shows a short message.
    void OnWatchButtonPressed();
    // The day's replay file, "" when none was written (the button is hidden then).
    const std::string& replayPath() const { return _replayPath; }
    void SkipAnimations(const ResultData& data, const RewardData& reward);
    RectTransform* rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

    static std::vector<int> ResultValues(const ResultData& data);
    static std::vector<int> RewardValues(const RewardData& reward);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _replayPath;
};

}  // namespace sc
