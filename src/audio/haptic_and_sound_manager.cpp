/*
 * Turns each named cue into a call to the listener and, when a manager exists, a one-shot sound,
 * an impact or a vibration pattern. A cue raises its name first, then hands its clip, strength and
 * per-platform impacts to Feedback, or one of the shuffled queues to PlayRotating. The player's
 * settings are checked further down, in PlaySound, PlayHaptic and the pattern functions, so a cue
 * is announced even when it ends up silent. The queues are built once, by Start or by the first
 * rotating cue, whichever comes first.
 */
#include "audio/haptic_and_sound_manager.h"

#include "persistence/global_settings.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace sc {

namespace {

// Holds the test override in a function-local static shared by the setter and IsIOS. While it is
// nullopt, IsIOS asks the device instead.
std::optional<std::string>& PlatformKindOverride() {
    static std::optional<std::string> kind;
    return kind;
}

using H = HapticType;

}  // namespace

// Read in pairs with the amplitudes below, so both lists must keep the same length: 0 ms at 0, 40
// ms at 40, 40 ms at 0, 80 ms at 80, which makes two pulses within 160 ms.
const std::vector<int> HapticAndSoundManager::_wobbleAndroidPattern = {0, 40, 40, 80};
const std::vector<int> HapticAndSoundManager::_wobbleAndroidAmplitude = {0, 40, 0, 80};

void HapticAndSoundManager::SetPlatformKindForTests(std::optional<std::string> kind) {
    PlatformKindOverride() = std::move(kind);
}

bool HapticAndSoundManager::IsIOS() {
    const auto& kind = PlatformKindOverride();
    return (kind ? *kind : DeviceInfo::PlatformKind()) == "iOS";
}

void HapticAndSoundManager::OnSingletonAwake() {
    // The silent backends keep time only when their frame systems run.
}

void HapticAndSoundManager::Start() {
    // A second manager leaves at once: UpdateVolume works on the winning instance anyway, and
    // queues built here would belong to an object that no cue reads.
    if (IsDuplicate()) return;
    UpdateVolume();
    BuildQueues();
    // LaserHaptic asks for index 0 and TeleportHaptic for index 1, so two entries are needed for
    // both patterns to play.
    if (hapticPresets.size() < 2)
        Log::Warning("HapticAndSoundManager: no laser and teleport patterns; their fallback impacts play");
}

void HapticAndSoundManager::OnDestroy() {
    PersistentSingleton::OnDestroy();
    audioSource.Stop();
}

// The clip lists must be filled before the first call, because later calls return at once. Without
// the flag, Start would reshuffle and restart a rotation that an early cue had already begun.
void HapticAndSoundManager::BuildQueues() {
    if (_queuesBuilt) return;
    _queuesBuilt = true;
    // Holds references, so assigning through an entry in the loop below replaces the manager's own
    // queue and not a copy.
    struct List {
        const char* name;
        const std::vector<AudioClipPtr>& clips;
        EndlessQueue<AudioClipPtr>& queue;
    };
    const List lists[] = {
        {"ingredientFallSounds", ingredientFallSounds, ingredientFallSoundsQueue},
        {"ingredientTouchdownSounds", ingredientTouchdownSounds, ingredientTouchdownSoundsQueue},
        {"walkFootstepSounds", walkFootstepSounds, walkFootstepSoundsQueue},
        {"jumpFootstepSounds", jumpFootstepSounds, jumpFootstepSoundsQueue},
        {"snailSounds", snailSounds, snailSoundsQueue}};
    for (const auto& l : lists) {
        l.queue = EndlessQueue<AudioClipPtr>(l.clips, 1, false, true);
        // The generator is set after the assignment, which replaces the whole queue, and before
        // the shuffle, so that the first order already draws from _rng. All the queues share that
        // generator, so reordering the table changes their shuffles.
        l.queue.SetGenerator(&_rng);
        l.queue.ShuffleInline();
        // A cue of an empty list stays silent rather than failing the game.
        if (l.clips.empty()) Log::Warning(std::string("HapticAndSoundManager: no clips in ") + l.name);
    }
}

