#include "audio/music_manager.h"

#include <algorithm>

#include "persistence/global_settings.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/tween/tween.h"

namespace sc {

using Type = GameSettings::Type;

void MusicManager::OnSingletonAwake() {
    // A new first manager begins the way a fresh run does.
    _isFromGameScreen = false;
    _previousSessionType = Type::Usual;
    _isStopped = false;
}

void MusicManager::Start() {
    if (IsDuplicate()) return;
    // A track that did not load would "end" every frame and skip on at once; leave it out.
    std::vector<AudioClipPtr> playable;
    for (const auto& t : tracks) {
        if (t && t->Length() > 0)
            playable.push_back(t);
        else
            Log::Warning("MusicManager: track '" + (t ? t->name : std::string("null")) +
                         "' has no sound; left out");
    }
    if (playable.empty()) Log::Warning("MusicManager: no music tracks; the game stays without music");
    const int day = dayNumber ? dayNumber() : 0;
    musicQueue = EndlessQueue<AudioClipPtr>(playable, 1, false, true);
    musicQueue.SetGenerator(&_rng);
    if (day != 0) musicQueue.ShuffleInline();
    mainMusicPlayer.loop = false;  // an ended track is what moves the rotation on
    mainMusicPlayer.SetVolume(0.0f);
    bossfightMusicPlayer.loop = true;  // a fight may outlast its track
    bossfightMusicPlayer.SetVolume(0.0f);
    bossfightMusicPlayer.clip = bossfightTrack;
}

void MusicManager::Update() {
    if (IsDuplicate()) return;
    if (!mainMusicPlayer.IsPlaying() && GlobalSettings::IS_MUSIC_ENABLED() && !_isStopped &&
        !musicQueue.Empty()) {
        PlayNextTrack();
        AnimateVolume(mainMusicPlayer, GetActualVolume(), 3.0f);
    }
}

void MusicManager::OnDestroy() {
    Tweens::KillTarget(static_cast<const void*>(&mainMusicPlayer));
    Tweens::KillTarget(static_cast<const void*>(&bossfightMusicPlayer));
    mainMusicPlayer.Stop();
    bossfightMusicPlayer.Stop();
    PersistentSingleton::OnDestroy();
}

void MusicManager::PlayNextTrack() {
    MusicManager* m = Instance();
    if (!m || m->musicQueue.Empty()) return;
    // The soundtrack turns over on the music's own clock, not the day's: its shuffle must not
    // move the day's random draws, or the same seed would play another day at another game
    // speed or with the music off.
    const RandomGenerator dayDraws = Random::Generator();
    m->mainMusicPlayer.clip = m->musicQueue.GetNext();
    Random::Generator() = dayDraws;
    Log::Info("--- new music track is played: " + m->mainMusicPlayer.clip->name);
    m->mainMusicPlayer.Play();
    _isStopped = false;
}

float MusicManager::GetActualVolume() {
    return GlobalSettings::MUSIC_VOLUME * 0.01f * MUSIC_VOLUME_MULTIPLIER;
}

void MusicManager::AnimateVolume(AudioSource& player, float target, float seconds,
                                 std::function<void()> onComplete) {
    Tweens::KillTarget(static_cast<const void*>(&player));
    // Music fades in real time, like the sound itself, whatever the game's time scale.
    Tween fade = FadeVolume(player, target, seconds).SetUpdate(true);
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

void MusicManager::UpdateVolume() {
    MusicManager* m = Instance();
    if (!m) return;
    for (AudioSource* p : {&m->mainMusicPlayer, &m->bossfightMusicPlayer}) {
        Tweens::KillTarget(static_cast<const void*>(p));
        p->SetVolume(GetActualVolume());
    }
}

void MusicManager::HomeScreenEntrance() {
    MusicManager* m = Instance();
    if (!m) return;
    if (!GlobalSettings::IS_MUSIC_ENABLED()) {
        // A main track stopped for a boss fight must not stay stopped once the fight is over:
        // when music is turned on again, the frame check starts the next track.
        _isStopped = false;
        return;
    }
    if (_isFromGameScreen) {
        if (_previousSessionType == Type::Boss) PlayNextTrack();
        AnimateVolume(m->mainMusicPlayer, GetActualVolume(), 3.0f);
    }
    _isFromGameScreen = false;
}

void MusicManager::HomeScreenExit(bool isBossFightAvailable) {
    MusicManager* m = Instance();
    if (!m || !isBossFightAvailable) return;
    // Stopped from now on, so a track that happens to end during the fade is not followed by
    // the next one (which would play on under the boss track).
    _isStopped = true;
    AnimateVolume(m->mainMusicPlayer, 0.0f, 1.0f, [] { StopMainTrack(); });
}

void MusicManager::GameScreenEntrance(GameSettings::Type sessionType) {
    MusicManager* m = Instance();
    if (!m || !GlobalSettings::IS_MUSIC_ENABLED()) return;
    if (sessionType == Type::Boss) {
        m->bossfightMusicPlayer.SetVolume(0.0f);
        AnimateVolume(m->bossfightMusicPlayer, GetActualVolume(), 5.0f);
        m->bossfightMusicPlayer.Play();
    }
    _previousSessionType = sessionType;
}

void MusicManager::GameScreenEnd() {
    MusicManager* m = Instance();
    if (!m || !GlobalSettings::IS_MUSIC_ENABLED() || !GlobalSettings::IS_SOUNDS_ENABLED()) return;
    if (_previousSessionType == Type::Boss)
        AnimateVolume(m->bossfightMusicPlayer, 0.0f, 3.0f);
    else
        AnimateVolume(m->mainMusicPlayer, GetActualVolume() * MIN_MUSIC_VOLUME_SCALE, 3.0f);
}

void MusicManager::GameScreenExit() {
    MusicManager* m = Instance();
    if (!m || !GlobalSettings::IS_MUSIC_ENABLED()) return;
    if (_previousSessionType == Type::Boss)
        AnimateVolume(m->bossfightMusicPlayer, 0.0f, 1.0f, [] {
            if (Instance()) Instance()->bossfightMusicPlayer.Stop();
        });
    _isFromGameScreen = true;
}

void MusicManager::StopMainTrack() {
    MusicManager* m = Instance();
    if (!m) return;
    m->mainMusicPlayer.Stop();
    _isStopped = true;
}

}  // namespace sc
