// The framework's exceptions: factory messages, inner exceptions and the loop exception.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Core/HestorCommonException.h"
#include "core/Exceptions/PossibleInfiniteLoopException.h"
#include "core/Utility/InitMoment.h"
#include "platform/engine/Errors.h"

using Talvo::Hestor::Common::Core::HestorCommonException;
using Talvo::Hestor::Common::Core::HestorException;
using Talvo::Hestor::Common::Exceptions::PossibleInfiniteLoopException;
using Talvo::Hestor::Common::Utility::InitMoment;

namespace {

// The text passed as details and the full message it must lead to.
struct OutOfRangeCase {
  std::string details;
  std::string expected;
};

// Details made up of whitespace count as absent, so neither the newline nor the "Details: " label
// may appear for them.
TEST(HestorCommonException, ArgumentOutOfRangeAddsDetailsOnlyWhenTheyHoldText) {
  // The part of the message that is the same in each case, built from the name "mod" and the value
  // 0 passed below.
  const std::string head = "mod is out of range with a value of 0";
  const OutOfRangeCase cases[] = {
      {"Right-hand side operand a modulo operation cannot be 0.",
       head + "\nDetails: Right-hand side operand a modulo operation cannot be 0."},
      {"", head},
      {"   ", head},
      {" \t\r\n", head},
      {" x ", head + "\nDetails:  x "},
  };
  for (const auto& c : cases) {
    // Details that do hold text are copied untrimmed: " x " keeps both its blanks, which gives two
    // spaces after the colon.
    HestorCommonException e = HestorCommonException::FromArgumentOutOfRange("mod", 0, c.details);
    EXPECT_EQ(e.what(), c.expected) << "details '" << c.details << "'";
  }
}

TEST(HestorCommonException, ArgumentOutOfRangeWritesValuesAsTheirPlainText) {
  // An enum value has to come out as its enumerator's name and not as its number.
  EXPECT_STREQ(
      HestorCommonException::FromArgumentOutOfRange("lifetimeStage", InitMoment::WhenEnabled)
          .what(),
      "lifetimeStage is out of range with a value of WhenEnabled");
  EXPECT_STREQ(HestorCommonException::FromArgumentOutOfRange("speed", 2.5f).what(),
               "speed is out of range with a value of 2.5");
  // 0.1f is not exactly 0.1. Widened to double and printed with full precision it would show extra
  // digits, so this pins the shortest text that stands for the float.
  EXPECT_STREQ(HestorCommonException::FromArgumentOutOfRange("speed", 0.1f).what(),
               "speed is out of range with a value of 0.1");
  // Booleans are written with a capital letter, unlike the "true" that C++ streams give with
  // boolalpha.
  EXPECT_STREQ(HestorCommonException::FromArgumentOutOfRange("flag", true).what(),
               "flag is out of range with a value of True");
}

// The factories wrap a standard or platform error, so code that knows just those types can still
// get at one through InnerException.
TEST(HestorCommonException, CarriesTheStandardErrorAsInnerException) {
  HestorCommonException range = HestorCommonException::FromArgumentOutOfRange("mod", -2, "no");
  // This has to stop the test on failure, because rethrowing a null exception_ptr is undefined
  // behaviour.
  ASSERT_TRUE(range.InnerException());
  try {
    // rethrow_exception does not return. An inner exception of another type would pass the handler
    // below and fail the test.
    std::rethrow_exception(range.InnerException());
  } catch (const std::out_of_range& inner) {
    // Both levels carry the same text, so a log of either one is complete.
    EXPECT_STREQ(inner.what(), range.what());
  }

  HestorCommonException unsupported = HestorCommonException::FromNotSupported("Cannot rewind.");
  EXPECT_STREQ(unsupported.what(), "Cannot rewind.");
  EXPECT_THROW(std::rethrow_exception(unsupported.InnerException()), Platform::NotSupportedError);

  // An exception constructed directly from a message wraps nothing, and its inner pointer tests as
  // false.
  EXPECT_FALSE(HestorCommonException("plain").InnerException());
  const HestorException& base = unsupported;  // the framework catches by its base type
  EXPECT_STREQ(base.what(), "Cannot rewind.");
}

// The count given to the constructor ends up in the message; without one, the sentence about
// cycles is left out.
TEST(PossibleInfiniteLoopException, MessagesAndItIsNotAFrameworkMisuse) {
  EXPECT_STREQ(PossibleInfiniteLoopException().what(), "Possible infinite loop!");
  EXPECT_STREQ(PossibleInfiniteLoopException(1000).what(),
               "Possible infinite loop! Loop is not finished in 1000 cycle.");
  // Checked at compile time: a handler for HestorException must not swallow this one, while a
  // handler for std::exception still gets it.
  static_assert(!std::is_base_of_v<HestorException, PossibleInfiniteLoopException>);
  static_assert(std::is_base_of_v<std::exception, PossibleInfiniteLoopException>);
}

}  // namespace
