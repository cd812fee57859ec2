#pragma once
// Bringing the game up for a scene opened directly, as the start-up scene leaves it.
namespace sc {

// A windowed run plays sound on the sound card and rumbles the controller.
void SetOpenAudioDevices(bool open);
// For scenes opened directly (shot, tests): the managers and their data, as the start-up leaves
// them, without its routine.
void EnsureGameStarted();
// The next start-up or direct scene loads the game data again (tests).
void ForgetGameStartedForTests();

}  // namespace sc
