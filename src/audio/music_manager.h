#pragma once
// Background music: an endless rotation of tracks, a boss track during boss fights, and the
// fades between the home screen and a day. The one manager (first instance wins, it survives
// scene changes) follows the music slider; the screens call the class-level operations at
// their moments and tell it what it cannot know itself (the day number, the kind of the next
// and of the current session).
#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "session/endless_queue.h"
#include "session/game_settings.h"

namespace sc {

class MusicManager : public PersistentSingleton<MusicManager> {
public:
    static inline float MUSIC_VOLUME_MULTIPLIER = 0.5f;
    static inline float MIN_MUSIC_VOLUME_SCALE = 0.3f;

    // Settings (filled by AddAudioManagers, or by a test).
    AudioSource mainMusicPlayer;
    AudioSource bossfightMusicPlayer;
    std::vector<AudioClipPtr> tracks;
    AudioClipPtr bossfightTrack;
    // The account's day number, asked once when the manager starts (the frame after it was
    // added): on the very first day (0) the tracks start in their listed order. Unset counts as 0.
    std::function<int()> dayNumber;

    // Every track once, shuffled after every loop (and at the start unless it is the first day).
    EndlessQueue<AudioClipPtr> musicQueue{true};

    static void PlayNextTrack();
    // MUSIC_VOLUME as a player volume.
    static float GetActualVolume();
    // Fades a player (replacing its running fade) with an in-out sine curve.
    static void AnimateVolume(AudioSource& player, float target, float seconds,
                              std::function<void()> onComplete = {});
    // The music slider moved: both players at the new volume at once.
    static void UpdateVolume();

    // The screens' moments.
    static void HomeScreenEntrance();
    // The play button on the home screen; the main track fades out and stops before a boss fight.
    static void HomeScreenExit(bool isBossFightAvailable);
    static void GameScreenEntrance(GameSettings::Type sessionType);
    // The day's finish sequence: the music ducks under the result sounds.
    static void GameScreenEnd();
    // Leaving the day (after its end, or from the pause panel).
    static void GameScreenExit();
    static void StopMainTrack();

    // Read-only views for tests and tools.
    static bool IsFromGameScreen() { return _isFromGameScreen; }
    static GameSettings::Type PreviousSessionType() { return _previousSessionType; }
    static bool IsStopped() { return _isStopped; }

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The order of tracks and clips is drawn apart from the game's random numbers, so what
    // played before a day does not change the day.
    RandomGenerator _rng{0x6D75736963ULL};
    static inline bool _isFromGameScreen = false;
    static inline GameSettings::Type _previousSessionType = GameSettings::Type::Usual;
    static inline bool _isStopped = false;
};

}  // namespace sc
