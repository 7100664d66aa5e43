// ConveyorBelt: landing jumps, adoption, the ride and the scrolling surface.
#include "game/gates/ConveyorBelt.h"

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game {

namespace {
constexpr float kLandingSeconds = 0.5f;
constexpr float kLandingJumpPower = 3;
// The bricks on the belt move at this many times the belt speed.
constexpr float kRideFactor = 3;
}  // namespace

void ConveyorBelt::OnStart() {
  meshRenderer_ = GetComponent<Platform::MeshRenderer>();
  if (!meshRenderer_) missing_.Report(*this, "scroll", "ConveyorBelt's MeshRenderer");
}

void ConveyorBelt::OnConveyorCollectibleCollected(Platform::Object* /*sender*/,
                                                  const ConveyorCollectibleCollectedEvent& e) {
  ConveyorCollectible* collectible = e.conveyorCollectible.get();
  if (!Platform::IsAlive(collectible)) return;
  Platform::Transform& brick = collectible->transform();
  Platform::Vector3 end = brick.position();
  end.x = transform().position().x;
  Platform::Ref<Platform::SceneObject> brickObject(&brick.sceneObject());
  Platform::Ref<ConveyorBelt> belt(this);
  // The straightening turn starts with the jump; it is finished off when the brick is
  // adopted, because a brick turned even slightly under a stretched belt would be drawn
  // sheared along the belt.
  auto turn = std::make_shared<Platform::Tween>();
  Platform::DOJump(brick, end, kLandingJumpPower, 1, kLandingSeconds)
      .SetLink(this)
      .OnPlay([brickObject, turn] {
        if (brickObject) {
          *turn = Platform::DORotate(brickObject->transform(), {0, 0, 0}, kLandingSeconds);
        }
      })
      .OnComplete([brickObject, belt, turn] {
        if (!brickObject || !belt) return;
        if (turn->IsActive()) turn->Complete();
        brickObject->transform().SetParent(&belt->transform(), true);
      });
}

void ConveyorBelt::Update() {
  const float dt = Platform::Time::deltaTime();
  Platform::Transform& self = transform();
  const float step = speed * kRideFactor * dt;
  for (size_t i = 0; i < self.childCount(); ++i) {
    self.GetChild(i)->Translate(Platform::Vector3(0, 0, step), Platform::Space::Self);
  }
  if (Platform::MeshRenderer* renderer = meshRenderer_.get()) {
    Platform::Material& material = renderer->material();
    Platform::Vector2 offset = material.GetTextureOffset(Platform::MaterialProperty::kBaseMap);
    offset.x -= speed * dt;
    material.SetTextureOffset(Platform::MaterialProperty::kBaseMap, offset);
  }
}

void ConveyorBelt::Reflect(Platform::Visitor& v) {
  Component::Reflect(v);
  v.Field("speed", speed);
}

}  // namespace Talvo::Game
