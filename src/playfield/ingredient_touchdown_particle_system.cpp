/*
 * Passes order and colour on to the dust and crumb systems, skipping null ones, and turns HTML
 * colour codes into colours; Play starts only the dust.
 */
#include "playfield/ingredient_touchdown_particle_system.h"

#include <cctype>

#include "persistence/global_settings.h"

namespace sc {

void IngredientTouchdownParticleSystem::Play() {
    if (!GlobalSettings::IS_INGREDIENT_PARTICLES_ENABLED || !dust) return;
    dust->Play();
}

void IngredientTouchdownParticleSystem::SetSortingOrder(int order) {
    if (dust) dust->sortingOrder = order - 1;
    for (ParticleSystem* p : pieces)
        if (p) p->sortingOrder = order;
}

void IngredientTouchdownParticleSystem::SetPiecesColor(const Color& c) {
    for (ParticleSystem* p : pieces)
        if (p) p->main().startColor = {c.r, c.g, c.b, c.a};
}

void IngredientTouchdownParticleSystem::SetPiecesColor(const std::string& htmlColor) {
    Color c;
    if (ParseHtmlColor(htmlColor, c)) SetPiecesColor(c);
}

bool IngredientTouchdownParticleSystem::ParseHtmlColor(const std::string& text, Color& out) {
    std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return false;
    // Checking every digit first keeps std::stoi from throwing and leaves out untouched on
    // failure.
    for (char ch : s)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    // The two hex digits at i become a value from 0 to 1: in FF8000, byte(2) reads 80, which is
    // 128 / 255, about 0.5.
    auto byte = [&](int i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
    out = Color(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f);
    return true;
}

}  // namespace sc
