#pragma once
// What runs in a frame besides the behaviours' own callbacks, written down once. The engine
// (platform/core/engine.h) calls InstallFrameSystems before its first frame and again after each
// test reset; nothing else joins the frame on first use.
namespace sc {

// Registers, in frame order:
//   InputEvents (100): touches queued for the next frame (the day's bot), after the window's
//                      own events
//   FixedStep:         physics, after the behaviours' FixedUpdate (only once a world exists)
//   Update:            sound (the backend's clock), then haptic patterns, both in real time
//   Tweens (first):    every tween and sequence, on the game's clock
//   Skeletons:         skeleton animations (apply, local-bone hooks, world transforms)
//   Particles:         particle systems and trails
// The window's events (InputEvents), pointer dispatch, drawing (Draw) and screenshots
// (EndOfFrame) are added by their owners when they start.
void InstallFrameSystems();

}  // namespace sc
