// Loading with a cache, transactions that drop everything a failed load made, and the
// checks on paths and files that every loader shares.
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataLimits.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Log.h"
#include "platform/assets/CloneRemap.h"
#include "platform/assets/DirectoryAssetSource.h"
#include "platform/assets/FieldChecks.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/ObjectBuilder.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Platform {

// Turns asset paths into live data assets, templates, scenes and build lists, and keeps finished
// or failed loads of assets and templates in entries_, keyed by path; scenes are built afresh on
// each call. A public load runs between Begin() and End(): TopLevelPath() vets the path,
// ReadDocument() reads and parses the file, then the fields or objects are built, which may come
// back through LoadAssetFrom() or LoadTemplateFrom() for referenced files. Nested loads share
// errors_, failed_ and created_, and the outermost End() logs the errors, drops what a failed load
// made, or runs the data checks. Errors are referred to by their index in errors_, so that vector
// may only grow while a load is running.
struct AssetDatabase::Entry {
  enum class State { Loading, Loaded, Failed };
  State state = State::Loading;
  std::unique_ptr<DataAsset> asset;
  std::unique_ptr<ObjectTemplate> templ;
  // Failed: the index in errors_ of the error it failed with (or follows from).
  size_t cause = FileContext::kNoError;
};

namespace {

std::string Quote(std::string_view text) {
  return QuoteJson(text);
}

// Each text carries its article and fits after "expected the path of". Other leaves the switch and
// shares the general text at the end, which also covers a value outside the enum.
const char* KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::BuildList:
      return "a build list (build.json)";
    case AssetKind::Scene:
      return "a scene file (.scene.json)";
    case AssetKind::Template:
      return "a template file (.template.json)";
    case AssetKind::DataAsset:
      return "a data asset file (.asset.json)";
    case AssetKind::Other:
      break;
  }
  // Reached for Other, so that the function returns a text on every path.
  return "a data file";
}

// Points the runtime's object creation at a scene for the duration of a build.
class BuildingScope {
 public:
  // The previous scene is remembered because builds nest: while a scene is being built, a template
  // it refers to may be built into its own holder, and after that the objects still to come must
  // go to the outer scene again.
  BuildingScope(Runtime& runtime, Scene* scene)
      : runtime_(runtime), previous_(runtime.buildingScene()) {
    runtime_.SetBuildingScene(scene);
  }
  BuildingScope(const BuildingScope&) = delete;
  BuildingScope& operator=(const BuildingScope&) = delete;
  ~BuildingScope() { runtime_.SetBuildingScene(previous_); }

 private:
  Runtime& runtime_;
  Scene* previous_;
};

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root)
    : source_(std::make_unique<DirectoryAssetSource>(std::move(root))) {}

AssetDatabase::AssetDatabase(std::unique_ptr<AssetSource> source) : source_(std::move(source)) {}

// Defined here and not in the header because destroying the unique_ptrs to Entry needs the
// complete type, which exists only in this source file.
AssetDatabase::~AssetDatabase() = default;

// ---------------------------------------------------------------------------------
// Transactions

void AssetDatabase::Begin() {
  // Only the outermost call resets the state. A load started inside another one joins it, so its
  // errors and created entries are settled together with the outer load's.
  if (depth_++ > 0) return;
  failed_ = false;
  // Errors of earlier loads stay in errors_; End() logs from this index on, so that they are not
  // logged twice.
  firstError_ = errors_.size();
  created_.clear();
}

// Every Begin() needs its End(), early failures included, or depth_ stays above zero and no later
// load is logged or cleaned up. failed_ is left as it is, because LoadAsset() and LoadTemplate()
// read it after this returns.
void AssetDatabase::End() {
  if (--depth_ > 0) return;
  if (failed_) {
    // Whatever loaded cleanly during a failed load may point at what failed: drop it;
    // the next load makes it again from its file.
    for (const std::string& path : created_) {
      auto it = entries_.find(path);
      // Failed entries are kept, so that a later reference fails at once with the recorded cause
      // and the file is not read again. The lookup can come up empty or find another state, so
      // both are tested before erasing.
      if (it != entries_.end() && it->second->state == Entry::State::Loaded) entries_.erase(it);
    }
  }
  created_.clear();
  for (size_t i = firstError_; i < errors_.size(); ++i) Log::Error(errors_[i].Message());
  // Checks wait for a load without failure, since built_ holds raw object pointers and a failed
  // BuildScene() has destroyed its objects by now. For the same reason built_ is emptied with
  // every transaction.
  if (!failed_) RunChecks();
  built_.clear();
  builtFiles_.clear();
  tagUses_.clear();
}

