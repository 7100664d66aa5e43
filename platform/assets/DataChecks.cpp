// The registered checks, the declared tags and the tag check.
#include "platform/assets/DataChecks.h"

#include <algorithm>
#include <set>

#include "platform/assets/DidYouMean.h"
#include "platform/assets/LoadContext.h"
#include "platform/engine/SceneObject.h"

namespace Platform {
namespace {

// Keeps the process-wide check factories and declared tags, and the check that compares used tags
// with known ones. Both collections are function-local statics, so they exist even when
// registration runs during static initialization. The tag check gathers carried tags in Inspect
// and uses through NoteTagUse, but compares them only in Report, so an object inspected after a
// use still satisfies it.
std::vector<DataCheckFactory>& Factories() {
  static std::vector<DataCheckFactory> factories;
  return factories;
}

std::set<std::string, std::less<>>& Tags() {
  static std::set<std::string, std::less<>> tags{"Untagged", "MainCamera"};
  return tags;
}

class TagCheck final : public DataCheck {
 public:
  void Inspect(const SceneObject& object, const DataSite&) override {
    if (carried_.find(object.tag()) == carried_.end()) carried_.insert(object.tag());
  }
  void Report(std::vector<LoadError>& warnings) override {
    for (const Use& use : uses_) {
      if (carried_.count(use.tag) || IsDeclaredTag(use.tag)) continue;
      std::vector<std::string_view> known(carried_.begin(), carried_.end());
      // The candidates are views into both sets, which stay unchanged while the list is in use.
      for (const std::string& t : Tags()) known.push_back(t);
      warnings.push_back({use.file, use.path,
                          "expected a tag that a loaded object carries or code declares, found " +
                              QuoteJson(use.tag) + DidYouMean(use.tag, known)});
    }
    // Only the uses are forgotten. Carried tags stay, so an object from an earlier load still
    // answers for a tag used in a later one.
    uses_.clear();
  }

  struct Use {
    std::string file, path, tag;
  };
  std::vector<Use> uses_;

 private:
  std::set<std::string, std::less<>> carried_;
};

}  // namespace

void RegisterDataCheck(DataCheckFactory factory) {
  auto& list = Factories();
  // Compares function pointers, so order of first registration is kept.
  if (std::find(list.begin(), list.end(), factory) == list.end()) list.push_back(factory);
}

const std::vector<DataCheckFactory>& RegisteredDataChecks() { return Factories(); }

void DeclareTag(std::string_view tag) { Tags().emplace(tag); }

bool IsDeclaredTag(std::string_view tag) { return Tags().count(tag) > 0; }

std::vector<std::string> DeclaredTags() { return {Tags().begin(), Tags().end()}; }

std::string WarningMessage(const LoadError& warning) {
  std::string out = "Suspicious data in '" + warning.file + "': ";
  if (!warning.path.empty()) out += warning.path + ": ";
  return out + warning.reason + ".";
}

std::unique_ptr<DataCheck> MakeTagCheck() { return std::make_unique<TagCheck>(); }

void NoteTagUse(DataCheck& tagCheck, std::string file, std::string path, std::string tag) {
  // The cast is unchecked: the argument must come from MakeTagCheck.
  static_cast<TagCheck&>(tagCheck).uses_.push_back(
      {std::move(file), std::move(path), std::move(tag)});
}

}  // namespace Platform