// A null clip, disabled sounds or an absent manager simply mean silence. The slider is not part of
// this product; it reaches the player through UpdateVolume.
void HapticAndSoundManager::PlaySound(const AudioClipPtr& clip, float volumeScale) {
    if (!GlobalSettings::IS_SOUNDS_ENABLED() || !Instance() || !clip) return;
    Instance()->audioSource.PlayOneShot(clip, SOUNDS_VOLUME_MULTIPLIER * volumeScale);
}

// Needs no manager, unlike PlaySound: only the haptics setting decides.
void HapticAndSoundManager::PlayHaptic(HapticType type, bool defaultToRegularVibrate, bool alsoRumble) {
    if (!GlobalSettings::IS_HAPTICS_ENABLED) return;
    Haptics::Play(type, defaultToRegularVibrate, alsoRumble);
}

void HapticAndSoundManager::UpdateVolume() {
    // The setting is a percentage, so 50 becomes a player volume of 0.5.
    if (Instance()) Instance()->audioSource.SetVolume(GlobalSettings::SOUNDS_VOLUME * 0.01f);
}

void HapticAndSoundManager::Feedback(const AudioClipPtr& clip, float volumeScale,
                                     std::optional<HapticType> ios, std::optional<HapticType> other) {
    if (!Instance()) return;
    // A nullopt in the current platform's column means no impact, whatever the other column holds.
    // Haptic and sound are gated separately, so either can play while the other is switched off.
    if (auto preset = IsIOS() ? ios : other) PlayHaptic(*preset, false, true);
    if (clip) PlaySound(clip, volumeScale);
}

// Takes a pointer to member, so a cue can name its queue without touching the instance, which may
// not exist.
void HapticAndSoundManager::PlayRotating(EndlessQueue<AudioClipPtr> HapticAndSoundManager::*queue,
                                         float volumeScale) {
    if (!Instance()) return;
    Instance()->BuildQueues();  // a cue can come before the manager's first frame
    auto& q = Instance()->*queue;
    // Tested before GetNext, since an empty list has no clip to give. The queue moves on even when
    // PlaySound then stays silent because sounds are off.
    if (q.Empty()) return;
    PlaySound(q.GetNext(), volumeScale);
}

// The usual shape of a cue: raise the name first, so listeners hear it without a manager, then
// check the instance, because its clip is read before Feedback makes its own check.
void HapticAndSoundManager::Counter() {
    Raise("Counter");
    if (Instance()) Feedback(Instance()->counterSound, 1.0f, H::MediumImpact, H::LightImpact);
}

void HapticAndSoundManager::CollectableParticle() {
    Raise("CollectableParticle");
    if (Instance()) Feedback(Instance()->collectableParticleSound, 1.0f, H::HeavyImpact, H::MediumImpact);
}

void HapticAndSoundManager::EmojiParticle() {
    Raise("EmojiParticle");
    if (Instance()) Feedback(Instance()->emojiParticleSound, 0.33f, H::SoftImpact, H::LightImpact);
}

void HapticAndSoundManager::IngredientRain() {
    Raise("IngredientRain");
    if (Instance()) Feedback(Instance()->ingredientRainSound, 0.33f, H::SoftImpact, H::SoftImpact);
}

// Impact only. No instance check is needed here because no member is read; Feedback does it.
void HapticAndSoundManager::SliderPointerDown() {
    Raise("SliderPointerDown");
    Feedback(nullptr, 0.0f, H::LightImpact, H::LightImpact);
}

void HapticAndSoundManager::SliderPointerUp() {
    Raise("SliderPointerUp");
    if (Instance()) Feedback(Instance()->usualButtonSound, 0.5f, H::LightImpact, H::LightImpact);
}