// ---------------------------------------------------------------------------------
// Checks across the loaded data

void AssetDatabase::RunChecks() {
  // The tag check has to be the first element: the tag uses below are handed to checks_.front().
  if (checks_.empty()) checks_.push_back(MakeTagCheck());
  // Checks registered after this database was made join from now on.
  const auto& factories = RegisteredDataChecks();
  // checkFactoriesUsed_ counts the factories already turned into checks. With 2 used and 3
  // registered, one new check is made, and the existing checks keep what they gathered from
  // earlier loads.
  for (; checkFactoriesUsed_ < factories.size(); ++checkFactoriesUsed_)
    checks_.push_back(factories[checkFactoriesUsed_]());
  for (TagUse& use : tagUses_)
    Platform::NoteTagUse(*checks_.front(), std::move(use.file), std::move(use.path), std::move(use.tag));
  for (const Built& b : built_) {
    // b.file is an index into builtFiles_, so the two lists must be cleared together, as End()
    // does.
    const DataSite site{builtFiles_[b.file], b.entry};
    for (auto& check : checks_) check->Inspect(*b.object, site);
  }
  // With deferredChecks_ set, the checks go on collecting over several loads and nothing is
  // reported here; ReportChecks() then has to be called separately.
  if (!deferredChecks_) ReportChecks();
}

void AssetDatabase::ReportChecks() {
  std::vector<LoadError> found;
  for (auto& check : checks_) check->Report(found);
  for (LoadError& warning : found) {
    Log::Warning(WarningMessage(warning));
    warnings_.push_back(std::move(warning));
  }
}

// Opens a part of a load whose failure need not fail the whole. The outer flag goes on a stack, so
// contained parts can nest, and failed_ then tells of this part alone until the matching
// EndContained().
void AssetDatabase::BeginContained() {
  containedFailed_.push_back(failed_);
  failed_ = false;
}

void AssetDatabase::EndContained(bool leftOut) {
  const bool outer = containedFailed_.back();
  containedFailed_.pop_back();
  // What the entry loaded cleanly stays cached; what failed stays remembered as failed.
  failed_ = outer || (!leftOut && failed_);
}

void AssetDatabase::NoteTagUse(const FileContext& from, std::string tag) {
  tagUses_.push_back({from.file, from.path.text(), std::move(tag)});
}

void AssetDatabase::NoteBuilt(const FileContext& from, size_t entry, SceneObject& object) {
  // File names are stored once per run of objects from the same file, and only the last name is
  // compared. Objects noted from A, A, B, A give the names A, B, A and the indexes 0, 0, 1, 2.
  if (builtFiles_.empty() || builtFiles_.back() != from.file) builtFiles_.push_back(from.file);
  built_.push_back({builtFiles_.size() - 1, entry, &object});
}

// Returns an empty string when the file passes, otherwise the reason it does not. Answers, good or
// bad, are remembered until ForgetTemplates(), so a file referred to many times is read once.
std::string AssetDatabase::CheckFile(const std::string& path, bool contentsOf(std::string_view)) {
  // The suffix keeps a plain existence check apart from one that also looks at the contents, since
  // the same path can pass the first and fail the second.
  const std::string key = path + (contentsOf ? "\n+" : "\n");
  if (auto it = checkedFiles_.find(key); it != checkedFiles_.end()) return it->second;
  std::string reason;
  if (!source_->StaysInside(path, reason)) {
    // reason says where it leads
  } else if (auto text = source_->Read(path, reason)) {
    reason.clear();
    if (contentsOf && !contentsOf(*text)) reason = "its contents are of another kind of file";
  }
  checkedFiles_[key] = reason;
  return reason;
}

