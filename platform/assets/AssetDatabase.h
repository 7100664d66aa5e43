// AssetDatabase: loads the data under assets/ (data assets, templates, scenes, the build
// list, built-in resources) by path relative to the assets folder, once, and owns what it
// loaded. Bad data never half-loads: a load that meets any error keeps nothing it made,
// logs every error in the house wording and keeps them in errors().
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/assets/AssetPath.h"
#include "platform/assets/AssetSource.h"
#include "platform/assets/DataChecks.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/LoadError.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

class Scene;

// Owns every asset it loads (data assets, templates, meshes) for its whole life: a pointer or
// Ref to an asset stays good while the database lives, so it must outlive the runtime and
// the scenes that use them.
class AssetDatabase final : private ReferenceLoader {
 public:
  // The assets folder on disk.
  explicit AssetDatabase(std::filesystem::path root);
  explicit AssetDatabase(std::unique_ptr<AssetSource> source);
  ~AssetDatabase() override;
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  AssetSource& source() const { return *source_; }

  // Loaded once with everything they refer to, then shared; null on any error.
  DataAsset* LoadAsset(std::string_view path);
  ObjectTemplate* LoadTemplate(std::string_view path);
  // A data asset of type T (or derived), or ObjectTemplate.
  template <class T>
  T* Load(std::string_view path);

  // Built-in resources: what lies under resources/ with the name `name` ("ModuleRegistry",
  // or "menus/DebugMenu" for a subfolder). A file's name is its "name" field, else its
  // file name without extensions. T is a data asset type (asset files of that type or a
  // derived one), ObjectTemplate, SceneObject (a template's root) or a component type
  // (that component of a template's root). Zero, one or many, in path order.
  template <class T>
  std::vector<T*> LoadAll(std::string_view name);

  // The scenes of build.json by build index, each built from its file by this database
  // (which must outlive the list); empty on errors.
  std::vector<SceneDefinition> LoadBuildList(std::string_view path = "build.json");
  SceneDefinition SceneDefinitionFor(std::string path);
  // Builds a scene file's objects into `scene` (one being loaded, so nothing comes alive
  // yet); false, leaving nothing behind, on errors.
  bool BuildScene(std::string_view path, Scene& scene);

  // Loads any file by its kind, as the validator does; true when it has no errors.
  bool Check(std::string_view path);
  // Checks every data file under the assets folder (other files, such as audio and fonts,
  // only for links that leave the folder); returns how many data files it checked.
  size_t CheckEverything();

  // For a live edit loop: every template is loaded from its file again when next asked
  // for, and failures are forgotten. The templates loaded so far stay alive (what points at
  // them keeps working with the old data) until the database goes; data assets stay.
  void ForgetTemplates();

  const std::vector<LoadError>& errors() const { return errors_; }
  void ClearErrors();

  // Findings of the checks across the loaded data (DataChecks.h), logged as warnings
  // ("Suspicious data in '<file>': <path>: <reason>.") and kept here.
  const std::vector<LoadError>& warnings() const { return warnings_; }
  // Deferred: the checks report only when ReportChecks is called (the validator, once
  // everything is loaded); otherwise after every load, against what is loaded so far.
  void SetDeferredChecks(bool deferred) { deferredChecks_ = deferred; }
  void ReportChecks();

 private:
  struct Entry;
  struct Resource {
    std::string path;
    std::string folder;  // under resources/
    std::string name;
    AssetKind kind;
  };

