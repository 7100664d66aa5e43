// Bad data of every kind is an error naming the file, the JSON path and what was
// expected, and a failed load leaves no object behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/DirectoryAssetSource.h"
#include "platform/app/Math.h"
#include "tests/assets/AssetFixture.h"

using namespace Platform;
using namespace AssetTesting;
namespace fs = std::filesystem;

namespace {

// Files of a case; a text starting with "-> " makes a link to that file outside the
// assets folder instead.
using FileSet = std::map<std::string, std::string>;

// Runs a table of broken data files through an AssetDatabase and compares the reported error word
// for word. Folder writes the files of a row into a folder of its own on disk, so that real
// symbolic links can take part, and the first test checks the row from there. One and Instance
// build template text that many rows share, which leaves a row little more than its broken part.
// The JSON paths the rows expect depend on the object order these helpers produce, so changing a
// helper means changing those rows. The second test loads one in-memory file with several mistakes
// and fixes the order of the reports.
struct Case {
  const char* name;
  // Keys are paths relative to the assets folder, written the way `load` and the references inside
  // the files write them.
  FileSet files;
  const char* load;
  // The file named here can differ from `load`: when a nested template is broken, the error
  // belongs to that template and not to the scene that was loaded. In this table `reason` holds
  // the complete text that Message() returns, with the file and path already in it.
  LoadError expected;
  bool prefix = false;  // the message only starts with the expected text
};

// Ids equal list positions here, so the bad fireRate of object 4 is found under /objects/4. That
// object has no name, which is why the message shows just "(id 4)" where a named object shows its
// id and name.
const char* kLevel03 = R"({"objects": [
  {"id": 0, "name": "Level 3"},
  {"id": 1, "parent": 0}, {"id": 2, "parent": 0}, {"id": 3, "parent": 0},
  {"id": 4, "parent": 0, "components": [{"type": "Gun", "fireRate": "fast"}]}]})";

// Puts component text into the root of a two-object template. The text may hold several components
// separated by commas: with a Gun and then an unknown type, the unknown one is reported at
// /objects/0/components/1. The root has id 1 and the name "A", and its child, id 2, carries a
// valid Gun, so rows can refer to id 1, to the Gun on id 2, or to an id such as 12 that no object
// has.
std::string One(const std::string& component) {
  return R"({"objects": [{"id": 1, "name": "A", "components": [)" + component +
         R"(]}, {"id": 2, "parent": 1, "components": [{"type": "Gun"}]}]})";
}

// A root with one child that is an instance of the template at `path`, so a bad path is reported
// at /objects/1/template. Two files that name each other this way make the cycle: loading a leads
// to b, and the error lands in b, where a comes up for the second time.
std::string Instance(const std::string& path) {
  return R"({"objects": [{"id": 1}, {"id": 2, "parent": 1, "template": ")" + path + R"("}]})";
}

