// Queries over sequences of components or scene objects: their components of a type,
// and the element closest to or farthest from a point.
#pragma once

#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/Utility/SelectionUtilities.h"
#include "platform/app/Math.h"
#include "platform/engine/ObjectOps.h"

namespace Talvo::Hestor::Common::Utility {

// Elements are Component*, SceneObject*, Transform* or Platform::Ref of those, and for
// SelectClosest / SelectFarthest also plain points. Null or destroyed elements have no
// component and no position: they are passed over.
class ComponentQueries {
 public:
  ComponentQueries() = delete;

  template <class T, class Sequence>
  static std::vector<T*> SelectComponent(const Sequence& sequence) {
    std::vector<T*> out;
    for (const auto& element : sequence) out.push_back(ComponentOf<T>(element));
    return out;
  }

  // Throws std::out_of_range when no element has one.
  template <class T, class Sequence>
  static T& FirstComponent(const Sequence& sequence) {
    if (T* found = FirstComponentOrDefault<T>(sequence)) return *found;
    throw std::out_of_range("Sequence contains no matching element");
  }

  template <class T, class Sequence>
  static T* FirstComponentOrDefault(const Sequence& sequence) {
    for (const auto& element : sequence) {
      if (T* found = ComponentOf<T>(element)) return found;
    }
    return nullptr;
  }

  // The element nearest the reference point; among equal distances the last one wins.
  // Throws std::out_of_range ("Sequence contains no elements") when there is none.
  template <class Sequence>
  static auto SelectClosest(const Sequence& sequence, const Platform::Vector3& reference) {
    return SelectFittest(sequence, reference,
                         [](float leader, float contender) { return leader < contender; });
  }
  // The element farthest from the reference point; among equal distances the last wins.
  template <class Sequence>
  static auto SelectFarthest(const Sequence& sequence, const Platform::Vector3& reference) {
    return SelectFittest(sequence, reference,
                         [](float leader, float contender) { return leader > contender; });
  }

 private:
  template <class T>
  static const Platform::Object* AsObject(const T& element) {
    if constexpr (std::is_pointer_v<T>) {
      if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, Platform::Transform>)
        return element ? &element->sceneObject() : nullptr;
      else
        return element;
    } else {
      return element.get();
    }
  }

  template <class T, class Element>
  static T* ComponentOf(const Element& element) {
    const Platform::Object* object = AsObject(element);
    if (!Platform::IsAlive(object)) return nullptr;
    if (auto* sceneObject = dynamic_cast<const Platform::SceneObject*>(object))
      return sceneObject->GetComponent<T>();
    if (auto* component = dynamic_cast<const Platform::Component*>(object))
      return component->GetComponent<T>();
    return nullptr;
  }

  template <class Element>
  static bool PositionOf(const Element& element, Platform::Vector3& position) {
    if constexpr (std::is_same_v<Element, Platform::Vector3>) {
      position = element;
      return true;
    } else {
      const Platform::Object* object = AsObject(element);
      if (!Platform::IsAlive(object)) return false;
      if (auto* sceneObject = dynamic_cast<const Platform::SceneObject*>(object)) {
        position = sceneObject->transform().position();
        return true;
      }
      if (auto* component = dynamic_cast<const Platform::Component*>(object)) {
        position = component->transform().position();
        return true;
      }
      return false;
    }
  }

  template <class Sequence, class Keep>
  static auto SelectFittest(const Sequence& sequence, const Platform::Vector3& reference,
                            Keep keep) {
    using Element = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    std::vector<std::pair<Element, float>> placed;
    for (const auto& element : sequence) {
      Platform::Vector3 position;
      if (PositionOf(element, position)) {
        Platform::Vector3 d = position - reference;
        placed.emplace_back(element, glm::dot(d, d));
      }
    }
    return SelectionUtilities::SelectFittest(
               placed, [](const auto& entry) { return entry.second; }, keep)
        .first;
  }
};

}  // namespace Talvo::Hestor::Common::Utility
