// AssetWatch: the live edit loop of `volleyrun --watch` (development builds on the
// desktop). It polls the data files under the assets folder; when one changes it checks
// every data file as the validator does, and if they pass, the level list's templates load
// again from their files and the running level reloads (money and progress are kept, the
// vehicle starts the level again). If they do not, the errors are logged and shown in an
// overlay, and play goes on with the data already loaded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/assets/AssetDatabase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace Platform {
class Text;
}

namespace App {

class AssetWatch final : public Platform::FrameSystem {
 public:
  // `assets` is the game's own database (the one the level list was loaded from).
  AssetWatch(Platform::Runtime& runtime, Platform::AssetDatabase& assets,
             std::filesystem::path root, double pollSeconds = 0.25);
  ~AssetWatch() override;
  AssetWatch(const AssetWatch&) = delete;
  AssetWatch& operator=(const AssetWatch&) = delete;

  // Polls at most every pollSeconds of real time.
  void Step(Platform::FramePhase phase) override;

  enum class Result { Unchanged, Reloaded, Rejected };
  // Looks at the files now, and acts on a change.
  Result Poll();

  // The first error of the last rejected change; empty once a change passes.
  const std::string& error() const { return error_; }
  uint64_t reloads() const { return reloads_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  std::map<std::string, Stamp> Scan() const;
  // Empty when every data file loads; else the first error.
  std::string Validate();
  void ReloadLevels();
  void ShowError(const std::string& text);

  Platform::Runtime& runtime_;
  Platform::AssetDatabase& assets_;
  std::filesystem::path root_;
  double pollSeconds_;
  double lastPoll_ = -1e9;
  std::map<std::string, Stamp> stamps_;
  std::string error_;
  uint64_t reloads_ = 0;
  Platform::Ref<Platform::Text> overlay_;
};

}  // namespace App
