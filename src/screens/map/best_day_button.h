#pragma once
// A place card's "Best day" button: shown when the best day of the place was kept as a replay,
// with what that day was (its right taps and its kind) under it; a press opens it in the replay
// window.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "session/day_replay.h"

namespace sc {

class Text;
class TextButton;

class BestDayButton : public Behaviour {
public:
    int locationId = 0;
    TextButton* button = nullptr;
    Text* caption = nullptr;

    // Reads the place's kept best day again and shows or hides the button.
    void Refresh();
    void OnPressed();
    const std::filesystem::path& replayPath() const { return _path; }

    // What a kept day was, as the caption says it: "Right taps 42", then "Usual day" on a second line.
    static std::string Describe(const DayReplay& replay);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::filesystem::path _path;
};

}  // namespace sc
