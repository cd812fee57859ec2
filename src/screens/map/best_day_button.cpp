/*
 * Turns a place's saved replay file into a button and a caption. OnEnable runs Refresh, which
 * finds the file, reads and decodes it, and sets _path only when all of that succeeds; OnPressed
 * opens that path. An empty _path therefore means there is nothing to open.
 */
#include "screens/map/best_day_button.h"

#include <nlohmann/json.hpp>

#include "localization/localization_manager.h"
#include "platform/files/file_service.h"
#include "platform/services/replay_viewer.h"
#include "platform/ui/text.h"
#include "screens/day/day_label_controller.h"
#include "screens/day/day_recorder.h"
#include "screens/popups/popup_manager.h"
#include "widgets/text_button.h"

namespace sc {

namespace {

std::string DayKindKey(const DayReplay& d) {
    using Type = GameSettings::Type;
    using Bonus = GameSettings::BonusType;
    if (d.sessionType == Type::Boss) return "boss";
    if (d.sessionType != Type::Bonus) return "usual_day";
    switch (d.bonusType) {
        case Bonus::HugeBurger:
            return DayLabelController::HugeDayKey(d.locationId);
        case Bonus::ShuffledButtons:
            return "shuffled_buttons_day";
        case Bonus::OneButton:
            return "one_button_day";
        case Bonus::TwoButtons:
            return "two_buttons_day";
        case Bonus::MovingButtons:
            return "moving_buttons_day";
        // An unknown bonus type gives an empty key, and Describe then leaves the second line out.
        default:
            return "";
    }
}

}  // namespace

std::string BestDayButton::Describe(const DayReplay& replay) {
    // With false as the last argument a parse error throws nothing and yields a discarded value,
    // which is no object, so unreadable JSON counts as 0 right taps.
    const auto j = nlohmann::json::parse(replay.resultJson, nullptr, false);
    const int right = j.is_object() ? j.value("successfulCount", 0) : 0;
    std::string text = LocalizationManager::GetLocalizedValue("right_taps") + " " + std::to_string(right);
    if (const std::string kind = DayKindKey(replay); !kind.empty())
        text += "\n" + LocalizationManager::GetLocalizedValue(kind);
    return text;
}

void BestDayButton::OnEnable() {
    if (button) button->ButtonPressed.Add(this, [this] { OnPressed(); });
    Refresh();
}

void BestDayButton::OnDisable() {
    if (button) button->ButtonPressed.Remove(this);
}

void BestDayButton::Refresh() {
    // Cleared first, so that after a failed read an earlier path cannot be opened.
    _path.clear();
    std::optional<DayReplay> replay;
    const std::filesystem::path best = DayRecorder::BestPath(locationId);
    if (ReplayViewer::IsAllowed(best)) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (FileService::ReadFile(best, DayReplay::MAX_FILE_SIZE, bytes, error) ==
            FileService::ReadResult::Read)
            replay = DecodeReplay(bytes);
    }
    // A damaged file is no day to offer.
    if (replay) _path = best;
    if (button) button->gameObject()->SetActive(replay.has_value());
    if (caption) {
        caption->gameObject()->SetActive(replay.has_value());
        if (replay) {
            LocalizationManager::SetLocalizedFont(caption);
            caption->SetText(Describe(*replay));
        }
    }
}

void BestDayButton::OnPressed() {
    // Open returning true ends the matter; only a non-empty path that fails to open brings up the
    // message.
    if (_path.empty() || ReplayViewer::Open(_path)) return;
    if (PopupManager* m = PopupManager::Instance())
        m->ShowMessagePopup("best_day", LocalizationManager::GetLocalizedValue("replay_not_opened"), "okay",
                            0);
}

}  // namespace sc
