// The reset list of the event buses.
#include "core/EventBus/EventBusResets.h"

#include <vector>

namespace Talvo::Hestor::Common::EventBus {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void EventBusResets::Add(void (*reset)()) {
  Resets().push_back(reset);
}

void EventBusResets::ResetAllForTests() {
  for (auto reset : Resets()) reset();
}

}  // namespace Talvo::Hestor::Common::EventBus
