// The live edit loop: poll, check as the validator does, reload the level list's templates
// and the running level, or show what is wrong.
#include "app/AssetWatch.h"

#include <system_error>

#include "levels/Databases/TemplateLevelDatabase.h"
#include "levels/LevelServiceLocator.h"
#include "levels/Loaders/ILevelLoader.h"
#include "platform/app/Log.h"
#include "platform/engine/ObjectOps.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace App {

namespace fs = std::filesystem;
namespace LM = Talvo::Hestor::Common::LevelManagement;

// The first Scan is the baseline, so files that are there at launch count as unchanged and only
// later edits trigger a reload. The runtime is handed a bare `this`, which the destructor has to
// take back.
AssetWatch::AssetWatch(Platform::Runtime& runtime, Platform::AssetDatabase& assets,
                       fs::path root, double pollSeconds)
    : runtime_(runtime), assets_(assets), root_(std::move(root)), pollSeconds_(pollSeconds) {
  stamps_ = Scan();
  runtime_.AddSystem(Platform::FramePhase::Input, this);
  Platform::Log::Info("Watching '" + root_.string() + "' for changes to its data files.");
}

AssetWatch::~AssetWatch() { runtime_.RemoveSystem(this); }

void AssetWatch::Step(Platform::FramePhase) {
  const double now = Platform::Time::realtimeSinceStartupAsDouble();
  // Real time keeps the watch going while the game is paused. With the default 0.25 s and 60
  // frames a second, about one frame in fifteen gets past this line.
  if (now - lastPoll_ < pollSeconds_) return;
  lastPoll_ = now;
  Poll();
}

std::map<std::string, AssetWatch::Stamp> AssetWatch::Scan() const {
  std::map<std::string, Stamp> out;
  std::error_code ec;
  // The error_code overloads keep the file system from throwing into the frame loop. A root that
  // can't be opened gives an empty list.
  for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    // rfind with position 0 can match only at the start, so ".vscode" is skipped while "a.json" is
    // not.
    if (path.filename().string().rfind('.', 0) == 0) {  // editor folders (.vscode) are no data
      std::error_code dirError;
      // Has to come before the loop's increment, which would otherwise descend into the folder.
      if (it->is_directory(dirError)) it.disable_recursion_pending();
      continue;
    }
    std::error_code fileError;  // a file that vanishes mid-scan is simply not listed
    if (path.extension() != ".json" || !it->is_regular_file(fileError)) continue;
    Stamp stamp;
    stamp.time = it->last_write_time(fileError);
    stamp.size = it->file_size(fileError);
    if (fileError) continue;
    // Keys are relative to the root and use forward slashes on every platform; they also serve as
    // the names in the log.
    out[path.lexically_relative(root_).generic_string()] = stamp;
  }
  return out;
}

AssetWatch::Result AssetWatch::Poll() {
  std::map<std::string, Stamp> now = Scan();
  // Map equality covers paths and stamps together, so a new, edited or removed file makes the two
  // differ.
  if (now == stamps_) return Result::Unchanged;
  std::string changed;
  for (const auto& [path, stamp] : now) {
    auto it = stamps_.find(path);
    if (it == stamps_.end() || !(it->second == stamp)) changed += (changed.empty() ? "" : ", ") + path;
  }
  for (const auto& [path, stamp] : stamps_)
    if (!now.count(path)) changed += (changed.empty() ? "" : ", ") + path + " (removed)";
  // The baseline moves before the check, so a rejected change is reported once and not at each
  // poll. The next edit to a listed file starts a new check of everything.
  stamps_ = std::move(now);
  Platform::Log::Info("Data changed: " + changed + ".");
  const std::string error = Validate();
  if (!error.empty()) {
    error_ = error;
    Platform::Log::Warning("The change is not loaded; play goes on with the data loaded before.");
    ShowError(error);
    return Result::Rejected;
  }
  error_.clear();
  ShowError("");
  ReloadLevels();
  // Counts changes that passed the check, even where ReloadLevels returned early with nothing to
  // reload.
  ++reloads_;
  return Result::Reloaded;
}

std::string AssetWatch::Validate() {
  // A database of its own, so that nothing of a failed check reaches the game's.
  Platform::AssetDatabase check(root_);
  check.SetDeferredChecks(true);  // warnings were given at start; errors are what count
  check.CheckEverything();
  return check.errors().empty() ? std::string() : check.errors().front().Message();
}

void AssetWatch::ReloadLevels() {
  if (!LM::LevelServiceLocator::HasInstance()) {
    Platform::Log::Warning("No level service is running; nothing to reload.");
    return;
  }
  auto& locator = LM::LevelServiceLocator::Instance();
  // Null both when no database is active and when the active one is of another kind.
  auto* database = dynamic_cast<LM::Databases::TemplateLevelDatabase*>(locator.ActiveDatabase());
  LM::Loaders::ILevelLoader* loader = locator.ActiveLoader();
  if (!database || !loader) {
    Platform::Log::Warning("No template level list is running; nothing to reload.");
    return;
  }
  // Has to come before the loop, so that LoadTemplate reads the changed files again.
  assets_.ForgetTemplates();
  for (LM::Levels::TemplateLevel& level : database->Levels()) {
    const Platform::ObjectTemplate* old = level.Template();
    if (!old) continue;
    // A template that fails to load leaves the level with the one it had.
    if (Platform::ObjectTemplate* fresh = assets_.LoadTemplate(old->path())) level.template_ = fresh;
  }
  // Before the first level (the splash) or while one loads, the next load takes the new data.
  if (!loader->HasFirstLevelOfTheSessionLoaded() || loader->IsLoading()) {
    Platform::Log::Info("The next level to load uses the changed data.");
    return;
  }
  Platform::Log::Info("Reloading the running level from the changed data.");
  loader->ReloadCurrentLevel();
}

void AssetWatch::ShowError(const std::string& text) {
  if (text.empty()) {
    // The text sits under the canvas, so switching off the root hides the backdrop with it.
    if (Platform::Text* overlay = overlay_.get()) overlay->sceneObject().transform().root()->sceneObject().SetActive(false);
    return;
  }
  Platform::Text* overlay = overlay_.get();
  if (!overlay) {
    Platform::Canvas& canvas = Platform::UIFactory::CreateCanvas("Data Error Overlay", 30000);
    // The overlay is built once and has to outlive the level reloads this class sets off.
    Platform::DontDestroyOnLoad(canvas.sceneObject());
    Platform::UIFactory::CreateImage("Backdrop", canvas.transform(),
                                     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 260}},
                                     {0.45f, 0.05f, 0.05f, 0.85f});
    overlay = &Platform::UIFactory::CreateText("Error", canvas.transform(),
                                               {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 240}},
                                               "", 24, Platform::Color::white());
    // Error text may quote markup from a data file; it should show as written.
    overlay->richText = false;
    overlay->alignment = Platform::TextAnchor::UpperLeft;
    overlay_ = overlay;
  }
  overlay->SetText("Data not loaded (play goes on with the old data):\n" + text);
  overlay->sceneObject().transform().root()->sceneObject().SetActive(true);
}

}  // namespace App
