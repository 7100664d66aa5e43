// Checks fields ask for, applied when data loads: a required field left empty and an
// asset-path field whose file is missing or of another kind are load errors at the
// field's JSON path.
#include <gtest/gtest.h>

#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Feeds the asset loader small sets of files and compares the load errors, word for word, with
// those expected from the flags that Wave, Launcher and Roster pass to Field. Json writes a
// launcher that is valid unless its arguments break it, WithFiles puts that text beside the files
// it may name, and Load turns the outcome into a bool. A first test proves the unbroken data
// loads, so each failing case can spoil one thing and expect exactly one error, located by file
// and JSON path.
struct Wave {
  Ref<Gun> gun;
  int32_t count = 1;
  void Reflect(Visitor& v) {
    // Required holds for each record of a list by itself: with waves [{gun}, {count: 2}] the first
    // passes and the second is reported at waves/1/gun.
    v.Field("gun", gun, Required);
    v.Field("count", count);
  }
};

// Error texts list these in this order and compare case, so "slow" is refused with "Slow" as the
// suggestion. Reordering or renaming them changes the expected reasons below.
constexpr std::string_view kModes[] = {"Fast", "Slow"};

class Launcher : public Component {
  PLATFORM_TYPE_NAME(Launcher)
 public:
  Ref<Gun> target;
  std::vector<Wave> waves;
  std::string hitSound;
  std::string icon;
  std::string spawn;
  std::string next;
  std::string mode = "Fast";
  void Reflect(Visitor& v) override {
    v.Field("target", target, Required);
    v.Field("waves", waves);
    // Without Required an empty path is accepted: the template made by Json("") sets no hitSound,
    // icon or spawn and still loads.
    v.Field("hitSound", hitSound, AudioClipFile);
    v.Field("icon", icon, TextureFile);
    v.Field("spawn", spawn, TemplateFile);
    // Both checks apply, but one mistake gives one error: "" is reported as an empty required
    // text, while "scenes/c.scene.json" passes that check and is reported as a scene file with
    // nothing there.
    v.Field("next", next, Required | SceneFile);
    v.Field("mode", mode, OneOf(kModes));
  }
};

class Roster : public DataAsset {
  PLATFORM_TYPE_NAME(Roster)
 public:
  std::vector<Ref<Settings>> entries;
  // On a list of references the flag reaches the entries, so a null entry is an error at its own
  // index.
  void Reflect(Visitor& v) override { v.Field("entries", entries, Required); }
};

// NUL bytes follow the fifth character, so a plain conversion to std::string would keep only 5 of
// the 16 bytes. Users must pass the length, as WithFiles does.
const char* kWav = "RIFF\x24\0\0\0WAVEfmt ";
const char* kPng = "\x89PNG\r\n\x1a\n....";

class FieldChecksTest : public AssetTest {
 protected:
  FieldChecksTest() {
    RegisterType<Launcher>();
    RegisterType<Roster>();
  }
  // A launcher aiming at a gun, with `fields` added to its component.
  static std::string Json(const std::string& fields,
                          const std::string& next = "\"scenes/b.scene.json\"") {
    // Both arguments are pasted in as raw JSON: `fields` must start with a comma because it
    // follows target, and `next` must bring its own quotes, so an empty path is passed as R"("")".
    // Ref 2 is the child object carrying the Gun, which extra fields may refer to as well.
    return R"({"objects": [{"id": 1, "components": [{"type": "Launcher", "next": )" + next +
           R"(, "target": {"ref": 2})" + fields + R"(}]}, {"id": 2, "parent": 1, "components": [{"type": "Gun"}]}]})";
  }
  AssetDatabase& WithFiles(const std::string& main) {
    // The text under test is always scenes/a.scene.json. The rest gives each check something to
    // accept or refuse: fake.wav has a sound's ending but not its contents, and icon.png is a real
    // file of the wrong kind for hitSound.
    return Files({{"scenes/a.scene.json", main},
                  {"scenes/b.scene.json", R"({"objects": []})"},
                  {"templates/l.template.json", Json("")},
                  {"audio/hit.wav", std::string(kWav, 16)},
                  {"audio/fake.wav", "not a sound"},
                  {"ui/icon.png", kPng},
                  {"s.asset.json", R"({"type": "Settings"})"}});
  }
  bool Load(AssetDatabase& db, const std::string& path) {
    if (path.find(".asset.json") != std::string::npos) return db.LoadAsset(path) != nullptr;
    // The scene is a local that goes away on return, leaving only the result and the errors in db.
    // Any path without .asset.json is built as a scene, so the template below is loaded through db
    // directly.
    Platform::Scene scene(0, "check", path, -1);
    return db.BuildScene(path, scene);
  }
};