// Errors name the file itself with an empty position, as no other file refers to it here. Sets
// failed_ and leaves the logging to End(), so it has to be called between Begin() and End().
std::optional<std::string> AssetDatabase::TopLevelPath(std::string_view text, AssetKind kind) {
  std::string reason;
  auto path = NormalizeAssetPath(text, reason);
  if (!path) {
    errors_.push_back(
        {std::string(text), "", "expected a path inside the assets folder, found " + reason});
    failed_ = true;
    return std::nullopt;
  }
  if (KindOfAssetPath(*path) != kind) {
    errors_.push_back(
        {*path, "",
         std::string("expected the path of ") + KindName(kind) + ", found another kind of file"});
    failed_ = true;
    return std::nullopt;
  }
  return path;
}

bool AssetDatabase::ReadEntryDocument(const std::string& path, FileContext* from, const char* what,
                                      std::unique_ptr<JsonDocument>& document) {
  ReadResult read = ReadDocument(path, from, document);
  if (read == ReadResult::Invalid) {
    // ReadDocument() has just added its error as the last one, so that index is the cause. An
    // unreadable file is not remembered, and the next load tries it again.
    RememberFailure(path, errors_.empty() ? FileContext::kNoError : errors_.size() - 1);
    NoteFailure(path, from, what);
  }
  return read == ReadResult::Ok;
}

// Unreadable means that no text could be had; the error then goes to the referring file, if there
// is one, because its path is what is wrong. Invalid means that the text was read but is unusable,
// and the error goes to the file itself. Both set failed_, and document is filled only for Ok.
AssetDatabase::ReadResult AssetDatabase::ReadDocument(const std::string& path, FileContext* from,
                                                      std::unique_ptr<JsonDocument>& document) {
  std::string found;
  if (!source_->StaysInside(path, found)) {
    failed_ = true;
    if (from) {
      from->Error("expected a path inside the assets folder, found " + Quote(path) + " (" + found +
                  ")");
    } else {
      errors_.push_back({path, "", "expected a file inside the assets folder, found " + found});
    }
    return ReadResult::Unreadable;
  }
  auto text = source_->Read(path, found);
  if (!text) {
    failed_ = true;
    if (from) {
      from->Error("expected the path of an existing file, found " + Quote(path) + " (" + found +
                  ")");
    } else {
      errors_.push_back({path, "", "expected an existing file, found " + found});
    }
    return ReadResult::Unreadable;
  }
  // Checked before parsing, so that an oversized text costs no parse. The shift by 20 turns the
  // limit from bytes into MiB for the message.
  if (text->size() > DataLimits::kFileBytes) {
    errors_.push_back({path, "",
                       "expected a data file of at most " +
                           std::to_string(DataLimits::kFileBytes >> 20) + " MiB, found " +
                           std::to_string(text->size()) + " bytes"});
    failed_ = true;
    return ReadResult::Invalid;
  }
  JsonDocument::Error error;
  document = JsonDocument::Parse(std::move(*text), error);
  if (!document) {
    errors_.push_back({path, "",
                       "expected valid JSON, found a syntax error at line " +
                           std::to_string(error.line) + ", column " + std::to_string(error.column) +
                           " (" + error.what + ")"});
    failed_ = true;
    return ReadResult::Invalid;
  }
  if (std::optional<LoadError> limit = CheckDataLimits(document->root(), path)) {
    errors_.push_back(std::move(*limit));
    // Dropped so that the caller is not left holding a document that broke the limits.
    document.reset();
    failed_ = true;
    return ReadResult::Invalid;
  }
  return ReadResult::Ok;
}

void AssetDatabase::RememberFailure(const std::string& path, size_t cause) {
  auto entry = std::make_unique<Entry>();
  entry->state = Entry::State::Failed;
  entry->cause = cause;
  entries_[path] = std::move(entry);
}

