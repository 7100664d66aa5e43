// EaseCurve: a designer-drawn easing curve kept as data — keyframes with tangents, read
// between neighbouring keys as a cubic Hermite curve. A component field of this type is
// set from JSON like any record:
//
//   "jumpEase": {"keys": [{"time": 0, "value": 0, "outTangent": 2},
//                         {"time": 1, "value": 1, "inTangent": 0}]}
//
//   tween.SetEase(jumpEase);   // or jumpEase.Evaluate(t) by hand
#pragma once

#include <string>
#include <vector>

namespace Platform {

struct CurveKey {
  float time = 0;
  float value = 0;
  // Slopes (value per time) arriving at and leaving the key.
  float inTangent = 0;
  float outTangent = 0;

  template <class V>
  void Reflect(V& v) {
    v.Field("time", time);
    v.Field("value", value);
    v.Field("inTangent", inTangent);
    v.Field("outTangent", outTangent);
  }
};

struct EaseCurve {
  // In increasing time; a key before an earlier one is ignored (Problem() names it).
  std::vector<CurveKey> keys;

  // The curve at `t`: the first key's value before it, the last key's after it, and t
  // itself (a straight line) when there are no keys. Never reads outside the keys.
  float Evaluate(float t) const;
  bool empty() const { return keys.empty(); }
  // What is wrong with the keys for a load error ("keys[2].time: 0.4 comes before the
  // previous key's 0.5"), empty when nothing is.
  std::string Problem() const;

  template <class V>
  void Reflect(V& v) {
    v.Field("keys", keys);
  }
};

}  // namespace Platform
