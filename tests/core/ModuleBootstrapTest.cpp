// Module bootstrap: the order of the two passes, what a module can read in each, the
// failures that stop it (a duplicate, a throwing Init, an empty entry), look-ups in the
// registry, and finding the registry among the built-in resources.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Core/HestorCommonException.h"
#include "core/CoreTypes.h"
#include "core/EventBus/EventBusConfigModule.h"
#include "core/ModuleManagement/Bootstrapper.h"
#include "core/ModuleManagement/ModuleRegistry.h"
#include "core/ModuleManagement/ModuleResets.h"
#include "core/ModuleManagement/SingletonModule.h"
#include "core/Utility/BuiltInResources.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/assets/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using Platform::LogLevel;
using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::EventBus::EventBusConfigModule;
using Talvo::Hestor::Common::ModuleManagement::Bootstrapper;
using Talvo::Hestor::Common::ModuleManagement::Module;
using Talvo::Hestor::Common::ModuleManagement::ModuleRegistry;
using Talvo::Hestor::Common::ModuleManagement::ModuleResets;
using Talvo::Hestor::Common::ModuleManagement::SingletonModule;
using Talvo::Hestor::Common::Utility::BuiltInResources;

namespace {

// Shared by all the modules of a test, so the journal shows their order relative to each other and
// not just the calls of one.
Testing::Journal& Calls() {
  static Testing::Journal calls;
  return calls;
}

// Notes "<type>.Init" and "<type>.InitSecondPass", then runs what the test asks for.
template <class T>
class JournalModule : public SingletonModule<T> {
 public:
  // Hooks a test may set. They are empty by default and checked before the call, since calling an
  // empty std::function throws.
  std::function<void()> onInit, onSecondPass;
  void Init() override {
    // Noted before the hook runs, so an Init that throws still shows up in the journal.
    Calls().push_back(std::string(T::StaticTypeName()) + ".Init");
    if (onInit) onInit();
  }
  void InitSecondPass() override {
    Calls().push_back(std::string(T::StaticTypeName()) + ".InitSecondPass");
    if (onSecondPass) onSecondPass();
  }
};
// As with the menus, passing the class itself as T gives each type its own registered instance: a
// ModuleA and a ModuleB do not get in each other's way.
class ModuleA final : public JournalModule<ModuleA> {
  PLATFORM_TYPE_NAME(ModuleA)
};
class ModuleB final : public JournalModule<ModuleB> {
  PLATFORM_TYPE_NAME(ModuleB)
};
// Not a singleton: listed any number of times, it registers nothing.
class PlainModule final : public Module {
  PLATFORM_TYPE_NAME(PlainModule)
 public:
  int32_t value = 0;
  // There is no InitSecondPass here, so this type leaves no note in the second pass.
  void Init() override { Calls().push_back("PlainModule.Init"); }
  // Ties the field to the key "value" in the asset data, which is how the 3 in the start-up test
  // below arrives.
  void Reflect(Platform::Visitor& v) override { v.Field("value", value); }
};

// The message a HestorCommonException carries, or "" when `f` throws nothing.
std::string Thrown(const std::function<void()>& f) {
  // Catches HestorCommonException alone. Any other exception leaves the function and fails the
  // test instead of being mistaken for a message.
  try {
    f();
  } catch (const HestorCommonException& e) {
    // Copied into a string, because the text behind what() is tied to the exception, which ends
    // with this block.
    return e.what();
  }
  return "";
}

const std::string kNoA =
    "No instances of ModuleA is registered! Make sure you have an instance registered on the "
    "ModuleRegistry.";
const std::string kNoB =
    "No instances of ModuleB is registered! Make sure you have an instance registered on the "
    "ModuleRegistry.";
const std::string kTwoA =
    "An instance of ModuleA was already registered! Make sure you have only one of it registered "
    "on the ModuleRegistry.";

class ModuleBootstrapTest : public Testing::EngineTest {
 protected:
  // Registration is static, so a module registered by an earlier test would otherwise make the
  // first Bootstrap here fail as a duplicate.
  void SetUp() override {
    Calls().clear();
    ModuleResets::ResetAllForTests();
  }
  void TearDown() override {
    // Runs while the fixture's modules still exist: members are destroyed after TearDown, so no
    // registration outlasts its module.
    ModuleResets::ResetAllForTests();
    EngineTest::TearDown();
  }
  // Appends to the entries already there and does not replace them, so a test that calls it
  // repeatedly must clear registry.modules first. The registry is returned to allow
  // Registry(...).Bootstrap() in one expression.
  ModuleRegistry& Registry(std::vector<Module*> entries) {
    for (Module* m : entries) registry.modules.emplace_back(m);
    return registry;
  }

