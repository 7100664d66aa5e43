// GameConfig: the game's configuration module, listed in the module registry and reached
// as GameConfig::Instance(). It holds the shared configuration record.
#pragma once

#include "core/ModuleManagement/SingletonModule.h"
#include "game/events/Core/SharedConfiguration.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/TypeName.h"

namespace Talvo::Game::Core {

class GameConfig final : public Hestor::Common::ModuleManagement::SingletonModule<GameConfig> {
  PLATFORM_TYPE_NAME(GameConfig)

 public:
  const SharedConfiguration& Shared() const { return shared_; }
  void Shared(const SharedConfiguration& value) { shared_ = value; }

  void Reflect(Platform::Visitor& v) override;

 private:
  SharedConfiguration shared_;
};

}  // namespace Talvo::Game::Core
