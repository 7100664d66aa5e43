// The engine's reader of typeid names against the C++ runtime's demangler: the same text
// for the kinds of class names the engine meets, and no answer (rather than a wrong one)
// for what it does not read.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/TypeName.h"

struct GlobalPart {};

namespace TypeNameTesting {
struct Inner {};
template <class T, int N, bool B>
struct Box {};
template <class... T>
struct Pack {
  struct Nested {};
};
namespace {
struct Hidden {};
}  // namespace
namespace Deeper::Still {
struct Far {};
}  // namespace Deeper::Still
}  // namespace TypeNameTesting

namespace {

std::string Runtime(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                           std::free);
  return status == 0 && d ? d.get() : "";
}

using namespace TypeNameTesting;

TEST(TypeNameTest, ReadsClassNamesAsTheRuntimeDemanglerWrites) {
  const std::type_info* types[] = {
      &typeid(GlobalPart),
      &typeid(Inner),
      &typeid(Hidden),
      &typeid(Deeper::Still::Far),
      &typeid(Box<Inner, 3, true>),
      &typeid(Box<Box<Inner, -1, false>, 0, true>),
      &typeid(Box<const char*, 2, false>),
      &typeid(Box<Inner&, 2, false>),
      &typeid(Pack<int, unsigned long, double, signed char, bool>),
      &typeid(Pack<Inner, Inner*, const Inner*, Pack<Inner>>),
      &typeid(Pack<Hidden, GlobalPart>::Nested),
      &typeid(Pack<std::string>),
      &typeid(Pack<std::vector<Inner>, std::vector<Inner>>),
      &typeid(Pack<std::map<int, Inner*>>),
  };
  for (const std::type_info* type : types) {
    SCOPED_TRACE(type->name());
    const std::optional<std::string> read = Platform::ReadMangledTypeName(type->name());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, Runtime(type->name()));
  }
  EXPECT_EQ(Platform::SimpleTypeName(typeid(Box<Deeper::Still::Far, 1, true>)),
            "Box<TypeNameTesting::Deeper::Still::Far, 1, true>");
}

TEST(TypeNameTest, GivesNoNameForWhatItDoesNotRead) {
  struct Local {};
  const char* cases[] = {
      typeid(Local).name(),      // a class inside a function
      typeid(int (*)()).name(),  // a function pointer
      "",
      "N3Foo",      // cut short
      "3Fo",        // a name longer than the text
      "N3FooIiE",   // arguments without their name's end
      "S5_",        // a substitution that was never made
      "3FooIL2xE",  // a literal of no type
  };
  for (const char* mangled : cases) {
    EXPECT_FALSE(Platform::ReadMangledTypeName(mangled).has_value()) << mangled;
  }
#if defined(__EMSCRIPTEN__)
  // The browser build has no other demangler: the name stays as typeid gives it.
  EXPECT_EQ(Platform::SimpleTypeName(typeid(Local)), typeid(Local).name());
#else
  // Elsewhere the runtime's demangler still names them.
  EXPECT_EQ(Platform::SimpleTypeName(typeid(Local)), "Local");
#endif
}

}  // namespace
