#pragma once
// `stackchef shot --all --out DIR`: every scene and popup at every window shape the game is made
// for, in a few languages and at a few moments, with a contact sheet per shape.
#include <string>
#include <vector>

namespace sc {

struct ShotShape {
    int width, height;
};

// The window shapes every screen is checked at: phones (short, long, tall), landscape, square.
const std::vector<ShotShape>& ShotShapes();

// Draws them all into `outDir` with `jobs` shots at a time; the exit code.
int RunShotAll(const std::string& self, const std::string& outDir, int jobs);

}  // namespace sc
