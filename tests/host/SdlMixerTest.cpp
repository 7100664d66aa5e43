// The SDL mixer without a device: voices summed with their volumes, ends and loops,
// the voice limit, pausing, decoding a WAV file and paths that leave the assets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/sdl/SdlMixer.h"
#include "tests/support/LogCapture.h"

using namespace Platform;

namespace {

// Drives the mixer by hand: sounds are given as sample arrays or as a small WAV written by the
// test, Play hands out voice ids, and Mix pulls frames whose values can be worked out in advance.
// No device is opened except in the last test, which watches stderr while it tries the real one.
std::shared_ptr<const AudioClip> Clip(const std::string& path) {
  return std::make_shared<AudioClip>(AudioClip{path, path, 0});
}

PlayRequest Request(const std::string& path, float volume, bool loop = false) {
  PlayRequest r;
  r.clip = Clip(path);
  r.volume = volume;
  r.loop = loop;
  return r;
}

// A stereo sound of `frames` frames at a constant level.
std::vector<float> Constant(size_t frames, float level) {
  // Two floats per frame, left and right interleaved. A constant level makes the result
  // independent of how far a voice has already played.
  return std::vector<float>(frames * 2, level);
}

}  // namespace

class SdlMixerTest : public ::testing::Test {
 protected:
  // The temporary folder stands as the assets root, so clip paths are relative to it. The log is
  // declared before the mixer and therefore outlives it.
  SdlMixerTest() : mixer(SdlMixer::CreateWithoutDevice(std::filesystem::temp_directory_path())) {
    mixer->SetClipSamples("one.wav", Constant(100, 1.0f));
  }
  // Returns the left sample and moves the playing voices on by one frame, so repeated calls use up
  // the 100-frame clip.
  float MixOne() {
    float frame[2];
    mixer->Mix(frame, 1);
    return frame[0];
  }
  Testing::LogCapture log;
  std::unique_ptr<SdlMixer> mixer;
};

TEST_F(SdlMixerTest, SumsVoicesWithTheirVolumes) {
  VoiceId a = mixer->Play(Request("one.wav", 0.5f));
  VoiceId b = mixer->Play(Request("one.wav", 0.25f));
  ASSERT_TRUE(a && b);
  // At level 1 the output is the sum of the volumes: 0.5 + 0.25, then 0.5 + 0.1, then 0.1 alone.
  EXPECT_FLOAT_EQ(MixOne(), 0.75f);
  mixer->SetVolume(b, 0.1f);
  EXPECT_FLOAT_EQ(MixOne(), 0.6f);
  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsPlaying(a));
  EXPECT_FLOAT_EQ(MixOne(), 0.1f);
  mixer->SetPaused(true);
  EXPECT_FLOAT_EQ(MixOne(), 0.0f);
  mixer->SetPaused(false);
  EXPECT_FLOAT_EQ(MixOne(), 0.1f);
}

TEST_F(SdlMixerTest, SoundsEndUnlessTheyLoop) {
  VoiceId once = mixer->Play(Request("one.wav", 1));
  VoiceId looped = mixer->Play(Request("one.wav", 1, true));
  // 150 frames run past the 100-frame clip: up to frame 99 both voices add up to 2 and are
  // clamped, from frame 100 only the loop sounds.
  std::vector<float> block(2 * 150);
  mixer->Mix(block.data(), 150);
  EXPECT_FALSE(mixer->IsPlaying(once));
  EXPECT_TRUE(mixer->IsPlaying(looped));
  EXPECT_FLOAT_EQ(block[2 * 99], 1.0f) << "the first sound's last frame, clamped at 1";
  EXPECT_FLOAT_EQ(block[2 * 140], 1.0f) << "the loop goes on";
}

TEST_F(SdlMixerTest, PlaysAtLeastSixteenVoicesAndMakesRoomForMore) {
  // A level of 0.01 keeps the full sum below the clamp at 1, which would otherwise hide a voice
  // that did not sound.
  mixer->SetClipSamples("quiet.wav", Constant(100, 0.01f));
  std::vector<VoiceId> voices;
  for (int i = 0; i < SdlMixer::kMaxVoices; ++i)
    voices.push_back(mixer->Play(Request("quiet.wav", 1)));
  EXPECT_GE(SdlMixer::kMaxVoices, 16);
  EXPECT_EQ(mixer->voiceCount(), static_cast<size_t>(SdlMixer::kMaxVoices));
  EXPECT_NEAR(MixOne(), 0.01f * SdlMixer::kMaxVoices, 1e-5);
  VoiceId extra = mixer->Play(Request("quiet.wav", 1));
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(mixer->IsPlaying(voices.front())) << "the oldest voice made room";
  EXPECT_TRUE(mixer->IsPlaying(voices.back()));
}

TEST_F(SdlMixerTest, DecodesWavFilesAndRejectsPathsOutsideTheAssets) {
  // 24 kHz mono 16-bit, a quarter of a second.
  auto path = std::filesystem::temp_directory_path() / "vr_mixer_test.wav";
  const uint32_t rate = 24000, frames = 6000, bytes = frames * 2;
  {
    // The inner scope closes the stream, so the whole file is on disk before the mixer reads it.
    // The numbers go out in the machine's byte order, which must be little-endian as WAV requires.
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(8000);
  }
  AudioClip clip{"beep", path.filename().string(), 0};
  EXPECT_NEAR(mixer->Length(clip), 0.25f, 0.01f);
  VoiceId v = mixer->Play(Request(clip.path, 1));
  ASSERT_NE(v, 0u);
  // A 16-bit sample of 8000 becomes 8000 / 32768, about 0.244.
  EXPECT_NEAR(MixOne(), 8000.0f / 32768.0f, 0.02f);
  std::filesystem::remove(path);

  EXPECT_EQ(mixer->Play(Request("../outside.wav", 1)), 0u);
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to play '../outside.wav': the path leaves the assets folder."));
}

// Opening the real device either works or fails with one line of our own: on a machine
// without a sound card the audio library's own complaints must not reach stderr.
TEST(SdlMixerDeviceTest, OpeningTheDeviceWritesNothingToStderr) {
  auto capture = std::filesystem::temp_directory_path() / "vr_mixer_stderr.txt";
  // Text buffered earlier is flushed to the real stderr first, or it would land in the capture and
  // fail the test.
  std::fflush(stderr);
  int saved = dup(2);
  ASSERT_GE(saved, 0);
  int file = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  // The descriptor itself is redirected, since a C library may write to it without passing through
  // the C++ streams.
  dup2(file, 2);
  close(file);
  std::string error;
  auto mixer = SdlMixer::Open(std::filesystem::temp_directory_path(), &error);
  // Closing the device happens while the capture is still on, so complaints at shutdown count too.
  mixer.reset();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);

  std::ifstream in(capture);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(capture);
  EXPECT_EQ(written, "");
  if (!error.empty()) {
    EXPECT_EQ(error.rfind("Failed to open the audio device: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}
