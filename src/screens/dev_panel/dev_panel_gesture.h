#pragma once
// The touch-screen way to open the developer panel: four quick taps in the top-left corner.
// Players do not tap an empty corner four times in a row by accident; one tap elsewhere or a
// pause starts the count again.
namespace sc {

class DevPanelGesture {
public:
    int tapsNeeded = 4;
    // Longest pause between two taps, in real seconds.
    float maxInterval = 0.5f;
    // Side of the corner square as a share of the screen's shorter side.
    float cornerSize = 0.12f;

    // One press of the pointer at window pixels (x, y from the top-left) on a screen of w x h at
    // real time `now`; true when it completes the gesture (the count then starts again).
    bool OnPress(float x, float y, int w, int h, double now);
    bool InCorner(float x, float y, int w, int h) const;
    int count() const { return _count; }

private:
    int _count = 0;
    double _last = 0;
};

}  // namespace sc
