// Audio sources on the silent mixer: what plays, for how long, at what volume, and what
// stops it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class AudioSourceTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    auto m = std::make_unique<NullMixer>();
    mixer = m.get();
    AudioSystem::Current().SetMixer(std::move(m));
  }
  std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<AudioClip>(
        AudioClip{name, std::string("audio/") + name + ".wav", seconds});
  }
  NullMixer* mixer = nullptr;
  SceneObject& ball = SceneObject::Create("Ball");
  AudioSource& source = ball.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthInRealTimeAndRestartsWhenPlayedAgain) {
  source.clip = Clip("hit", 0.5f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Time::SetTimeScale(0);  // a paused game does not hold sounds
  Frame(29);
  EXPECT_TRUE(source.isPlaying());
  source.Play();  // restarts: one voice, from the beginning
  EXPECT_EQ(mixer->activeVoices(), 1u);
  Frame(29);
  EXPECT_TRUE(source.isPlaying());
  Frame();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer->PlayCount("hit"), 2u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverEachOtherAndStopEndsThemAll) {
  source.clip = Clip("throw", 10);
  auto hit = Clip("hit", 1);
  source.SetVolume(0.8f);
  source.Play();
  source.PlayOneShot(hit, 0.5f);
  source.PlayOneShot(hit);
  EXPECT_EQ(mixer->activeVoices(), 3u);
  ASSERT_EQ(mixer->history().size(), 3u);
  EXPECT_FLOAT_EQ(mixer->history()[1].volume, 0.4f);
  EXPECT_TRUE(mixer->history()[1].oneShot);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(mixer->activeVoices(), 0u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesPlayingVoices) {
  source.clip = Clip("loop", 1);
  source.loop = true;
  source.Play();
  source.SetVolume(3);
  EXPECT_EQ(source.volume(), 1);
  source.SetVolume(-1);
  EXPECT_EQ(source.volume(), 0);
  source.SetVolume(0.25f);
  Frame(120);  // a looping clip plays on
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(mixer->VolumeOf(1), 0.25f);
}

// The player's sound switch silences what plays and what starts while it is off, and the
// playing loop comes back at its own volume when it is on again.
TEST_F(AudioSourceTest, MutingTheAudioSilencesEverySourceAndUnmutingRestoresIt) {
  source.clip = Clip("music", 10);
  source.loop = true;
  source.SetVolume(0.4f);
  source.Play();
  AudioSystem::Current().SetMuted(true);
  EXPECT_FLOAT_EQ(mixer->VolumeOf(1), 0);
  source.PlayOneShot(Clip("hit", 1));
  EXPECT_FLOAT_EQ(mixer->history().back().volume, 0);
  source.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(mixer->VolumeOf(1), 0) << "a volume change does not unmute";
  AudioSystem::Current().SetMuted(false);
  EXPECT_FLOAT_EQ(mixer->VolumeOf(1), 0.5f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
  source.clip = Clip("collapse", 5);
  source.Play();
  source.SetEnabled(false);
  EXPECT_EQ(mixer->activeVoices(), 0u);
  source.Play();  // a disabled source plays nothing
  EXPECT_EQ(mixer->playCount(), 1u);
  source.SetEnabled(true);
  source.Play();
  DestroyImmediate(ball);
  EXPECT_EQ(mixer->activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndClipless) {
  SceneObject& music = SceneObject::Create("Music");
  AudioSource& m = music.AddComponent<AudioSource>(Clip("theme", 60));
  EXPECT_FALSE(m.isPlaying());  // playOnAwake is off unless data turns it on
  SceneObject& jingle = SceneObject::Create("Jingle");
  AudioSource prototype(Clip("jingle", 1));
  prototype.playOnAwake = true;
  AudioSource& j = jingle.AddComponent<AudioSource>(prototype);
  EXPECT_TRUE(j.isPlaying());
  source.Play();  // no clip: nothing
  EXPECT_EQ(mixer->playCount(), 1u);
}

}  // namespace

// A headless game plays on the silent mixer for hours: its record of plays stays bounded
// while the counts stay exact and the newest plays stay readable.
TEST(NullMixerTest, KeepsCountsForTheWholeRunAndOnlyTheLatestPlays) {
  NullMixer silent;
  auto hit = std::make_shared<AudioClip>(AudioClip{"hit", "", 0});
  auto coin = std::make_shared<AudioClip>(AudioClip{"coin", "", 0});
  const size_t plays = NullMixer::kHistoryLimit * 3 + 1;
  for (size_t i = 0; i < plays; ++i) {
    PlayRequest request;
    request.clip = i % 2 ? coin : hit;
    request.volume = static_cast<float>(i % 7) / 7;
    silent.Play(request);
    silent.Advance(0.1);
  }
  EXPECT_EQ(silent.playCount(), plays);
  EXPECT_EQ(silent.PlayCount("hit"), plays / 2 + 1);
  EXPECT_EQ(silent.PlayCount("coin"), plays / 2);
  EXPECT_LE(silent.history().size(), NullMixer::kHistoryLimit);
  EXPECT_GE(silent.history().size(), NullMixer::kHistoryLimit / 2);
  EXPECT_EQ(silent.history().back().clip, "hit");
  EXPECT_FLOAT_EQ(silent.history().back().volume, static_cast<float>((plays - 1) % 7) / 7);
  EXPECT_EQ(silent.activeVoices(), 0u);
}
