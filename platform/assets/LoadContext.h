// What the loaders share while reading one file: where in the file they are, the errors
// found so far, the file's objects by local id, and the way to load what it refers to.
// Internal to platform/assets.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/JsonValue.h"
#include "platform/assets/LoadError.h"

namespace Platform {

class DataAsset;
class ObjectTemplate;
class SceneObject;
struct FileContext;

// A JSON pointer that grows and shrinks as the loader walks the document.
class JsonPath {
 public:
  class Scope {
   public:
    Scope(JsonPath& path, size_t size) : path_(path), size_(size) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { path_.text_.resize(size_); }

   private:
    JsonPath& path_;
    size_t size_;
  };
  [[nodiscard]] Scope Push(std::string_view key);
  [[nodiscard]] Scope Push(size_t index);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Loads what a file refers to; errors about the reference itself go to `from`.
class ReferenceLoader {
 public:
  virtual ~ReferenceLoader() = default;
  virtual DataAsset* LoadAssetFrom(const std::string& path, FileContext& from) = 0;
  // `instance`: the template is copied into the file (a cycle is an error), rather than
  // only pointed at.
  virtual ObjectTemplate* LoadTemplateFrom(const std::string& path, FileContext& from,
                                           bool instance) = 0;
  // Empty when the file at `path` exists and holds what its name says; else why not
  // ("it does not exist", "it is not a PNG or JPEG image").
  virtual std::string CheckFile(const std::string& path, bool contentsOf(std::string_view)) = 0;
  // A text of a tag field, for the check that some object carries the tag.
  virtual void NoteTagUse(const FileContext& from, std::string tag) = 0;
  // An object the file built (its own or one of a template instance's) and the JSON
  // pointer of its entry, for the checks across the loaded data.
  virtual void NoteBuilt(const FileContext& from, size_t entry, SceneObject& object) = 0;
  // Around one entry of a LeaveOutFailed list: what fails inside is contained, and when
  // the entry is left out (`leftOut`) the load goes on as if it had never been read.
  virtual void BeginContained() = 0;
  virtual void EndContained(bool leftOut) = 0;
};

// The objects of a scene or template file by local id, while it is built.
class ObjectScope {
 public:
  struct Entry {
    SceneObject* object = nullptr;
    const ObjectTemplate* instanceOf = nullptr;
    bool failed = false;  // not built; its error is already reported
  };
  std::unordered_map<int64_t, Entry> ids;

  // The object a {"ref": ...} value names: an id, or a list of ids into template
  // instances. Null with an error, or silently when the object failed to build.
  SceneObject* Resolve(const JsonValue& ref, FileContext& context);
};

struct FileContext {
  FileContext(std::string file, std::vector<LoadError>& errors, ReferenceLoader& loader)
      : file(std::move(file)), errors(&errors), loader(&loader) {}

  std::string file;
  std::vector<LoadError>* errors;
  ReferenceLoader* loader;
  ObjectScope* objects = nullptr;  // null for data assets, which have no objects
  JsonPath path;
  size_t errorCount = 0;
  // Where in `errors` this file's first error is (or the error it follows from), for
  // the files that fail because this one did.
  size_t firstError = kNoError;
  std::vector<size_t> followOns;  // the causes FollowOn counted, in order
  int depth = 0;  // nesting of values, bounded so that data cannot exhaust the stack
  // The scene or template document, so that errors inside an object entry name the
  // object's id and name beside its position; null for data assets.
  const JsonValue* document = nullptr;

  static constexpr size_t kNoError = static_cast<size_t>(-1);

  // Records an error at the current path (the first few dozen per file; then one line
  // saying that there are more).
  void Error(std::string reason) { ErrorAt(path.text(), std::move(reason)); }
  void ErrorAt(std::string jsonPath, std::string reason);
  // This file fails because of the error at `cause` in `errors` (a file it refers to has
  // it): counted as following from that one, not listed again.
  void FollowOn(size_t cause);
  bool failed() const { return errorCount > 0; }
};

// Reports every key of `object` that is not one of `keys` ("an object" names what it is).
void CheckKeys(FileContext& context, const JsonValue& object,
               std::initializer_list<std::string_view> keys, std::string_view what);

// How a value found in a file reads in a message: "fast" (quoted), 3.5, an object, ...
std::string DescribeJson(const JsonValue& value);
// A text in JSON quotes and escapes, shortened when long.
std::string QuoteJson(std::string_view text);
// "a" or "an", for a type name in a message.
std::string WithArticle(std::string_view name);

}  // namespace Platform
