// Registration of enable-scoped members with their component.
#include "platform/engine/EnableScoped.h"

#include <stdexcept>

#include "platform/engine/Component.h"

namespace Platform {

namespace {
std::ptrdiff_t Distance(const void* from, const void* to) {
  return reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from);
}
}  // namespace

EnableScoped::EnableScoped(Component* owner) {
  if (!owner) throw std::invalid_argument("An enable-scoped member needs its component (this).");
  offset_ = Distance(owner, this);
  Link(*owner);
}

EnableScoped::EnableScoped(const EnableScoped& other) : offset_(other.offset_) {
  Link(*reinterpret_cast<Component*>(reinterpret_cast<char*>(this) - offset_));
}

EnableScoped::~EnableScoped() {
  Component& o = owner();
  for (EnableScoped** p = &o.scoped_; *p; p = &(*p)->next_) {
    if (*p == this) {
      *p = next_;
      break;
    }
  }
}

Component& EnableScoped::owner() const {
  return *reinterpret_cast<Component*>(const_cast<char*>(reinterpret_cast<const char*>(this)) -
                                       offset_);
}

void EnableScoped::Link(Component& owner) {
  // Declaration order, so members switch on in the order they are declared.
  EnableScoped** p = &owner.scoped_;
  while (*p) p = &(*p)->next_;
  *p = this;
}

void EnableScoped::Set(bool on) {
  if (on == on_) return;
  if (on) {
    SwitchOn();  // stays off when this throws
    on_ = true;
  } else {
    on_ = false;
    SwitchOff();
  }
}

}  // namespace Platform