// Makes the next loads read templates, failed files and the resource index from the source again,
// while loaded data assets stay. It must not run during a load: an asset entry still Loading would
// be erased while LoadAssetEntry() holds a raw pointer to it.
void AssetDatabase::ForgetTemplates() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = *it->second;
    const bool keep = entry.state == Entry::State::Loaded && entry.asset;
    if (keep) {
      ++it;
      continue;
    }
    // Objects elsewhere may still point at a template handed out earlier, so its entry moves to
    // retired_ and is not destroyed with the erase below.
    if (entry.templ) retired_.push_back(std::move(it->second));
    it = entries_.erase(it);
  }
  checkedFiles_.clear();
  indexed_ = false;
  resources_.clear();
}

void AssetDatabase::ClearErrors() {
  errors_.clear();
  // The causes are indexes into the list just emptied. Left alone, they would later point at
  // unrelated errors; without a cause, NoteFailure() falls back to its general message.
  for (auto& [path, entry] : entries_) entry->cause = FileContext::kNoError;
}

void AssetDatabase::NoteFailure(const std::string& path, FileContext* from, const char* what) {
  failed_ = true;
  // A top-level load has no referring file to blame. Asking again for a file remembered as failed
  // therefore gives null without a second error line.
  if (!from) return;
  // The file that failed has said why; the one that refers to it only fails with it.
  auto it = entries_.find(path);
  if (it != entries_.end() && it->second->cause < errors_.size()) {
    from->FollowOn(it->second->cause);
  } else {
    from->Error("expected " + WithArticle(what) + " without errors, found " + Quote(path) +
                ", which has errors");
  }
}

void AssetDatabase::WrongType(std::string_view path, std::string_view expected,
                              std::string_view found) {
  LoadError error{std::string(path), "/type",
                  "expected " + WithArticle(expected) + ", found " + Quote(found)};
  // Logged directly, because End() logs only errors added since the outermost Begin().
  Log::Error(error.Message());
  errors_.push_back(std::move(error));
}

// ---------------------------------------------------------------------------------
// Data assets

DataAsset* AssetDatabase::LoadAsset(std::string_view text) {
  Begin();
  DataAsset* result = nullptr;
  if (auto path = TopLevelPath(text, AssetKind::DataAsset)) result = LoadAssetEntry(*path, nullptr);
  End();
  // The pointer must not be returned after a failure: End() may just have erased the entry that
  // owns it, even if this asset itself loaded cleanly and something it refers to failed.
  return failed_ ? nullptr : result;
}

DataAsset* AssetDatabase::LoadAssetFrom(const std::string& path, FileContext& from) {
  return LoadAssetEntry(path, &from);
}

