// SafeArea: keeps a full-screen panel inside the part of the screen that notches, rounded
// corners and system bars leave free, so that what is anchored to its edges stays in view
// and in reach. Put it on a child of a root canvas; it sets that element's anchors.
#pragma once

#include "platform/engine/Component.h"

namespace Platform {

class SafeArea final : public Component {
  PLATFORM_TYPE_NAME(SafeArea)

 public:
  // Sets the anchors from Screen::safeArea() (the element then fills exactly that part).
  void Apply();

  void OnEnable() override { Apply(); }
  // The safe area changes with the orientation and the browser's bars.
  void Update() override { Apply(); }
};

}  // namespace Platform
