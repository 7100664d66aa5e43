// Scenes listed in build.json load through the scene manager: built whole from their
// file, alive together, and never half-built when the data is bad.
#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Runs scene loading from build.json to live objects. SetUp supplies one scene list, three scenes
// and a template, then hands the list to the scene manager; the tests ask for a scene by its short
// name and run a Frame before looking at the result. One test checks a good scene in detail, the
// next loads a broken one beside it and expects no trace but the errors, and the last swaps in a
// faulty build list and reads it straight from the database.
class ScenesTest : public AssetTest {
 protected:
  void SetUp() override {
    // Ids count per file, so the player's partner [2, 2] is a path: object 2 of the scene is the
    // barrel instance, and object 2 inside its template is Tip. The broken scene has one sound
    // object and then two mistakes in one component, so a load that stopped at the first mistake
    // would show.
    Files({
        {"build.json", R"({"scenes": ["scenes/splash.scene.json", "scenes/game.scene.json",
                                      "scenes/broken.scene.json"]})"},
        {"scenes/splash.scene.json", R"({"objects": [{"name": "Logo"}]})"},
        {"scenes/game.scene.json", R"({"objects": [
          {"id": 1, "name": "Player", "tag": "Player", "layer": 3,
           "components": [{"type": "Gun", "partner": {"ref": [2, 2], "component": "Gun"}}]},
          {"id": 2, "template": "templates/barrel.template.json", "parent": 1},
          {"id": 3, "name": "Hidden", "active": false,
           "components": [{"type": "Gun", "enabled": false}]}]})"},
        {"scenes/broken.scene.json", R"({"objects": [
          {"id": 1, "name": "Fine", "components": [{"type": "Gun"}]},
          {"id": 2, "components": [{"type": "Gun", "fireRate": "fast", "partner": {"ref": 7}}]}]})"},
        {"templates/barrel.template.json", R"({"objects": [
          {"id": 1, "name": "Barrel"}, {"id": 2, "name": "Tip", "parent": 1,
           "components": [{"type": "Gun", "fireRate": 3}]}]})"},
    });
    // Has to follow Files, since the list is read from the build.json given there.
    runtime().scenes().SetBuildList(db().LoadBuildList());
  }
  SceneManager& scenes() { return runtime().scenes(); }
};

TEST_F(ScenesTest, ASceneIsBuiltFromItsFileAndComesAliveWhole) {
  // The broken scene counts as well: its path is acceptable, and its contents matter only once it
  // is loaded.
  ASSERT_EQ(scenes().sceneCountInBuildSettings(), 3);
  scenes().LoadScene("game");
  Frame();
  SceneHandle game = scenes().GetActiveScene();
  EXPECT_EQ(game.path(), "scenes/game.scene.json");
  EXPECT_EQ(game.buildIndex(), 1);
  auto roots = game.GetRootObjects();
  // Three objects but two roots, because object 2 is parented to the player. The roots keep file
  // order, so index 1 is Hidden.
  ASSERT_EQ(roots.size(), 2u);
  SceneObject& player = *roots[0];
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(player.layer(), 3);
  Gun* gun = player.GetComponent<Gun>();
  Gun* tip = player.transform().Find("Barrel/Tip")->sceneObject().GetComponent<Gun>();
  ASSERT_TRUE(gun && tip);
  // The reference points forward, to an object inside an instance listed after the player, so it
  // can only be resolved once the later object exists.
  EXPECT_EQ(gun->partner.get(), tip);
  EXPECT_EQ(gun->partnerOnCreate, tip) << "fields are set before anything comes alive";
  EXPECT_FLOAT_EQ(tip->fireRate, 3);
  EXPECT_TRUE(gun->wasStarted());
  EXPECT_FALSE(roots[1]->activeSelf());
  EXPECT_FALSE(roots[1]->GetComponent<Gun>()->enabled());
}

TEST_F(ScenesTest, ABrokenSceneLeavesNothingAndSaysWhy) {
  scenes().LoadScene("game");
  Frame();
  // Counted with the game scene already standing, so that the equal count after the failed load
  // proves that even the valid object "Fine" is gone.
  size_t live = Object::LiveCount();
  std::string failure;
  scenes().loadFailed = [&](int, const std::string& reason) { failure = reason; };
  // Additive keeps the game scene loaded, so anything left of the broken one would come on top of
  // it.
  scenes().LoadScene("broken", LoadSceneMode::Additive);
  Frame();
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(scenes().GetActiveScene().name(), "game");
  EXPECT_EQ(Object::LiveCount(), live);
  // The game scene holds three guns, but the one on the inactive Hidden is not found, which leaves
  // the player's and Tip's.
  EXPECT_EQ(FindObjectsOfType<Gun>().size(), 2u) << "only the game scene's guns";
  // Each mistake once, where it is; the scene manager only hands the first to whoever
  // handles the failure.
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to load 'scenes/broken.scene.json': /objects/1 (id 2)/"
                            "components/0/fireRate: expected a number, found \"fast\"."));
  EXPECT_TRUE(log->Contains(LogLevel::Error,
                            "Failed to load 'scenes/broken.scene.json': /objects/1 (id 2)/"
                            "components/0/partner/ref: expected the id of an object in this "
                            "file, found 7."));
  EXPECT_EQ(log->Count(LogLevel::Error), 2u);
  EXPECT_EQ(failure, "Failed to load 'scenes/broken.scene.json': /objects/1 (id 2)/"
                     "components/0/fireRate: expected a number, found \"fast\".");
}

TEST_F(ScenesTest, ABuildListWithBadEntriesGivesNoScenes) {
  auto& files =
      Files({{"build.json", R"({"scenes": ["scenes/a.scene.json", "levels/x.template.json",
                                                     "scenes/a.scene.json"], "extra": 1})"},
             {"scenes/a.scene.json", R"({"objects": []})"}});
  // One bad entry empties the whole list, although scenes/a.scene.json at index 0 is valid.
  EXPECT_TRUE(files.LoadBuildList().empty());
  std::vector<std::string> paths;
  for (const LoadError& e : files.errors()) paths.push_back(e.path);
  // The order is part of the check: the unknown key comes first, then entry 1, which is no scene
  // file, then entry 2, which repeats entry 0.
  EXPECT_EQ(paths, (std::vector<std::string>{"/extra", "/scenes/1", "/scenes/2"}));
}

}  // namespace