// Works in two stages: the header ("type" and "name") is checked before any object exists, then
// the object is created, entered in the cache and filled. from is the file holding the reference,
// or null for a top-level load.
DataAsset* AssetDatabase::LoadAssetEntry(const std::string& path, FileContext* from) {
  if (auto it = entries_.find(path); it != entries_.end()) {
    // An asset still loading is part of a cycle of references, which assets may have:
    // the object exists already and its fields fill in as the outer load goes on.
    if (it->second->state != Entry::State::Failed) return it->second->asset.get();
    NoteFailure(path, from, "data asset");
    return nullptr;
  }
  std::unique_ptr<JsonDocument> file;
  if (!ReadEntryDocument(path, from, "data asset", file)) return nullptr;

  const JsonValue& document = file->root();
  FileContext context(path, errors_, *this);
  const RegisteredType* type = nullptr;
  std::string name = AssetStem(path);
  if (!document.IsObject()) {
    context.Error("expected a data asset: an object with a \"type\", found " +
                  DescribeJson(document));
  } else {
    const JsonValue* typeJson = document.Find("type");
    if (!typeJson) {
      context.Error("expected a \"type\" naming a registered data asset type, found none");
    } else {
      // The pushed key lasts as long as this scope, so the errors below point at "/type". The
      // tests go from no string, to no such type, to the wrong category, to an abstract type, and
      // each relies on the ones before it.
      auto at = context.path.Push("type");
      const TypeRegistry& registry = TypeRegistry::Instance();
      TypeRegistry::Lookup lookup;
      if (typeJson->IsString()) lookup = registry.Resolve(typeJson->String());
      const RegisteredType* found = lookup.type;
      if (!typeJson->IsString()) {
        context.Error("expected the name of a registered data asset type, found " +
                      DescribeJson(*typeJson));
      } else if (!found) {
        context.Error(registry.DescribeFailure(typeJson->String(), lookup,
                                               TypeCategory::DataAsset, "data asset type"));
      } else if (found->category != TypeCategory::DataAsset) {
        context.Error("expected a data asset type, found " + DescribeJson(*typeJson) +
                      ", a component type");
      } else if (!found->create) {
        context.Error("expected a data asset type that can be created, found " +
                      DescribeJson(*typeJson) + ", an abstract type");
      } else {
        type = found;
      }
    }
    if (const JsonValue* nameJson = document.Find("name")) {
      auto at = context.path.Push("name");
      if (nameJson->IsString()) {
        name = std::string(nameJson->String());
      } else {
        context.Error("expected a string, found " + DescribeJson(*nameJson));
      }
    }
  }
  if (context.failed() || !type) {
    // No object was made, so the failure is entered by hand. It has to come before NoteFailure(),
    // which looks up the cause in that entry.
    RememberFailure(path, context.firstError);
    NoteFailure(path, from, "data asset");
    return nullptr;
  }

  auto entry = std::make_unique<Entry>();
  // Nested loads may add to entries_ while the fields are read, but each Entry is owned through a
  // unique_ptr and does not move, so this pointer stays good.
  Entry* e = entry.get();
  e->asset = type->create();
  DataAsset* asset = e->asset.get();
  asset->path_ = path;
  asset->name_ = std::move(name);
  // Entered before the fields are read, so that cycles end. If A refers to B and B back to A,
  // loading B finds A in state Loading and takes its unfinished object. Should A then fail, B
  // holds a pointer to a destroyed object, which is why End() drops the entries in created_ after
  // a failed load.
  entries_[path] = std::move(entry);
  created_.push_back(path);

  FieldReader reader(context);
  // The keys "type" and "name" were dealt with above and are not reflected fields, so the reader
  // is told of them separately.
  reader.ReadFields(document, type->name, [asset](Visitor& v) { asset->Reflect(v); },
                    {"type", "name"});
  // Each step runs only if the one before was clean: a field that could not be read would
  // otherwise be reported again as missing, and the object's own validation would see half-filled
  // data.
  if (!context.failed()) CheckRequiredFields(context, [asset](Visitor& v) { asset->Reflect(v); });
  if (!context.failed()) ValidateObjectData(context, *asset);
  if (context.failed()) {
    // The entry stays in the map as a record of the failure, and only the object is freed.
    e->state = Entry::State::Failed;
    e->cause = context.firstError;
    e->asset.reset();
    NoteFailure(path, from, "data asset");
    return nullptr;
  }
  e->state = Entry::State::Loaded;
  return asset;
}

// ---------------------------------------------------------------------------------
// Templates

ObjectTemplate* AssetDatabase::LoadTemplate(std::string_view text) {
  Begin();
  ObjectTemplate* result = nullptr;
  if (auto path = TopLevelPath(text, AssetKind::Template))
    result = LoadTemplateEntry(*path, nullptr, false);
  End();
  return failed_ ? nullptr : result;
}

ObjectTemplate* AssetDatabase::LoadTemplateFrom(const std::string& path, FileContext& from,
                                                bool instance) {
  return LoadTemplateEntry(path, &from, instance);
}

