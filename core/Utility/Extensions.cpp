// The non-template helpers of Extensions.
#include "core/Utility/Extensions.h"

#include <cmath>
#include <limits>

#include "core/Core/HestorCommonException.h"
#include "core/Utility/GlobalRoutineSurrogate.h"
#include "core/Utility/NumberText.h"
#include "core/Utility/SceneRoutineSurrogate.h"

namespace Talvo::Hestor::Common::Utility {

using Platform::Quaternion;
using Platform::Transform;
using Platform::Vector3;

namespace {

// Implements the helpers as small steps over a few shared ones: the component setters read a
// vector, replace one part and write it back, the interpolations share one clamp, and the tag and
// layer searches share one recursive walk. The integer modulo also serves the layer test here and
// the circular list indices in the header. Routine helpers pass the routine to a host component,
// either given or taken from a surrogate's Instance().
constexpr std::string_view kModuloZeroDetails =
    "Right-hand side operand a modulo operation cannot be 0.";

float Clamp01(float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}

Vector3 Lerp(const Vector3& from, const Vector3& to, float t) {
  t = Clamp01(t);
  return from + t * (to - from);
}

// Tests each child before descending into it, which gives the depth-first order. A child that
// fails the test is still searched, so a match below it is found.
void CollectChildren(const Transform& transform, std::vector<Transform*>& out,
                     const std::function<bool(const Platform::SceneObject&)>& keep) {
  for (size_t i = 0; i < transform.childCount(); ++i) {
    Transform* child = transform.GetChild(i);
    if (keep(child->sceneObject())) out.push_back(child);
    CollectChildren(*child, out, keep);
  }
}

// Only a value above 0 gets a plus; zero and NaN stay bare, and a negative number's text brings
// its own minus.
std::string WithSign(bool positive, std::string text) {
  return positive ? "+" + text : text;
}

}  // namespace

// The remainder takes the sign of num, so the magnitude is added and the remainder taken again: -1
// modulo 5 gives -1 + 5 = 4, and 7 modulo -5 gives 2 + 5 = 7, then 2. Working in 64 bits lets the
// lowest int32_t be negated without overflow. The result is narrowed to 32 bits, so the modulus
// must not exceed that range.
int32_t detail::ModuloNonNegative64(int64_t num, int64_t mod) {
  if (mod == 0)
    throw Core::HestorCommonException::FromArgumentOutOfRange("mod", mod, kModuloZeroDetails);
  int64_t magnitude = mod < 0 ? -mod : mod;
  return static_cast<int32_t>(((num % mod) + magnitude) % mod);
}

// ---- Transforms ----

void Extensions::SetLocalPosX(Transform& transform, float x) {
  transform.SetLocalPosition(WithX(transform.localPosition(), x));
}
void Extensions::SetLocalPosY(Transform& transform, float y) {
  transform.SetLocalPosition(WithY(transform.localPosition(), y));
}
void Extensions::SetLocalPosZ(Transform& transform, float z) {
  transform.SetLocalPosition(WithZ(transform.localPosition(), z));
}
// Changes one world component and keeps the other two. Under a rotated parent this can alter
// several local components at once, unlike the local setters above.
void Extensions::SetWorldPosX(Transform& transform, float x) {
  transform.SetPosition(WithX(transform.position(), x));
}
void Extensions::SetWorldPosY(Transform& transform, float y) {
  transform.SetPosition(WithY(transform.position(), y));
}
void Extensions::SetWorldPosZ(Transform& transform, float z) {
  transform.SetPosition(WithZ(transform.position(), z));
}

void Extensions::SetPose(Transform& transform, const Pose& pose) {
  transform.SetPositionAndRotation(pose.position, pose.rotation);
}

void Extensions::MoveLocalXTowardsZero(Transform& transform, float delta) {
  Vector3 p = transform.localPosition();
  transform.SetLocalPosition(WithX(p, MoveTowardsZero(p.x, delta)));
}
void Extensions::MoveLocalYTowardsZero(Transform& transform, float delta) {
  Vector3 p = transform.localPosition();
  transform.SetLocalPosition(WithY(p, MoveTowardsZero(p.y, delta)));
}
void Extensions::MoveLocalZTowardsZero(Transform& transform, float delta) {
  Vector3 p = transform.localPosition();
  transform.SetLocalPosition(WithZ(p, MoveTowardsZero(p.z, delta)));
}

// Starts from the current position on every call, so repeating it with the same t covers the same
// share of what remains: from 0 towards 8 with t = 0.5 it reaches 4, then 6.
Vector3 Extensions::LerpPosition(Transform& transform, const Vector3& target, float t) {
  transform.SetPosition(Lerp(transform.position(), target, t));
  return transform.position();
}
Vector3 Extensions::LerpLocalPosition(Transform& transform, const Vector3& target, float t) {
  transform.SetLocalPosition(Lerp(transform.localPosition(), target, t));
  return transform.localPosition();
}
Vector3 Extensions::LerpLocalScale(Transform& transform, const Vector3& target, float t) {
  transform.SetLocalScale(Lerp(transform.localScale(), target, t));
  return transform.localScale();
}
Quaternion Extensions::SlerpRotation(Transform& transform, const Quaternion& target, float t) {
  // The clamp is needed here because glm::slerp extrapolates for t outside [0, 1].
  transform.SetRotation(glm::slerp(transform.rotation(), target, Clamp01(t)));
  return transform.rotation();
}
Quaternion Extensions::SlerpLocalRotation(Transform& transform, const Quaternion& target, float t) {
  transform.SetLocalRotation(glm::slerp(transform.localRotation(), target, Clamp01(t)));
  return transform.localRotation();
}

// Moves to the world origin, so a child of a displaced parent ends up with a non-zero local
// position; ResetLocalPosRot puts it on its parent instead. Both leave the scale alone.
void Extensions::ResetWorldPosRot(Transform& transform) {
  transform.SetPositionAndRotation(Vector3(0), Platform::Math::Identity());
}
void Extensions::ResetLocalPosRot(Transform& transform) {
  transform.SetLocalPositionAndRotation(Vector3(0), Platform::Math::Identity());
}

std::vector<Transform*> Extensions::GetChildsWithTag(const Transform& transform,
                                                     std::string_view tag) {
  std::vector<Transform*> out;
  CollectChildren(transform, out,
                  [&](const Platform::SceneObject& o) { return o.CompareTag(tag); });
  return out;
}
std::vector<Transform*> Extensions::GetChildsWithLayer(const Transform& transform, int layer) {
  std::vector<Transform*> out;
  CollectChildren(transform, out,
                  [&](const Platform::SceneObject& o) { return o.layer() == layer; });
  return out;
}

// ---- Numbers ----

float Extensions::MoveTowardsZero(float value, float delta) {
  float magnitude = std::fabs(value);
  // Capping the step at the distance left keeps the value from crossing 0, which MoveTowards
  // relies on: from 10 to 4 with delta 9, the difference 6 shrinks by 6, not 9, and the result is
  // 4.
  float d = std::clamp(delta, 0.0f, magnitude);
  float moved = value > 0 ? value - d : value + d;
  float tolerance =
      std::max(1e-6f * std::fabs(moved), std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(moved) < tolerance ? 0.0f : moved;
}

int32_t Extensions::ModuloNonNegative(int32_t num, int32_t mod) {
  return detail::ModuloNonNegative64(num, mod);
}

float Extensions::ModuloNonNegative(float num, float mod) {
  if (mod == 0)
    throw Core::HestorCommonException::FromArgumentOutOfRange("mod", mod, kModuloZeroDetails);
  // Like the integer version: -90 modulo 360 gives -90 + 360 = 270. The outer fmod brings positive
  // inputs back, 370 going through 10 + 360 to 10, and turns a tiny negative that rounds up to the
  // full modulus into 0.
  return std::fmod(std::fmod(num, mod) + std::fabs(mod), mod);
}

bool Extensions::ContainsLayerRaw(int32_t layerMask, int32_t layer) {
  // The wrap keeps the shift within 0 to 31, where it is defined: layer 33 tests bit 1 and layer
  // -1 tests bit 31. The unsigned type lets bit 31 be used without touching a sign.
  uint32_t bit = uint32_t{1} << static_cast<uint32_t>(detail::ModuloNonNegative64(layer, 32));
  return (static_cast<uint32_t>(layerMask) & bit) != 0;
}

// ---- Texts ----

std::string Extensions::Before(std::string_view text, std::string_view phrase) {
  // An empty phrase is found at position 0, so the result is then empty.
  size_t at = text.find(phrase);
  return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string Extensions::ToNumberWithSign(int32_t value) {
  return WithSign(value > 0, NumberText::Integer(value));
}
std::string Extensions::ToNumberWithSign(float value) {
  return WithSign(value > 0, NumberText::Float(value));
}
std::string Extensions::ToNumberWithSign(double value) {
  return WithSign(value > 0, NumberText::Double(value));
}

std::string Extensions::FormatTimer(float seconds) {
  // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
  float minutes = std::floor(seconds / 60.0f);
  // Both parts are rounded down, so the seconds never show 60: 59.9 gives 00:59 and 125.7 gives
  // 02:05. Minutes do not roll over into hours; 3600 gives 60:00.
  float rest = std::floor(std::fmod(seconds, 60.0f));
  return NumberText::WholeNumber(minutes, 2) + ":" + NumberText::WholeNumber(rest, 2);
}

// ---- Routines ----

Platform::RoutineHandle Extensions::StartRoutineIn(Platform::Routine routine,
                                                   Platform::Component& host) {
  return Platform::StartRoutine(host, std::move(routine));
}

void Extensions::StopRoutineIn(Platform::RoutineHandle routine, Platform::Component& host) {
  host.StopRoutine(routine);
}

Platform::RoutineHandle Extensions::StartRoutineInGlobalSurrogate(Platform::Routine routine) {
  GlobalRoutineSurrogate* host = GlobalRoutineSurrogate::Instance();
  return host ? StartRoutineIn(std::move(routine), *host) : Platform::RoutineHandle{};
}

// A handle names its routine whatever the host, so stopping needs no instance (and
// must not create one).
void Extensions::StopRoutineInGlobalSurrogate(Platform::RoutineHandle routine) {
  Platform::StopRoutine(routine);
}

Platform::RoutineHandle Extensions::StartRoutineInSceneSurrogate(Platform::Routine routine) {
  SceneRoutineSurrogate* host = SceneRoutineSurrogate::Instance();
  // As with the global surrogate, a null instance means the routine is not started and the caller
  // gets an empty handle.
  return host ? StartRoutineIn(std::move(routine), *host) : Platform::RoutineHandle{};
}

void Extensions::StopRoutineInSceneSurrogate(Platform::RoutineHandle routine) {
  // The handle is enough here too, so no scene surrogate is asked for just to stop a routine.
  Platform::StopRoutine(routine);
}

}  // namespace Talvo::Hestor::Common::Utility
