// The runaway-loop exception's messages.
#include "core/Exceptions/PossibleInfiniteLoopException.h"

#include "core/Utility/NumberText.h"

namespace Talvo::Hestor::Common::Exceptions {

// Builds a fixed message or one that names the count, so 50 gives "Loop is not finished in 50
// cycle."; std::runtime_error stores the text and what() returns it.
PossibleInfiniteLoopException::PossibleInfiniteLoopException()
    : std::runtime_error("Possible infinite loop!") {}

PossibleInfiniteLoopException::PossibleInfiniteLoopException(int32_t loopCount)
    : std::runtime_error("Possible infinite loop! Loop is not finished in " +
                         Utility::NumberText::Integer(loopCount) + " cycle.") {}

}  // namespace Talvo::Hestor::Common::Exceptions
