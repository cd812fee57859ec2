#pragma once
// Puts the cue manager and the music manager on the persistent managers object, with the
// game's clips from content/audio/ and the vibration patterns from content/haptics/. The
// start-up scene calls it once; tests and tools call it to hear the game as it ships.
#include <functional>

namespace sc {

class GameObject;

struct AudioManagerOptions {
    // The account's day number, asked when the music manager starts (the frame after this
    // call), so the account must be loaded by then.
    std::function<int()> dayNumber;
    // Open the sound card and the first game controller (a windowed run); otherwise the
    // silent backends play, keeping time as a device would.
    bool openDevices = false;
};

// Adds both managers unless they exist already (the first ones win).
void AddAudioManagers(GameObject* managers, const AudioManagerOptions& options = {});

}  // namespace sc
