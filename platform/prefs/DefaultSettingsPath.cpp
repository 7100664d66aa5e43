// Resolution of the per-user settings file location.
#include "platform/prefs/DefaultSettingsPath.h"

#include <cstdlib>

namespace Platform {
namespace {

// An absolute directory from the environment, without a trailing slash, or empty.
std::string AbsoluteDirFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  std::string dir(value);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string Join(const std::string& dir, const char* rest) {
  return dir.back() == '/' ? dir + rest : dir + "/" + rest;
}

}  // namespace

std::string DefaultSettingsPath() {
  constexpr const char* kRelative = "volleyrun/settings.sqlite";
  if (std::string data = AbsoluteDirFromEnv("XDG_DATA_HOME"); !data.empty())
    return Join(data, kRelative);
  if (std::string home = AbsoluteDirFromEnv("HOME"); !home.empty())
    return Join(home, ".local/share/volleyrun/settings.sqlite");
  return kRelative;
}

}  // namespace Platform
