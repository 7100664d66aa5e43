// Built-in resources: everything of a type under a name at the root of resources/ (or a
// named subfolder), whether there are none, one or several.
#include <gtest/gtest.h>

#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Adds nothing to AssetTest; it gives these tests a suite name of their own.
class ResourcesTest : public AssetTest {};

TEST_F(ResourcesTest, AllAssetsOfATypeUnderAName) {
  // Has no name key, so the asset is named after its file: ModuleRegistry.asset.json gives
  // "ModuleRegistry".
  const std::string registry = R"({"type": "Registry"})";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    // How many Registry assets the look-up must return, not how many files there are.
    size_t registries;
  };
  // The second file of the two-asset case is called Second but sets its name to ModuleRegistry,
  // and is found by that name. The subfolder case finds nothing because a bare name reaches only
  // the root of resources/.
  const std::vector<Case> cases = {
      {"none", {{"modules/ModuleRegistry.asset.json", registry}}, 0},
      {"one", {{"resources/ModuleRegistry.asset.json", registry}}, 1},
      {"two, one named in the file",
       {{"resources/ModuleRegistry.asset.json", registry},
        {"resources/Second.asset.json", R"({"type": "Registry", "name": "ModuleRegistry"})"}},
       2},
      {"another type under the name",
       {{"resources/ModuleRegistry.asset.json", R"({"type": "Settings"})"}},
       0},
      {"in a subfolder only", {{"resources/more/ModuleRegistry.asset.json", registry}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& files = Files(c.files);
    auto found = files.LoadAll<Registry>("ModuleRegistry");
    EXPECT_EQ(found.size(), c.registries);
    for (Registry* r : found) EXPECT_EQ(r->name(), "ModuleRegistry");
    // Finding nothing, or finding only an asset of another type, is an ordinary result and reports
    // no error.
    EXPECT_TRUE(files.errors().empty());
  }
}

// The type argument decides what a template yields: its component, its root object or the template
// itself.
TEST_F(ResourcesTest, TemplatesAndSubfoldersAndBaseTypes) {
  auto& files = Files({
      {"resources/DebugMenu.template.json",
       R"({"objects": [{"name": "Menu", "components": [{"type": "BigGun"}]}]})"},
      {"resources/menus/Extra.template.json", R"({"objects": [{"name": "Extra"}]})"},
      {"resources/Broken.asset.json", R"({"type": "Settings", "level": "x"})"},
  });
  EXPECT_EQ(files.LoadAll<Gun>("DebugMenu").size(), 1u) << "a base type finds the component";
  EXPECT_EQ(files.LoadAll<Everything>("DebugMenu").size(), 0u);
  // The size is asserted before the next line takes element 0.
  ASSERT_EQ(files.LoadAll<SceneObject>("DebugMenu").size(), 1u);
  EXPECT_EQ(files.LoadAll<SceneObject>("DebugMenu")[0]->name(), "Menu");
  // A resource in a subfolder is asked for with the folder in its name, "menus/Extra".
  EXPECT_EQ(files.LoadAll<ObjectTemplate>("menus/Extra").size(), 1u);
  EXPECT_EQ(files.LoadAll<DataAsset>("DebugMenu").size(), 0u);
  EXPECT_TRUE(files.LoadAll<Settings>("Broken").empty());
  // Exactly one error also shows that the look-ups above reported nothing, including those that
  // found no match.
  ASSERT_EQ(files.errors().size(), 1u) << "a broken resource is reported, not returned";
  EXPECT_EQ(
      files.errors()[0].Message(),
      "Failed to load 'resources/Broken.asset.json': /level: expected an integer, found \"x\".");
}

}  // namespace
