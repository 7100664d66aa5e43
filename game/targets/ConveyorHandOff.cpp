// The hand-off of a landed brick to the conveyor.
#include "game/targets/ConveyorHandOff.h"

#include <functional>
#include <string_view>

#include "platform/assets/Visitor.h"

namespace Talvo::Game::ConveyorHandOff {

namespace {

constexpr std::string_view kMethod = "CollectByConveyor";

// Takes the call of the method by name and ignores the fields.
class MethodFinder final : public Platform::Visitor {
 public:
  bool WantsMethods() const override { return true; }
  void VisitField(std::string_view, void*, const Platform::FieldType&) override {}
  void VisitMethod(const Platform::MethodInfo& method) override {
    if (!found && method.name == kMethod && !method.parameter) found = method.invoke;
  }
  std::function<void(Platform::Object&, const void*)> found;
};

}  // namespace

bool Collect(Platform::SceneObject& brick) {
  for (const auto& component : brick.components()) {
    if (!Platform::IsAlive(component.get())) continue;
    MethodFinder finder;
    component->Reflect(finder);
    if (finder.found) {
      finder.found(*component, nullptr);
      return true;
    }
  }
  return false;
}

}  // namespace Talvo::Game::ConveyorHandOff
