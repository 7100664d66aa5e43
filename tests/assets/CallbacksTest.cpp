// Callbacks bound in data call the bound method, with the argument the data gives, with
// the argument of the invocation, or with none; run-time listeners follow them.
#include <gtest/gtest.h>

#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// Loads a menu template whose Everything component has calls bound to the Gun on its child button,
// then instantiates it, invokes the callbacks and reads the effects from the Gun's fields. SetUp
// only supplies the file; each test loads and copies the template itself. The bound calls run in
// data order, followed by the listeners added at run time.
class CallbacksTest : public AssetTest {
 protected:
  void SetUp() override {
    Files({{"templates/menu.template.json", R"({"objects": [
      {"id": 1, "name": "Menu", "components": [{"type": "Everything",
        "onFire": [
          {"target": {"ref": 3, "component": "Gun"}, "method": "Fire"},
          {"target": {"ref": 3, "component": "Gun"}, "method": "Load", "argument": 12},
          {"target": {"ref": 3, "component": "Gun"}, "method": "Rename", "argument": "loaded"}],
        "onCount": [
          {"target": {"ref": 3, "component": "Gun"}, "method": "Load"},
          {"target": {"ref": 3, "component": "Gun"}, "method": "Load", "argument": 1},
          {"target": {"ref": 3, "component": "Gun"}, "method": "Fire"}]}]},
      {"id": 3, "name": "Button", "parent": 1, "components": [{"type": "Gun"}]}
    ]})"}});
  }
};

TEST_F(CallbacksTest, BoundMethodsRunInOrderWithTheirArguments) {
  ObjectTemplate* menu = db().LoadTemplate("templates/menu.template.json");
  ASSERT_NE(menu, nullptr) << db().errors().front().Message();
  // The data names its target by id 3. The Gun read below belongs to this copy, so the checks also
  // show that the copy's calls reach its own button.
  SceneObject& copy = Instantiate(*menu);
  auto& everything = *copy.GetComponent<Everything>();
  Gun& gun = *copy.transform().GetChild(0)->sceneObject().GetComponent<Gun>();

  std::vector<std::string> order;
  everything.onFire.AddListener(
      [&] { order.push_back("listener after " + std::to_string(gun.shots)); });
  everything.onFire.Invoke();
  EXPECT_EQ(gun.shots, 1);
  EXPECT_EQ(gun.loaded, (std::vector<int32_t>{12}));
  EXPECT_EQ(gun.label, "loaded");
  EXPECT_EQ(order, (std::vector<std::string>{"listener after 1"}));

  // No argument in the data: the method gets the invocation's; given one, it gets that.
  everything.onCount.Invoke(40);
  everything.onCount.Invoke(41);
  // Each onCount runs Load with the invocation's value, Load with 1, then Fire. After the 12 from
  // onFire, 40 and 41 therefore add 40, 1, 41, 1, and the shots go from 1 to 3.
  EXPECT_EQ(gun.loaded, (std::vector<int32_t>{12, 40, 1, 41, 1}));
  EXPECT_EQ(gun.shots, 3) << "a method without a parameter ignores the invocation's argument";

  everything.onFire.RemoveAllListeners();
  everything.onFire.Invoke();
  EXPECT_EQ(order.size(), 1u) << "listeners go, the calls bound in data stay";
  EXPECT_EQ(everything.onFire.persistentCalls().size(), 3u);
}

TEST_F(CallbacksTest, AGoneTargetIsSkipped) {
  ObjectTemplate* menu = db().LoadTemplate("templates/menu.template.json");
  ASSERT_NE(menu, nullptr);
  SceneObject& copy = Instantiate(*menu);
  auto& everything = *copy.GetComponent<Everything>();
  Gun& gun = *copy.transform().GetChild(0)->sceneObject().GetComponent<Gun>();
  // The later reads of gun rely on that memory, so no Frame may run before them. They show that
  // none of the three bound calls reached it, while the listener still ran.
  DestroyImmediate(gun.sceneObject());  // its memory stays until the end of the frame
  int listened = 0;
  everything.onCount.AddListener([&](int32_t value) { listened = value; });
  everything.onCount.Invoke(5);
  EXPECT_EQ(listened, 5);
  EXPECT_TRUE(gun.loaded.empty());
  EXPECT_EQ(gun.shots, 0);
}

}  // namespace
