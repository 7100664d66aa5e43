// Registered names: types register by qualified name, data may write the simple name where
// it is unique, an ambiguous name is an error naming every candidate, and a misspelt type
// or field name suggests the name it was probably meant to be.
#include <gtest/gtest.h>

#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"
#include "platform/assets/DidYouMean.h"

using namespace Platform;
using namespace AssetTesting;

namespace Game {
// Shares its simple name with Upgrades::Spoon, so "Spoon" alone stands for neither while both are
// registered. The two have different fields, cups and size, and nothing in common but Component.
class Spoon : public Platform::Component {
  PLATFORM_TYPE_NAME(Spoon)
 public:
  int32_t cups = 1;
  // The names visited here are the ones an unknown-field error lists. The misspelt field case
  // expects exactly "(cups)", so another field here changes that text.
  void Reflect(Platform::Visitor& v) override { v.Field("cups", cups); }
};
}  // namespace Game

namespace Upgrades {
class Spoon : public Platform::Component {
  PLATFORM_TYPE_NAME(Spoon)
 public:
  float size = 1;
  void Reflect(Platform::Visitor& v) override { v.Field("size", size); }
};
}  // namespace Upgrades

// A type outside any namespace, sharing its simple name with one inside.
class Ladle : public Platform::Component {
  PLATFORM_TYPE_NAME(Ladle)
};
namespace Game {
class Ladle : public Platform::Component {
  PLATFORM_TYPE_NAME(Ladle)
};
}  // namespace Game

namespace {

class NamesTest : public AssetTest {
 protected:
  // GoogleTest builds a fresh fixture for each test, so these calls run before each one. Both
  // types of a pair must be registered, or the simple name would be unique and the ambiguity cases
  // would load.
  NamesTest() {
    RegisterType<Game::Spoon>();
    RegisterType<Upgrades::Spoon>();
    RegisterType<::Ladle>();
    RegisterType<Game::Ladle>();
  }
  // Wraps a comma-separated list of component objects, without its brackets, in a file with one
  // object. The first component is therefore found at /objects/0/components/0 in the expected
  // error paths.
  static std::string Scene(const std::string& components) {
    return R"({"objects": [{"id": 1, "name": "A", "components": [)" + components + "]}]}";
  }
};

// One file mixes the accepted spellings: a qualified name with and without leading colons, and a
// simple name that only one registered type has.
TEST_F(NamesTest, QualifiedAndUniqueSimpleNamesLoad) {
  EXPECT_EQ(TypeRegistry::Instance().Find(typeid(Game::Spoon))->qualifiedName, "Game::Spoon");
  auto& db = Files({{"t.template.json",
                     Scene(R"({"type": "Game::Spoon", "cups": 3}, {"type": "::Upgrades::Spoon"},
                              {"type": "Gun"}, {"type": "AssetTesting::BigGun"},
                              {"type": "::Ladle"})")}});
  ObjectTemplate* t = db.LoadTemplate("t.template.json");
  // Stops here on a failed load, since the lines below dereference the template.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->root().GetComponent<Game::Spoon>()->cups, 3);
  EXPECT_NE(t->root().GetComponent<Upgrades::Spoon>(), nullptr);
  EXPECT_NE(t->root().GetComponent<BigGun>(), nullptr);
  EXPECT_NE(t->root().GetComponent<::Ladle>(), nullptr);
  // "::Ladle" must pick the type outside any namespace and must not fall back to a match on the
  // simple name, which would also allow Game::Ladle.
  EXPECT_EQ(t->root().GetComponent<Game::Ladle>(), nullptr);
}

// One file that must fail to load, with the first error it must give.
struct BadName {
  const char* name;
  std::string file;
  // Slash-separated steps from the root of the file, with array positions counted from 0:
  // /objects/0/overrides/0/component is the component key of the first override of the first
  // object.
  const char* path;
  const char* reason;
};

TEST_F(NamesTest, AmbiguousAndMisspeltNamesAreLoadErrors) {
  // The reasons are compared whole, so they also fix the order of the candidates and of the listed
  // keys. A new key for objects has to be added to the last case.
  const BadName cases[] = {
      {"ambiguous component", Scene(R"({"type": "Spoon"})"), "/objects/0/components/0/type",
       "expected a component type name that stands for one type, found \"Spoon\", which names "
       "both Game::Spoon and Upgrades::Spoon (write the qualified name)"},
      {"ambiguous override",
       R"({"objects": [{"id": 1, "template": "s.template.json",
                        "overrides": [{"component": "Spoon", "fields": {"cups": 2}}]}]})",
       "/objects/0/overrides/0/component",
       "expected a component type name that stands for one type, found \"Spoon\", which names "
       "both Game::Spoon and Upgrades::Spoon (write the qualified name)"},
      {"simple name shared with a type outside any namespace", Scene(R"({"type": "Ladle"})"),
       "/objects/0/components/0/type",
       "expected a component type name that stands for one type, found \"Ladle\", which names "
       "both ::Ladle and Game::Ladle (write the qualified name)"},
      {"misspelt component", Scene(R"({"type": "BigGnu"})"), "/objects/0/components/0/type",
       "expected a registered component type, found \"BigGnu\" (did you mean \"BigGun\"?)"},
      {"misspelt field", Scene(R"({"type": "Game::Spoon", "cpus": 2})"),
       "/objects/0/components/0/cpus",
       "expected one of the fields of Spoon (cups), found an unknown field (did you mean "
       "\"cups\"?)"},
      {"misspelt object key", R"({"objects": [{"id": 1, "postion": [0, 0, 0]}]})",
       "/objects/0/postion",
       "expected one of the keys of an object (id, name, tag, layer, active, parent, position, "
       "rotation, scale, components), found an unknown key (did you mean \"position\"?)"},
  };
  for (const BadName& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own set of files, and the checks on the first error rely on the error
    // list starting empty. Only the override case refers to s.template.json; it needs a real
    // Game::Spoon there so that the ambiguous name is the first thing to fail.
    auto& db = Files({{"t.template.json", c.file},
                      {"s.template.json", Scene(R"({"type": "Game::Spoon"})")}});
    EXPECT_EQ(db.LoadTemplate("t.template.json"), nullptr);
    // Calling front() on an empty list is undefined, so a case without errors ends the whole test
    // here and the cases after it do not run.
    ASSERT_FALSE(db.errors().empty());
    EXPECT_EQ(db.errors().front().file, "t.template.json");
    EXPECT_EQ(db.errors().front().path, c.path);
    EXPECT_EQ(db.errors().front().reason, c.reason);
  }
}

