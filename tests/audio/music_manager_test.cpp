// The music through time: the start fade-in, the rotation, the duck at the end of a day, the
// boss track in and out, and the music slider going off and on.
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace sc {
namespace {

using testing::Tone;
using Type = GameSettings::Type;

const std::string kNewTrack = "--- new music track is played: ";

class MusicTest : public testing::AudioFixture {
protected:
    // Tracks named a, b, c, ... of the given lengths; a 5 s boss track.
    MusicManager* AddManager(const std::vector<double>& lengths, int day = 0) {
        GameObject* go = GameObject::Create("Managers");
        m = go->AddComponent<MusicManager>();
        for (size_t i = 0; i < lengths.size(); ++i)
            m->tracks.push_back(Tone(std::string(1, static_cast<char>('a' + i)), lengths[i]));
        m->bossfightTrack = Tone("boss", 5);
        m->dayNumber = [this, day] {
            ++dayAsked;
            return day;
        };
        return m;
    }
    float Main() const { return m->mainMusicPlayer.Volume(); }
    float Boss() const { return m->bossfightMusicPlayer.Volume(); }
    std::string Playing() const {
        return m->mainMusicPlayer.IsPlaying() ? m->mainMusicPlayer.clip->name : std::string("-");
    }
    // The tracks started, in order, from the log.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text.rfind(kNewTrack, 0) == 0) out.push_back(l.text.substr(kNewTrack.size()));
        return out;
    }

    LogCapture log;
    MusicManager* m = nullptr;
    int dayAsked = 0;
};

}  // namespace

TEST_F(MusicTest, MusicFadesInAtLaunchAndTheNextTrackFollowsWhenOneEnds) {
    AddManager({2, 3, 4});
    Run(1.0 / 60);
    EXPECT_EQ(Playing(), "a");
    EXPECT_EQ(dayAsked, 1);
    EXPECT_FALSE(m->mainMusicPlayer.loop);
    Run(1.5);
    EXPECT_NEAR(Main(), 0.25f, 0.02f);  // half way through the 3 s in-out fade to 100 % x 0.5
    Run(0.55);
    EXPECT_EQ(Playing(), "b");
    EXPECT_GT(Main(), 0.35f);  // the new track takes over the fade where it stood
    Run(3);
    EXPECT_NEAR(Main(), 0.5f, 1e-3f);

    Run(30);
    // The first day keeps the listed order for its first loop; every loop plays each track once
    // and never starts with the track that ended the last one.
    auto started = Started();
    ASSERT_GE(started.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 3),
              (std::vector<std::string>{"a", "b", "c"}));
    for (size_t loop = 0; loop + 3 <= started.size(); loop += 3)
        EXPECT_EQ(std::set<std::string>(started.begin() + loop, started.begin() + loop + 3).size(), 3u);
    for (size_t i = 1; i < started.size(); ++i) EXPECT_NE(started[i], started[i - 1]);
    EXPECT_EQ(dayAsked, 1);
}

TEST_F(MusicTest, LaterDaysStartFromAShuffledOrder) {
    Random::Seed(11);
    AddManager({1, 1, 1, 1, 1, 1}, 5);
    Run(5.9);
    auto started = Started();
    ASSERT_EQ(started.size(), 6u);
    EXPECT_EQ(std::set<std::string>(started.begin(), started.end()).size(), 6u);
    EXPECT_NE(started, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST_F(MusicTest, AUsualDayDucksTheMusicAtItsEndAndHomeBringsItBack) {
    AddManager({120, 120});
    Run(3.5);
    ASSERT_NEAR(Main(), 0.5f, 1e-3f);

    MusicManager::HomeScreenExit(false);
    MusicManager::GameScreenEntrance(Type::Usual);
    Run(1.5);
    EXPECT_NEAR(Main(), 0.5f, 1e-3f);
    EXPECT_FALSE(m->bossfightMusicPlayer.IsPlaying());
    EXPECT_EQ(MusicManager::PreviousSessionType(), Type::Usual);

    MusicManager::GameScreenEnd();
    Run(3.1);
    EXPECT_NEAR(Main(), 0.15f, 1e-3f);  // 30 % under the result sounds
    MusicManager::GameScreenExit();
    EXPECT_TRUE(MusicManager::IsFromGameScreen());
    Run(1);
    EXPECT_NEAR(Main(), 0.15f, 1e-3f);
    MusicManager::HomeScreenEntrance();
    EXPECT_FALSE(MusicManager::IsFromGameScreen());
    Run(1.5);
    EXPECT_NEAR(Main(), 0.325f, 0.02f);
    Run(1.6);
    EXPECT_NEAR(Main(), 0.5f, 1e-3f);
    EXPECT_EQ(Started(), std::vector<std::string>{"a"});  // the same track all along

    // Without sounds there are no result sounds to duck under.
    GlobalSettings::SOUNDS_VOLUME = 0;
    MusicManager::GameScreenEntrance(Type::Bonus);
    MusicManager::GameScreenEnd();
    Run(3.1);
    EXPECT_NEAR(Main(), 0.5f, 1e-3f);
}

TEST_F(MusicTest, ABossFightSwapsTheRotationForTheBossTrackAndBack) {
    AddManager({120, 120, 120});
    Run(3.5);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "a fight to its end" : "a fight left from the pause panel");
        MusicManager::HomeScreenExit(true);
        Run(0.5);
        EXPECT_GT(Main(), 0.05f);
        EXPECT_LT(Main(), 0.45f);
        Run(0.55);
        EXPECT_EQ(Playing(), "-");
        EXPECT_TRUE(MusicManager::IsStopped());
        Run(2);
        EXPECT_EQ(Playing(), "-");  // the frame check holds still

        MusicManager::GameScreenEntrance(Type::Boss);
        EXPECT_TRUE(m->bossfightMusicPlayer.IsPlaying());
        EXPECT_EQ(m->bossfightMusicPlayer.clip->name, "boss");
        Run(2.5);
        EXPECT_NEAR(Boss(), 0.25f, 0.02f);  // half of a 5 s fade
        if (round == 0) {
            Run(8);  // longer than the boss clip: it loops
            EXPECT_TRUE(m->bossfightMusicPlayer.IsPlaying());
            EXPECT_NEAR(Boss(), 0.5f, 1e-3f);
            MusicManager::GameScreenEnd();
            Run(3.1);
            EXPECT_NEAR(Boss(), 0.0f, 1e-3f);
            EXPECT_EQ(Playing(), "-");
        }
        MusicManager::GameScreenExit();
        Run(1.1);
        EXPECT_FALSE(m->bossfightMusicPlayer.IsPlaying());

        const size_t before = Started().size();
        MusicManager::HomeScreenEntrance();
        EXPECT_EQ(Started().size(), before + 1);  // a new track, not the one that was cut
        EXPECT_FALSE(MusicManager::IsStopped());
        Run(3.1);
        EXPECT_NEAR(Main(), 0.5f, 1e-3f);
    }
    auto started = Started();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(std::set<std::string>(started.begin(), started.end()).size(), 3u);
}

