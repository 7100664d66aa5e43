// Shared helpers of the gate components.
#include "game/gates/GateSupport.h"

#include <algorithm>
#include <cmath>

#include "core/Utility/NumberText.h"
#include "platform/app/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace Talvo::Game::GateSupport {

// Helpers the gate components call to format numbers, report bad data once, punch a gate's scale
// and move a fill display. The reporting state sits in a MissingReferences object that each
// component owns and passes in or calls; the other helpers keep nothing between calls and work on
// the object they are handed.
std::string NumberText(float value) {
  return Hestor::Common::Utility::NumberText::Float(value);
}

// The caller decides about zero: passing value >= 0 gives "+0", passing value > 0 gives "0".
std::string SignedText(float value, bool plus) {
  std::string text = NumberText(value);
  return plus ? "+" + text : text;
}

void MissingReferences::Report(const Platform::Component& owner, std::string_view operation,
                               std::string field) {
  if (WasReported(field)) return;
  Platform::Log::Error("Failed to " + std::string(operation) + " '" + owner.name() + "': " + field +
                       " is not set.");
  // The field is moved only after the message has been built from it. Report and ReportOnce share
  // this list, so a key logged by one also silences the other.
  reported_.push_back(std::move(field));
}

void MissingReferences::ReportOnce(std::string key, const std::string& message) {
  if (WasReported(key)) return;
  Platform::Log::Error(message);
  reported_.push_back(std::move(key));
}

float FillStep(const Platform::Component& owner, float gateDifficultyModifier,
               std::string_view field, MissingReferences& reported) {
  // NaN fails the first test and infinity the second, so both end in the report below. A modifier
  // of 100 gives a step of 0.002.
  if (gateDifficultyModifier > 0 && std::isfinite(gateDifficultyModifier)) {
    return 0.2f / gateDifficultyModifier;
  }
  reported.ReportOnce(std::string(field),
                      "Failed to fill '" + owner.name() + "': " + std::string(field) + " is " +
                          NumberText(gateDifficultyModifier) + "; it must be a number above 0.");
  return 0;
}

bool MissingReferences::WasReported(std::string_view field) const {
  return std::find(reported_.begin(), reported_.end(), field) != reported_.end();
}

bool SetColliderEnabled(Platform::SceneObject& object, bool enabled) {
  auto* collider = object.GetComponent<Platform::Collider>();
  if (!collider) return false;
  collider->SetEnabled(enabled);
  return true;
}

void Punch(Platform::Transform& transform, const Platform::Vector3& restScale, OwnTween& punch) {
  // Killing with completion brings the scale to the old punch's end before the new one starts.
  // Otherwise rapid hits would start punches from a half-punched scale and the gate could drift
  // from its rest size.
  if (punch->IsActive()) punch->Kill(true);
  punch = Platform::DOPunchScale(transform, restScale * 0.2f, 0.1f, 7, 0.4f);
  punch->SetLink(&transform.sceneObject());
}

float LowerFillDisplay(Platform::MeshRenderer& renderer, float increase) {
  Platform::Material& material = renderer.material();
  Platform::Vector2 offset = material.GetTextureOffset(Platform::MaterialProperty::kEmissionMap);
  // An increase of 0.5 takes the offset from 1 to 0.85. Nothing is clamped here, so the returned
  // offset can pass below 0, and a test for full has to allow for that.
  offset.y -= 0.3f * increase;
  material.SetTextureOffset(Platform::MaterialProperty::kEmissionMap, offset);
  return offset.y;
}

void SetFillDisplay(Platform::MeshRenderer& renderer, float y) {
  Platform::Material& material = renderer.material();
  // The offset is read first so that x keeps its value when only y is replaced.
  Platform::Vector2 offset = material.GetTextureOffset(Platform::MaterialProperty::kEmissionMap);
  offset.y = y;
  material.SetTextureOffset(Platform::MaterialProperty::kEmissionMap, offset);
}

}  // namespace Talvo::Game::GateSupport