  // Members are destroyed in reverse order, so the registry goes before the modules its entries
  // refer to. secondA exists to be a second instance of a singleton type.
  ModuleA a, secondA;
  ModuleB b;
  ModuleRegistry registry;
};

TEST_F(ModuleBootstrapTest, PassesRunInListOrderAndEachModuleSeesOnlyWhatIsRegistered) {
  std::string bDuringAInit, aDuringAInit;
  ModuleB* bDuringSecondPass = nullptr;
  a.onInit = [&] {
    // B comes later in the list and is not registered yet, so asking for it fails even though it
    // is about to be set up.
    bDuringAInit = Thrown([] { ModuleB::Instance(); });
    aDuringAInit = &ModuleA::Instance() == &a ? "A" : "?";
  };
  // By the second pass the whole list is registered. Work that needs another module belongs there,
  // whatever the order of the list.
  a.onSecondPass = [&] { bDuringSecondPass = &ModuleB::Instance(); };

  Registry({&a, &b}).Bootstrap();

  EXPECT_EQ(Calls(), (Testing::Journal{"ModuleA.Init", "ModuleB.Init", "ModuleA.InitSecondPass",
                                       "ModuleB.InitSecondPass"}));
  EXPECT_EQ(bDuringAInit, kNoB);
  EXPECT_EQ(aDuringAInit, "A") << "registration comes before the module's own Init";
  EXPECT_EQ(bDuringSecondPass, &b);
}

TEST_F(ModuleBootstrapTest, AFailureStopsTheFirstPassWhereItHappensAndSkipsTheSecond) {
  // A separate ModuleB whose Init throws, which leaves the fixture's b free for the other cases.
  ModuleB throwing;
  struct Case {
    const char* name;
    std::vector<Module*> entries;
    std::string message;
    Testing::Journal calls;
  };
  a.onInit = nullptr;
  throwing.onInit = [] { throw HestorCommonException("B cannot start."); };
  // A singleton is registered before its Init, so secondA is refused without a second
  // "ModuleA.Init". When B throws, secondA is not reached, or the message would be kTwoA. An empty
  // entry is found when its turn comes, not in advance: with null at index 1, A has already run
  // its Init. The journals contain no InitSecondPass in any case.
  const std::vector<Case> cases = {
      {"a singleton listed twice", {&a, &b, &secondA}, kTwoA, {"ModuleA.Init", "ModuleB.Init"}},
      {"a throwing Init",
       {&a, &throwing, &secondA},
       "B cannot start.",
       {"ModuleA.Init", "ModuleB.Init"}},
      {"an empty entry",
       {&a, nullptr, &b},
       "Failed to bootstrap 'ModuleRegistry': ModuleRegistry.modules[1] is not set. Point it at a "
       "module asset or remove the entry.",
       {"ModuleA.Init"}},
      {"an empty first entry",
       {nullptr, &a},
       "Failed to bootstrap 'ModuleRegistry': ModuleRegistry.modules[0] is not set. Point it at a "
       "module asset or remove the entry.",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calls().clear();
    // Without this, a would still be registered from the case before, and the next one would stop
    // at its first entry with kTwoA.
    ModuleResets::ResetAllForTests();
    // Registry() appends, so the entries of the last case have to go first.
    registry.modules.clear();
    EXPECT_EQ(Thrown([&] { Registry(c.entries).Bootstrap(); }), c.message);
    EXPECT_EQ(Calls(), c.calls);
    // An empty journal here means that the first entry was null. Nothing is registered then, and
    // Instance() would throw.
    if (!c.calls.empty()) {
      EXPECT_EQ(&ModuleA::Instance(), &a) << "the first entry stays registered";
    }
  }
}

TEST_F(ModuleBootstrapTest, ASecondBootstrapFailsAtTheFirstSingleton) {
  Registry({&a, &b}).Bootstrap();
  Calls().clear();
  // Called on the registry directly, because Registry() would add the entries a second time. The
  // run stops at a, which is still registered, before any Init.
  EXPECT_EQ(Thrown([&] { registry.Bootstrap(); }), kTwoA);
  EXPECT_TRUE(Calls().empty());
  // The failed second run does not undo the registrations of the first.
  EXPECT_EQ(&ModuleB::Instance(), &b);
}

TEST_F(ModuleBootstrapTest, NothingIsRegisteredWithoutABootstrapOrWithAnEmptyList) {
  EXPECT_EQ(Thrown([] { ModuleA::Instance(); }), kNoA);
  Registry({}).Bootstrap();
  EXPECT_EQ(Thrown([] { ModuleA::Instance(); }), kNoA);
  // HasInstance asks the same question as Instance but answers false instead of throwing.
  EXPECT_FALSE(ModuleB::HasInstance());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ModuleBootstrapTest, ARegisteredModuleThatIsDestroyedReadsAsMissing) {
  auto temporary = std::make_unique<ModuleA>();
  // Bootstrapping a module directly registers it without a registry.
  temporary->Bootstrap();
  temporary.reset();
  EXPECT_EQ(Thrown([] { ModuleA::Instance(); }), kNoA);
  // If the destroyed module still counted as registered, this would return kTwoA.
  EXPECT_EQ(Thrown([&] { a.Bootstrap(); }), "") << "a gone instance does not block a new one";
}

TEST_F(ModuleBootstrapTest, GetModulesFindsTheFirstEntryOfTheType) {
  PlainModule plain;
  // The list is filled but not bootstrapped: GetModules searches the entries themselves and needs
  // no registration.
  Registry({&plain, &secondA, &b, &a});
  // Both secondA and a match, and the one listed earlier wins.
  EXPECT_EQ(registry.GetModules<ModuleA>(), &secondA);
  EXPECT_EQ(registry.GetModules<Module>(), &plain) << "a base type matches every module";
  // With no matching entry the result is null and nothing is thrown.
  EXPECT_EQ(registry.GetModules<EventBusConfigModule>(), nullptr);
}

// The registry and its modules as data under resources/ and modules/.
class RegistryResourcesTest : public ModuleBootstrapTest {
 protected:
  // The "type" names in the JSON are looked up in the type registry, so the core types and the
  // test's own types must be known before an asset is loaded. ModuleB is left out because no data
  // here names it.
  void SetUp() override {
    ModuleBootstrapTest::SetUp();
    Platform::TypeRegistry::ResetForTests();
    Talvo::Hestor::Common::RegisterCoreTypes();
    Platform::RegisterType<ModuleA>();
    Platform::RegisterType<PlainModule>();
  }
  // The resources are uninstalled before the database is destroyed, so BuiltInResources is not
  // left with a pointer to a dead object.
  void TearDown() override {
    BuiltInResources::Install(nullptr);
    db_.reset();
    Platform::TypeRegistry::ResetForTests();
    ModuleBootstrapTest::TearDown();
  }
  // Maps asset paths to their JSON text. The files live in memory, so the tests do not touch the
  // disk.
  void Files(std::map<std::string, std::string> files) {
    db_ = std::make_unique<Platform::AssetDatabase>(
        std::make_unique<Platform::MemoryAssetSource>(std::move(files)));
    BuiltInResources::Install(db_.get());
  }

 private:
  // Owns the database; BuiltInResources is handed a plain pointer, so this must live as long as it
  // is installed.
  std::unique_ptr<Platform::AssetDatabase> db_;
};

TEST_F(RegistryResourcesTest, ExactlyOneRegistryMustBeFound) {
  const std::string registry = R"({"type": "ModuleRegistry", "modules": []})";
  const std::string none =
      "No instances of ModuleRegistry found! Make sure an instance exists under the root of a "
      "Resources folder.";
  const std::string two =
      "Multiple instances of ModuleRegistry found! Make sure there is only one instance under the "
      "roots of all Resources folders combined.";
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::string message;
  };
  // In the first case a registry does exist, but under modules/, where it is not searched for. In
  // the last case the second file has another path but the same type and name, which is enough to
  // make the choice ambiguous.
  const std::vector<Case> cases = {
      {"none", {{"modules/ModuleRegistry.asset.json", registry}}, none},
      {"one", {{"resources/ModuleRegistry.asset.json", registry}}, ""},
      {"two",
       {{"resources/ModuleRegistry.asset.json", registry},
        {"resources/Other.asset.json", R"({"type": "ModuleRegistry", "name": "ModuleRegistry"})"}},
       two},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files(c.files);
    EXPECT_EQ(Thrown([] { Bootstrapper::Bootstrap(); }), c.message);
  }
  BuiltInResources::Install(nullptr);
  // Having no resources at all gives the same message as finding no registry in them.
  EXPECT_EQ(Thrown([] { ModuleRegistry::Load(); }), none) << "no resources installed";
}

TEST_F(RegistryResourcesTest, TheStartupEntryBootstrapsTheRegistryOfTheData) {
  // The plain module is listed twice on purpose: the check for duplicates applies to singletons,
  // so this must pass.
  Files({{"resources/ModuleRegistry.asset.json", R"({"type": "ModuleRegistry", "modules": [
           {"asset": "modules/config.asset.json"}, {"asset": "modules/a.asset.json"},
           {"asset": "modules/plain.asset.json"}, {"asset": "modules/plain.asset.json"}]})"},
         {"modules/config.asset.json", R"({"type": "EventBusConfigModule", "LogEmit": false,
           "LogAddListener": true})"},
         {"modules/a.asset.json", R"({"type": "ModuleA"})"},
         {"modules/plain.asset.json", R"({"type": "PlainModule", "value": 3})"}});
  Talvo::Hestor::Common::ModuleManagement::Bootstrapper::RunStartupEntry(
      *BuiltInResources::Current());
  // The Init notes follow the order of the list, with one for each listing of the plain module.
  // The config module writes no notes, and of the rest just ModuleA notes the second pass.
  EXPECT_EQ(Calls(), (Testing::Journal{"ModuleA.Init", "PlainModule.Init", "PlainModule.Init",
                                       "ModuleA.InitSecondPass"}));
  // The two settings have opposite values in the data, so a pair of equal defaults could not pass
  // both checks.
  EXPECT_FALSE(EventBusConfigModule::Instance().LogEmit());
  EXPECT_TRUE(EventBusConfigModule::Instance().LogAddListener());
  // Finds the module through the registry in the resources, by type and not by path.
  EXPECT_EQ(ModuleRegistry::LoadModule<PlainModule>()->value, 3);
  EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(RegistryResourcesTest, TheStartupEntryReportsWhatTheBootstrapThrowsAndReturns) {
  // The null at index 1 comes before the repeated ModuleA at index 2, so the empty entry is the
  // failure that gets reported.
  Files({{"resources/ModuleRegistry.asset.json", R"({"type": "ModuleRegistry", "modules": [
           {"asset": "modules/a.asset.json"}, null, {"asset": "modules/a.asset.json"}]})"},
         {"modules/a.asset.json", R"({"type": "ModuleA"})"}});
  Bootstrapper::RunStartupEntry(*BuiltInResources::Current());
  // The exception is caught at the start-up entry and logged, with its message after a prefix
  // naming the method. The registry is named by its asset path here, whereas one built in code
  // appears as 'ModuleRegistry'.
  EXPECT_TRUE(log->Contains(
      LogLevel::Error,
      "Failed to run Bootstrap on 'Bootstrapper': Failed to bootstrap "
      "'resources/ModuleRegistry.asset.json': ModuleRegistry.modules[1] is not set. Point it at a "
      "module asset or remove the entry."));
  EXPECT_EQ(Calls(), Testing::Journal{"ModuleA.Init"});
}

}  // namespace
