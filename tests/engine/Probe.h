// A component that writes every hook it receives into a journal, and can run a test
// action inside a chosen hook.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

class Probe : public Platform::Component {
 public:
  Probe() = default;
  Probe(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

  Journal* journal = nullptr;
  std::string label;
  std::map<std::string, std::function<void(Probe&)>> actions;

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnStart() override { Note("OnStart"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& hook) {
    if (journal) journal->push_back((label.empty() ? name() : label) + "." + hook);
    auto it = actions.find(hook);
    if (it != actions.end()) {
      auto action = it->second;
      actions.erase(it);  // each action runs once
      action(*this);
    }
  }
};

inline Probe& AddProbe(Platform::SceneObject& object, Journal& journal, std::string label = "") {
  return object.AddComponent<Probe>(&journal, std::move(label));
}

}  // namespace Testing