  DataAsset* LoadAssetFrom(const std::string& path, FileContext& from) override;
  std::string CheckFile(const std::string& path, bool contentsOf(std::string_view)) override;
  void NoteTagUse(const FileContext& from, std::string tag) override;
  void NoteBuilt(const FileContext& from, size_t entry, SceneObject& object) override;
  void RunChecks();
  void BeginContained() override;
  void EndContained(bool leftOut) override;
  ObjectTemplate* LoadTemplateFrom(const std::string& path, FileContext& from,
                                   bool instance) override;
  DataAsset* LoadAssetEntry(const std::string& path, FileContext* from);
  ObjectTemplate* LoadTemplateEntry(const std::string& path, FileContext* from, bool instance);
  enum class ReadResult { Ok, Unreadable, Invalid };
  ReadResult ReadDocument(const std::string& path, FileContext* from,
                          std::unique_ptr<JsonDocument>& document);
  // ReadDocument for a database entry: a file that is there but invalid is remembered as
  // failed and noted against `from`; true when the document was read.
  bool ReadEntryDocument(const std::string& path, FileContext* from, const char* what,
                         std::unique_ptr<JsonDocument>& document);
  void RememberFailure(const std::string& path, size_t cause);
  void NoteFailure(const std::string& path, FileContext* from, const char* what);
  std::optional<std::string> TopLevelPath(std::string_view path, AssetKind kind);

  // Every public load is one transaction: nested loads join it, and when it fails,
  // whatever it loaded is dropped again (failures stay remembered).
  void Begin();
  void End();
  void WrongType(std::string_view path, std::string_view expected, std::string_view found);
  std::vector<std::string> FindResources(std::string_view name, AssetKind kind);

  std::unique_ptr<AssetSource> source_;
  std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> retired_;  // ForgetTemplates
  std::vector<std::string> building_;  // templates being built, outermost first
  std::vector<LoadError> errors_;
  int depth_ = 0;
  bool failed_ = false;
  std::vector<bool> containedFailed_;  // failed_ outside each contained entry being read
  size_t firstError_ = 0;
  std::vector<std::string> created_;
  bool indexed_ = false;
  std::vector<Resource> resources_;

  struct Built {
    size_t file;  // in builtFiles_
    size_t entry;
    SceneObject* object;
  };
  std::vector<Built> built_;  // by the running load, inspected when it succeeds
  std::vector<std::string> builtFiles_;
  struct TagUse {
    std::string file, path, tag;
  };
  std::vector<TagUse> tagUses_;  // by the running load, handed to the tag check when it succeeds
  std::vector<std::unique_ptr<DataCheck>> checks_;  // the tag check first
  std::vector<LoadError> warnings_;
  bool deferredChecks_ = false;
  size_t checkFactoriesUsed_ = 0;
  std::unordered_map<std::string, std::string> checkedFiles_;  // path and kind -> reason
};

template <class T>
T* AssetDatabase::Load(std::string_view path) {
  if constexpr (std::is_same_v<T, ObjectTemplate>) {
    return LoadTemplate(path);
  } else {
    static_assert(std::is_base_of_v<DataAsset, T>, "Load<T> loads data assets and templates");
    DataAsset* asset = LoadAsset(path);
    if (!asset) return nullptr;
    if (T* typed = dynamic_cast<T*>(asset)) return typed;
    WrongType(path, TypeNameOf<T>(), asset->GetTypeName());
    return nullptr;
  }
}

template <class T>
std::vector<T*> AssetDatabase::LoadAll(std::string_view name) {
  std::vector<T*> out;
  constexpr bool isAsset = std::is_base_of_v<DataAsset, T>;
  for (const std::string& path :
       FindResources(name, isAsset ? AssetKind::DataAsset : AssetKind::Template)) {
    if constexpr (isAsset) {
      if (T* asset = dynamic_cast<T*>(LoadAsset(path))) out.push_back(asset);
    } else {
      ObjectTemplate* t = LoadTemplate(path);
      if (!t) continue;
      if constexpr (std::is_same_v<T, ObjectTemplate>) {
        out.push_back(t);
      } else if constexpr (std::is_same_v<T, SceneObject>) {
        out.push_back(&t->root());
      } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "LoadAll<T> finds data assets, templates, template roots or components");
        if (T* component = t->root().GetComponent<T>()) out.push_back(component);
      }
    }
  }
  return out;
}

}  // namespace Platform