// Shares clip, strength and impacts with SliderPointerUp, UsualButton and CheckBox; only the
// raised name tells them apart.
void HapticAndSoundManager::PlainButton() {
    Raise("PlainButton");
    if (Instance()) Feedback(Instance()->usualButtonSound, 0.5f, H::LightImpact, H::LightImpact);
}

void HapticAndSoundManager::UsualButton() {
    Raise("UsualButton");
    if (Instance()) Feedback(Instance()->usualButtonSound, 0.5f, H::LightImpact, H::LightImpact);
}

void HapticAndSoundManager::CheckBox() {
    Raise("CheckBox");
    if (Instance()) Feedback(Instance()->usualButtonSound, 0.5f, H::LightImpact, H::LightImpact);
}

void HapticAndSoundManager::PriceButton() {
    Raise("PriceButton");
    if (Instance()) Feedback(Instance()->purchaseSound, 1.0f, H::HeavyImpact, H::MediumImpact);
}

void HapticAndSoundManager::IngredientButton(bool isSuccess) {
    Raise("IngredientButton");
    // Sent before the instance check, so captions work without a manager too.
    InformativeCue.Invoke(isSuccess ? "right" : "wrong");
    if (!Instance()) return;
    if (isSuccess) {
        Feedback(Instance()->ingredientButtonSuccessSound, 0.5f, H::MediumImpact, H::MediumImpact);
        return;
    }
    // A wrong tap shakes with the teleport pattern where patterns are felt best.
    if (IsIOS()) PlayPreset(1, H::HeavyImpact);
    // On iOS the pattern above has already shaken the phone, so that column is empty here and no
    // second haptic follows; elsewhere the Failure impact is the only one.
    Feedback(Instance()->ingredientButtonFailSound, 1.0f, std::nullopt, H::Failure);
}

// Shares one queue with IngredientFall and ThrowPlate, so each of these cues moves the rotation on
// for the others.
void HapticAndSoundManager::RecipeScroll() {
    Raise("RecipeScroll");
    PlayRotating(&HapticAndSoundManager::ingredientFallSoundsQueue, 0.5f);
}

void HapticAndSoundManager::IngredientFall() {
    Raise("IngredientFall");
    PlayRotating(&HapticAndSoundManager::ingredientFallSoundsQueue, 0.5f);
}

void HapticAndSoundManager::ThrowPlate() {
    Raise("ThrowPlate");
    PlayRotating(&HapticAndSoundManager::ingredientFallSoundsQueue, 0.5f);
}

void HapticAndSoundManager::IngredientTouchdown() {
    Raise("IngredientTouchdown");
    if (!Instance()) return;
    // The impact is sent apart from the sound, so it is still felt when the touchdown list is
    // empty.
    Feedback(nullptr, 0.0f, H::SoftImpact, H::LightImpact);
    PlayRotating(&HapticAndSoundManager::ingredientTouchdownSoundsQueue, 0.5f);
}

void HapticAndSoundManager::RabbitWalkFootstep(float dist) {
    Raise("RabbitWalkFootstep");
    // Distance counts twice, so steps fade quickly: a dist of 1 gives 0.67, 0.5 gives about 0.17
    // and 0.3 gives about 0.06.
    PlayRotating(&HapticAndSoundManager::walkFootstepSoundsQueue, dist * 0.67f * dist);
}

void HapticAndSoundManager::RabbitJumpFootstep(float dist) {
    Raise("RabbitJumpFootstep");
    PlayRotating(&HapticAndSoundManager::jumpFootstepSoundsQueue, dist * 0.67f * dist);
}

void HapticAndSoundManager::SnailWalk(float dist) {
    Raise("SnailWalk");
    // Linear, unlike the rabbit's steps: a dist of 0.5 gives 0.335, the fixed strength
    // SnailTouchdown uses.
    PlayRotating(&HapticAndSoundManager::snailSoundsQueue, dist * 0.67f);
}

