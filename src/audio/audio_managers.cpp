/*
 * Adds the sound and music managers to a shared object and fills them with their clips, haptic
 * patterns and tracks. Devices are opened first when the options ask for it, then each manager is
 * created only if no instance exists yet. A manager that is already there keeps its own clips and
 * settings.
 */
#include "audio/audio_managers.h"

#include <string>

#include "audio/haptic_and_sound_manager.h"
#include "audio/haptic_pattern_files.h"
#include "audio/music_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptics.h"

namespace sc {

namespace {

// Single sounds are fetched by name, while the List calls give a set of variants under one name.
// The names must match the audio content.
void FillSounds(HapticAndSoundManager& m) {
    m.counterSound = AudioClips::Get("counter");
    m.usualButtonSound = AudioClips::Get("usual_button");
    m.ingredientButtonSuccessSound = AudioClips::Get("ingredient_button_success");
    m.ingredientButtonFailSound = AudioClips::Get("ingredient_button_fail");
    m.locationTransitionSound = AudioClips::Get("location_transition");
    m.purchaseSound = AudioClips::Get("purchase");
    m.paperSound = AudioClips::Get("paper");
    m.sceneEntranceSound = AudioClips::Get("scene_entrance");
    m.chestUnlockSound = AudioClips::Get("chest_unlock");
    m.winSound = AudioClips::Get("win");
    m.failSound = AudioClips::Get("fail");
    m.levelUpSound = AudioClips::Get("level_up");
    m.collectableParticleSound = AudioClips::Get("collectable_particle");
    m.emojiParticleSound = AudioClips::Get("emoji_particle");
    m.ingredientRainSound = AudioClips::Get("ingredient_rain");
    m.comboRateRewardSound = AudioClips::Get("combo_rate_reward");
    m.ingredientFallSounds = AudioClips::List("ingredient_fall");
    m.ingredientTouchdownSounds = AudioClips::List("ingredient_touchdown");
    m.walkFootstepSounds = AudioClips::List("walk_footstep");
    m.jumpFootstepSounds = AudioClips::List("jump_footstep");
    m.snailSounds = AudioClips::List("snail");
    m.wobbleAHAPFile = HapticPatternFiles::LoadAHAP("wobble");
    m.hapticPresets = {HapticPatternFiles::LoadPreset("laser"), HapticPatternFiles::LoadPreset("teleport")};
}

void FillMusic(MusicManager& m, const AudioManagerOptions& options) {
    // The tracks stay in their files until they play: four of them decoded would hold a hundred
    // megabytes and keep the first frame waiting.
    for (const char* name : {"kitchen_morning", "market_stroll", "picnic_breeze"})
        m.tracks.push_back(AudioClips::OnDisk(name));
    // Kept out of the track list, so the ordinary music does not include it.
    m.bossfightTrack = AudioClips::OnDisk("boss_showdown");
    m.dayNumber = options.dayNumber;
}

}  // namespace

void AddAudioManagers(GameObject* managers, const AudioManagerOptions& options) {
    // Without an object nothing happens at all, and no device is opened either.
    if (!managers) return;
    if (options.openDevices) {
        // Opens a device only while the silent backend is in use, so one that is already open is
        // not opened twice. The std::string makes this compare the text, not two pointers.
        if (std::string(Audio::Backend().Name()) == "null") Audio::OpenDevice();
        Haptics::UseBackend(CreateControllerHapticBackend());
    }
    // A duplicate would destroy the object it is added to, and the other managers with it.
    if (!HapticAndSoundManager::Instance()) FillSounds(*managers->AddComponent<HapticAndSoundManager>());
    // The options reach only a newly made manager; an existing one keeps its day number.
    if (!MusicManager::Instance()) FillMusic(*managers->AddComponent<MusicManager>(), options);
}

}  // namespace sc
