// EnableScoped: the base of members that hold something exactly while their component is
// enabled (an event-bus subscription, for example). The engine switches every such member
// of a component on just before the component's OnEnable and off just after its OnDisable,
// so a component cannot forget either half.
//
// A member registers with the component it is declared in, `this`, from its default
// member initializer. A copy of the component (Instantiate) gets members of its own,
// registered with the copy and switched off until the copy is enabled.
#pragma once

#include <cstddef>

namespace Platform {

class Component;

class EnableScoped {
 public:
  explicit EnableScoped(Component* owner);
  // Joins the copy's component, found at the same place relative to this member.
  EnableScoped(const EnableScoped& other);
  EnableScoped& operator=(const EnableScoped&) { return *this; }
  virtual ~EnableScoped();

  Component& owner() const;
  // Switched on (between the owner's enable and disable).
  bool isOn() const { return on_; }

 protected:
  virtual void SwitchOn() = 0;
  virtual void SwitchOff() = 0;
  // For a derived destructor that must undo SwitchOn itself (the base cannot call it then).
  void MarkOff() { on_ = false; }

 private:
  friend class Runtime;
  void Link(Component& owner);
  void Set(bool on);

  std::ptrdiff_t offset_ = 0;  // this member's address minus its component's
  EnableScoped* next_ = nullptr;
  bool on_ = false;
};

}  // namespace Platform
