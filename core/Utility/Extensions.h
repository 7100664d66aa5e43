// Helpers that extend engine and standard types: vectors and transforms, lists and
// circular indices, number texts, optional objects, tags and layers, object summaries,
// and routines hosted by a component or by the routine surrogates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Utility/FormattedName.h"
#include "core/Utility/ObjectSummary.h"
#include "core/Utility/Pose.h"
#include "core/Utility/ValueText.h"
#include "platform/app/MathTypes.h"
#include "platform/app/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::Utility {

namespace detail {

// A comparer is an object with Equals(a, b) (ReferenceEqualityComparer) or a callable.
template <class Comparer, class T>
bool AreEqual(const Comparer& comparer, const T& a, const T& b) {
  if constexpr (requires { comparer.Equals(a, b); }) {
    return comparer.Equals(a, b);
  } else {
    return comparer(a, b);
  }
}

template <class T>
bool IsPresent(const T& element) {
  if constexpr (std::is_pointer_v<T>) {
    if constexpr (std::is_base_of_v<Platform::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
      return Platform::IsAlive(element);
    else
      return element != nullptr;
  } else {
    return static_cast<bool>(element);  // Ref, optional, smart pointers
  }
}

template <template <class...> class Open, class... Arguments>
std::type_identity<Open<Arguments...>> ClosedAncestorProbe(const Open<Arguments...>*);
template <template <class...> class Open>
std::type_identity<void> ClosedAncestorProbe(const void*);

int32_t ModuloNonNegative64(int64_t num, int64_t mod);

}  // namespace detail

class Extensions {
 public:
  Extensions() = delete;

  // ---- Vectors ----
  static Platform::Vector3 WithX(Platform::Vector3 v, float x) { return {x, v.y, v.z}; }
  static Platform::Vector3 WithY(Platform::Vector3 v, float y) { return {v.x, y, v.z}; }
  static Platform::Vector3 WithZ(Platform::Vector3 v, float z) { return {v.x, v.y, z}; }
  static Platform::Vector3 OnlyX(const Platform::Vector3& v) { return {v.x, 0, 0}; }
  static Platform::Vector3 OnlyY(const Platform::Vector3& v) { return {0, v.y, 0}; }
  static Platform::Vector3 OnlyZ(const Platform::Vector3& v) { return {0, 0, v.z}; }
  static Platform::Vector2 ClampNeg1Pos1(const Platform::Vector2& v) { return Clamp(v, -1, 1); }
  static Platform::Vector2 Clamp(const Platform::Vector2& v, float min, float max) {
    return {std::clamp(v.x, min, max), std::clamp(v.y, min, max)};
  }
  static Platform::Color WithAlpha(Platform::Color color, float alpha) {
    color.a = alpha;
    return color;
  }

