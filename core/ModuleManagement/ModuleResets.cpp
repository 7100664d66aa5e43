// The reset list of the singleton modules.
#include "core/ModuleManagement/ModuleResets.h"

#include <vector>

namespace Talvo::Hestor::Common::ModuleManagement {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void ModuleResets::Add(void (*reset)()) {
  Resets().push_back(reset);
}

void ModuleResets::ResetAllForTests() {
  for (auto reset : Resets()) reset();
}

}  // namespace Talvo::Hestor::Common::ModuleManagement
