// Small pieces the gate components share: number texts, the one-time report of a
// reference left empty in data, collider switching, the gate punch and the fill display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Platform {
class MeshRenderer;
class SceneObject;
class Transform;
}  // namespace Platform

namespace Talvo::Game::GateSupport {

// The shortest general decimal form of a number ("10", "2.5", "-3").
std::string NumberText(float value);
// That text with "+" in front when `plus` holds; negative numbers keep their own minus.
std::string SignedText(float value, bool plus);

// Remembers which fields of one component have been reported, so that a reference left
// empty in data is logged once ("Failed to <operation> '<object>': <field> is not set.")
// however often the action that needs it runs.
class MissingReferences {
 public:
  // Logs the error the first time `field` is reported for this component.
  void Report(const Platform::Component& owner, std::string_view operation, std::string field);
  bool WasReported(std::string_view field) const;
  // Logs `message` the first time `key` comes up for this component.
  void ReportOnce(std::string key, const std::string& message);

 private:
  std::vector<std::string> reported_;
};

// Whether an element of a list of references was filled in by the data at all: an empty
// entry is a data fault, an entry whose object has since been destroyed is play.
template <class T>
bool WasSet(const Platform::Ref<T>& ref) {
  return static_cast<bool>(ref.handle());
}

// Enables or disables the first collider of the object itself; false when it has none.
bool SetColliderEnabled(Platform::SceneObject& object, bool enabled);

// A gate's punch: a handle that a copy of the gate does not share (a copied gate must not
// finish the original's punch).
using OwnTween = Platform::Transient<Platform::Tween>;

// Finishes a running punch (jumping it to its end) and starts a new scale punch of
// 0.2 x `restScale` for 0.1 s, vibrato 7, elasticity 0.4.
void Punch(Platform::Transform& transform, const Platform::Vector3& restScale, OwnTween& punch);

// The fill step of one brick, 0.2 / modifier; a modifier that is not a number above 0
// would fill a star per brick (0) or empty the display (below 0), so it is reported once
// and the brick fills nothing (0 is returned).
float FillStep(const Platform::Component& owner, float gateDifficultyModifier,
               std::string_view field, MissingReferences& reported);

// A fill display is the vertical "_EmissionMap" offset of a renderer's own material:
// 1 is empty, 0 full. Lowering by `increase` moves it down by 0.3 x increase and returns
// the new offset.
float LowerFillDisplay(Platform::MeshRenderer& renderer, float increase);
void SetFillDisplay(Platform::MeshRenderer& renderer, float y);

}  // namespace Talvo::Game::GateSupport
