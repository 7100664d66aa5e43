// The shared part of the level databases: a singleton module that owns the level list in
// play order, reports an empty list at start and registers with the level service locator.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ModuleManagement/SingletonModule.h"
#include "core/Utility/FormattedName.h"
#include "core/Utility/Utils.h"
#include "levels/Databases/ILevelDatabase.h"
#include "levels/LevelServiceLocator.h"
#include "platform/app/Log.h"

namespace Talvo::Hestor::Common::LevelManagement::Databases {

// TDatabase is the concrete database itself; TLevel its handle type. Member names here
// shadow the namespace Levels, so level types are spelled from LevelManagement.
template <class TDatabase, class TLevel>
class LevelDatabase : public ModuleManagement::SingletonModule<TDatabase>, public ILevelDatabase {
  PLATFORM_TYPE_NAME(LevelDatabase)

 public:
  static const std::string& FormattedDatabaseTypeName() {
    return Utility::Utils::GetFormattedName<TDatabase>();
  }
  static const std::string& FormattedBaseLogPrefix() {
    static const std::string prefix = FormattedDatabaseTypeName() + " (base)";
    return prefix;
  }

  void Init() override {
    ModuleManagement::SingletonModule<TDatabase>::Init();
    const int32_t count = LevelCount();
    if (count <= 0) {
      Platform::Log::Error(FormattedBaseLogPrefix() + ": Level count is " + std::to_string(count) +
                           ". Did you forget to register your levels on the level database?");
    }
  }

  void InitSecondPass() override {
    ModuleManagement::SingletonModule<TDatabase>::InitSecondPass();
    LevelServiceLocator::Instance().RegisterActiveDatabase(this);
  }

  int32_t LevelCount() const override { return static_cast<int32_t>(Levels().size()); }

  LevelManagement::Levels::ILevel& Item(int32_t index) override { return GetLevelWithIndex(index); }

  // Throws std::out_of_range outside 0..LevelCount-1.
  TLevel& GetLevelWithIndex(int32_t index) {
    std::vector<TLevel>& levels = Levels();
    if (index < 0 || static_cast<size_t>(index) >= levels.size()) {
      throw std::out_of_range(FormattedBaseLogPrefix() + ": Level index " + std::to_string(index) +
                              " is outside the level list of " + std::to_string(levels.size()) +
                              " levels.");
    }
    return levels[static_cast<size_t>(index)];
  }

  // In play order; index 0 is the first level.
  virtual const std::vector<TLevel>& Levels() const = 0;
  virtual std::vector<TLevel>& Levels() = 0;
  virtual void SetLevels(std::vector<TLevel> levels) = 0;

  const std::string& GetFormattedName() const override { return FormattedDatabaseTypeName(); }
};

}  // namespace Talvo::Hestor::Common::LevelManagement::Databases
