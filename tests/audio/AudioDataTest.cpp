// Audio sources from template files: the clip by its asset path, the settings, the
// clamped volume, and bad values reported at their JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/app/Math.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/NullMixer.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;

namespace {

// Loads a one-object template holding an AudioSource, instantiates it and reads back both the
// source and what reached the mixer. FreshMixer installs a recording NullMixer for each case, and
// the table says either which check to run on the copy or which single load error to expect. The
// types must be registered, and the mixer in place, before a template is loaded and copied,
// because a source may play as soon as it is instantiated.
class AudioDataTest : public AssetTesting::AssetTest {
 protected:
  AudioDataTest() { RegisterAudioTypes(); }
  void FreshMixer() {
    auto m = std::make_unique<NullMixer>();
    // The pointer is taken before the move, which leaves m null. The audio system then owns the
    // mixer.
    mixer = m.get();
    AudioSystem::Current().SetMixer(std::move(m));
  }
  // Not owned, and replaced for each case. The checks capture `this` rather than the pointer, so
  // they read the mixer current when they run.
  NullMixer* mixer = nullptr;
};

struct Case {
  const char* name;
  const char* component;
  // Null in the error cases, where calling it would throw std::bad_function_call.
  std::function<void(AudioSource& copy)> check;  // when the template loads
  // Left null, it marks a case that must load.
  const char* error = nullptr;                   // the one load error otherwise
};

TEST_F(AudioDataTest, SourcesLoadFromTemplates) {
  const Case cases[] = {
      {"plays its clip on awake, volume clamped",
       R"({"type": "AudioSource", "clip": "./audio//hit.wav", "volume": 1.5, "loop": true,
           "playOnAwake": true, "pitch": 0.5})",
       [this](AudioSource& s) {
         ASSERT_NE(s.clip, nullptr);
         // The path is stored normalized: "./audio//hit.wav" loses the "./" and the doubled slash.
         EXPECT_EQ(s.clip->path, "audio/hit.wav");
         EXPECT_EQ(s.volume(), 1);
         EXPECT_EQ(s.pitch, 0.5f);
         // Nothing has called Play yet, so this one entry comes from playOnAwake during
         // Instantiate.
         ASSERT_EQ(mixer->history().size(), 1u);
         const NullMixer::Played& played = mixer->history()[0];
         // The mixer records the bare name, without folder or ending.
         EXPECT_EQ(played.clip, "hit");
         EXPECT_EQ(played.volume, 1);
         EXPECT_TRUE(played.loop);
         EXPECT_TRUE(s.isPlaying());
       }},
      {"quiet and muted, waiting for Play",
       R"({"type": "AudioSource", "clip": "audio/hum.ogg", "volume": 0.25, "mute": true})",
       [this](AudioSource& s) {
         EXPECT_TRUE(s.mute);
         EXPECT_EQ(s.volume(), 0.25f);
         EXPECT_EQ(mixer->playCount(), 0u);
         s.Play();
         ASSERT_EQ(mixer->history().size(), 1u);
         EXPECT_EQ(mixer->history()[0].clip, "hum");
         // Mute silences what is sent to the mixer and leaves the setting alone: the source still
         // reports 0.25 while the sound is played at 0.
         EXPECT_EQ(mixer->history()[0].volume, 0);
       }},
      {"a clip outside the assets folder is a load error",
       R"({"type": "AudioSource", "clip": "../hit.wav", "playOnAwake": true})", nullptr,
       "Failed to load 't.template.json': /objects/0 (id 1, \"Speaker\")/components/0/clip: expected a path inside "
       "the assets folder, found \"../hit.wav\" (a path that climbs out of the assets folder)."},
      {"a clip that is no sound is a load error",
       R"({"type": "AudioSource", "clip": "audio/notes.wav"})", nullptr,
       "Failed to load 't.template.json': /objects/0 (id 1, \"Speaker\")/components/0/clip: expected the path of an "
       "audio clip (.wav, .ogg or .mp3), found \"audio/notes.wav\" (its contents are of another "
       "kind of file)."},
      {"wrong kind of value", R"({"type": "AudioSource", "volume": "loud"})", nullptr,
       "Failed to load 't.template.json': /objects/0 (id 1, \"Speaker\")/components/0/volume: expected a number, "
       "found \"loud\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    FreshMixer();
    // The WAV text contains NUL bytes, so its length of 16 is given; without it the string would
    // end after "RIFF". notes.wav has the right ending but plain text inside, for the case refused
    // by contents.
    AssetDatabase& db =
        Files({{"t.template.json", std::string(R"({"objects": [{"id": 1, "name": "Speaker", )") +
                                       R"("components": [)" + c.component + "]}]}"},
               {"audio/hit.wav", std::string("RIFF\0\0\0\0WAVEfmt ", 16)},
               {"audio/hum.ogg", "OggS"},
               {"audio/notes.wav", "la la la"}});
    ObjectTemplate* t = db.LoadTemplate("t.template.json");
    if (c.error) {
      EXPECT_EQ(t, nullptr);
      ASSERT_EQ(db.errors().size(), 1u);
      EXPECT_EQ(db.errors()[0].Message(), c.error);
      // Skips the rest, since there is no template to copy and no check to call.
      continue;
    }
    ASSERT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
    SceneObject& copy = Instantiate(*t);
    ASSERT_NE(copy.GetComponent<AudioSource>(), nullptr);
    c.check(*copy.GetComponent<AudioSource>());
    // Removes the copy at once, so no source from this case is left when the next one installs its
    // mixer.
    DestroyImmediate(copy);
  }
}

}  // namespace
