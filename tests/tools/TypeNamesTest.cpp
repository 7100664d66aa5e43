// Every type the game's data can name is read by the engine's own reader of typeid names
// (the browser build's only one), with the text the C++ runtime's demangler gives.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/engine/TypeName.h"
#include "tools/AssetTypes.h"

namespace {

TEST(TypeNamesTest, EveryRegisteredTypeReadsAsTheRuntimeDemanglerWrites) {
  Tools::RegisterAssetTypes();
  const auto all = Platform::TypeRegistry::Instance().All();
  ASSERT_GT(all.size(), 50u);
  for (const Platform::RegisteredType* type : all) {
    const char* mangled = type->type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> runtime(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    ASSERT_EQ(status, 0) << mangled;
    EXPECT_EQ(Platform::ReadMangledTypeName(mangled).value_or("(not read)"), runtime.get())
        << type->qualifiedName;
  }
}

}  // namespace
