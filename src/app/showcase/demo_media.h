#pragma once
// The moving, sounding half of the "Demo" scene: ingredients thrown with impulses that fall
// onto a ground trigger and vanish there with a crumb burst, a touchdown sound and a rumble;
// music fading in; a short video in an interface image.
namespace sc {

// Adds the media showcase to a scene built by BuildDemoScene (its world and canvas roots).
void AddDemoMedia();

// How many thrown pieces have landed since the scene was built (tests).
int DemoMediaLandings();

}  // namespace sc
