#pragma once
// Named feedback cues. Every part of the game asks for a cue by name and never touches sound or
// vibration itself; the one manager (first instance wins, it survives scene changes) turns a
// cue into a short sound on its effects player, a vibration preset, or both, as the player's
// settings allow. Without a manager a cue only reaches the listener (if any), which is also how
// tests and tools see which cues fired.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/core/random.h"
#include "session/endless_queue.h"

namespace sc {

class HapticAndSoundManager : public PersistentSingleton<HapticAndSoundManager> {
public:
    // One pattern in the three forms a device may want.
    struct HapticPreset {
        std::string AHAPFile;                // Apple's haptic pattern text (JSON)
        HapticWaveform WaveFormAsset;        // phone waveform
        RumbleWaveform RumbleWaveFormAsset;  // game-controller rumble
    };

    static inline float SOUNDS_VOLUME_MULTIPLIER = 1.0f;

    // Settings (filled by AddAudioManagers, or by a test).
    AudioSource audioSource;  // the one effects player
    AudioClipPtr counterSound, usualButtonSound, ingredientButtonSuccessSound, ingredientButtonFailSound,
        locationTransitionSound, purchaseSound, paperSound, sceneEntranceSound, chestUnlockSound, winSound,
        failSound, levelUpSound, collectableParticleSound, emojiParticleSound, ingredientRainSound,
        comboRateRewardSound;
    std::vector<AudioClipPtr> ingredientFallSounds, ingredientTouchdownSounds, walkFootstepSounds,
        jumpFootstepSounds, snailSounds;
    std::string wobbleAHAPFile;
    std::vector<HapticPreset> hapticPresets;  // [0] laser, [1] teleport

    // Built from the lists when the manager starts: each clip once, shuffled at creation and
    // after every full loop, so a rotating cue never repeats a clip before the list has played.
    EndlessQueue<AudioClipPtr> ingredientFallSoundsQueue{true}, ingredientTouchdownSoundsQueue{true},
        walkFootstepSoundsQueue{true}, jumpFootstepSoundsQueue{true}, snailSoundsQueue{true};

    // Sees the name of every cue raised (with or without a manager); null to stop.
    using CueListener = std::function<void(const std::string& cue)>;
    static void SetCueListener(CueListener listener) { Listener() = std::move(listener); }

    // The cues that tell the player something ("right", "wrong", "boss", "reward"), for
    // captions.
    static inline Event<std::string> InformativeCue;

    // The clip once on the effects player, when sounds are enabled.
    static void PlaySound(const AudioClipPtr& clip, float volumeScale);
    // The preset impact, when haptics are enabled.
    static void PlayHaptic(HapticType type, bool defaultToRegularVibrate, bool alsoRumble);
    // The effects player follows the sounds slider.
    static void UpdateVolume();

    // Cues.
    static void Counter();
    static void CollectableParticle();
    static void EmojiParticle();
    static void IngredientRain();
    static void SliderPointerDown();
    static void SliderPointerUp();
    static void PlainButton();
    static void UsualButton();
    static void CheckBox();
    static void PriceButton();
    static void IngredientButton(bool isSuccess);
    static void RecipeScroll();
    static void IngredientFall();
    static void ThrowPlate();
    static void IngredientTouchdown();
    // dist: the rabbit's distance factor in [0.3, 1]; steps near the screen edges are quieter.
    static void RabbitWalkFootstep(float dist);
    static void RabbitJumpFootstep(float dist);
    static void SnailWalk(float dist);
    static void SnailTouchdown();
    static void LocationViewTransition();
    static void ScreenEntrance();
    static void Paper();
    static void Win();
    static void Fail();
    static void LevelUp();
    static void ChestUnlock();
    static void ComboRateReward();
    // Moments that play nothing (yet); listeners still see them.
    static void RabbitFailReaction();
    static void RabbitSuccessReaction();
    static void Bossfight();
    static void LocationViewUnlock();
    static void OutfitItemUnlock();
    // Pattern haptics.
    static void WobbleHaptic();
    static void LaserHaptic();
    static void TeleportHaptic();

    // The platform whose haptic column applies ("iOS" or anything else); nullopt: the real one.
    static void SetPlatformKindForTests(std::optional<std::string> kind);
    static bool IsIOS();

protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The order of tracks and clips is drawn apart from the game's random numbers, so what
    // played before a day does not change the day.
    RandomGenerator _rng{0x736F756E64ULL};
    static CueListener& Listener() {
        static CueListener listener;
        return listener;
    }
    static void Raise(const char* cue) {
        if (Listener()) Listener()(cue);
    }
    // A sound and a haptic with the iOS or the other platform's preset (none when unset).
    static void Feedback(const AudioClipPtr& clip, float volumeScale, std::optional<HapticType> ios,
                         std::optional<HapticType> other);
    static void PlayRotating(EndlessQueue<AudioClipPtr> HapticAndSoundManager::*queue, float volumeScale);
    static void PlayPreset(int index, HapticType fallback);
    void BuildQueues();

    bool _queuesBuilt = false;
    static const std::vector<int> _wobbleAndroidPattern;
    static const std::vector<int> _wobbleAndroidAmplitude;
};

}  // namespace sc