// instance tells a template placed inside another from a mere reference to one. building_ is the
// stack of templates under construction, and a path found on it means that the references have
// come back round.
ObjectTemplate* AssetDatabase::LoadTemplateEntry(const std::string& path, FileContext* from,
                                                 bool instance) {
  auto building = std::find(building_.begin(), building_.end(), path);
  if (building != building_.end() && from) {
    // A template may point at one that is still being built once that one's root exists
    // (its own root, say), but never contain it.
    auto it = entries_.find(path);
    if (!instance && it != entries_.end() && it->second->templ && it->second->templ->root_)
      return it->second->templ.get();
    std::string chain;
    // The chain starts at the repeated path and not at the bottom of the stack. With X, A and B
    // being built and B containing A, the message reads "A > B > A".
    for (auto b = building; b != building_.end(); ++b) chain += *b + " > ";
    from->Error("expected a template that does not contain itself, found " + Quote(path) + " (" +
                chain + path + ")");
    failed_ = true;
    return nullptr;
  }
  if (auto it = entries_.find(path); it != entries_.end()) {
    // A Failed entry goes on to NoteFailure(), and so does one still being built when the request
    // is a top-level one, since that has no referring file and skips the test above.
    if (it->second->state == Entry::State::Loaded) return it->second->templ.get();
    NoteFailure(path, from, "template");
    return nullptr;
  }
  std::unique_ptr<JsonDocument> file;
  if (!ReadEntryDocument(path, from, "template", file)) return nullptr;
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) {
    // Not remembered as a failure of the file, so the same template can load once a runtime
    // exists.
    errors_.push_back(
        {path, "", "expected an engine runtime to build the template in, found none"});
    NoteFailure(path, from, "template");
    return nullptr;
  }

  const JsonValue& document = file->root();
  std::string name = AssetStem(path);
  if (const JsonValue* n = document.Find("name"); n && n->IsString())
    name = std::string(n->String());
  auto entry = std::make_unique<Entry>();
  Entry* e = entry.get();
  e->templ = std::make_unique<ObjectTemplate>(path, name);
  ObjectTemplate* result = e->templ.get();
  // Entered before the build, so that objects inside the template can refer to it: the lookup at
  // the top finds this entry and hands it out as soon as root_ is set.
  entries_[path] = std::move(entry);
  created_.push_back(path);

  FileContext context(path, errors_, *this);
  // Stays on the stack for exactly as long as the build runs; a path left behind would make later
  // references to this template look like cycles.
  building_.push_back(path);
  {
    InstallCloneRemap(*runtime);
    // Objects go into the template's own holder scene, not into a running one. The scope closes
    // before a failed template is freed below, so the runtime is not left pointing at a holder
    // that is gone.
    BuildingScope scope(*runtime, result->holder_.get());
    std::vector<SceneObject*> roots;
    ObjectBuilder(context, result).Build(document, roots);
  }
  building_.pop_back();
  if (context.failed()) {
    e->state = Entry::State::Failed;
    e->cause = context.firstError;
    e->templ.reset();
    NoteFailure(path, from, "template");
    return nullptr;
  }
  e->state = Entry::State::Loaded;
  return result;
}

// ---------------------------------------------------------------------------------
// Scenes and the build list

bool AssetDatabase::BuildScene(std::string_view text, Scene& scene) {
  Begin();
  bool ok = false;
  if (auto path = TopLevelPath(text, AssetKind::Scene)) {
    std::unique_ptr<JsonDocument> file;
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
      errors_.push_back(
          {*path, "", "expected an engine runtime to build the scene in, found none"});
      failed_ = true;
    } else if (ReadDocument(*path, nullptr, file) == ReadResult::Ok) {
      InstallCloneRemap(*runtime);
      FileContext context(*path, errors_, *this);
      std::vector<SceneObject*> roots;
      {
        BuildingScope scope(*runtime, &scene);
        ObjectBuilder(context, nullptr).Build(file->root(), roots);
      }
      ok = !context.failed();
      if (!ok) {
        failed_ = true;
        // None of it ever came alive, so no hook runs.
        for (SceneObject* root : roots) runtime->DestroyImmediate(root);
      }
    }
  }
  End();
  return ok;
}

SceneDefinition AssetDatabase::SceneDefinitionFor(std::string path) {
  // The definition keeps a pointer to this database, so the database must outlive it. The scene
  // file is read when the function runs, each time it runs.
  return {path, [this, path](Scene& scene) {
            size_t before = errors_.size();
            if (BuildScene(path, scene)) return;
            // The load errors are logged; the scene manager adds nothing, and whoever
            // handles the failure gets the first of them.
            std::string reason = "Failed to load '" + path + "': its data has errors.";
            for (size_t i = before; i < errors_.size(); ++i) {
              // Errors of referenced files are passed over. If a template alone is at fault, no
              // error bears the scene's path and the general reason stands; the details are in the
              // log.
              if (errors_[i].file != path) continue;
              reason = errors_[i].Message();
              break;
            }
            throw ReportedError(reason);
          }};
}

