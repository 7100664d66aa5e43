// The checks of coordinate-space arguments.
#include "tweening/Snapshotting/CoordinateSpace.h"

#include <stdexcept>

namespace Talvo::Hestor::Common::Snapshotting {

namespace {

// Rejects coordinate-space values outside the enum, which a cast from an integer can produce, by
// throwing before the caller touches a transform.
bool IsValid(CoordinateSpace space) {
  return space == CoordinateSpace::World || space == CoordinateSpace::Local;
}

}  // namespace

void CheckSpace(CoordinateSpace space, std::string_view parameter, std::string_view operation) {
  if (IsValid(space)) return;
  // The value is printed as its number because a bad one has no name: "Failed to take a snapshot:
  // scaleGetSpace is 7, expected World (0) or Local (1)."
  throw std::out_of_range("Failed to " + std::string(operation) + ": " + std::string(parameter) +
                          " is " + std::to_string(static_cast<int32_t>(space)) +
                          ", expected World (0) or Local (1).");
}

void CheckSpace(CoordinateSpace space, std::string_view operation) {
  if (IsValid(space)) return;
  throw std::out_of_range("Failed to " + std::string(operation) +
                          ": the coordinate space is neither World (0) nor Local (1).");
}

}  // namespace Talvo::Hestor::Common::Snapshotting
