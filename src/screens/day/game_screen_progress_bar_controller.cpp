/*
 * Glides the shown amount towards its target on every update, pushes it to the bar and then sets
 * the icon beside the bar's sparkles. The icon part runs only while isBarRunning is set, which
 * SetParticlesEnabled switches; on a boss fight it also swaps the face.
 */
#include "screens/day/game_screen_progress_bar_controller.h"

#include <algorithm>

#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace sc {

void GameScreenProgressBarController::SetSessionType(GameSettings::Type type) {
    sessionType = type;
    // Must match the sprite chosen below, since SetValue changes the sprite only when the face
    // differs.
    _face = Face::Happy;
    if (!iconRotator) return;
    if (type == GameSettings::Type::Boss)
        iconRotator->SetSprite(happyIcon, 0.85f);
    else
        iconRotator->SetSprite(timeIcon, 1.0f);
}

GameScreenProgressBarController::Face GameScreenProgressBarController::FaceFor(float a) {
    // A bound belongs to the happier face: exactly 0.15 is Normal, exactly 0.5 is Happy.
    if (a < 0.15f) return Face::Sad;
    if (a < 0.5f) return Face::Normal;
    return Face::Happy;
}

void GameScreenProgressBarController::Update() {
    // Closes a share of the remaining gap: at 0.02 s it is 8%, so 1 heading for 0.5 becomes 0.96.
    amount = Mathf::Lerp(amount, targetAmount, Time::deltaTime() * 4);
    SetValue(amount);
}

void GameScreenProgressBarController::SetValue(float value) {
    if (progressBar) progressBar->UpdateAmount(value, false, nullptr, 0.3f, Ease::OutCubic);
    if (!isBarRunning || !iconRotator) return;
    const bool boss = sessionType == GameSettings::Type::Boss;
    if (boss) {
        const Face face = FaceFor(value);
        if (face != _face) {
            _face = face;
            iconRotator->SetSprite(face == Face::Sad      ? sadIcon
                                   : face == Face::Normal ? normalIcon
                                                          : happyIcon);
        }
    }
    iconRotator->StartAnimation();
    if (progressBar && progressBar->progressBarParticles) {
        const float x =
            progressBar->progressBarParticles->transform()->localPosition().x - (boss ? 32.0f : 25.0f);
        Transform* t = iconRotator->transform();
        Vector3 p = t->localPosition();
        // Held at -210 on the left: sparkles at -200 would put the clock at -225, so it stays at
        // -210.
        t->SetLocalPosition({std::max(x, -210.0f), p.y, p.z});
    }
}

void GameScreenProgressBarController::SetParticlesEnabled(bool isActive) {
    isBarRunning = isActive;
    if (progressBar) progressBar->SetParticlesEnabled(isActive);
}

}  // namespace sc
