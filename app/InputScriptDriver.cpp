// --input FILE: the script is read before the run starts (a malformed one stops it like a
// bad flag) and played from the first frame.
#include <optional>

#include "app/InputScript.h"
#include "app/RunDriver.h"

namespace App {
namespace {

class InputScriptDriver final : public RunDriver {
 public:
  explicit InputScriptDriver(InputScript script) : script_(std::move(script)) {}
  void BeforeEvents(RunContext& run) override { player_.emplace(run.runtime, std::move(script_)); }

 private:
  InputScript script_;
  std::optional<InputScriptPlayer> player_;
};

}  // namespace

std::unique_ptr<RunDriver> MakeInputScriptDriver(const Options& options, std::string* error) {
  if (!options.inputPath) return nullptr;
  std::optional<InputScript> script = LoadInputScript(*options.inputPath, error);
  if (!script) return nullptr;
  return std::make_unique<InputScriptDriver>(std::move(*script));
}

}  // namespace App
