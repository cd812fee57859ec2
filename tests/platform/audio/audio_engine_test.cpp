#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "platform/audio/wav_file.h"
#include "platform/core/engine.h"

namespace sc {

namespace {

AudioClipPtr Tone(const std::string& name, double seconds, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = channels;
    const std::size_t frames = std::size_t(seconds * clip->sampleRate);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(float(0.5 * std::sin(2 * M_PI * 440 * double(i) / clip->sampleRate)));
    return clip;
}

// Every test gets a fresh silent backend it can look into.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        Audio::UseBackend(std::move(backend));
    }
    void TearDown() override { Audio::UseBackend(nullptr); }
    NullAudioBackend* null = nullptr;
};

}  // namespace

TEST(SoundSynth, NoteNames) {
    struct Case {
        const char* note;
        double hz;
    };
    const Case cases[] = {{"A4", 440.0},    {"A5", 880.0},    {"C4", 261.626}, {"C#4", 277.183},
                          {"Db4", 277.183}, {"Bb3", 233.082}, {"c5", 523.251}, {"A-1", 13.75},
                          {"H4", -1},       {"A", -1},        {"A44", -1},     {"#4", -1},
                          {"", -1}};
    for (const auto& c : cases) EXPECT_NEAR(SoundSynth::NoteFrequency(c.note), c.hz, 0.01) << c.note;
}

TEST(SoundSynth, RendersAScoreToTheLengthAndPeakItAsksFor) {
    const std::string score = R"({"tempo": 120, "peak": 0.5,
        "instruments": {"lead": {"wave": "square", "release": 0.1}, "kick": {"wave": "sine", "pitch": 60, "sweep": -12}},
        "tracks": {"lead": "C5:1 E5 r G5:2", "kick": "x:1 r:4"}})";
    std::string error;
    auto clip = SoundSynth::RenderScore(score, "jingle", &error);
    ASSERT_TRUE(clip) << error;
    // Five beats at 120 per minute, then the lead's release.
    EXPECT_NEAR(clip->Length(), 2.5 + 0.1, 0.01);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    EXPECT_EQ(clip->name, "jingle");
    // The rest between E5 and G5 is silent once the release of E5 is over.
    const int rate = clip->sampleRate;
    float restPeak = 0;
    for (int i = int(1.15 * rate); i < int(1.5 * rate); ++i)
        restPeak = std::max(restPeak, std::abs(clip->samples[i]));
    EXPECT_LT(restPeak, 0.01f);
}

TEST(SoundSynth, LoopingScoreIsExactlyItsBarsAndWrapsItsTail) {
    const std::string score = R"({"tempo": 60, "loop": true,
        "instruments": {"pad": {"wave": "triangle", "release": 0.5}},
        "patterns": {"a": {"pad": "C4:1 E4"}, "b": {"pad": "G4:2"}}, "order": ["a", "b", "a"]})";
    auto clip = SoundSynth::RenderScore(score, "loop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), std::size_t(6 * SoundSynth::kSampleRate));
    // The last note's release sounds at the very start, so the seam is not a cut.
    EXPECT_GT(std::abs(clip->samples[100]) + std::abs(clip->samples[200]) + std::abs(clip->samples[300]),
              0.0f);
}

