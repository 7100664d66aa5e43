// The exception thrown when a search gives up because it does not seem to end.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace Talvo::Hestor::Common::Exceptions {

// Deliberately not a HestorException: it reports a runaway loop, not misuse.
class PossibleInfiniteLoopException : public std::runtime_error {
 public:
  // "Possible infinite loop!"
  PossibleInfiniteLoopException();
  // "Possible infinite loop! Loop is not finished in <loopCount> cycle."
  explicit PossibleInfiniteLoopException(int32_t loopCount);
};

}  // namespace Talvo::Hestor::Common::Exceptions
