// CollapseEvent: a destructible thing fell apart; the name says what ("Wall", "Statue",
// "tower") and picks the collapse sound.
#pragma once

#include <string>
#include <utility>

#include "core/Utility/FormattedName.h"
#include "platform/assets/Visitor.h"

struct CollapseEvent {
  PLATFORM_TYPE_NAME(CollapseEvent)

  std::string name;

  explicit CollapseEvent(std::string name) : name(std::move(name)) {}

  void Reflect(Platform::Visitor& v) { v.Field("name", name); }
};
