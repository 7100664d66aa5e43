// CanvasGroup: fades and gates a whole UI subtree — its alpha multiplies into every
// graphic below it, and it can make the subtree non-interactable or transparent to
// pointer hits.
#pragma once

#include "platform/engine/Component.h"

namespace Platform {

class SceneObject;

class CanvasGroup final : public Component {
  PLATFORM_TYPE_NAME(CanvasGroup)

 public:
  float alpha = 1;
  bool interactable = true;
  // When false, pointers pass through the subtree to whatever lies below it.
  bool blocksRaycasts = true;
  // Stops the effect of groups further up the hierarchy.
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on and above the object.
  static float AlphaOf(const SceneObject& object);
  // False when an enabled group on or above the object is not interactable.
  static bool AllowsInteraction(const SceneObject& object);
  // False when an enabled group on or above the object lets pointers through.
  static bool BlocksRaycasts(const SceneObject& object);

  void Reflect(Visitor& v) override;
};

}  // namespace Platform
