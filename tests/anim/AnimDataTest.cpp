// Animators from template files, running a controller asset file: the controller, its
// clips and transitions come from data, animators naming one file share its controller,
// and bad data is reported with the file and JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;

namespace {

// The door rises 2 units over its 1 s "Swing" clip once "open" is set.
std::string Door(const std::string& swingClip = "Swing",
                 const std::string& positionProperty = "LocalPosition") {
  return R"({"type": "AnimatorControllerAsset",
    "parameters": [{"name": "open", "type": "Bool"}],
    "clips": [{"name": "Swing", "length": 1, "tracks": [
      {"property": ")" +
         positionProperty + R"(", "interpolation": "Linear",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}]}],
    "states": [{"name": "Closed"}, {"name": "Opening", "clip": ")" +
         swingClip + R"("}],
    "transitions": [{"from": "Closed", "to": "Opening",
                     "conditions": [{"parameter": "open", "mode": "If"}]}]})";
}

// Two animators on the door and its leaf, both running the door file.
const char* kTemplate = R"({"objects": [
  {"id": 1, "name": "Door", "components": [
    {"type": "Animator", "controller": {"asset": "anim/door.asset.json"}, "speed": 2}]},
  {"id": 2, "name": "Leaf", "parent": 1, "components": [
    {"type": "Animator", "controller": {"asset": "anim/door.asset.json"}}]}]})";

struct Case {
  const char* name;
  std::string controller;                        // the text of anim/door.asset.json
  std::function<void(SceneObject& door)> check;  // when the template loads
  const char* error = nullptr;                   // the first load error otherwise
};

class AnimDataTest : public AssetTesting::AssetTest {
 protected:
  AnimDataTest() { RegisterAnimTypes(); }
};

TEST_F(AnimDataTest, AnimatorsRunControllersFromDataFiles) {
  const Case cases[] = {
      {"the controller runs, shared by both animators", Door(),
       [this](SceneObject& door) {
         auto* animator = door.GetComponent<Animator>();
         auto* leaf = door.transform().GetChild(0)->sceneObject().GetComponent<Animator>();
         ASSERT_TRUE(animator && leaf);
         ASSERT_NE(animator->controller(), nullptr);
         EXPECT_EQ(animator->controller(), leaf->controller());
         EXPECT_EQ(animator->controller()->name, "door");
         EXPECT_EQ(animator->speed, 2);
         Frame();
         EXPECT_EQ(animator->currentStateName(), "Closed");
         animator->SetBool("open", true);
         Frame();
         EXPECT_EQ(animator->currentStateName(), "Opening");
         Frame(15);  // a quarter of a second at speed 2: half the clip
         EXPECT_NEAR(door.transform().localPosition().y, 1, 0.05f);
         Frame(30);
         EXPECT_NEAR(door.transform().localPosition().y, 2, 1e-4f);
       }},
      {"a state naming a missing clip is reported once and leaves no controller", Door("Swang"),
       [this](SceneObject& door) {
         EXPECT_EQ(door.GetComponent<Animator>()->controller(), nullptr);
         EXPECT_EQ(log->Messages(LogLevel::Error),
                   std::vector<std::string>{"Failed to use animator controller 'door': "
                                            "states[1].clip: no clip named 'Swang'."});
       }},
      {"wrong member deep in a clip", Door("Swing", "Position"), nullptr,
       "Failed to load 'anim/door.asset.json': /clips/0/tracks/0/property: expected one of the "
       "members of ClipProperty (LocalPosition, LocalRotation, LocalScale, BlendShapeWeight), "
       "found \"Position\" (and 2 more that follow from it)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    AssetDatabase& db =
        Files({{"anim/door.asset.json", c.controller}, {"t.template.json", kTemplate}});
    ObjectTemplate* t = db.LoadTemplate("t.template.json");
    if (c.error) {
      EXPECT_EQ(t, nullptr);
      ASSERT_FALSE(db.errors().empty());
      EXPECT_EQ(db.errors()[0].Message(), c.error);
      continue;
    }
    ASSERT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
    SceneObject& door = Instantiate(*t);
    c.check(door);
    DestroyImmediate(door);
  }
}

}  // namespace
