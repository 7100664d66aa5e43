// Checking a whole assets folder, as the validator does: every data file by its kind,
// every error of every file, other files left alone.
#include <gtest/gtest.h>

#include <set>

#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Runs CheckEverything over a small in-memory assets folder and compares the file and JSON path of
// each error with the expected set. One faulty file does not stop the check of the others.
class CheckTest : public AssetTest {};

TEST_F(CheckTest, EveryDataFileIsCheckedAndEveryFaultyOneReported) {
  auto& files = Files({
      {"build.json", R"({"scenes": ["scenes/game.scene.json", "scenes/gone.scene.json"]})"},
      {"scenes/game.scene.json",
       R"({"objects": [{"template": "templates/gun.template.json", "layer": 99}]})"},
      {"templates/gun.template.json", R"({"objects": [{"components": [{"type": "Gun"}]}]})"},
      {"modules/settings.asset.json", R"({"type": "Settings", "level": 2.5})"},
      {"notes.json", "{}"},
      {"audio/hit.wav", "RIFF"},
      {"fonts/LICENSE.txt", "free"},
  });
  // The five .json files count, the faulty ones included; the sound and the licence text do not.
  EXPECT_EQ(files.CheckEverything(), 5u);
  // A set makes the comparison independent of the order in which files are checked. Path indices
  // start at 0, so the missing second scene is /scenes/1.
  std::set<std::pair<std::string, std::string>> found;
  for (const LoadError& e : files.errors()) found.insert({e.file, e.path});
  EXPECT_EQ(found, (std::set<std::pair<std::string, std::string>>{
                       {"build.json", "/scenes/1"},
                       {"scenes/game.scene.json", "/objects/0/layer"},
                       {"modules/settings.asset.json", "/level"},
                       {"notes.json", ""}}));
}

}  // namespace
