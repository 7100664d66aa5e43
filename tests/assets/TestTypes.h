// Small component, data asset, record and enum types with every kind of field, shared by
// the tests, the benchmarks and the fuzzer.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"

namespace AssetTesting {

using Platform::Ref;
using Platform::Visitor;

enum class Pivot { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
// The parameter has no name because only its type matters: it selects the overload for Pivot. A
// new enumerator needs a pair here and a larger array size, or it has no name in data.
constexpr auto EnumNames(Pivot) {
  return std::array<Platform::EnumName<Pivot>, 4>{{{"TopLeft", Pivot::TopLeft},
                                                   {"TopRight", Pivot::TopRight},
                                                   {"BottomLeft", Pivot::BottomLeft},
                                                   {"BottomRight", Pivot::BottomRight}}};
}

// Declared early because Stage holds a Ref<Gun>, while Gun is defined after it.
class Gun;

// A plain record, with a reference so that remapping must look inside records.
struct Stage {
  std::string label;
  float duration = 1;
  Pivot pivot = Pivot::TopLeft;
  std::vector<int32_t> counts;
  Ref<Gun> gun;
  // Not an override, since Stage has no base class. The strings are the keys used in data, so
  // renaming a member is harmless but changing a string breaks files that use it.
  void Reflect(Visitor& v) {
    v.Field("label", label);
    v.Field("duration", duration);
    v.Field("pivot", pivot);
    v.Field("counts", counts);
    v.Field("gun", gun);
  }
};

class Gun : public Platform::Component {
  PLATFORM_TYPE_NAME(Gun)

 public:
  float fireRate = 1;
  Ref<Gun> partner;
  Ref<Platform::SceneObject> barrel;

  // This and the members below are left out of Reflect, so a file cannot set them. They record
  // what the methods and OnCreate did, for tests to check.
  int shots = 0;
  std::vector<int32_t> loaded;
  std::string label;
  Gun* partnerOnCreate = nullptr;

  void Fire() { ++shots; }
  void Load(int32_t count) { loaded.push_back(count); }
  void Rename(const std::string& text) { label = text; }
  // Keeps a plain pointer to the partner as it is at this moment. Tests compare it with partner to
  // prove that references were set before the object came alive. It does not own the gun.
  void OnCreate() override { partnerOnCreate = partner.get(); }

  void Reflect(Visitor& v) override {
    v.Field("fireRate", fireRate);
    v.Field("partner", partner);
    v.Field("barrel", barrel);
    // Makes the method available to callbacks under this name, as in "method": "Fire". The three
    // methods cover no argument, an integer and a string.
    v.Method("Fire", &Gun::Fire);
    v.Method("Load", &Gun::Load);
    v.Method("Rename", &Gun::Rename);
  }
};

// A subclass, so that look-ups by a base type find it.
class BigGun : public Gun {
  PLATFORM_TYPE_NAME(BigGun)

 public:
  int32_t calibre = 10;
  // The base call comes first and is needed: without it fireRate, partner, barrel and the callable
  // methods would be missing from a BigGun, and overrides of its fireRate would fail.
  void Reflect(Visitor& v) override {
    Gun::Reflect(v);
    v.Field("calibre", calibre);
  }
};

// Everything refers to Settings before it is defined.
class Settings;

// Every kind of field a component can have.
class Everything : public Platform::Component {
  PLATFORM_TYPE_NAME(Everything)

 public:
  bool flag = false;
  int32_t count = 0;
  float speed = 0;
  double precise = 0;
  std::string text;
  Pivot pivot = Pivot::TopLeft;
  Platform::Vector2 v2{0, 0};
  Platform::Vector3 v3{0, 0, 0};
  Platform::Vector4 v4{0, 0, 0, 0};
  Platform::Quaternion rotation{1, 0, 0, 0};
  Platform::Color tint;
  // The braces set all three weights to 0; without them a float array member would start with
  // indeterminate values.
  std::array<float, 3> weights{};
  std::vector<std::string> names;
  std::map<std::string, int32_t> prices;
  Stage stage;
  std::vector<Stage> stages;
  Ref<Platform::SceneObject> object;
  Ref<Gun> gun;
  std::vector<Ref<Gun>> guns;
  Ref<Settings> settings;
  Ref<Platform::ObjectTemplate> prefab;
  Platform::PersistentCallbacks<> onFire;
  Platform::PersistentCallbacks<int32_t> onCount;

  // Visits each member above once, in order of declaration. A field added to the class stays
  // unknown to loading, writing and remapping until it has a line here.
  void Reflect(Visitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("precise", precise);
    v.Field("text", text);
    v.Field("pivot", pivot);
    v.Field("v2", v2);
    v.Field("v3", v3);
    v.Field("v4", v4);
    v.Field("rotation", rotation);
    v.Field("tint", tint);
    v.Field("weights", weights);
    v.Field("names", names);
    v.Field("prices", prices);
    v.Field("stage", stage);
    v.Field("stages", stages);
    v.Field("object", object);
    v.Field("gun", gun);
    v.Field("guns", guns);
    v.Field("settings", settings);
    v.Field("prefab", prefab);
    v.Field("onFire", onFire);
    v.Field("onCount", onCount);
  }
};

class Settings : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(Settings)

 public:
  int32_t level = 0;
  Pivot pivot = Pivot::TopLeft;
  // May refer to another asset of the same type, or to its own file, so code that follows it must
  // expect a cycle.
  Ref<Settings> next;
  void Reflect(Visitor& v) override {
    v.Field("level", level);
    v.Field("pivot", pivot);
    v.Field("next", next);
  }
};

class Registry : public Platform::DataAsset {
  PLATFORM_TYPE_NAME(Registry)

 public:
  // References to the settings assets, visited as a list so that each element is handled like a
  // single Ref.
  std::vector<Ref<Settings>> modules;
  void Reflect(Visitor& v) override { v.Field("modules", modules); }
};

// Has to run before a file that names one of these types is loaded. Registering Gun does not cover
// BigGun, so a new type needs its own line. Stage and Pivot are missing on purpose of use: they
// occur only as field values, never as a "type" in data.
inline void RegisterTestTypes() {
  Platform::RegisterType<Gun>();
  Platform::RegisterType<BigGun>();
  Platform::RegisterType<Everything>();
  Platform::RegisterType<Settings>();
  Platform::RegisterType<Registry>();
}

}  // namespace AssetTesting
