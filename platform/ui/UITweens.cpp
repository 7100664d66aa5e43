// UI fades through the value tweens, targeted at the faded component.
#include "platform/ui/UITweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform {

Tween DOFade(CanvasGroup& target, float end, float duration) {
  CanvasGroup* p = &target;
  // The target check runs before every write, so the pointer is only used while it lives.
  return TweenTo([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, end, duration)
      .SetTarget(p);
}

Tween DOFade(Graphic& target, float end, float duration) {
  Graphic* p = &target;
  return TweenTo([p] { return p->color().a; },
                 [p](float a) {
                   Color c = p->color();
                   c.a = a;
                   p->SetColor(c);
                 },
                 end, duration)
      .SetTarget(p);
}

}  // namespace Platform
