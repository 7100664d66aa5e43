// Checks across the loaded data that are worth a warning rather than an error: things a
// load cannot call wrong on its own, because other data or code may still make them
// right (a trigger that only a rigid body from another file could set off, a tag field
// naming a tag no object carries).
//
// A library adds a check with RegisterDataCheck in its type registration function; every
// AssetDatabase runs its own instance of each. After each load the database hands the
// check every object the load built and asks it to report. The game reports after every
// load, against what it has loaded so far; the validator defers the report until it has
// loaded every file (AssetDatabase::SetDeferredChecks).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/LoadError.h"

namespace Platform {

class SceneObject;

// Where an inspected object comes from: its file and the entry of the file's "objects"
// (its own, or the template instance it is part of).
struct DataSite {
  const std::string& file;
  size_t entry;
  // The JSON pointer of the entry: "/objects/3".
  std::string Path() const { return "/objects/" + std::to_string(entry); }
};

class DataCheck {
 public:
  virtual ~DataCheck() = default;
  // An object built by a load that succeeded (template prototypes included).
  virtual void Inspect(const SceneObject& object, const DataSite& site) = 0;
  // Adds a warning for every finding that the data inspected so far confirms, and
  // forgets it.
  virtual void Report(std::vector<LoadError>& warnings) = 0;
};

using DataCheckFactory = std::unique_ptr<DataCheck> (*)();

// Adds a check to every asset database made from now on (the same factory twice counts
// once).
void RegisterDataCheck(DataCheckFactory factory);
const std::vector<DataCheckFactory>& RegisteredDataChecks();

// Declares a tag that code compares against (CompareTag("Ball")), so that data naming it
// in a tag field is fine even when no loaded object carries it. "Untagged" and
// "MainCamera" are declared by the engine.
void DeclareTag(std::string_view tag);
bool IsDeclaredTag(std::string_view tag);
std::vector<std::string> DeclaredTags();

// "Suspicious data in '<file>': <path>: <reason>." — the warning form of LoadError.
std::string WarningMessage(const LoadError& warning);

// The check of tag fields (FieldOptions::tag): each tag they name must be carried by a
// loaded object or declared by code.
std::unique_ptr<DataCheck> MakeTagCheck();
// Called by the loader for every tag a tag field names.
void NoteTagUse(DataCheck& tagCheck, std::string file, std::string path, std::string tag);

}  // namespace Platform
