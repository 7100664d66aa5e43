// Capture, interpolation, write-back, comparison, hashing and text of snapshots.
#include "tweening/Snapshotting/Snapshot.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/assets/Visitor.h"
#include "platform/engine/Transform.h"

namespace Talvo::Hestor::Common::Snapshotting {

using Platform::Quaternion;
using Platform::Transform;
using Platform::Vector3;

namespace {

// Reads a transform's pose into a plain value, blends two such values, writes one back, and
// compares, hashes and prints them. A snapshot does not record which space its parts were read in,
// so whoever writes it back must pass the matching space. Spaces are checked before each read or
// write, because the branches after the check treat whatever is not World as local. There are two
// notions of equality: a tolerant one behind the == operator, and an exact one that the hash
// agrees with.
constexpr float kSquaredDistanceEpsilon = 9.9999994e-11f;  // 1e-5 squared in single precision
// For unit quaternions the dot product is the cosine of half the angle between them, so this
// allows about 2 * acos(0.999999) = 0.0028 radians, or 0.16 degrees.
constexpr float kRotationDotThreshold = 0.999999f;

// With `position` false this reads the scale. World scale comes from lossyScale, the overall scale
// including the parents.
Vector3 Read(const Transform& t, CoordinateSpace space, bool position) {
  if (position) return space == CoordinateSpace::World ? t.position() : t.localPosition();
  return space == CoordinateSpace::World ? t.lossyScale() : t.localScale();
}

// Gives 1 for equal unit quaternions and -1 for a quaternion and its negation, although both
// describe the same orientation.
float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Compares the squared distance with the squared tolerance, which saves a square root. A NaN in
// either vector makes the comparison false.
bool NearlySame(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kSquaredDistanceEpsilon;
}

// Equal floats hash alike (0 and -0 included); every NaN hashes alike.
int32_t HashFloat(float f) {
  int32_t bits;
  // Copying the bytes is the defined way to see a float's bits; reading it through an int pointer
  // is not.
  std::memcpy(&bits, &f, sizeof bits);  // no std::bit_cast in libc++ 13
  // Unsigned, so that -0's bit pattern does not overflow on the way.
  if (((static_cast<uint32_t>(bits) - 1u) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000;
  // In the test above, 0 and -0 both give 0x7FFFFFFF and are masked to 0. A NaN such as 0x7FC00000
  // gives 0x7FBFFFFF and is masked to 0x7F800000, the bits of infinity, while infinity itself
  // gives 0x7F7FFFFF and stays as it is.
  return bits;
}

// Shifts as unsigned so that bits pushed into or past the sign bit are simply moved or dropped,
// with no signed overflow.
int32_t ShiftLeft(int32_t v, int n) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) << n);
}

// The different shifts make the hash depend on which axis holds a value: (1, 0, 0) gives
// 0x3F800000, (0, 1, 0) gives 0xFE000000 and (0, 0, 1) gives 0x0FE00000.
int32_t HashVector(const Vector3& v) {
  return HashFloat(v.x) ^ ShiftLeft(HashFloat(v.y), 2) ^ (HashFloat(v.z) >> 2);
}

int32_t HashQuaternion(const Quaternion& q) {
  return HashFloat(q.x) ^ ShiftLeft(HashFloat(q.y), 2) ^ (HashFloat(q.z) >> 2) ^
         (HashFloat(q.w) >> 1);
}

// Multiplies as unsigned, so a large product wraps modulo 2^32 where a signed one would be
// undefined.
int32_t Times397(int32_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) * 397u);
}

// The == makes 0 and -0 equal, which matches HashFloat giving both the same hash.
bool SameOrBothNaN(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Digits after the format letter; `fallback` when there are none.
int Precision(std::string_view format, int fallback) {
  // A lone letter such as "F" has no digits; the letter itself is judged later by the switch in
  // FormatInvariant.
  if (format.size() <= 1) return fallback;
  int digits = 0;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9')
      throw std::invalid_argument("Failed to format a number: '" + std::string(format) +
                                  "' is not a numeric format.");
    digits = digits * 10 + (c - '0');
    // Checked inside the loop, so a long run of digits stops at 999 at the most and cannot
    // overflow `digits`.
    if (digits > 99)
      throw std::invalid_argument("Failed to format a number: '" + std::string(format) +
                                  "' asks for more than 99 digits.");
  }
  return digits;
}

