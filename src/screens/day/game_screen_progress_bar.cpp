/*
 * Keeps the second fill layer, the edge and the sparkles in step with the base bar.
 */
#include "screens/day/game_screen_progress_bar.h"

namespace sc {

void GameScreenProgressBar::SetAmount(float amount) {
    ProgressBar::SetAmount(amount);
    if (fillerTop && filler) fillerTop->fillAmount = filler->fillAmount;
    if (filler) filler->color = mainColor;
    if (edge) edge->color = mainColor;
    if (progressBarParticles && progressBarParticles->particles) {
        // One fifth white, four fifths mainColor: the default red 0.45 becomes 0.56.
        const Color c = Color::Lerp(Color::white(), mainColor, 0.8f);
        progressBarParticles->particles->main().startColor = {c.r, c.g, c.b, c.a};
    }
}

}  // namespace sc
