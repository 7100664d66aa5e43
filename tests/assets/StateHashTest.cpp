// The state hash: two fresh runtimes running the same scene from the same seed hash alike
// at every frame, and a change to one reflected field, one pose or the random state shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Random.h"
#include "platform/app/Math.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

// Walks at random and counts its steps: pose, fields and the random generator all move.
class Wanderer : public Component {
 public:
  float stride = 0.5f;
  int steps = 0;
  Ref<SceneObject> buddy;
  void Reflect(Visitor& v) override {
    Component::Reflect(v);
    v.Field("stride", stride);
    v.Field("steps", steps);
    v.Field("buddy", buddy);
  }
  void Update() override {
    ++steps;
    transform().Translate(Vector3(Random::Range(-stride, stride), 0, Random::Range(0.0f, stride)));
    if (Random::Range(0, 10) == 0) transform().SetRotation(Random::rotationUniform());
  }
};

using Tweak = std::function<void(Wanderer& first)>;

// The hash after every frame of a fresh runtime; `tweak` runs after frame `at`.
std::vector<uint64_t> Hashes(int frames, int at = -1, const Tweak& tweak = nullptr) {
  Random::InitState(42);
  Runtime runtime;
  InstallCloneRemap(runtime);
  SceneObject& a = SceneObject::Create("A");
  SceneObject& b = SceneObject::Create("B", &a.transform());
  Wanderer& first = a.AddComponent<Wanderer>();
  b.AddComponent<Wanderer>().buddy = &a;
  Instantiate(a, Vector3(3, 0, 0), Math::Identity());
  std::vector<uint64_t> hashes;
  for (int i = 0; i < frames; ++i) {
    runtime.TickFixed();
    if (i == at) tweak(first);
    hashes.push_back(runtime.StateHash());
  }
  return hashes;
}

class StateHashTest : public Testing::EngineTest {};

TEST_F(StateHashTest, TheSameSceneAndSeedHashAlikeAtEveryFrame) {
  const auto first = Hashes(60), second = Hashes(60);
  EXPECT_EQ(first, second);
  for (size_t i = 1; i < first.size(); ++i) ASSERT_NE(first[i], first[i - 1]) << "frame " << i;
}

TEST_F(StateHashTest, OneChangeShowsInTheHash) {
  const auto base = Hashes(10);
  struct Case {
    const char* name;
    Tweak tweak;
  };
  const Case cases[] = {
      {"a reflected field", [](Wanderer& w) { w.stride += 0.25f; }},
      {"a reference field", [](Wanderer& w) { w.buddy = &w.sceneObject(); }},
      {"a name", [](Wanderer& w) { w.sceneObject().SetName("C"); }},
      {"an active flag", [](Wanderer& w) { w.sceneObject().transform().GetChild(0)->sceneObject().SetActive(false); }},
      {"a pose beyond the rounding", [](Wanderer& w) { w.transform().Translate(Vector3(0, 1e-3f, 0)); }},
      {"the random state", [](Wanderer&) { Random::value(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto changed = Hashes(10, 4, c.tweak);
    EXPECT_EQ(changed[3], base[3]);
    EXPECT_NE(changed[4], base[4]);
  }
  const auto tiny = Hashes(10, 4, [](Wanderer& w) { w.transform().Translate(Vector3(0, 1e-6f, 0)); });
  EXPECT_EQ(tiny[4], base[4]) << "a pose change below 1e-4 does not count";
}

TEST_F(StateHashTest, DevelopmentToolsDoNotCount) {
  // A development build has the debug menu's objects, a release build has not; a run of
  // each must hash alike.
  const auto base = Hashes(10);
  const auto withTools = Hashes(10, 4, [](Wanderer& w) {
    SceneObject& menu = SceneObject::Create("DebugMenu");
    menu.SetTag("DevelopmentOnly");
    SceneObject::Create("Button", &menu.transform());
    SceneObject& underGame = SceneObject::Create("Trigger", &w.transform());
    underGame.SetTag("DevelopmentOnly");
  });
  EXPECT_EQ(withTools, base);
}

}  // namespace
