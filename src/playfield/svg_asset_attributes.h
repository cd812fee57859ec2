#pragma once
// Reads the few things the play field takes from its SVG assets: attributes of the root
// element ("sc:skeleton", "sc:digits") and the points of a polygon. Anything unexpected yields
// nothing rather than a guess.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace sc::svg_asset {

// The value of `name` on the root <svg> element.
std::optional<std::string> RootAttribute(const std::string& svgText, const std::string& name);
// The points of the first <polygon> or <polyline> (picture pixels, y down); empty when there
// is none or a number does not read.
std::vector<Vector2> PolygonPoints(const std::string& svgText);
// Whitespace-separated words and numbers.
std::vector<std::string> Words(const std::string& text);
std::vector<float> Numbers(const std::string& text);

}  // namespace sc::svg_asset
