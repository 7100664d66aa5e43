// libFuzzer entry for the JSON loaders: the first byte picks what the rest is read as (a
// template, a scene, a data asset or a build list, beside a few valid files it may refer
// to); whatever loads is copied, written back and destroyed. The text is also parsed by
// the JSON library, which must agree with our parser. Any crash, sanitizer report, leak
// or disagreement is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/Json.h"
#include "platform/assets/JsonFields.h"
#include "platform/assets/JsonValue.h"
#include "platform/assets/MemoryAssetSource.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "tests/assets/TestTypes.h"

namespace {

Platform::Runtime& Engine() {
  static Platform::Runtime* runtime = [] {
    Platform::Log::SetConsoleEnabled(false);
    AssetTesting::RegisterTestTypes();
    auto* r = new Platform::Runtime();
    Platform::InstallCloneRemap(*r);
    return r;
  }();
  return *runtime;
}

std::unique_ptr<Platform::MemoryAssetSource> Files(const std::string& path, std::string text) {
  auto files = std::make_unique<Platform::MemoryAssetSource>();
  files->Add("templates/gun.template.json", R"({"objects": [
    {"id": 1, "name": "Gun", "components": [{"type": "Gun", "partner": {"ref": 2, "component": "BigGun"}}]},
    {"id": 2, "parent": 1, "components": [{"type": "BigGun"}]}]})");
  files->Add("settings/a.asset.json",
             R"({"type": "Settings", "next": {"asset": "settings/a.asset.json"}})");
  files->Add("scenes/a.scene.json", R"({"objects": []})");
  files->Add(path, std::move(text));
  return files;
}

Platform::Json ToLibrary(const Platform::JsonValue& v) {
  using Type = Platform::JsonValue::Type;
  switch (v.type()) {
    case Type::Null:
      return nullptr;
    case Type::Bool:
      return v.Bool();
    case Type::Integer:
      return v.Int();
    case Type::Unsigned:
      return v.Uint();
    case Type::Float:
      return v.Number();
    case Type::String:
      return std::string(v.String());
    case Type::Array: {
      Platform::Json out = Platform::Json::array();
      for (const auto& e : v.elements()) out.push_back(ToLibrary(e));
      return out;
    }
    case Type::Object: {
      Platform::Json out = Platform::Json::object();
      for (const auto& m : v.members()) out[std::string(m.key)] = ToLibrary(m.value);
      return out;
    }
  }
  return nullptr;
}

// Our parser refuses duplicate keys and very deep nesting, which the library allows;
// otherwise both accept the same texts and read the same values. (The library stops at
// a NUL byte, so texts with one are not compared.)
void CompareParsers(const std::string& text) {
  if (text.find('\0') != std::string::npos) return;
  Platform::JsonDocument::Error error;
  auto ours = Platform::JsonDocument::Parse(text, error);
  Platform::Json theirs = Platform::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  bool agreed = true;
  if (ours) {
    agreed = !theirs.is_discarded() && ToLibrary(ours->root()) == theirs;
  } else if (!theirs.is_discarded()) {
    agreed = error.what.find("key of an object once") != std::string::npos ||
             error.what.find("levels of nesting") != std::string::npos;
  }
  if (!agreed) {
    std::fprintf(stderr, "The parsers disagree (ours: %s).\n", ours ? "valid" : error.what.c_str());
    std::abort();
  }
}

void WriteBack(Platform::SceneObject& root) {
  for (const auto& c : root.components()) (void)Platform::WriteFields(*c);
  for (const auto& child : root.children()) WriteBack(*child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform::Runtime& runtime = Engine();
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CompareParsers(text);
  switch (data[0] % 4) {
    case 0: {
      Platform::AssetDatabase db(Files("fuzz.template.json", std::move(text)));
      if (Platform::ObjectTemplate* t = db.LoadTemplate("fuzz.template.json")) {
        Platform::SceneObject& copy = Platform::Instantiate(*t);
        WriteBack(copy);
        Platform::DestroyImmediate(copy);
      }
      break;
    }
    case 1: {
      Platform::AssetDatabase db(Files("scenes/fuzz.scene.json", std::move(text)));
      Platform::Scene scene(0, "fuzz", "scenes/fuzz.scene.json", -1);
      if (db.BuildScene("scenes/fuzz.scene.json", scene)) {
        for (Platform::SceneObject* root : scene.GetRootObjects()) WriteBack(*root);
      }
      break;
    }
    case 2: {
      Platform::AssetDatabase db(Files("fuzz.asset.json", std::move(text)));
      if (Platform::DataAsset* asset = db.LoadAsset("fuzz.asset.json"))
        (void)Platform::WriteFields(*asset);
      break;
    }
    default: {
      Platform::AssetDatabase db(Files("build.json", std::move(text)));
      (void)db.LoadBuildList();
      break;
    }
  }
  runtime.TickFixed();  // releases what was destroyed
  return 0;
}
