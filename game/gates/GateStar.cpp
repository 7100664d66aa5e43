// GateStar: filled and unfilled looks of a star.
#include "game/gates/GateStar.h"

#include "platform/engine/SceneObject.h"

namespace Talvo::Game {

void GateStar::OnStart() {
  if (filledStar) filledStar->SetActive(false);
  if (unfilledStar) unfilledStar->SetActive(true);
}

void GateStar::FillStar() {
  if (filledStar) filledStar->SetActive(true);
}

void GateStar::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("filledStar", filledStar);
  v.Field("unfilledStar", unfilledStar);
}

}  // namespace Talvo::Game