// `pattern` must take an int for its `*` and then a double. The longest result here, the largest
// float with 99 decimals, needs 1 + 39 + 1 + 99 = 140 characters, well within the buffer.
std::string Printf(const char* pattern, int precision, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, precision, value);
  return buffer;
}

// Puts a comma wherever a multiple of three digits remains before the point, skipping the sign:
// "-1234567.50" becomes "-1,234,567.50", and "123" gets none.
std::string GroupThousands(const std::string& fixed) {
  size_t start = fixed[0] == '-' ? 1 : 0;
  size_t point = fixed.find('.');
  if (point == std::string::npos) point = fixed.size();
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < point; ++i) {
    out += fixed[i];
    const size_t left = point - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + fixed.substr(point);
}

}  // namespace

std::string FormatInvariant(float value, std::string_view format) {
  if (format.empty()) format = "F1";
  // NaN and the infinities return before the format is looked at, so they give the same words for
  // every format.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double v = value;
  switch (format[0]) {
    case 'F':
    case 'f':
      return Printf("%.*f", Precision(format, 2), v);
    case 'N':
    case 'n':
      return GroupThousands(Printf("%.*f", Precision(format, 2), v));
    case 'E':
    case 'e': {
      // .NET writes at least three exponent digits: 1.50E+003.
      std::string s = Printf(format[0] == 'E' ? "%.*E" : "%.*e", Precision(format, 6), v);
      const size_t exp = s.find_first_of("eE");
      // Skips the exponent letter and the sign that printf always writes: for "1.50E+03" this
      // leaves "03", which is padded to "003".
      std::string digits = s.substr(exp + 2);
      while (digits.size() < 3) digits.insert(digits.begin(), '0');
      return s.substr(0, exp + 2) + digits;
    }
    case 'G':
    case 'g': {
      const int precision = Precision(format, 0);
      // Without a precision, the shortest text that reads back as the same float.
      if (precision == 0) {
        // Nine significant digits are enough to tell any two floats apart, so the search ends
        // there. For 1.5, one digit gives "2", which reads back differently, and two give "1.5".
        for (int p = 1; p <= 9; ++p) {
          std::string s = Printf("%.*g", p, v);
          if (std::strtof(s.c_str(), nullptr) == value) return s;
        }
      }
      return Printf("%.*g", precision == 0 ? 9 : precision, v);
    }
    default:
      throw std::invalid_argument("Failed to format a number: '" + std::string(format) +
                                  "' is not a numeric format (F, N, E or G).");
  }
}