void HapticAndSoundManager::SnailTouchdown() {
    Raise("SnailTouchdown");
    PlayRotating(&HapticAndSoundManager::snailSoundsQueue, 0.335f);
}

void HapticAndSoundManager::LocationViewTransition() {
    Raise("LocationViewTransition");
    if (Instance()) Feedback(Instance()->locationTransitionSound, 1.0f, H::HeavyImpact, H::MediumImpact);
}

void HapticAndSoundManager::ScreenEntrance() {
    Raise("ScreenEntrance");
    if (Instance()) Feedback(Instance()->sceneEntranceSound, 1.0f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::Paper() {
    Raise("Paper");
    if (Instance()) Feedback(Instance()->paperSound, 1.0f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::Win() {
    Raise("Win");
    // The same "reward" caption is sent by LevelUp, ChestUnlock and ComboRateReward; Fail sends
    // none.
    InformativeCue.Invoke("reward");
    if (Instance()) Feedback(Instance()->winSound, 0.67f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::Fail() {
    Raise("Fail");
    if (Instance()) Feedback(Instance()->failSound, 0.67f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::LevelUp() {
    Raise("LevelUp");
    InformativeCue.Invoke("reward");
    if (Instance()) Feedback(Instance()->levelUpSound, 0.67f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::ChestUnlock() {
    Raise("ChestUnlock");
    InformativeCue.Invoke("reward");
    if (Instance()) Feedback(Instance()->chestUnlockSound, 1.0f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::ComboRateReward() {
    Raise("ComboRateReward");
    InformativeCue.Invoke("reward");
    if (Instance()) Feedback(Instance()->comboRateRewardSound, 1.0f, std::nullopt, std::nullopt);
}

void HapticAndSoundManager::RabbitFailReaction() { Raise("RabbitFailReaction"); }
void HapticAndSoundManager::RabbitSuccessReaction() { Raise("RabbitSuccessReaction"); }
void HapticAndSoundManager::Bossfight() {
    Raise("Bossfight");
    InformativeCue.Invoke("boss");
}
void HapticAndSoundManager::LocationViewUnlock() { Raise("LocationViewUnlock"); }
void HapticAndSoundManager::OutfitItemUnlock() { Raise("OutfitItemUnlock"); }

void HapticAndSoundManager::PlayPreset(int index, HapticType fallback) {
    // The setting is checked here because Haptics::PlayPattern is called directly, without passing
    // through PlayHaptic.
    if (!Instance() || !GlobalSettings::IS_HAPTICS_ENABLED) return;
    const auto& presets = Instance()->hapticPresets;
    // With a single preset loaded, index 0 plays its pattern and index 1 falls back to the impact.
    // Callers must pass an index of zero or more.
    if (index >= static_cast<int>(presets.size())) {
        PlayHaptic(fallback, false, true);
        return;
    }
    const HapticPreset& p = presets[static_cast<size_t>(index)];
    Haptics::PlayPattern(p.AHAPFile, p.WaveFormAsset, p.RumbleWaveFormAsset, fallback, true);
}

void HapticAndSoundManager::WobbleHaptic() {
    Raise("WobbleHaptic");
    if (!Instance() || !GlobalSettings::IS_HAPTICS_ENABLED) return;
    // Uses its own pattern text and the built-in pulse lists instead of hapticPresets, so it works
    // with no presets loaded. One amplitude list serves both rumble channels.
    Haptics::PlayPattern(Instance()->wobbleAHAPFile, {_wobbleAndroidPattern, _wobbleAndroidAmplitude},
                         {_wobbleAndroidPattern, _wobbleAndroidAmplitude, _wobbleAndroidAmplitude},
                         H::LightImpact, false);
}

void HapticAndSoundManager::LaserHaptic() {
    Raise("LaserHaptic");
    PlayPreset(0, H::LightImpact);
}

void HapticAndSoundManager::TeleportHaptic() {
    Raise("TeleportHaptic");
    PlayPreset(1, H::HeavyImpact);
}

}  // namespace sc
