#pragma once
// A bot that plays the days of the play screens built from now on (none: the player plays).
#include <cstdint>
#include <optional>

namespace sc {

struct GameScreenAutoplay {
    float accuracy = 0.95f;
    float reaction = 0.4f;
    std::uint64_t seed = 1;
};
void SetGameScreenAutoplay(std::optional<GameScreenAutoplay> autoplay);
const std::optional<GameScreenAutoplay>& GameScreenAutoplayOptions();

}  // namespace sc
