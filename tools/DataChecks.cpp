// The trigger check: a contact reports only when one of its two colliders has a rigid body
// (on its object or above), so a trigger without one needs a collider with one somewhere
// in the data.
#include "tools/DataChecks.h"

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Tools {
namespace {

using namespace Platform;

bool CarriesBody(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->sceneObject().GetComponent<Rigidbody>()) return true;
  return false;
}

class TriggerCheck final : public DataCheck {
 public:
  void Inspect(const SceneObject& object, const DataSite& site) override {
    if (bodyFound_ || !object.GetComponent<Collider>()) return;
    if (CarriesBody(object)) {
      bodyFound_ = true;
      pending_.clear();
      return;
    }
    for (const Collider* c : object.GetComponents<Collider>()) {
      if (!c->isTrigger()) continue;
      pending_.push_back(
          {site.file, site.Path(),
           "expected a Rigidbody on \"" + object.name() + "\", a parent of it, or some loaded "
           "object with a collider, for its trigger " + std::string(c->GetTypeName()) +
           " to report contacts, found none"});
    }
  }
  void Report(std::vector<LoadError>& warnings) override {
    if (!bodyFound_) warnings.insert(warnings.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }

 private:
  bool bodyFound_ = false;
  std::vector<LoadError> pending_;
};

}  // namespace

std::unique_ptr<DataCheck> MakeTriggerCheck() { return std::make_unique<TriggerCheck>(); }

void RegisterDataChecks() { RegisterDataCheck(&MakeTriggerCheck); }

}  // namespace Tools
