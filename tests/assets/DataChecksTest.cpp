// Checks across the loaded data, reported as warnings: a trigger that nothing with a
// rigid body could ever touch, and a tag field naming a tag that no loaded object carries
// and no code declares.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsTypes.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"
#include "tools/DataChecks.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Loads small scenes and templates from memory and compares the warnings that the data checks
// raise about them. TagFilter gives the tag check something to read: its Reflect marks a single
// field and a list with TagName. The fixture registers the physics types, TagFilter and the
// checks, and turns a database's warnings into text. Checks normally report after each load, so
// load order matters; with deferred checks they wait for ReportChecks.
class TagFilter : public Component {
  PLATFORM_TYPE_NAME(TagFilter)
 public:
  std::string tag;
  std::vector<std::string> alsoTags;
  void Reflect(Visitor& v) override {
    v.Field("tag", tag, TagName);
    v.Field("alsoTags", alsoTags, TagName);
  }
};

class DataChecksTest : public AssetTest {
 protected:
  // Runs after the AssetTest constructor, which resets the type registry; types registered before
  // that reset would be lost.
  DataChecksTest() {
    RegisterPhysicsTypes();
    RegisterType<TagFilter>();
    Tools::RegisterDataChecks();
  }
  std::vector<std::string> Warnings(AssetDatabase& db) {
    std::vector<std::string> out;
    for (const LoadError& w : db.warnings()) out.push_back(WarningMessage(w));
    return out;
  }
};

// The gate has id 2 but is the second entry of the array, so warnings name it /objects/1.
const char* kGate = R"({"objects": [
  {"id": 1, "name": "Track"},
  {"id": 2, "name": "Gate", "parent": 1,
   "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";

TEST_F(DataChecksTest, ATriggerNothingWithABodyCanTouchIsAWarning) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> warnings;  // after loading scenes/a.scene.json
  };
  const Case cases[] = {
      {"no body anywhere",
       {{"scenes/a.scene.json", kGate}},
       {"Suspicious data in 'scenes/a.scene.json': /objects/1: expected a Rigidbody on \"Gate\", "
        "a parent of it, or some loaded object with a collider, for its trigger BoxCollider to "
        "report contacts, found none."}},
      {"a body above the trigger",
       {{"scenes/a.scene.json", R"({"objects": [
          {"id": 1, "name": "Vehicle", "components": [{"type": "Rigidbody"}]},
          {"id": 2, "name": "Sensor", "parent": 1,
           "components": [{"type": "SphereCollider", "isTrigger": true}]}]})"}},
       {}},
      {"a body on a collider of a template the scene instantiates",
       {{"scenes/a.scene.json", R"({"objects": [
          {"id": 1, "name": "Gate", "components": [{"type": "BoxCollider", "isTrigger": true}]},
          {"id": 2, "template": "templates/ball.template.json"}]})"},
        {"templates/ball.template.json", R"({"objects": [{"name": "Ball",
          "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count at the end of the loop covers the log of this case alone.
    log->Clear();
    auto& db = Files(c.files);
    Scene scene(0, "a", "scenes/a.scene.json", -1);
    ASSERT_TRUE(db.BuildScene("scenes/a.scene.json", scene));
    EXPECT_EQ(Warnings(db), c.warnings);
    // Every warning is also logged, once.
    EXPECT_EQ(log->Count(LogLevel::Warning), c.warnings.size());
  }
}

TEST_F(DataChecksTest, TheValidatorReportsOnceEverythingIsLoaded) {
  const std::map<std::string, std::string> files = {
      {"levels/a.template.json", R"({"objects": [{"name": "Gate",
          "components": [{"type": "BoxCollider", "isTrigger": true}]}]})"},
      {"templates/ball.template.json", R"({"objects": [{"name": "Ball",
          "components": [{"type": "SphereCollider"}, {"type": "Rigidbody"}]}]})"}};
  // The game reports after each load: the level came before any body.
  auto& game = Files(files);
  // With no body loaded yet, this load raises the warning. The ball that comes next neither takes
  // it back nor adds another.
  ASSERT_NE(game.LoadTemplate("levels/a.template.json"), nullptr);
  ASSERT_NE(game.LoadTemplate("templates/ball.template.json"), nullptr);
  EXPECT_EQ(game.warnings().size(), 1u);
  // The validator waits for the ball.
  auto& validator = Files(files);
  // Files has just replaced the fixture's database, so the game reference is dead from here on.
  // Deferring must be switched on before the files load, or the level would be reported before the
  // ball is known.
  validator.SetDeferredChecks(true);
  EXPECT_EQ(validator.CheckEverything(), 2u);
  // By now both files are loaded, and the ball's collider with its Rigidbody satisfies the gate's
  // trigger.
  validator.ReportChecks();
  EXPECT_TRUE(validator.warnings().empty());
}

TEST_F(DataChecksTest, ATagFieldNamingATagNoObjectCarriesIsAWarning) {
  // Declared before the scene is built, because the checks run as part of that load. No object
  // here carries this tag, so only the declaration keeps it from being reported.
  DeclareTag("Goal");
  auto& db = Files({{"scenes/a.scene.json", R"({"objects": [
      {"id": 1, "name": "Ball", "tag": "Ball"},
      {"id": 2, "name": "Counter", "components": [
        {"type": "TagFilter", "tag": "Bal", "alsoTags": ["Ball", "MainCamera", "Goal", "Ghost"]}]}]})"}});
  Scene scene(0, "a", "scenes/a.scene.json", -1);
  ASSERT_TRUE(db.BuildScene("scenes/a.scene.json", scene));
  // Ball is carried by the first object and Goal is declared, so neither is reported, and
  // MainCamera is accepted too. Bal is close enough to Ball to get a suggestion, Ghost is not.
  // List entries are named by index from 0, hence alsoTags/3 for the fourth.
  EXPECT_EQ(Warnings(db),
            (std::vector<std::string>{
                "Suspicious data in 'scenes/a.scene.json': /objects/1/components/0/tag: expected a "
                "tag that a loaded object carries or code declares, found \"Bal\" (did you mean "
                "\"Ball\"?).",
                "Suspicious data in 'scenes/a.scene.json': /objects/1/components/0/alsoTags/3: "
                "expected a tag that a loaded object carries or code declares, found \"Ghost\"."}));
}

}  // namespace