// Built on the first call and kept until the program ends, so the reference stays valid. Some rows
// generate texts of 20 MB and more, which is a reason not to return the table by value.
const std::vector<Case>& Cases() {
  // An expected path of "" means the file failed as a whole, before any value in it could be
  // named: broken JSON, a file that is too large, or a link that leads outside. The size numbers
  // in the messages follow from the generated text. For the file past the limit, 33 MiB is
  // 34603008 bytes, and the 32 characters of JSON around it make 34603040.
  static const std::vector<Case> cases = {
      {"not JSON",
       {{"levels/level03.template.json", R"({"objects": [})"}},
       "levels/level03.template.json",
       {"levels/level03.template.json", "",
        "Failed to load 'levels/level03.template.json': expected valid JSON, found a syntax "
        "error at line 1, column 14"},
       true},
      {"number too large for JSON",
       {{"s.asset.json", R"({"type": "Settings", "level": 1e400})"}},
       "s.asset.json",
       {"s.asset.json", "",
        "Failed to load 's.asset.json': expected valid JSON, found a syntax error at line 1, "
        "column 31 (expected a number that fits a double, found 1e400)."}},
      {"a 20 MB number, echoed cut to a readable length",
       {{"s.asset.json",
         R"({"type": "Settings", "level": 1)" + std::string(20'000'000, '0') + "}"}},
       "s.asset.json",
       {"s.asset.json", "",
        "Failed to load 's.asset.json': expected valid JSON, found a syntax error at line 1, "
        "column 31 (expected a number that fits a double, found "
        "1000000000000000000000000000000000000... (a number of 20000001 characters))."}},
      // Limits on one file's size and shape, each named by its JSON path.
      {"a file past the size limit",
       {{"big.asset.json", R"({"type": "Settings", "name": ")" + std::string(33 << 20, 'x') + "\"}"}},
       "big.asset.json",
       {"big.asset.json", "",
        "Failed to load 'big.asset.json': expected a data file of at most 32 MiB, found 34603040 "
        "bytes."}},
      {"too many objects in one file",
       {{"levels/many.template.json", [] {
           // Object 0 has no parent and is the only root, so the number of objects is the one
           // thing wrong with this file.
           std::string objects = R"({"objects": [{"id": 0})";
           // Adds 2000 children to the root already there: 2001 objects, one more than allowed.
           for (int i = 1; i <= 2000; ++i)
             objects += R"(, {"id": )" + std::to_string(i) + R"(, "parent": 0})";
           return objects + "]}";
         }()}},
       "levels/many.template.json",
       {"levels/many.template.json", "/objects",
        "Failed to load 'levels/many.template.json': /objects: expected at most 2000 objects in "
        "one file, found 2001."}},
      {"too many components on one object",
       {{"levels/heavy.template.json", [] {
           std::string components;
           // Writes 33 components, one past the limit of 32, with a comma before each but the
           // first.
           for (int i = 0; i < 33; ++i) components += std::string(i ? ", " : "") + R"({"type": "Gun"})";
           // The overfull object comes second, so its index is 1. The message adds the id and name
           // to that step, while the error's own path stays the plain /objects/1/components.
           return R"({"objects": [{"id": 0}, {"id": 1, "name": "Heavy", "parent": 0, "components": [)" + components +
                  "]}]}";
         }()}},
       "levels/heavy.template.json",
       {"levels/heavy.template.json", "/objects/1/components",
        "Failed to load 'levels/heavy.template.json': /objects/1 (id 1, \"Heavy\")/components: "
        "expected at most 32 components on one object, found 33."}},
      {"a long list",
       {{"s.asset.json", R"({"type": "Settings", "steps": [)" + [] {
           // The list starts with one entry and the loop adds 4096, which gives 4097, the smallest
           // list that is refused.
           std::string list = "0";
           for (int i = 0; i < 4096; ++i) list += ", 0";
           return list;
         }() + "]}"}},
       "s.asset.json",
       {"s.asset.json", "/steps",
        "Failed to load 's.asset.json': /steps: expected a list of at most 4096 entries, found "
        "4097."}},
      {"a long text",
       {{"s.asset.json", R"({"type": "Settings", "title": ")" + std::string(5000, 'a') + "\"}"}},
       "s.asset.json",
       {"s.asset.json", "/title",
        "Failed to load 's.asset.json': /title: expected a text of at most 4096 bytes, found "
        "5000."}},
      {"deep nesting",
       {{"s.asset.json", R"({"type": "Settings", "deep": )" + std::string(40, '[') +
                             std::string(40, ']') + "}"}},
       "s.asset.json",
       {"s.asset.json", "/deep/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
        "Failed to load 's.asset.json': /deep/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
        "0/0/0/0: expected at most 32 levels of nesting, found more."}},
      {"value of the wrong kind",
       {{"levels/level03.template.json", kLevel03}},
       "levels/level03.template.json",
       {"levels/level03.template.json", "/objects/4/components/0/fireRate",
        "Failed to load 'levels/level03.template.json': /objects/4 (id 4)/components/0/fireRate: "
        "expected a number, found \"fast\"."}},
      {"unknown component type",
       {{"t.template.json", One(R"({"type": "Gun"}, {"type": "CatapultShotManager"})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/1/type",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/1/type: expected a registered "
        "component type, found \"CatapultShotManager\"."}},
      {"unknown data asset type",
       {{"m.asset.json", R"({"type": "Gun"})"}},
       "m.asset.json",
       {"m.asset.json", "/type",
        "Failed to load 'm.asset.json': /type: expected a data asset type, found \"Gun\", a "
        "component type."}},
      {"unknown field",
       {{"t.template.json", One(R"({"type": "Gun", "fireRat": 2})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/fireRat",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/fireRat: expected one of "
        "the fields of Gun (fireRate, partner, barrel), found an unknown field (did you mean "
        "\"fireRate\"?)."}},
      {"enum member that does not exist",
       {{"s.asset.json", R"({"type": "Settings", "pivot": "Middle"})"}},
       "s.asset.json",
       {"s.asset.json", "/pivot",
        "Failed to load 's.asset.json': /pivot: expected one of the members of Pivot (TopLeft, "
        "TopRight, BottomLeft, BottomRight), found \"Middle\"."}},
      {"enum number that is no member",
       {{"s.asset.json", R"({"type": "Settings", "pivot": 7})"}},
       "s.asset.json",
       {"s.asset.json", "/pivot",
        "Failed to load 's.asset.json': /pivot: expected one of the members of Pivot (TopLeft, "
        "TopRight, BottomLeft, BottomRight), found 7."}},
      {"reference to a missing id",
       {{"t.template.json", One(R"({"type": "Gun", "partner": {"ref": 12}})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/partner/ref",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/partner/ref: expected the id "
        "of an object in this file, found 12."}},
      {"reference to an object without the component",
       {{"t.template.json",
         One(R"({"type": "Gun", "partner": {"ref": 1, "component": "BigGun"}})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/partner",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/partner: expected an object "
        "with a BigGun component, found \"A\" without one."}},
      {"cycle of template instances",
       {{"templates/a.template.json", Instance("templates/b.template.json")},
        {"templates/b.template.json", Instance("templates/a.template.json")}},
       "templates/a.template.json",
       {"templates/b.template.json", "/objects/1/template",
        "Failed to load 'templates/b.template.json': /objects/1 (id 2)/template: expected a template "
        "that does not contain itself, found \"templates/a.template.json\" "
        "(templates/a.template.json > templates/b.template.json > templates/a.template.json) "
        "(and 1 more that follows from it)."}},
      {"template that contains itself",
       {{"templates/a.template.json", Instance("templates/a.template.json")}},
       "templates/a.template.json",
       {"templates/a.template.json", "/objects/1/template",
        "Failed to load 'templates/a.template.json': /objects/1 (id 2)/template: expected a template "
        "that does not contain itself, found \"templates/a.template.json\" "
        "(templates/a.template.json > templates/a.template.json)."}},
      {"nested template with errors",
       {{"scenes/main.scene.json", R"({"objects": [{"template": "templates/a.template.json"},
                                                   {"template": "templates/b.template.json"}]})"},
        {"templates/a.template.json", One(R"({"type": "Gun"})")},
        {"templates/b.template.json", One(R"({"type": "Gun", "fireRate": true})")}},
       "scenes/main.scene.json",
       // The scene fails only because of it: counted with it, not listed again.
       {"templates/b.template.json", "/objects/0/components/0/fireRate",
        "Failed to load 'templates/b.template.json': /objects/0 (id 1, \"A\")/components/0/"
        "fireRate: expected a number, found true (and 1 more that follows from it)."}},
      {"path that climbs out",
       {{"s.asset.json", R"({"type": "Settings", "next": {"asset": "../secret.asset.json"}})"}},
       "s.asset.json",
       {"s.asset.json", "/next/asset",
        "Failed to load 's.asset.json': /next/asset: expected a path inside the assets folder, "
        "found \"../secret.asset.json\" (a path that climbs out of the assets folder)."}},
      {"absolute path",
       {{"scenes/main.scene.json", Instance("/etc/b.template.json")}},
       "scenes/main.scene.json",
       {"scenes/main.scene.json", "/objects/1/template",
        "Failed to load 'scenes/main.scene.json': /objects/1 (id 2)/template: expected a path inside "
        "the assets folder, found \"/etc/b.template.json\" (an absolute path)."}},
      {"link that leads outside",
       {{"scenes/main.scene.json", Instance("templates/link.template.json")},
        {"templates/link.template.json", "-> outside.template.json"}},
       "scenes/main.scene.json",
       {"scenes/main.scene.json", "/objects/1/template",
        "Failed to load 'scenes/main.scene.json': /objects/1 (id 2)/template: expected a path inside "
        "the assets folder, found \"templates/link.template.json\" (a link that leads outside "
        "the assets folder)."}},
      {"loading a link that leads outside",
       {{"templates/link.template.json", "-> outside.template.json"}},
       "templates/link.template.json",
       {"templates/link.template.json", "",
        "Failed to load 'templates/link.template.json': expected a file inside the assets "
        "folder, found a link that leads outside the assets folder."}},
      {"missing file",
       {{"s.asset.json", R"({"type": "Settings", "next": {"asset": "nope.asset.json"}})"}},
       "s.asset.json",
       {"s.asset.json", "/next/asset",
        "Failed to load 's.asset.json': /next/asset: expected the path of an existing file, "
        "found \"nope.asset.json\" (nothing there)."}},
      {"asset of another type",
       {{"s.asset.json", R"({"type": "Settings", "next": {"asset": "r.asset.json"}})"},
        {"r.asset.json", R"({"type": "Registry"})"}},
       "s.asset.json",
       {"s.asset.json", "/next",
        "Failed to load 's.asset.json': /next: expected a Settings, found a Registry."}},
      {"component of another type",
       {{"t.template.json",
         One(R"({"type": "Gun", "partner": {"ref": 1, "component": "Everything"}}, {"type": "Everything"})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/partner",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/partner: expected a Gun, "
        "found an Everything."}},
      {"callback to a missing method",
       {{"t.template.json",
         One(R"({"type": "Everything", "onFire": [{"target": {"ref": 2, "component": "Gun"}, "method": "Shoot"}]})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/onFire/0/method",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/onFire/0/method: expected a "
        "method of Gun (Fire, Load, Rename), found \"Shoot\"."}},
      {"callback argument to a method that takes none",
       {{"t.template.json",
         One(R"({"type": "Everything", "onFire": [{"target": {"ref": 2, "component": "Gun"}, "method": "Fire", "argument": 3}]})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/onFire/0/argument",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/onFire/0/argument: expected "
        "no argument, since Gun.Fire takes none, found 3."}},
      {"callback without the argument its method needs",
       {{"t.template.json",
         One(R"({"type": "Everything", "onFire": [{"target": {"ref": 2, "component": "Gun"}, "method": "Load"}]})")}},
       "t.template.json",
       {"t.template.json", "/objects/0/components/0/onFire/0",
        "Failed to load 't.template.json': /objects/0 (id 1, \"A\")/components/0/onFire/0: expected an "
        "\"argument\" (int32) for Gun.Load, found none."}},
      {"cycle of parents",
       {{"scenes/main.scene.json",
         R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})"}},
       "scenes/main.scene.json",
       {"scenes/main.scene.json", "/objects/0/parent",
        "Failed to load 'scenes/main.scene.json': /objects/0 (id 1)/parent: expected a parent that is "
        "not the object itself or inside it, found 2."}},
      {"template with two roots",
       {{"t.template.json", R"({"objects": [{"id": 1}, {"id": 2}]})"}},
       "t.template.json",
       {"t.template.json", "/objects",
        "Failed to load 't.template.json': /objects: expected exactly one object without a "
        "parent (the template's root), found 2."}},
  };
  return cases;
}

// Adds a real folder on disk to the in-memory fixture. The rows with links need it, and the other
// rows of the table go the same way.
class ErrorsTest : public AssetTest {
 protected:
  void SetUp() override {
    top_ =
        fs::temp_directory_path() /
        ("vr-assets-errors-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    // A leftover folder of the same name must go first: create_symlink fails when the link already
    // exists, and old files could satisfy a reference that should find nothing.
    fs::remove_all(top_);
    // This folder lies beside the case folders, so it is outside each assets root and is still
    // removed together with `top_`.
    fs::create_directories(top_ / "outside");
    // The link's target exists and is well-formed JSON with a single root object. The rows with
    // links therefore get their error because of where the link leads, not because the target is
    // missing or broken.
    std::ofstream(top_ / "outside" / "outside.template.json")
        << R"({"objects": [{"name": "Secret"}]})";
  }
  // The base fixture lets go of its database before the files are deleted.
  void TearDown() override {
    AssetTest::TearDown();
    fs::remove_all(top_);
  }

  // Writes the files below `top_`/`name` and returns a database rooted there. Each call needs a
  // name not used before in the test; otherwise files of an earlier call stay visible and an
  // existing link makes the new one fail.
  AssetDatabase Folder(const std::string& name, const FileSet& files) {
    fs::path root = top_ / name;
    for (const auto& [path, text] : files) {
      // Paths such as "levels/level03.template.json" need their folder first, since an output
      // stream does not create it.
      fs::create_directories((root / path).parent_path());
      // Searching backwards from position 0 can match only at the start, so a "-> " later in a
      // text does not turn it into a link.
      if (text.rfind("-> ", 0) == 0) {
        // Dropping the three marker characters leaves the target's name: "->
        // outside.template.json" links to outside/outside.template.json under `top_`.
        fs::create_symlink(top_ / "outside" / text.substr(3), root / path);
      } else {
        std::ofstream(root / path) << text;
      }
    }
    return AssetDatabase(root);
  }

  // Holds the "outside" folder and one folder for each case: case0, case1 and so on.
  fs::path top_;
};

TEST_F(ErrorsTest, EachKindOfBadDataIsReportedWhereItIs) {
  // Many rows use the same file names, such as s.asset.json, so each gets a numbered folder and
  // sees no file of another row.
  int folder = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Taken before the database exists and compared while it is still alive, so a half-built
    // object that the database held on to would show up in the count too.
    size_t liveBefore = Object::LiveCount();
    AssetDatabase files = Folder("case" + std::to_string(folder++), c.files);
    EXPECT_FALSE(files.Check(c.load));
    EXPECT_EQ(Object::LiveCount(), liveBefore) << "nothing of a failed load stays";

    // Looks through all errors for the expected file and path, because a row may cause further
    // errors and the wanted one need not come first. If several share both, the last is taken.
    const LoadError* match = nullptr;
    for (const LoadError& e : files.errors())
      if (e.file == c.expected.file && e.path == c.expected.path) match = &e;
    // Has to be an ASSERT, since `match` is dereferenced below. It ends the whole test, so the
    // rows after a failing one are not run; the message gives the first error found instead.
    ASSERT_NE(match, nullptr) << "first error: "
                              << (files.errors().empty() ? "none" : files.errors()[0].Message());
    if (c.prefix) {
      // Cuts the message to the length of the expected text, which leaves the end of the syntax
      // error's wording open.
      EXPECT_EQ(match->Message().substr(0, c.expected.reason.size()), c.expected.reason);
    } else {
      EXPECT_EQ(match->Message(), c.expected.reason);
    }
    // The log must carry the same text as Message(), including an ending such as "(and 1 more that
    // follows from it)".
    EXPECT_TRUE(log->Contains(LogLevel::Error, match->Message())) << "errors are logged";
  }
}

// One file with five mistakes: a fireRate that is text, a reference to id 9, which no object has,
// an unknown component type, an id used twice and a layer of 40. Loading must go on past each of
// them to report the rest.
TEST_F(ErrorsTest, EveryErrorOfAFileIsReportedNotJustTheFirst) {
  // No links are needed here, so the file stays in memory. The fixture owns this database, hence
  // the reference.
  auto& files = AssetTest::Files({{"t.template.json", R"({"objects": [
    {"id": 1, "components": [{"type": "Gun", "fireRate": "x", "partner": {"ref": 9}},
                             {"type": "Nope"}]},
    {"id": 1, "parent": 1, "layer": 40}]})"}});
  EXPECT_EQ(files.LoadTemplate("t.template.json"), nullptr);
  std::vector<std::string> paths;
  for (const LoadError& e : files.errors()) paths.push_back(e.path);
  // Comparing whole lists fixes both the number and the order of the errors. The order is not that
  // of the text: the repeated id of the second object comes before the unknown component of the
  // first, and the field values of the Gun come last although they stand first in the file. A
  // change in the order of the loader's checks shows up here.
  EXPECT_EQ(paths, (std::vector<std::string>{"/objects/1/id", "/objects/0/components/1/type",
                                             "/objects/1/layer", "/objects/0/components/0/fireRate",
                                             "/objects/0/components/0/partner/ref"}));
}

}  // namespace