Snapshot::Snapshot(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
    : Position(position), Rotation(rotation), Scale(scale) {}

Snapshot::Snapshot(const Transform& transform, CoordinateSpace positionGetSpace,
                   CoordinateSpace rotationGetSpace, CoordinateSpace scaleGetSpace) {
  // All three spaces are checked before the first read, since Read would take a bad value for
  // Local.
  CheckSpace(positionGetSpace, "positionGetSpace", "take a snapshot");
  CheckSpace(rotationGetSpace, "rotationGetSpace", "take a snapshot");
  CheckSpace(scaleGetSpace, "scaleGetSpace", "take a snapshot");
  Position = Read(transform, positionGetSpace, true);
  Rotation =
      rotationGetSpace == CoordinateSpace::World ? transform.rotation() : transform.localRotation();
  Scale = Read(transform, scaleGetSpace, false);
}

// Capturing in World with getLocalScale true delegates as World, World, Local.
Snapshot::Snapshot(const Transform& transform, CoordinateSpace getSpace, bool getLocalScale)
    : Snapshot(transform, getSpace, getSpace, getLocalScale ? CoordinateSpace::Local : getSpace) {}

// Like the two methods below, changes a copy and leaves this snapshot as it was.
Snapshot Snapshot::WithPosition(const Vector3& position) const {
  Snapshot s(*this);
  s.Position = position;
  return s;
}

Snapshot Snapshot::WithRotation(const Quaternion& rotation) const {
  Snapshot s(*this);
  s.Rotation = rotation;
  return s;
}

Snapshot Snapshot::WithScale(const Vector3& scale) const {
  Snapshot s(*this);
  s.Scale = scale;
  return s;
}

// From position 2 to 10, t = 0.25 gives 4, and t = 1.5 counts as 1. The slerp takes the shorter
// way round, so at t = 1 the rotation may be the negation of b's: the same orientation, but not
// equal to b under ApproxEquals.
Snapshot Snapshot::Lerp(const Snapshot& a, const Snapshot& b, float t) {
  t = Platform::Math::Clamp01(t);
  return Snapshot(a.Position + (b.Position - a.Position) * t, glm::slerp(a.Rotation, b.Rotation, t),
                  a.Scale + (b.Scale - a.Scale) * t);
}

Snapshot Snapshot::LerpTowards(const Snapshot& other, float t) const {
  return Lerp(*this, other, t);
}

// A space is checked only when its part is written, so a bad rotationSetSpace goes unnoticed with
// setRotation false, and otherwise throws after the position has been set.
void Snapshot::SetTransform(Transform& transform, bool setPosition,
                            CoordinateSpace positionSetSpace, bool setRotation,
                            CoordinateSpace rotationSetSpace, bool setLocalScale) const {
  if (setPosition) SetTransformPosition(transform, positionSetSpace);
  if (setRotation) SetTransformRotation(transform, rotationSetSpace);
  if (setLocalScale) SetTransformLocalScale(transform);
}

void Snapshot::SetTransform(Transform& transform, CoordinateSpace setSpace, bool setPosition,
                            bool setRotation, bool setLocalScale) const {
  SetTransform(transform, setPosition, setSpace, setRotation, setSpace, setLocalScale);
}

void Snapshot::SetTransformPosition(Transform& transform, CoordinateSpace setSpace) const {
  CheckSpace(setSpace, "write a snapshot's position");
  if (setSpace == CoordinateSpace::World) {
    transform.SetPosition(Position);
  } else {
    transform.SetLocalPosition(Position);
  }
}

void Snapshot::SetTransformRotation(Transform& transform, CoordinateSpace setSpace) const {
  CheckSpace(setSpace, "write a snapshot's rotation");
  if (setSpace == CoordinateSpace::World) {
    transform.SetRotation(Rotation);
  } else {
    transform.SetLocalRotation(Rotation);
  }
}

// Writes Scale as local scale whichever space it was captured in.
void Snapshot::SetTransformLocalScale(Transform& transform) const {
  transform.SetLocalScale(Scale);
}

// The rotation test relies on unit quaternions. Two zero rotations have a dot product of 0, so
// default snapshots do not match here, though Equals accepts them.
bool Snapshot::ApproxEquals(const Snapshot& other) const {
  return NearlySame(Position, other.Position) &&
         Dot(Rotation, other.Rotation) > kRotationDotThreshold && NearlySame(Scale, other.Scale);
}

bool Snapshot::Equals(const Snapshot& other) const {
  return Position == other.Position && Scale == other.Scale &&
         SameOrBothNaN(Rotation.x, other.Rotation.x) &&
         SameOrBothNaN(Rotation.y, other.Rotation.y) &&
         SameOrBothNaN(Rotation.z, other.Rotation.z) && SameOrBothNaN(Rotation.w, other.Rotation.w);
}

// Agrees with Equals, not with the == operator: two snapshots that are only approximately equal
// can hash differently, so a hash container must compare with Equals.
int32_t Snapshot::GetHashCode() const {
  return Times397(Times397(HashVector(Position)) ^ HashQuaternion(Rotation)) ^ HashVector(Scale);
}

std::string Snapshot::ToString(std::string_view format) const {
  auto f = [format](float value) { return FormatInvariant(value, format); };
  return "Snapshot[ P: (" + f(Position.x) + ", " + f(Position.y) + ", " + f(Position.z) +
         ") | R: (" + f(Rotation.x) + ", " + f(Rotation.y) + ", " + f(Rotation.z) + ", " +
         f(Rotation.w) + ") | S: (" + f(Scale.x) + ", " + f(Scale.y) + ", " + f(Scale.z) + ") ]";
}

// The field names are separate strings, so renaming a member does not rename its field.
void Snapshot::Reflect(Platform::Visitor& v) {
  v.Field("Position", Position);
  v.Field("Rotation", Rotation);
  v.Field("Scale", Scale);
}

}  // namespace Talvo::Hestor::Common::Snapshotting
