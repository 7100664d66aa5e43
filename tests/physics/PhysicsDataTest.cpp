// Colliders and rigid bodies from template files: every field name is accepted, values
// reach the live copy, and bad values are load errors at their JSON path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/app/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;

namespace {

// A row takes one of two paths: with `error` null the template must load and `check` runs on a
// copy, otherwise loading must fail and `check` is not called, so it may be null. A row with
// neither would call an empty std::function, which throws.
struct Case {
  const char* name;
  // One or more JSON objects separated by commas, without the array brackets, which Template()
  // adds.
  const char* components;
  std::function<void(SceneObject& copy)> check;  // when the template loads
  const char* error = nullptr;                   // the one load error otherwise
};

const Case kCases[] = {
    {"box collider with the collider fields",
     R"({"type": "BoxCollider", "center": [0, 1, 0], "isTrigger": true, "size": [2, 3, 4]})",
     [](SceneObject& copy) {
       auto* box = copy.GetComponent<BoxCollider>();
       // A fatal failure here returns from the lambda alone, so the loop still goes on to the next
       // row.
       ASSERT_NE(box, nullptr);
       EXPECT_EQ(box->center(), Vector3(0, 1, 0));
       EXPECT_TRUE(box->isTrigger());
       EXPECT_EQ(box->size(), Vector3(2, 3, 4));
     }},
    {"sphere collider and kinematic body",
     R"({"type": "SphereCollider", "center": [1, 0, 0], "radius": 2},
        {"type": "Rigidbody", "isKinematic": true})",
     [](SceneObject& copy) {
       auto* sphere = copy.GetComponent<SphereCollider>();
       ASSERT_NE(sphere, nullptr);
       EXPECT_EQ(sphere->center(), Vector3(1, 0, 0));
       // The JSON leaves isTrigger out, so this pins its default.
       EXPECT_FALSE(sphere->isTrigger());
       EXPECT_EQ(sphere->radius(), 2);
       ASSERT_NE(copy.GetComponent<Rigidbody>(), nullptr);
       EXPECT_TRUE(copy.GetComponent<Rigidbody>()->isKinematic);
     }},
    {"wrong kind of value", R"({"type": "BoxCollider", "isTrigger": "yes"})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Crate\")/components/0/isTrigger: expected true or "
     "false, found \"yes\"."},
    {"the collider base is for look-ups only", R"({"type": "Collider"})", nullptr,
     "Failed to load 't.template.json': /objects/0 (id 1, \"Crate\")/components/0/type: expected a component "
     "type that can be created, found \"Collider\", an abstract type."},
};

// The id, the name and the single object at index 0 reappear in the expected messages as
// `/objects/0 (id 1, "Crate")`, so change them together.
std::string Template(const char* components) {
  return std::string(R"({"objects": [{"id": 1, "name": "Crate", "components": [)") + components +
         "]}]}";
}

class PhysicsDataTest : public AssetTesting::AssetTest {
 protected:
  PhysicsDataTest() { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsDataTest, ComponentsLoadFromTemplates) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AssetDatabase& db = Files({{"t.template.json", Template(c.components)}});
    ObjectTemplate* t = db.LoadTemplate("t.template.json");
    if (c.error) {
      EXPECT_EQ(t, nullptr);
      // Fatal, because the next line indexes the first error. Both failing rows expect exactly
      // one, so errors must not pile up from row to row.
      ASSERT_EQ(db.errors().size(), 1u);
      EXPECT_EQ(db.errors()[0].Message(), c.error);
      continue;
    }
    // Stops the whole test, since the next line dereferences `t`.
    ASSERT_NE(t, nullptr) << (db.errors().empty() ? "" : db.errors()[0].Message());
    c.check(Instantiate(*t));
  }
}

}  // namespace
