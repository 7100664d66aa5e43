// LoadError: one problem found while loading a data file: the file, where in it (a JSON
// pointer such as /objects/3/components/1/fireRate, empty for the file as a whole) and
// what was expected.
#pragma once

#include <string>

namespace Platform {

struct LoadError {
  std::string file;
  std::string path;
  std::string reason;

  // "Failed to load '<file>': <path>: <reason>."
  std::string Message() const;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

}  // namespace Platform
