// Every kind of field reads from JSON and writes back to the same JSON; the other
// accepted spellings (enum numbers, hex colours, Euler angles, ...) read as they should.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/JsonFields.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;

namespace {

// The component JSON of the round trip, with every field in declaration order and in the
// form the writer produces.
const char* kEverything = R"({
  "flag": true, "count": -7, "speed": 2.5, "precise": 0.1, "text": "h\u00e9llo \"q\"",
  "pivot": "BottomLeft", "v2": [1.5, -2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
  "rotation": [0.5, 0.5, 0.5, 0.5], "tint": [0.25, 0.5, 0.75, 1], "weights": [0.5, 1, 2],
  "names": ["a", "b"], "prices": {"apple": 1, "pear": 2},
  "stage": {"label": "one", "duration": 0.5, "pivot": "TopRight", "counts": [1, 2],
            "gun": {"ref": 2, "component": "Gun"}},
  "stages": [{"label": "a", "duration": 1, "pivot": "TopLeft", "counts": [], "gun": null},
             {"label": "b", "duration": 2, "pivot": "BottomRight", "counts": [3],
              "gun": {"ref": 2, "component": "Gun"}}],
  "object": {"ref": 2}, "gun": {"ref": 2, "component": "Gun"},
  "guns": [{"ref": 2, "component": "Gun"}, null],
  "settings": {"asset": "settings/a.asset.json"},
  "prefab": {"asset": "templates/other.template.json"},
  "onFire": [{"target": {"ref": 2, "component": "Gun"}, "method": "Fire"},
             {"target": {"ref": 2, "component": "Gun"}, "method": "Load", "argument": 3}],
  "onCount": [{"target": {"ref": 2, "component": "Gun"}, "method": "Load"}]
})";

// Builds a template whose root, id 1, has the Everything component, with a child, id 2, that has a
// Gun. References in the test data therefore use id 2. The fields are copied first, so adding the
// type doesn't change the caller's JSON.
std::string TemplateWith(const Json& everything) {
  Json component = everything;
  component["type"] = "Everything";
  // The JSON library reads a brace list as an object when each item is a pair starting with a
  // string, and otherwise as an array. The number of braces matters: the extra pair around a lone
  // component is what makes components an array.
  Json doc = {
      {"objects",
       {{{"id", 1}, {"name", "Root"}, {"components", {component}}},
        {{"id", 2}, {"name", "Gunner"}, {"parent", 1}, {"components", {{{"type", "Gun"}}}}}}}};
  return doc.dump();
}

// Names the objects of a template by their local ids, as the files do.
ReferenceWriter ByIds(const ObjectTemplate& t) {
  // The lambda keeps a reference to the template, so the writer must not outlive it.
  return [&t](const Object& target) -> Json {
    // These are the two ids that TemplateWith gives out. An object added there needs its id here
    // too, or references to it are written in the default form and the round trip no longer
    // matches.
    for (int64_t id : {1, 2}) {
      SceneObject* o = t.Find(std::vector<int64_t>{id});
      if (&target == o) return Json{{"ref", id}};
      // A component is recognised by the object it sits on, and its type name is added. The gun on
      // object 2 becomes {"ref": 2, "component": "Gun"}, while the object itself is just {"ref":
      // 2}.
      if (auto* c = dynamic_cast<const Component*>(&target); c && &c->sceneObject() == o)
        return Json{{"ref", id}, {"component", std::string(c->GetTypeName())}};
    }
    // Takes targets outside the template's two objects, such as the data asset and the other
    // template, which the files name by asset path.
    return DefaultReferenceJson(target);
  };
}

