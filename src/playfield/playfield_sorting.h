#pragma once
// Sorting layers of the play screen. Everything of the world (location, rabbits, plates,
// ingredients and their crumbs, trails and fire, clouds, the recipe scroll) sorts on the world
// layer by order; the interface canvas (buttons, check box, counters) sits on its own layer
// above it, so no world effect, however high its order, ever covers a button.
#include "platform/render/renderer.h"

namespace sc::playfield_sorting {

inline constexpr const char* kWorldLayer = "Default";
inline constexpr const char* kInterfaceLayer = "Interface";

// The interface layer's value, added above the world layers on first use.
inline int InterfaceLayer() { return SortingLayer::Add(kInterfaceLayer); }
inline int WorldLayer() { return SortingLayer::NameToValue(kWorldLayer); }

}  // namespace sc::playfield_sorting
