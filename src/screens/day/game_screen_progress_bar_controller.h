#pragma once
// The time bar at the top of the play screen with its icon: the clock on usual and bonus days,
// the boss's face on a boss fight (happy, then worried, then sad as the time runs down). The
// icon rides on the bar's edge and spins while the timer runs.
#include "platform/render/sprite.h"
#include "screens/day/game_screen_progress_bar.h"
#include "session/game_settings.h"
#include "widgets/image_rotator.h"

namespace sc {

class GameScreenProgressBarController : public Behaviour {
public:
    GameScreenProgressBar* progressBar = nullptr;
    ImageRotator* iconRotator = nullptr;
    Sprite timeIcon, happyIcon, normalIcon, sadIcon;

    bool isBarRunning = false;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    float targetAmount = 1;
    float amount = 1;

    void SetSessionType(GameSettings::Type type);
    // Sets the target the bar glides to.
    void UpdateValue(float value) { targetAmount = value; }
    void SetValue(float value);
    void SetParticlesEnabled(bool isActive);

    // Which face the boss's icon shows for a share of time left.
    enum class Face { Happy, Normal, Sad };
    static Face FaceFor(float amount);
    Face CurrentFace() const { return _face; }

protected:
    void Update() override;

private:
    Face _face = Face::Happy;
};

}  // namespace sc