TEST_F(MusicTest, MusicOffKeepsTheTrackRunningSilentlyAndOnAgainGoesOnAtTheNewVolume) {
    AddManager({2, 3});
    Run(1);
    ASSERT_EQ(Playing(), "a");
    GlobalSettings::MUSIC_VOLUME = 0;
    MusicManager::UpdateVolume();
    Run(0.5);
    EXPECT_EQ(Main(), 0.0f);  // the fade-in was stopped too
    EXPECT_EQ(Playing(), "a");

    GlobalSettings::MUSIC_VOLUME = 60;
    MusicManager::UpdateVolume();
    EXPECT_FLOAT_EQ(Main(), 0.3f);
    EXPECT_FLOAT_EQ(Boss(), 0.3f);
    Run(0.2);
    EXPECT_EQ(Playing(), "a");

    // The track ends while music is off: nothing follows until it is on again.
    GlobalSettings::MUSIC_VOLUME = 0;
    MusicManager::UpdateVolume();
    Run(1);
    EXPECT_EQ(Playing(), "-");
    Run(1);
    EXPECT_EQ(Playing(), "-");
    GlobalSettings::MUSIC_VOLUME = 80;
    MusicManager::UpdateVolume();
    Run(1.0 / 60);
    EXPECT_EQ(Playing(), "b");
    EXPECT_FLOAT_EQ(Main(), 0.4f);
    Run(1);
    EXPECT_FLOAT_EQ(Main(), 0.4f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MusicTest, ABossFightWithMusicOffLeavesTheSessionTypeAndMusicComesBackWhenTurnedOn) {
    AddManager({120, 120});
    Run(3.5);
    GlobalSettings::MUSIC_VOLUME = 0;
    MusicManager::UpdateVolume();

    MusicManager::HomeScreenExit(true);  // runs with music off too
    Run(1.1);
    EXPECT_EQ(Playing(), "-");
    MusicManager::GameScreenEntrance(Type::Boss);
    EXPECT_EQ(MusicManager::PreviousSessionType(), Type::Usual);
    EXPECT_FALSE(m->bossfightMusicPlayer.IsPlaying());
    MusicManager::GameScreenEnd();
    MusicManager::GameScreenExit();
    MusicManager::HomeScreenEntrance();
    Run(1);
    EXPECT_EQ(Playing(), "-");

    // Turned on at home, the rotation goes on rather than staying stopped for a fight long over.
    GlobalSettings::MUSIC_VOLUME = 100;
    MusicManager::UpdateVolume();
    Run(1.0 / 60);
    EXPECT_EQ(Playing(), "b");
    EXPECT_FLOAT_EQ(Main(), 0.5f);
}

TEST_F(MusicTest, ATrackEndingWhileTheMusicFadesOutForABossFightIsNotFollowed) {
    AddManager({4, 120});
    Run(3.5);
    MusicManager::HomeScreenExit(true);
    Run(2);  // "a" ends half way through the fade
    EXPECT_EQ(Playing(), "-");
    EXPECT_EQ(Started(), std::vector<std::string>{"a"});
    MusicManager::GameScreenEntrance(Type::Boss);
    Run(1);
    EXPECT_EQ(Playing(), "-");
}

TEST_F(MusicTest, TracksThatDidNotLoadAreLeftOutAndNoTracksMeansSilence) {
    // Without a manager every operation is a no-op.
    MusicManager::HomeScreenExit(true);
    MusicManager::GameScreenEntrance(Type::Boss);
    MusicManager::UpdateVolume();
    MusicManager::HomeScreenEntrance();

    AddManager({});
    m->tracks = {Tone("broken", 0), nullptr, Tone("fine", 1)};
    m->bossfightTrack = nullptr;
    Run(1.5);
    EXPECT_EQ(Started(), (std::vector<std::string>{"fine", "fine"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken"));

    Engine::ResetForTests();
    log.Clear();
    AddManager({});
    Run(2);
    EXPECT_TRUE(Started().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no music tracks"));
    MusicManager::HomeScreenExit(true);
    MusicManager::GameScreenEntrance(Type::Boss);
    MusicManager::GameScreenEnd();
    MusicManager::GameScreenExit();
    Run(2);
    MusicManager::HomeScreenEntrance();
    Run(1);
    EXPECT_TRUE(Started().empty());
}

}  // namespace sc