  // ---- Transforms ----
  static void SetLocalPosX(Platform::Transform& transform, float x);
  static void SetLocalPosY(Platform::Transform& transform, float y);
  static void SetLocalPosZ(Platform::Transform& transform, float z);
  static void SetWorldPosX(Platform::Transform& transform, float x);
  static void SetWorldPosY(Platform::Transform& transform, float y);
  static void SetWorldPosZ(Platform::Transform& transform, float z);
  static void SetPose(Platform::Transform& transform, const Pose& pose);
  // Each moves that local position component towards 0 by MoveTowardsZero.
  static void MoveLocalXTowardsZero(Platform::Transform& transform, float delta);
  static void MoveLocalYTowardsZero(Platform::Transform& transform, float delta);
  static void MoveLocalZTowardsZero(Platform::Transform& transform, float delta);
  // t is clamped to [0, 1]; each returns the new value.
  static Platform::Vector3 LerpPosition(Platform::Transform& transform,
                                        const Platform::Vector3& target, float t);
  static Platform::Vector3 LerpLocalPosition(Platform::Transform& transform,
                                             const Platform::Vector3& target, float t);
  static Platform::Vector3 LerpLocalScale(Platform::Transform& transform,
                                          const Platform::Vector3& target, float t);
  static Platform::Quaternion SlerpRotation(Platform::Transform& transform,
                                            const Platform::Quaternion& target, float t);
  static Platform::Quaternion SlerpLocalRotation(Platform::Transform& transform,
                                                 const Platform::Quaternion& target, float t);
  static void ResetWorldPosRot(Platform::Transform& transform);
  static void ResetLocalPosRot(Platform::Transform& transform);
  // Every descendant (not the transform itself) with the tag or layer, depth first: each child,
  // then the matches below it.
  static std::vector<Platform::Transform*> GetChildsWithTag(const Platform::Transform& transform,
                                                            std::string_view tag);
  static std::vector<Platform::Transform*> GetChildsWithLayer(const Platform::Transform& transform,
                                                              int layer);
  // Components of type T on the component's object and its active descendants whose
  // object has the tag or layer.
  template <class T>
  static std::vector<T*> GetComponentsInChildrenWithTag(const Platform::Component& c,
                                                        std::string_view tag) {
    return Filter<T>(c, [&](const Platform::SceneObject& o) { return o.CompareTag(tag); });
  }
  template <class T>
  static std::vector<T*> GetComponentsInChildrenWithLayer(const Platform::Component& c, int layer) {
    return Filter<T>(c, [&](const Platform::SceneObject& o) { return o.layer() == layer; });
  }

  // ---- Numbers ----
  // Moves towards 0 by delta (clamped to [0, |value|]) and snaps a result that is
  // approximately 0 to exactly 0.
  static float MoveTowardsZero(float value, float delta);
  // Never overshoots the target; a negative delta moves nothing.
  static float MoveTowards(float value, float target, float delta) {
    return MoveTowardsZero(value - target, delta) + target;
  }
  static float ConvertRange(float value, float curMin, float curMax, float newMin, float newMax) {
    return (value - curMin) * (newMax - newMin) / (curMax - curMin) + newMin;
  }
  static float ConvertRangeFrom01(float value, float newMin, float newMax) {
    return (newMax - newMin) * value + newMin;
  }
  static float ConvertRangeTo01(float value, float curMin, float curMax) {
    return (value - curMin) / (curMax - curMin);
  }
  static float NormalizeRange(float value, float curMin, float curMax) {
    return ConvertRangeTo01(value, curMin, curMax);
  }
  // In [0, |mod|) for both signs; a mod of 0 throws the HestorCommonException of
  // FromArgumentOutOfRange("mod", ...).
  static int32_t ModuloNonNegative(int32_t num, int32_t mod);
  static float ModuloNonNegative(float num, float mod);
  // The layer number is taken modulo 32.
  static bool ContainsLayerRaw(int32_t layerMask, int32_t layer);
  // True when every set bit of layerBits is set in the mask (true for no bits).
  static bool ContainsLayerShifted(int32_t layerMask, int32_t layerBits) {
    return (layerMask & layerBits) == layerBits;
  }

  // ---- Texts ----
  // The part before the first occurrence of phrase (case-sensitive); all of it if none.
  static std::string Before(std::string_view text, std::string_view phrase);
  // "+5", "0", "-3".
  static std::string ToNumberWithSign(int32_t value);
  static std::string ToNumberWithSign(float value);
  static std::string ToNumberWithSign(double value);
  // "mm:ss", each part at least two digits; zero, negative and non-finite count as 0.
  static std::string FormatTimer(float seconds);
  template <class Sequence>
  static std::string JoinToString(const Sequence& sequence, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& element : sequence) {
      if (!first) out.append(separator);
      first = false;
      out += ValueText::Of(element);
    }
    return out;
  }
  // One "<name>: <value>" line per member, each ended by a line break: the static members a
  // type lists with ReflectStatic, then the fields its Reflect lists, in declaration order.
  // Pointers and shared pointers show what they point to (nothing for none).
  template <class T>
  static std::string ToObjectSummaryString(const T& value) {
    return ObjectSummary::Of(value);
  }
  // The concrete class's name of an engine object (its PLATFORM_TYPE_NAME).
  static std::string GetFormattedName(const Platform::Object& object) {
    return std::string(object.GetTypeName());
  }
  template <class T>
  static std::string GetFormattedName(std::type_identity<T>) {
    return FormattedName<T>::Get();
  }