TEST(SoundSynth, BadScoresGiveAnErrorNotACrash) {
    const char* scores[] = {
        "",
        "[1, 2]",
        R"({"tracks": {"lead": "C4"}})",                         // unknown instrument
        R"({"instruments": {"a": {}}, "tracks": {"a": "Q9"}})",  // not a note
        R"({"instruments": {"a": {"wave": "banjo"}}, "tracks": {"a": "C4"}})",
        R"({"tempo": -5, "instruments": {"a": {}}, "tracks": {"a": "C4"}})",
        R"({"tempo": 1, "instruments": {"a": {}}, "tracks": {"a": "C4:1000"}})",  // hours long
        R"({"instruments": {"a": {}}, "tracks": {"a": "C4:0"}})",
        R"({"instruments": {"a": {}}, "tracks": {"a": "C4@x"}})",
        R"({"instruments": {"a": {}}, "patterns": {"p": {"a": "C4"}}, "order": ["q"]})",
        R"({"instruments": {"a": {"attack": "slow"}}, "tracks": {"a": "C4"}})",
        R"({"instruments": {"a": {}}, "tracks": {"a": 5}})",
        R"({"instruments": {"a": {}}})",
    };
    for (const char* s : scores) {
        std::string error;
        EXPECT_EQ(SoundSynth::RenderScore(s, "bad", &error), nullptr) << s;
        EXPECT_FALSE(error.empty()) << s;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(WavFile, RoundTripKeepsTheSound) {
    for (int channels : {1, 2}) {
        auto clip = Tone("tone", 0.1, channels);
        auto bytes = WavFile::Encode(*clip);
        std::string error;
        auto back = WavFile::Decode(bytes.data(), bytes.size(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->channels, channels);
        EXPECT_EQ(back->sampleRate, clip->sampleRate);
        ASSERT_EQ(back->samples.size(), clip->samples.size());
        for (std::size_t i = 0; i < clip->samples.size(); i += 97)
            EXPECT_NEAR(back->samples[i], clip->samples[i], 1.0f / 16000);
    }
}

// A music track stays in its file until it plays: the header alone gives what the game needs
// before then (layout and length), and reading it later gives the same sound.
TEST(WavFile, AClipLeftOnDiskKnowsItsLengthAndReadsBackTheSame) {
    const auto dir = std::filesystem::temp_directory_path() / ("stackchef-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto clip = Tone("tone", 0.25, 2);
    ASSERT_TRUE(WavFile::Write(dir / "tone.wav", *clip));
    std::string error;
    auto header = WavFile::ReadHeader(dir / "tone.wav", &error);
    ASSERT_TRUE(header) << error;
    EXPECT_TRUE(header->IsOnDisk());
    EXPECT_TRUE(header->samples.empty());
    EXPECT_EQ(header->channels, 2);
    EXPECT_EQ(header->sampleRate, clip->sampleRate);
    EXPECT_EQ(header->Frames(), clip->Frames());
    EXPECT_DOUBLE_EQ(header->Length(), clip->Length());
    auto full = header->ReadFromDisk(&error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->samples, WavFile::Read(dir / "tone.wav")->samples);
    EXPECT_EQ(full->name, "tone");

    // What Read refuses, ReadHeader refuses too; a file gone since is an error, not a crash.
    auto bytes = WavFile::Encode(*clip);
    bytes[22] = 0;
    bytes[23] = 0;  // no channels
    std::ofstream(dir / "broken.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EQ(WavFile::ReadHeader(dir / "broken.wav", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(WavFile::ReadHeader(dir / "missing.wav"), nullptr);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(header->ReadFromDisk(&error), nullptr);
    EXPECT_NE(error.find("tone.wav"), std::string::npos) << error;
}

TEST(WavFile, DamagedFilesAreRefused) {
    const auto good = WavFile::Encode(*Tone("tone", 0.05));
    auto with = [&](std::size_t at, std::uint32_t value, int bytes) {
        auto b = good;
        for (int i = 0; i < bytes; ++i) b[at + i] = std::uint8_t(value >> (8 * i));
        return b;
    };
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 20),  // cut inside the header
        with(0, 0x46464952 + 1, 4),                                  // not RIFF
        with(22, 0, 2),                                              // no channels
        with(22, 300, 2),                                            // absurd channel count
        with(24, 0, 4),                                              // no sample rate
        with(34, 12, 2),                                             // 12-bit samples
        with(40, 0xfffffff0u, 4),                                    // data longer than the file
        with(16, 0xfffffff0u, 4),                                    // format chunk longer than the file
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        std::string error;
        auto clip = WavFile::Decode(damaged[i].data(), damaged[i].size(), &error);
        if (i == 7) {
            // A data chunk that claims too much is read as far as the file goes.
            if (clip) {
                EXPECT_LE(clip->samples.size(), good.size() / 2);
            }
            continue;
        }
        EXPECT_EQ(clip, nullptr) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
    }
}

TEST_F(AudioTest, OneShotsOverlapWithTheirOwnVolumeScale) {
    AudioSource effects;
    effects.SetVolume(0.8f);
    auto a = Tone("a", 0.5), b = Tone("b", 0.2);
    effects.PlayOneShot(a, 0.5f);
    effects.PlayOneShot(b, 1.0f);
    effects.PlayOneShot(a, 0.33f);
    EXPECT_EQ(effects.OneShotsPlaying(), 3);
    ASSERT_EQ(null->History().size(), 3u);
    EXPECT_FLOAT_EQ(null->History()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(null->History()[1].volume, 0.8f);
    EXPECT_NEAR(null->History()[2].volume, 0.264f, 1e-6f);
    EXPECT_FALSE(null->History()[0].loop);
    // A scale above one is capped at full volume; a negative one is silence, not a crash.
    effects.PlayOneShot(b, 5.0f);
    effects.PlayOneShot(b, -1.0f);
    EXPECT_FLOAT_EQ(null->History()[3].volume, 1.0f);
    EXPECT_FLOAT_EQ(null->History()[4].volume, 0.0f);

    Audio::Update(0.3);
    EXPECT_EQ(effects.OneShotsPlaying(), 2);  // both 0.2 s ones have finished
    // The slider moves every ringing one-shot, keeping its scale.
    effects.SetVolume(0.5f);
    Audio::Update(0.3);
    EXPECT_EQ(effects.OneShotsPlaying(), 0);
}

// A headless run may play for days: the history keeps the latest starts, not every one.
TEST_F(AudioTest, TheSilentBackendsHistoryKeepsTheLatestStartsOnly) {
    AudioSource effects;
    auto a = Tone("a", 0.01), b = Tone("b", 0.01);
    const std::size_t starts = 3 * NullAudioBackend::HISTORY_LIMIT + 7;
    for (std::size_t i = 0; i < starts; ++i) {
        effects.PlayOneShot(i + 1 == starts ? b : a, 1.0f);
        Audio::Update(0.02);
        EXPECT_LE(null->History().size(), NullAudioBackend::HISTORY_LIMIT);
    }
    EXPECT_GE(null->History().size(), NullAudioBackend::HISTORY_LIMIT / 2);
    EXPECT_EQ(null->History().back().clip, "b");
    EXPECT_EQ(null->History()[null->History().size() - 2].clip, "a");
}

TEST_F(AudioTest, MusicPlayerLoopsStopsAndTakesVolumeChanges) {
    AudioSource music;
    music.clip = Tone("track", 1.0, 2);
    music.loop = true;
    music.SetVolume(0.0f);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    Audio::Update(2.5);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.5, 1e-6);
    // A fade is a stream of volume changes that reach the playing voice.
    for (int i = 1; i <= 10; ++i) music.SetVolume(0.05f * i);
    ASSERT_EQ(null->VoiceCount(), 1u);
    EXPECT_FLOAT_EQ(null->VoiceVolume(1), 0.5f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(null->VoiceCount(), 0u);

    music.loop = false;
    music.Play();
    Audio::Update(0.99);
    EXPECT_TRUE(music.IsPlaying());
    Audio::Update(0.02);
    EXPECT_FALSE(music.IsPlaying());  // over after exactly its length
    music.clip = nullptr;
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, VolumeFadesAreTweensThatANewFadeReplaces) {
    Engine::ResetForTests();
    AudioSource music;
    music.clip = Tone("track", 10.0);
    music.loop = true;
    music.SetVolume(0.0f);
    music.Play();
    bool done = false;
    FadeVolume(music, 0.5f, 1.0f).OnComplete([&] { done = true; });
    Engine::RunHeadless(30);
    EXPECT_NEAR(music.Volume(), 0.25f, 0.02f);  // in-out sine is halfway at half time
    EXPECT_NEAR(null->VoiceVolume(1), music.Volume(), 1e-6f);
    Engine::RunHeadless(31);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    // A fade down, replaced halfway by a fade back up: only the second one acts.
    FadeVolume(music, 0.0f, 1.0f);
    Engine::RunHeadless(30);
    Tweens::KillTarget(static_cast<const void*>(&music));
    FadeVolume(music, 0.4f, 0.5f);
    Engine::RunHeadless(40);
    EXPECT_NEAR(music.Volume(), 0.4f, 1e-5f);
    Engine::ResetForTests();
}

TEST_F(AudioTest, EmptyClipsAreOverAtOnce) {
    AudioSource s;
    s.clip = std::make_shared<AudioClip>();
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    s.PlayOneShot(std::make_shared<AudioClip>());
    EXPECT_EQ(s.OneShotsPlaying(), 0);
}

// The real mixer on SDL's dummy driver keeps the same time as the null backend: a one-shot
// ends after its length, a loop goes on, a stop is immediate.
TEST(MixerAudioBackend, KeepsTimeLikeTheNullBackend) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless the run asks for a driver
    std::string error;
    auto mixer = CreateMixerAudioBackend(&error);
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
    NullAudioBackend null;
    auto shortClip = Tone("short", 0.3), loopClip = Tone("loop", 0.2);
    for (AudioBackend* backend : {static_cast<AudioBackend*>(&null), mixer.get()}) {
        SCOPED_TRACE(backend->Name());
        VoiceId once = backend->Play(shortClip, 1.0f, false);
        VoiceId looping = backend->Play(loopClip, 0.5f, true);
        ASSERT_NE(once, 0u);
        ASSERT_NE(looping, 0u);
        EXPECT_TRUE(backend->IsPlaying(once));
        // Wait in real time for the one-shot to end (the null backend is told the time).
        const auto start = std::chrono::steady_clock::now();
        double waited = 0;
        while (backend->IsPlaying(once) && waited < 5.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            backend->Update(0.02);
        }
        EXPECT_FALSE(backend->IsPlaying(once));
        EXPECT_TRUE(backend->IsPlaying(looping));
        EXPECT_LT(backend->Position(looping), 0.2 + 1e-6);
        backend->Stop(looping);
        EXPECT_FALSE(backend->IsPlaying(looping));
        EXPECT_EQ(backend->Play(nullptr, 1.0f, false), 0u);
    }
}

// A clip left on disk plays as the same clip in memory would, on the mixer and in silence.
TEST(MixerAudioBackend, PlaysAClipLeftOnDisk) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto mixer = CreateMixerAudioBackend(&error);
    if (!mixer) GTEST_SKIP() << "no audio device: " << error;
    const auto path =
        std::filesystem::temp_directory_path() / ("stackchef-track-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(WavFile::Write(path, *Tone("track", 0.3, 2)));
    AudioClipPtr track = WavFile::ReadHeader(path, &error);
    ASSERT_TRUE(track) << error;
    NullAudioBackend null;
    for (AudioBackend* backend : {static_cast<AudioBackend*>(&null), mixer.get()}) {
        SCOPED_TRACE(backend->Name());
        VoiceId voice = backend->Play(track, 1.0f, false);
        ASSERT_NE(voice, 0u);
        EXPECT_TRUE(backend->IsPlaying(voice));
        const auto start = std::chrono::steady_clock::now();
        double waited = 0;
        while (backend->IsPlaying(voice) && waited < 5.0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            backend->Update(0.02);
        }
        EXPECT_FALSE(backend->IsPlaying(voice));
        EXPECT_GT(waited, 0.25);
    }
    // Its file gone, the mixer cannot play it again, and says so by not starting a voice.
    std::filesystem::remove(path);
    for (int i = 0; i < 600; ++i) mixer->Update(0.0);  // its chunk is let go
    EXPECT_EQ(mixer->Play(track, 1.0f, false), 0u);
}

}  // namespace sc