TEST_F(FieldChecksTest, DataThatFillsEveryCheckedFieldLoads) {
  auto& db = WithFiles(Json(R"(, "waves": [{"gun": {"ref": 2}}], "hitSound": "audio/hit.wav",
                              "icon": "ui/icon.png", "spawn": "templates/l.template.json",
                              "mode": "Slow")"));
  // The message is streamed only on failure, and the empty() test keeps errors()[0] from being
  // read when there is none.
  EXPECT_TRUE(Load(db, "scenes/a.scene.json")) << (db.errors().empty() ? "" : db.errors()[0].Message());
  EXPECT_TRUE(db.Load<ObjectTemplate>("templates/l.template.json"));
}

TEST_F(FieldChecksTest, EmptyRequiredFieldsAndWrongFilesAreLoadErrorsAtTheirPath) {
  struct Case {
    const char* name;
    std::string file;
    const char* path;
    const char* reason;
  };
  // The template's launcher has its target, and the override sets it to null. The error must
  // therefore point at the override in the scene, not at the component in the template file.
  const std::string instance =
      R"({"objects": [{"id": 1, "template": "templates/l.template.json",
                       "overrides": [{"component": "Launcher", "fields": {"target": null}}]}]})";
  const Case cases[] = {
      {"required reference left out",
       R"({"objects": [{"id": 1, "components": [{"type": "Launcher", "next": "scenes/b.scene.json"}]}]})",
       "/objects/0/components/0/target",
       "expected a reference to a Gun, found none (the field is required)"},
      {"required reference inside a list of records",
       Json(R"(, "waves": [{"gun": {"ref": 2}}, {"count": 2}])"),
       "/objects/0/components/0/waves/1/gun",
       "expected a reference to a Gun, found none (the field is required)"},
      {"required reference cleared by an override", instance,
       "/objects/0/overrides/0/fields/target",
       "expected a reference to a Gun, found none (the field is required)"},
      {"required path left empty", Json("", R"("")"), "/objects/0/components/0/next",
       "expected a text, found an empty one (the field is required)"},
      {"sound of another kind", Json(R"(, "hitSound": "ui/icon.png")"),
       "/objects/0/components/0/hitSound",
       "expected the path of an audio clip (.wav, .ogg or .mp3), found \"ui/icon.png\""},
      {"sound that is missing", Json(R"(, "hitSound": "audio/gone.wav")"),
       "/objects/0/components/0/hitSound",
       "expected the path of an audio clip (.wav, .ogg or .mp3), found \"audio/gone.wav\" "
       "(nothing there)"},
      {"sound whose contents are no sound", Json(R"(, "hitSound": "audio/fake.wav")"),
       "/objects/0/components/0/hitSound",
       "expected the path of an audio clip (.wav, .ogg or .mp3), found \"audio/fake.wav\" (its "
       "contents are of another kind of file)"},
      {"template path naming a scene", Json(R"(, "spawn": "scenes/b.scene.json")"),
       "/objects/0/components/0/spawn",
       "expected the path of a template file (.template.json), found \"scenes/b.scene.json\""},
      {"scene that is missing", Json("", R"("scenes/c.scene.json")"),
       "/objects/0/components/0/next",
       "expected the path of a scene file (.scene.json), found \"scenes/c.scene.json\" (nothing "
       "there)"},
      {"text outside a fixed vocabulary by case only", Json(R"(, "mode": "slow")"),
       "/objects/0/components/0/mode",
       "expected one of Fast, Slow (case matters), found \"slow\" (did you mean \"Slow\"?)"},
      {"text outside a fixed vocabulary, set by an override",
       R"({"objects": [{"id": 1, "template": "templates/l.template.json",
                        "overrides": [{"component": "Launcher", "fields": {"mode": "Medium"}}]}]})",
       "/objects/0/overrides/0/fields/mode",
       "expected one of Fast, Slow (case matters), found \"Medium\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& db = WithFiles(c.file);
    EXPECT_FALSE(Load(db, "scenes/a.scene.json"));
    // An ASSERT leaves the whole test, so the cases after a failing one do not run. The count of 1
    // also needs each case to start without the errors of the one before.
    ASSERT_EQ(db.errors().size(), 1u) << db.errors()[0].Message();
    EXPECT_EQ(db.errors()[0].file, "scenes/a.scene.json");
    EXPECT_EQ(db.errors()[0].path, c.path);
    EXPECT_EQ(db.errors()[0].reason, c.reason);
  }
}

TEST_F(FieldChecksTest, ARequiredListOfReferencesMayHoldNoEmptyEntry) {
  // Entry 0 resolves to s.asset.json, so only entry 1 is at fault, yet the whole asset is refused.
  auto& db = Files({{"r.asset.json", R"({"type": "Roster", "entries": [{"asset": "s.asset.json"}, null]})"},
                    {"s.asset.json", R"({"type": "Settings"})"}});
  EXPECT_EQ(db.LoadAsset("r.asset.json"), nullptr);
  ASSERT_EQ(db.errors().size(), 1u);
  // The cases above compare file, path and reason separately; this one pins how Message joins them
  // into a sentence.
  EXPECT_EQ(db.errors()[0].Message(),
            "Failed to load 'r.asset.json': /entries/1: expected a reference to a Settings, found "
            "none (the field is required).");
}

}  // namespace
