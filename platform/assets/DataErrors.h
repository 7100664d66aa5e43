// Checks of a type's own data that its fields alone cannot express (a blend-shape weight
// must name a shape the mesh declares), run once when the data has loaded. A registered
// component or data asset opts in with a member
//   void ValidateData(Platform::DataErrors& errors) const;
// that reports each problem at the JSON path of the field below the object:
//   errors.Error({"blendShapeWeights", name}, "expected ..., found ...");
// An error fails the load like any other, with the file and the full JSON path.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

class DataErrors {
 public:
  virtual ~DataErrors() = default;
  // `path`: the keys (and list indices as text) from the object to the faulty value.
  virtual void Error(std::initializer_list<std::string_view> path, std::string reason) = 0;
};

}  // namespace Platform