// The order of the list gives the build indexes. One bad item empties the whole result, as leaving
// it out would shift the index of every scene after it.
std::vector<SceneDefinition> AssetDatabase::LoadBuildList(std::string_view text) {
  Begin();
  std::vector<SceneDefinition> out;
  std::unique_ptr<JsonDocument> file;
  auto path = TopLevelPath(text, AssetKind::BuildList);
  if (path && ReadDocument(*path, nullptr, file) == ReadResult::Ok) {
    const JsonValue& document = file->root();
    FileContext context(*path, errors_, *this);
    std::vector<std::string> scenes;
    const JsonValue* list = document.Find("scenes");
    if (!document.IsObject()) {
      context.Error("expected a build list: an object with \"scenes\", found " +
                    DescribeJson(document));
    } else if (CheckKeys(context, document, {"scenes"}, "a build list"); !list) {
      context.Error("expected \"scenes\": the scene files by build index, found none");
    } else {
      auto at = context.path.Push("scenes");
      if (!list->IsArray())
        context.Error("expected a list of scene paths, found " + DescribeJson(*list));
      // The error above does not leave the block, so the loop tests the type again and is skipped
      // for anything but an array.
      for (size_t i = 0; list->IsArray() && i < list->size(); ++i) {
        auto item = context.path.Push(i);
        const JsonValue& scene = (*list)[i];
        std::string reason;
        std::optional<std::string> scenePath;
        if (!scene.IsString()) {
          context.Error("expected the path of a scene file, found " + DescribeJson(scene));
        } else if (!(scenePath = NormalizeAssetPath(scene.String(), reason))) {
          context.Error("expected a path inside the assets folder, found " + DescribeJson(scene) +
                        " (" + reason + ")");
        } else if (KindOfAssetPath(*scenePath) != AssetKind::Scene) {
          context.Error("expected the path of a scene file (.scene.json), found " +
                        DescribeJson(scene));
        } else if (std::find(scenes.begin(), scenes.end(), *scenePath) != scenes.end()) {
          context.Error("expected each scene once, found " + DescribeJson(scene) + " again");
        } else {
          std::string found;
          // Only shows that the file is there and can be read; its contents are not parsed until
          // the scene is built.
          if (!source_->StaysInside(*scenePath, found) || !source_->Read(*scenePath, found)) {
            context.Error("expected the path of an existing file, found " + DescribeJson(scene) +
                          " (" + found + ")");
          } else {
            scenes.push_back(*scenePath);
          }
        }
      }
    }
    if (context.failed()) {
      failed_ = true;
    } else {
      for (std::string& scene : scenes) out.push_back(SceneDefinitionFor(std::move(scene)));
    }
  }
  End();
  return out;
}

// ---------------------------------------------------------------------------------
// The validator's entry and built-in resources

bool AssetDatabase::Check(std::string_view text) {
  size_t before = errors_.size();
  std::string reason;
  auto path = NormalizeAssetPath(text, reason);
  AssetKind kind = path ? KindOfAssetPath(*path) : AssetKind::Other;
  if (!path || kind == AssetKind::Other) {
    LoadError error{std::string(text), "",
                    path ? "expected a data file named build.json or ending in .scene.json, "
                           ".template.json or .asset.json, found another kind of file"
                         : "expected a path inside the assets folder, found " + reason};
    Log::Error(error.Message());
    errors_.push_back(std::move(error));
    return false;
  }
  bool ok = false;
  switch (kind) {
    case AssetKind::BuildList:
      LoadBuildList(*path);
      // An empty result could be a valid empty list or a failed one, so the number of errors
      // decides.
      ok = errors_.size() == before;
      break;
    case AssetKind::Scene: {
      // A throwaway scene that takes the objects and ends with this block.
      Scene scratch(0, "(check) " + AssetStem(*path), *path, -1);
      ok = BuildScene(*path, scratch);
      break;
    }
    case AssetKind::Template:
      ok = LoadTemplate(*path) != nullptr;
      break;
    case AssetKind::DataAsset:
      ok = LoadAsset(*path) != nullptr;
      break;
    case AssetKind::Other:
      break;
  }
  // The count matters even when the load succeeded: a contained part that was left out adds errors
  // without failing the load. Warnings from the data checks are kept in a list of their own and do
  // not fail the file.
  return ok && errors_.size() == before;
}

