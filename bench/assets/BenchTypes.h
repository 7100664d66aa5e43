// Three small component types shaped like gameplay components (tuning values, a rotation,
// references to neighbours), for the data-layer benchmarks.
#pragma once

#include <string>

#include "platform/app/Math.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"

namespace AssetBench {

// Feeds the benchmarks two things that have to agree: component types whose Reflect methods hand
// named fields to a visitor, and generated JSON that uses the same names as keys.
// RegisterBenchTypes makes the types known and is called before a generated file is loaded. A
// field or type renamed here has to be renamed in the strings of ObjectsFile too.
class Mover : public Platform::Component {
  PLATFORM_TYPE_NAME(Mover)

 public:
  float speed = 1;
  Platform::Vector3 velocity{0, 0, 1};
  bool loop = false;
  void Reflect(Platform::Visitor& v) override {
    v.Field("speed", speed);
    v.Field("velocity", velocity);
    v.Field("loop", loop);
  }
};

class Spinner : public Platform::Component {
  PLATFORM_TYPE_NAME(Spinner)

 public:
  Platform::Quaternion axis{1, 0, 0, 0};
  float degreesPerSecond = 90;
  std::string label;
  void Reflect(Platform::Visitor& v) override {
    v.Field("axis", axis);
    v.Field("degreesPerSecond", degreesPerSecond);
    v.Field("label", label);
  }
};

class Linker : public Platform::Component {
  PLATFORM_TYPE_NAME(Linker)

 public:
  // ObjectsFile writes this reference with an object id and a component name, and next with an id
  // alone, so both forms are exercised.
  Platform::Ref<Mover> target;
  Platform::Ref<Platform::SceneObject> next;
  int32_t weight = 0;
  void Reflect(Platform::Visitor& v) override {
    v.Field("target", target);
    v.Field("next", next);
    v.Field("weight", weight);
  }
};

inline void RegisterBenchTypes() {
  Platform::RegisterType<Mover>();
  Platform::RegisterType<Spinner>();
  Platform::RegisterType<Linker>();
}

// A file of `count` objects in groups of `groupSize` under one root, each with a Mover, a
// Spinner and a Linker pointing at the previous object.
inline std::string ObjectsFile(int count, int groupSize) {
  std::string out = "{\"objects\": [\n";
  for (int id = 1; id <= count; ++id) {
    int parent = id == 1 ? 0 : (id - 2) % groupSize == 0 ? 1 : id - 1 - ((id - 2) % groupSize);
    out += "{\"id\": " + std::to_string(id) + ", \"name\": \"Object " + std::to_string(id) + "\"";
    // The first object is the root and has no parent key; parent ids are lower than the object's
    // own.
    if (parent) out += ", \"parent\": " + std::to_string(parent);
    out += ", \"position\": [" + std::to_string(id % 7) + ", 0, " + std::to_string(id) + "]";
    out += ", \"rotation\": {\"euler\": [0, " + std::to_string(id % 360) + ", 0]}";
    out += ", \"components\": [";
    out += "{\"type\": \"Mover\", \"speed\": 2.5, \"velocity\": [0, 0, 3]},";
    out += "{\"type\": \"Spinner\", \"degreesPerSecond\": 45, \"label\": \"spin\"},";
    // Object 1 has nothing before it and points at itself; object 2 points at 1, object 3 at 2, so
    // no reference leaves the file.
    int previous = id > 1 ? id - 1 : 1;
    out += "{\"type\": \"Linker\", \"weight\": " + std::to_string(id) +
           ", \"target\": {\"ref\": " + std::to_string(previous) + ", \"component\": \"Mover\"}" +
           ", \"next\": {\"ref\": " + std::to_string(previous) + "}}]}";
    out += id == count ? "\n" : ",\n";
  }
  return out + "]}\n";
}

}  // namespace AssetBench