class FieldsTest : public AssetTest {
 protected:
  // Loads the template with these Everything fields and returns them as written back.
  Json RoundTrip(const Json& fields) {
    auto& files = Files({{"templates/all.template.json", TemplateWith(fields)},
                         {"templates/other.template.json", R"({"objects": [{"name": "Other"}]})"},
                         {"settings/a.asset.json", R"({"type": "Settings", "level": 1})"}});
    ObjectTemplate* t = files.LoadTemplate("templates/all.template.json");
    if (!t) {
      // Fatal assertions can't be used in a function that returns a value, so the failure is
      // recorded here and a null JSON returned. Callers that go on to use loaded have to check it
      // first.
      ADD_FAILURE() << (files.errors().empty() ? "no error" : files.errors().front().Message());
      return nullptr;
    }
    // Points into the loaded template, which this fixture member doesn't own. Each successful
    // round trip sets it again, so it shows the latest load.
    loaded = t->root().GetComponent<Everything>();
    return WriteFields(*loaded, ByIds(*t));
  }
  Everything* loaded = nullptr;
};

TEST_F(FieldsTest, EveryKindOfFieldSurvivesARoundTrip) {
  Json input = Json::parse(kEverything);
  Json output = RoundTrip(input);
  // The input has no "type" key, although the file made from it does, so this also checks that the
  // writer leaves the type out of the fields.
  EXPECT_EQ(output, input) << output.dump(2);
  ASSERT_NE(loaded, nullptr);
  // The values behind the JSON, for the kinds whose written form could hide a fault.
  EXPECT_EQ(loaded->text, "h\xc3\xa9llo \"q\"");
  EXPECT_EQ(loaded->pivot, Pivot::BottomLeft);
  // Two fields naming the same id must lead to the same component, not to two copies.
  EXPECT_EQ(loaded->stage.gun.get(), loaded->gun.get());
  EXPECT_EQ(&loaded->object->transform(), loaded->transform().GetChild(0));
  EXPECT_EQ(loaded->settings->level, 1);
  EXPECT_EQ(loaded->prefab->root().name(), "Other");
}

TEST_F(FieldsTest, OtherSpellingsReadAsTheirCanonicalForm) {
  struct Case {
    const char* field;
    Json given;
    Json written;
  };
  // Each row gives one spelling and the form it is written back in. Enum number 2 is the third
  // member, counting from 0. In a hex colour 80 is 128, so the channel is 128/255, and a missing
  // alpha becomes 1. The rotation (0, 0, 0, 2) is scaled to length 1. A record with just a label
  // gets defaults for the rest.
  const std::vector<Case> cases = {
      {"pivot", 2, "BottomLeft"},
      {"count", 3.0, 3},
      {"tint", "#ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
      {"tint", "#00000080", {0.0f, 0.0f, 0.0f, 128 / 255.0f}},
      {"tint", {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 1}},
      {"rotation", {0, 0, 0, 2}, {0, 0, 0, 1}},
      {"stage",
       {{"label", "x"}},
       {{"label", "x"},
        {"duration", 1},
        {"pivot", "TopLeft"},
        {"counts", Json::array()},
        {"gun", nullptr}}},
      {"gun", {{"ref", 2}}, {{"ref", 2}, {"component", "Gun"}}},
      {"object", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.given.dump());
    Json output = RoundTrip(Json{{c.field, c.given}});
    // The output holds the other fields too, at their defaults, so just the one under test is
    // compared.
    EXPECT_EQ(output[c.field], c.written);
  }
}

TEST_F(FieldsTest, EulerDegreesGiveTheEngineRotation) {
  RoundTrip(Json::parse(R"({"rotation": {"euler": [0, 90, 0]}})"));
  ASSERT_NE(loaded, nullptr);
  Quaternion expected = Math::Euler(0, 90, 0);
  EXPECT_NEAR(loaded->rotation.y, expected.y, 1e-6);
  EXPECT_NEAR(loaded->rotation.w, expected.w, 1e-6);
  // The checks above compare two results of the engine's own conversion. This one ties them to a
  // known value: 90 degrees about one axis gives a component of sin 45°, the square root of 0.5.
  // The sign is left to the lines above.
  EXPECT_NEAR(std::abs(loaded->rotation.y), std::sqrt(0.5f), 1e-6);
}

TEST_F(FieldsTest, DataAssetsMayReferToEachOtherInACycle) {
  auto& files = Files({
      {"settings/a.asset.json",
       R"({"type": "Settings", "level": 1, "pivot": "TopRight", "next": {"asset": "settings/b.asset.json"}})"},
      {"settings/b.asset.json",
       R"({"type": "Settings", "name": "Second", "level": 2, "next": {"asset": "settings/./a.asset.json"}})"},
  });
  auto* a = files.Load<Settings>("settings/a.asset.json");
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->next);
  // The second file spells the path as settings/./a.asset.json, so this holds only if paths are
  // brought to one form before the lookup. Otherwise the file would be loaded twice.
  EXPECT_EQ(a->next->next.get(), a) << "one shared object per file";
  EXPECT_EQ(files.Load<Settings>("settings/b.asset.json"), a->next.get());
  // The file gives no name, so the asset is called after its file, without the .asset.json ending.
  EXPECT_EQ(a->name(), "a");
  EXPECT_EQ(a->next->name(), "Second");
  EXPECT_EQ(WriteFields(*a), Json::parse(R"({"level": 1, "pivot": "TopRight",
                                            "next": {"asset": "settings/b.asset.json"}})"));
}

}  // namespace

