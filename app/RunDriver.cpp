// The list of run drivers. Order matters: drivers are made, called each frame and finished
// in this order (the input script's player runs before the replay's in the input phase,
// and the recorder is attached before the monkey sends anything).
#include "app/RunDriver.h"

namespace App {
namespace {

const RunDriverFactory kDrivers[] = {
    MakeInputScriptDriver,
    MakeAutoplayDriver,
    MakeReplayDriver,
    MakeRecordDriver,
    MakeMonkeyDriver,
    MakeWatchDriver,
};

}  // namespace

bool MakeRunDrivers(const Options& options, std::vector<std::unique_ptr<RunDriver>>& drivers,
                    std::string* error) {
  for (RunDriverFactory make : kDrivers) {
    std::unique_ptr<RunDriver> driver = make(options, error);
    if (!error->empty()) return false;
    if (driver) drivers.push_back(std::move(driver));
  }
  return true;
}

}  // namespace App
