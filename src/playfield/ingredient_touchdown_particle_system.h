#pragma once
// The puff of dust and the crumbs that fly when an ingredient lands. The crumbs take the
// ingredient's own colour and play along with the dust.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/particles/particle_system.h"

namespace sc {

class IngredientTouchdownParticleSystem : public Behaviour {
public:
    ParticleSystem* dust = nullptr;
    std::vector<ParticleSystem*> pieces;

    // A burst, when ingredient particles are switched on.
    void Play();
    // Dust just behind the crumbs, crumbs at `order`.
    void SetSortingOrder(int order);
    void SetPiecesColor(const Color& color);
    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' may be left out); anything else changes nothing.
    void SetPiecesColor(const std::string& htmlColor);

    // The colour an HTML colour code stands for; false when it is not one.
    static bool ParseHtmlColor(const std::string& text, Color& out);
};

}  // namespace sc