  // ---- Lists ----
  // Keeps the first keepLength elements.
  template <class T, class A>
  static void TrimEnd(std::vector<T, A>& list, int keepLength) {
    if (keepLength < 0) keepLength = 0;
    if (static_cast<size_t>(keepLength) < list.size()) list.resize(static_cast<size_t>(keepLength));
  }
  // Removes and returns the last element; throws std::out_of_range on an empty list.
  template <class T, class A>
  static T PopLast(std::vector<T, A>& list) {
    if (list.empty()) throw std::out_of_range("PopLast: the list is empty.");
    T last = std::move(list.back());
    list.pop_back();
    return last;
  }
  template <class Sequence>
  static int32_t WrapIndex(const Sequence& sequence, int32_t index) {
    return detail::ModuloNonNegative64(index, static_cast<int64_t>(std::size(sequence)));
  }
  template <class Sequence>
  static bool ContainsIndex(const Sequence& sequence, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(sequence);
  }
  // The lowest index whose element equals the item under the comparer; -1 if none.
  template <class T, class A, class Comparer = std::equal_to<>>
  static int32_t IndexOf(const std::vector<T, A>& list, const T& item,
                         const Comparer& comparer = {}) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (detail::AreEqual(comparer, list[i], item)) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // After the last index comes 0; an empty list throws as ModuloNonNegative does.
  template <class T, class A>
  static int32_t GetNextIndexCircular(const std::vector<T, A>& list, int32_t currentIndex) {
    return detail::ModuloNonNegative64(int64_t{currentIndex} + 1,
                                       static_cast<int64_t>(list.size()));
  }
  // The index after the item's (0 for an item not in the list). For lists of int32_t a
  // second argument is an index, as above; pass a comparer to look up an item.
  template <class T, class A>
  requires(!std::is_same_v<T, int32_t>) static int32_t
      GetNextIndexCircular(const std::vector<T, A>& list, const T& currentItem) {
    return GetNextIndexCircular(list, IndexOf(list, currentItem));
  }
  template <class T, class A, class Comparer>
  static int32_t GetNextIndexCircular(const std::vector<T, A>& list, const T& currentItem,
                                      const Comparer& comparer) {
    return GetNextIndexCircular(list, IndexOf(list, currentItem, comparer));
  }
  template <class T, class A>
  static const T& GetNextItemCircular(const std::vector<T, A>& list, int32_t currentIndex) {
    return list[static_cast<size_t>(GetNextIndexCircular(list, currentIndex))];
  }
  template <class T, class A>
  requires(!std::is_same_v<T, int32_t>) static const T& GetNextItemCircular(
      const std::vector<T, A>& list, const T& currentItem) {
    return list[static_cast<size_t>(GetNextIndexCircular(list, currentItem))];
  }
  template <class T, class A, class Comparer>
  static const T& GetNextItemCircular(const std::vector<T, A>& list, const T& currentItem,
                                      const Comparer& comparer) {
    return list[static_cast<size_t>(GetNextIndexCircular(list, currentItem, comparer))];
  }
  // The same elements with the same counts, in any order.
  template <class First, class Second>
  static bool HasSameElementsWith(const First& first, const Second& second) {
    auto a = Order(first);
    auto b = Order(second);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  // Ascending by the type's natural order, stable.
  template <class Sequence>
  static auto Order(const Sequence& sequence) {
    std::vector<std::remove_cvref_t<decltype(*std::begin(sequence))>> out(std::begin(sequence),
                                                                          std::end(sequence));
    std::stable_sort(out.begin(), out.end());
    return out;
  }
  // Null pointers, empty Refs and optionals, and destroyed engine objects are dropped.
  template <class Sequence>
  static auto WhereNotNull(const Sequence& sequence) {
    std::vector<std::remove_cvref_t<decltype(*std::begin(sequence))>> out;
    for (const auto& element : sequence) {
      if (detail::IsPresent(element)) out.push_back(element);
    }
    return out;
  }
  // Uniform in [0, count); 0 for an empty list.
  template <class T, class A>
  static int32_t GetRandomIndex(const std::vector<T, A>& list) {
    return Platform::Random::Range(0, static_cast<int32_t>(list.size()));
  }
  // Throws std::out_of_range on an empty list.
  template <class T, class A>
  static const T& GetRandomItem(const std::vector<T, A>& list) {
    return list.at(static_cast<size_t>(GetRandomIndex(list)));
  }
  // count copies (none for a count of 0 or less).
  template <class T>
  static std::vector<T> Repeat(const T& item, int count) {
    return std::vector<T>(count < 0 ? 0 : static_cast<size_t>(count), item);
  }
  template <class K, class V>
  static void Deconstruct(const std::pair<K, V>& pair, K& key, V& value) {
    key = pair.first;
    value = pair.second;
  }

  // ---- Objects that may be gone ----
  // The getter's result for the object when it exists (and is not destroyed), else the
  // default.
  template <class T, class Getter, class R>
  static R Maybe(T* object, Getter&& getter, R defaultValue) {
    return detail::IsPresent(object) ? static_cast<R>(getter(*object)) : defaultValue;
  }
  static Platform::SceneObject* MaybeSceneObject(const Platform::Component* component) {
    return Platform::IsAlive(component) ? &component->sceneObject() : nullptr;
  }
  static Platform::Transform* MaybeTransform(const Platform::Component* component) {
    return Platform::IsAlive(component) ? &component->transform() : nullptr;
  }
  static Platform::Transform* MaybeTransform(Platform::SceneObject* object) {
    return Platform::IsAlive(object) ? &object->transform() : nullptr;
  }
  template <class T>
  static T* MaybeGetComponent(const Platform::SceneObject* object) {
    return Platform::IsAlive(object) ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* MaybeGetComponent(const Platform::Component* component) {
    return Platform::IsAlive(component) ? component->GetComponent<T>() : nullptr;
  }

  // ---- Types ----
  // The nearest class made from the open template among T and its bases (void when
  // none). Resolved at compile time; two different such bases count as none.
  template <class T, template <class...> class Open>
  using ClosedGenericAncestorType =
      typename decltype(detail::ClosedAncestorProbe<Open>(static_cast<const T*>(nullptr)))::type;
  template <class T, template <class...> class Open>
  static constexpr bool TryGetClosedGenericAncestorType() {
    return !std::is_void_v<ClosedGenericAncestorType<T, Open>>;
  }

  // ---- Routines ----
  static Platform::RoutineHandle StartRoutineIn(Platform::Routine routine,
                                                Platform::Component& host);
  static void StopRoutineIn(Platform::RoutineHandle routine, Platform::Component& host);
  // On GlobalRoutineSurrogate::Instance(): the routine outlives scene loads. Without an
  // instance (while quitting) the routine is dropped and the handle is empty.
  static Platform::RoutineHandle StartRoutineInGlobalSurrogate(Platform::Routine routine);
  static void StopRoutineInGlobalSurrogate(Platform::RoutineHandle routine);
  // On SceneRoutineSurrogate::Instance(): the routine ends with its scene.
  static Platform::RoutineHandle StartRoutineInSceneSurrogate(Platform::Routine routine);
  static void StopRoutineInSceneSurrogate(Platform::RoutineHandle routine);

 private:
  template <class T, class Keep>
  static std::vector<T*> Filter(const Platform::Component& c, Keep keep) {
    std::vector<T*> out;
    for (T* found : c.sceneObject().GetComponentsInChildren<T>(false)) {
      if (keep(found->sceneObject())) out.push_back(found);
    }
    return out;
  }
};

}  // namespace Talvo::Hestor::Common::Utility