TEST_F(NamesTest, AmbiguousDataAssetTypeNamesBothCandidates) {
  // Two data asset types under one simple name, one of them registered under a given name.
  RegisterType<Settings>("Other::Registry");
  // A data asset has its type at the top level of the file, hence the short path "/type" below.
  auto& db = Files({{"m.asset.json", R"({"type": "Registry"})"}});
  EXPECT_EQ(db.LoadAsset("m.asset.json"), nullptr);
  ASSERT_FALSE(db.errors().empty());
  EXPECT_EQ(db.errors().front().path, "/type");
  EXPECT_EQ(db.errors().front().reason,
            "expected a data asset type name that stands for one type, found \"Registry\", which "
            "names both AssetTesting::Registry and Other::Registry (write the qualified name)");
}

}  // namespace

// The search for a suggestion is bounded: a name far longer than any known one (a pasted
// blob of text) gets none, and names within reach are still found, swaps included.
TEST(ClosestNameTest, SuggestsNamesWithinReachOnly) {
  const std::vector<std::string_view> known = {"fireRate", "Firerate", "Distance", "Size"};
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"fireRat", "fireRate"},
      {"firaRete", "fireRate"},  // two substitutions
      {"Disatnce", "Distance"},  // one swap
      {"FireRate", "fireRate"},  // case only: the first of the equally near
      {"Sz", ""},                // too little in common
      {std::string(5'000'000, 'f') + "ireRate", ""},
      {"fireRate" + std::string(70, ' '), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 20));
    EXPECT_EQ(ClosestName(c.name, known), c.expected);
  }
}
