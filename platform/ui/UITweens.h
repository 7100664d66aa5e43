// The fades of the UI: a canvas group's alpha, and the colour alpha of an image or a text
// (any Graphic). Each fade belongs to what it fades: destroying it ends the fade, and
// KillTweens(group) finds it.
//
//   DOFade(panelGroup, 0, 0.3f).SetLink(this).OnComplete(this, &Menu::Hidden);
#pragma once

#include "platform/tween/Tween.h"
#include "platform/tween/ValueTweens.h"

namespace Platform {

class CanvasGroup;
class Graphic;

Tween DOFade(CanvasGroup& target, float end, float duration);
// Image, Text and every other graphic: only the alpha of its colour changes.
Tween DOFade(Graphic& target, float end, float duration);

}  // namespace Platform
