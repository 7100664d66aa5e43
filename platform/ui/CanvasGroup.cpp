// The combined effect of the canvas groups above an object.
#include "platform/ui/CanvasGroup.h"

#include "platform/app/Math.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // A visitor that returns false has its answer already, so the walk ends at once.
      if (!visit(*g)) return;
      // Only noted here, not acted on, so that further groups on this same object still count
      // before the parents are skipped.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Each alpha is clamped before multiplying, so a group set to 2 counts as 1 and cannot undo
    // another group's fade; two groups at 0.5 give 0.25.
    alpha *= Math::Clamp01(g.alpha);
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  bool allowed = true;
  // The lambda assigns and returns the same flag: the first group that is not interactable both
  // sets the result and stops the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

void CanvasGroup::Reflect(Visitor& v) {
  Component::Reflect(v);
  v.Field("alpha", alpha);
  v.Field("interactable", interactable);
  v.Field("blocksRaycasts", blocksRaycasts);
  v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace Platform