// Returns how many files were handed to Check(), not how many passed; the outcome is in errors_.
// Files refused before that add an error but are not counted.
size_t AssetDatabase::CheckEverything() {
  size_t checked = 0;
  for (const std::string& path : source_->List("")) {
    std::string found;
    if (!source_->StaysInside(path, found)) {
      LoadError error{path, "", "expected a file inside the assets folder, found " + found};
      Log::Error(error.Message());
      errors_.push_back(std::move(error));
      continue;
    }
    // Files on disk may be something no read can take (a FIFO, a link that leads nowhere).
    const auto* directory = dynamic_cast<const DirectoryAssetSource*>(source_.get());
    if (directory && !directory->Readable(path, found)) {
      LoadError error{path, "", "expected a file that can be read, found " + found};
      Log::Error(error.Message());
      errors_.push_back(std::move(error));
      continue;
    }
    const bool json = path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    // JSON under audio/ is the input of the sound generator (audio/sounds.json), not game
    // data; folders named with a leading dot (.vscode/) hold editor settings and schemas.
    const bool toolInput = path.rfind("audio/", 0) == 0 || path.rfind('.', 0) == 0;
    // A JSON file of no known kind still goes to Check(), which reports it, so a misnamed data
    // file does not pass unnoticed. For example, "levels/one.json" is reported, while
    // "audio/sounds.json" and "notes.txt" are skipped.
    if (KindOfAssetPath(path) == AssetKind::Other && (!json || toolInput)) continue;
    ++checked;
    Check(path);
  }
  return checked;
}

// Returns the paths of all resources of the given kind with that folder and name, so there may be
// none or several. The index is built on first use and lasts until ForgetTemplates().
std::vector<std::string> AssetDatabase::FindResources(std::string_view name, AssetKind kind) {
  if (!indexed_) {
    indexed_ = true;
    const std::string prefix = "resources/";
    for (const std::string& path : source_->List("resources")) {
      AssetKind k = KindOfAssetPath(path);
      if (k != AssetKind::DataAsset && k != AssetKind::Template) continue;
      std::string relative = path.substr(prefix.size());
      // The name starts as the file's stem, and a "name" string in the file replaces it. A file
      // that cannot be read or parsed stays listed under its stem, so that loading it can report
      // what is wrong.
      Resource resource{path, AssetFolder(relative), AssetStem(relative), k};
      std::string found;
      if (auto text = source_->Read(path, found)) {
        JsonDocument::Error error;
        if (auto document = JsonDocument::Parse(std::move(*text), error)) {
          const JsonValue* n = document->root().Find("name");
          if (n && n->IsString()) resource.name = std::string(n->String());
        }
      }
      resources_.push_back(std::move(resource));
    }
  }
  std::vector<std::string> out;
  std::string reason;
  auto normalized = NormalizeAssetPath(name, reason);
  if (!normalized) {
    // Logged only, not added to errors_, so a bad name does not count as an error in the data.
    Log::Error("Failed to load resource '" + std::string(name) +
               "': expected a name inside the resources folder, found " + reason + ".");
    return out;
  }
  // Splits the request into folder and name: "ui/Ok" gives "ui" and "Ok", while "Ok" gives an
  // empty folder. Both must match exactly, so subfolders are not searched.
  size_t slash = normalized->find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : normalized->substr(0, slash);
  std::string stem = slash == std::string::npos ? *normalized : normalized->substr(slash + 1);
  for (const Resource& r : resources_)
    if (r.kind == kind && r.folder == folder && r.name == stem) out.push_back(r.path);
  return out;
}

}  // namespace Platform
