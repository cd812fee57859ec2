#pragma once
// The play screen's time bar: a progress bar in one main colour with a second fill layer drawn
// over the first, and sparkles tinted towards that colour.
#include "widgets/progress_bar.h"

namespace sc {

class GameScreenProgressBar : public ProgressBar {
public:
    Color mainColor{0.45f, 0.80f, 0.30f, 1};
    Image* fillerTop = nullptr;

    void SetAmount(float amount) override;
};

}  // namespace sc
