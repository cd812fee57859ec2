#pragma once
// The sorting layer of what covers every screen (popups, the screen change, the developer
// panel): above the play screen's world and its button panel.
#include "platform/render/renderer.h"
#include "playfield/playfield_sorting.h"

namespace sc {

inline int OverlayLayer() {
    playfield_sorting::InterfaceLayer();  // the buttons' layer comes first
    return SortingLayer::Add("Overlay");
}

}  // namespace sc
