// LoadError: one problem found while loading a data file: the file, where in it (a JSON
// pointer such as /objects/3/components/1/fireRate, empty for the file as a whole) and
// what was expected.
#pragma once

#include <cstddef>
#include <string>

namespace Platform {

struct LoadError {
  std::string file;
  std::string path;
  std::string reason;
  // For an error inside an object entry of a scene or template: the object as a designer
  // knows it ("id 28, \"Sealed Gate\""), shown after the entry's part of the path
  // (`objectEnd` characters of it).
  std::string object{};
  size_t objectEnd = 0;
  // Errors elsewhere that only report this one again (a file that refers to this one
  // failed because of it); they are counted here instead of listed.
  size_t followOn = 0;

  // "Failed to load '<file>': <path>: <reason>." with the object after its position and
  // " (and 2 more that follow from it)" for follow-on errors.
  std::string Message() const;
  // The path with the object named: "/objects/17 (id 28, \"Sealed Gate\")/tag".
  std::string Where() const;
  friend bool operator==(const LoadError&, const LoadError&) = default;
};

}  // namespace Platform
