// The list of bus resets.
#include "core/InterfaceBus/InterfaceBusResets.h"

#include <algorithm>
#include <vector>

namespace Talvo::Hestor::Common::InterfaceBus {

namespace {
// Holds one reset function per bus, with repeats ignored by Add; the function-local static exists
// from first use, so buses may register during static initialisation.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void InterfaceBusResets::Add(void (*reset)()) {
  auto& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void InterfaceBusResets::ResetAllForTests() {
  for (auto reset : Resets()) reset();
}

}  // namespace Talvo::Hestor::Common::InterfaceBus