namespace {

// A value held through its field type (a handler's argument from data) owns its own copy:
// the copy of a copied handler list must not change, or free, the original's.
TEST(FieldValueTest, CopiesOwnTheirValueAndAMoveLeavesNone) {
  // get() returns an untyped pointer, so this cast is valid just for a value whose type is
  // std::string, and not for an empty one, whose pointer is null.
  auto text = [](const FieldValue& v) { return *static_cast<const std::string*>(v.get()); };
  FieldValue original(FieldTypeOf<std::string>());
  EXPECT_EQ(text(original), "") << "a new value is the type's default";
  *static_cast<std::string*>(original.get()) = "first";

  FieldValue copy = original;
  *static_cast<std::string*>(copy.get()) = "second";
  EXPECT_EQ(text(original), "first");

  FieldValue moved = std::move(copy);
  // A moved-from value is empty, with neither data nor type, so it can't free what the new owner
  // holds.
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(copy.type(), nullptr);
  EXPECT_EQ(text(moved), "second");

  // Assigning replaces the value already held. The text is equal afterwards but the storage
  // differs, so changing one leaves the other alone.
  original = moved;
  EXPECT_EQ(text(original), "second");
  EXPECT_NE(original.get(), moved.get());
  original = FieldValue();
  EXPECT_EQ(original.get(), nullptr);
}

// Every Ref<T> field type shares one implementation; what differs is which objects it takes.
TEST(FieldValueTest, AReferenceTypeTakesOnlyItsOwnTargets) {
  // Declared first and so destroyed last, after the values and references made below.
  Runtime runtime;
  SceneObject& object = SceneObject::Create("Holder");
  Gun& gun = object.AddComponent<Gun>();
  const auto& type = static_cast<const ReferenceFieldType&>(FieldTypeOf<Ref<Gun>>());
  EXPECT_EQ(type.Name(), "reference to Gun");
  EXPECT_EQ(type.target(), ReferenceTarget::Component);

  FieldValue value(type);
  // A refused target is reported by the result and leaves the value as it was, here empty.
  EXPECT_FALSE(type.Set(value.get(), &object)) << "a scene object is not a Gun";
  EXPECT_EQ(type.Get(value.get()), nullptr);
  EXPECT_TRUE(type.Set(value.get(), &gun));
  EXPECT_EQ(static_cast<Ref<Gun>*>(value.get())->get(), &gun);
  FieldValue copy = value;
  EXPECT_EQ(type.Get(copy.get()), &gun);
  // Null is an accepted target and clears the reference. Clearing the copy leaves the first value
  // on the gun.
  EXPECT_TRUE(type.Set(copy.get(), nullptr));
  EXPECT_EQ(type.Get(value.get()), &gun);
  EXPECT_EQ(type.Get(copy.get()), nullptr);
}

}  // namespace
