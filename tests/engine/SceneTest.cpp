// Scene loading and closing happen at fixed points of the frame.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "tests/engine/Probe.h"

using namespace Platform;
using Testing::Journal;

// Loads and closes scenes through the scene manager and checks in which part of a frame the change
// shows. The build list maps paths to builder callbacks, which run when a load is applied and not
// when it is requested. Each builder makes one root object with a probe, and the probes write
// their hooks into the shared journal j, so its order reveals how closing, building and updating
// interleave.
class SceneTest : public Testing::EngineTest {
 protected:
  void SetUp() override {
    // The order matters, because tests also load by position: 0 is splash, 1 is game and 2 is
    // broken.
    runtime().scenes().SetBuildList({
        {"scenes/splash.scene.json", [this](Scene&) { Build("splash"); }},
        {"scenes/game.scene.json", [this](Scene&) { Build("game"); }},
        {"scenes/broken.scene.json",
         [this](Scene&) {
           // The object is made before the throw, so that the failed load has something to undo.
           Build("broken");
           throw std::runtime_error("bad data");
         }},
    });
  }
  void Build(const std::string& label) {
    auto& root = SceneObject::Create(label + "-root");
    // The label replaces the object's name in the journal, giving "splash.Update" and not
    // "splash-root.Update".
    Testing::AddProbe(root, j, label);
  }
  SceneManager& scenes() { return runtime().scenes(); }
  Journal j;
};

TEST_F(SceneTest, LoadIsAppliedAtTheStartOfTheNextFrame) {
  // The handle is returned before the scene exists and turns valid by itself once the load has
  // been applied.
  SceneHandle h = scenes().LoadScene(0);
  EXPECT_FALSE(h.IsValid());
  EXPECT_TRUE(j.empty());
  Frame();
  EXPECT_TRUE(h.IsValid());
  EXPECT_EQ(h.name(), "splash");
  EXPECT_EQ(scenes().GetActiveScene(), h);
  // The scene's objects come alive together and update in the same frame.
  EXPECT_EQ(j, (Journal{"splash.OnCreate", "splash.OnEnable", "splash.OnStart", "splash.Update",
                        "splash.LateUpdate"}));
}

TEST_F(SceneTest, ReplaceModeClosesTheOldSceneButNotPersistentObjects) {
  scenes().LoadScene("splash");
  Frame();
  // The keeper is made while splash is the active scene and carries no probe, so it adds nothing
  // to the journal.
  auto& keeper = SceneObject::Create("keeper");
  DontDestroyOnLoad(keeper);
  Ref<SceneObject> keeperRef(keeper);
  SceneHandle splash = scenes().GetActiveScene();
  scenes().LoadScene("scenes/game.scene.json");
  // Clearing after the request and before the frame leaves the closing of splash as the first
  // entries, ahead of those from building game.
  j.clear();
  Frame();
  EXPECT_FALSE(splash.IsValid());
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(scenes().GetActiveScene().name(), "game");
  EXPECT_EQ(j.front(), "splash.OnDisable");
  EXPECT_EQ(j[1], "splash.OnDestroy");
}

TEST_F(SceneTest, AddModeKeepsBothAndCloseHappensAtEndOfFrame) {
  scenes().LoadScene(0);
  Frame();
  SceneHandle game = scenes().LoadScene(1, LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(scenes().sceneCount(), 2);
  EXPECT_EQ(scenes().GetActiveScene().name(), "splash") << "add mode keeps the active scene";
  EXPECT_EQ(scenes().GetSceneByPath("scenes/game.scene.json"), game);

  j.clear();
  // A true result means only that the request was accepted; the handle stays valid until the frame
  // has run.
  EXPECT_TRUE(scenes().UnloadSceneAsync(game));
  EXPECT_TRUE(game.IsValid()) << "closing waits for the end of the frame";
  Frame();
  EXPECT_FALSE(game.IsValid());
  // The closing scene still updated during its last frame.
  EXPECT_EQ(j, (Journal{"splash.Update", "game.Update", "splash.LateUpdate", "game.LateUpdate",
                        "game.OnDisable", "game.OnDestroy"}));
  // With game gone, splash is the only scene left, and the request to close it is refused.
  EXPECT_FALSE(scenes().UnloadSceneAsync(scenes().GetActiveScene())) << "last open scene";
}

TEST_F(SceneTest, BadIndexPathOrBuilderLeavesNothingBehind) {
  EXPECT_FALSE(scenes().LoadScene(7).IsValid());
  EXPECT_FALSE(scenes().LoadScene("nope").IsValid());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load scene 'nope': it is not in the build list."));
  // Unlike the two lookups above, this request is accepted, and the failure appears only when the
  // builder runs in the next frame.
  scenes().LoadScene(2);
  Frame();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to load scene 'scenes/broken.scene.json': bad data."));
  EXPECT_FALSE(scenes().GetSceneByPath("scenes/broken.scene.json").IsValid());
  EXPECT_TRUE(j.empty()) << "half-built objects never came alive";
  EXPECT_TRUE(scenes().GetActiveScene().IsValid());
}
