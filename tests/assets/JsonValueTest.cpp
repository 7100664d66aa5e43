// The loaders' JSON parser: it reads what the JSON library reads (checked against it),
// and refuses malformed text with the line, column and reason.
#include <gtest/gtest.h>

#include "platform/assets/Json.h"
#include "platform/assets/JsonValue.h"

using namespace Platform;

namespace {

// Rebuilds a parsed value as the library's own JSON, calling itself for elements and members, so
// that both parsers' results can be compared with ==. Keys and strings are copied into std::string
// on the way.
Json ToLibrary(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Null:
      return nullptr;
    case JsonValue::Type::Bool:
      return v.Bool();
    case JsonValue::Type::Integer:
      return v.Int();
    case JsonValue::Type::Unsigned:
      return v.Uint();
    case JsonValue::Type::Float:
      return v.Number();
    case JsonValue::Type::String:
      return std::string(v.String());
    case JsonValue::Type::Array: {
      Json out = Json::array();
      for (const JsonValue& e : v.elements()) out.push_back(ToLibrary(e));
      return out;
    }
    case JsonValue::Type::Object: {
      Json out = Json::object();
      for (const JsonMember& m : v.members()) out[std::string(m.key)] = ToLibrary(m.value);
      return out;
    }
  }
  // Reached only if type() returns something outside the cases above.
  return nullptr;
}

TEST(JsonValueTest, ReadsWhatTheJsonLibraryReads) {
  // The number rows sit at the edges of the integer types: the largest and smallest int64, one
  // above that, the largest uint64, and one above that, which no 64-bit integer can hold. The
  // others cover escapes, surrogate pairs, an escaped zero character, raw UTF-8, and empty and
  // nested containers.
  const char* texts[] = {
      R"({"a": [1, -2, 3.5, -0, 1e2, 2E-3, true, false, null], "b": {"c": {}}, "d": []})",
      R"(["plain", "esc\"aped\\/\b\f\n\r\t", "\u00e9\u4e2d", "\ud83d\ude00", "h\u00e9llo", "z\u0000z"])",
      "  [9223372036854775807, -9223372036854775808, 9223372036854775808]  ",
      "[18446744073709551615, 18446744073709551616, 123456789012345678901234567890]",
      "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
      "0",
      "[[[[[]]]]]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    JsonDocument::Error error;
    auto doc = JsonDocument::Parse(text, error);
    ASSERT_NE(doc, nullptr) << error.what;
    EXPECT_EQ(ToLibrary(doc->root()), Json::parse(text));
  }
}

TEST(JsonValueTest, KeepsNumberTextAndFindsMembers) {
  JsonDocument::Error error;
  auto doc = JsonDocument::Parse(R"({"x": 1.50, "y": -7, "big": 18446744073709551615})", error);
  ASSERT_NE(doc, nullptr);
  const JsonValue& root = doc->root();
  // The text is kept as written, trailing zero included, which the number 1.5 alone couldn't give
  // back.
  EXPECT_EQ(root.Find("x")->text(), "1.50");
  EXPECT_EQ(root.Find("y")->type(), JsonValue::Type::Integer);
  // Too large for int64, so it is unsigned; the small -7 is a signed integer.
  EXPECT_EQ(root.Find("big")->type(), JsonValue::Type::Unsigned);
  EXPECT_EQ(root.Find("z"), nullptr);
  // Members keep the order of the text, so y is at index 1.
  EXPECT_EQ(root.members()[1].key, "y");
}

TEST(JsonValueTest, RefusesMalformedTextSayingWhereAndWhy) {
  struct Case {
    std::string text;
    size_t line, column;
    std::string what;
  };
  // Lines and columns count from 1 and point at the offending character, or at the start of a
  // number or repeated key. In {"a": 1, "a": 2} the second key opens at column 10. Text that ends
  // too soon is reported one past its last character: "[1, 2" has five, giving column 6. With 513
  // open brackets the last one, at column 513, is the first beyond the limit.
  const std::vector<Case> cases = {
      {"", 1, 1, "expected a value, found the end of the text"},
      {"{\"a\": 1,}", 1, 9, "expected a key in quotes, found '}'"},
      {"[1, 2", 1, 6, "expected ',' or ']', found the end of the text"},
      {"{\"a\" 1}", 1, 6, "expected ':', found '1'"},
      {"{\"a\": 1, \"a\": 2}", 1, 10, "expected each key of an object once, found \"a\" again"},
      {"[01]", 1, 3, "expected ',' or ']', found '1'"},
      {"[1.]", 1, 4, "expected a digit after '.', found ']'"},
      {"[-]", 1, 3, "expected a digit, found ']'"},
      {"[1e400]", 1, 2, "expected a number that fits a double, found 1e400"},
      {"[tru]", 1, 2, "expected a value, found 't'"},
      {"[\"a\nb\"]", 1, 4, "expected a string without control characters, found the byte 0x0a"},
      {"[\"\\x\"]", 1, 4, "expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u), found 'x'"},
      {"[\"\\ud800\"]", 1, 9, "expected the second half of a surrogate pair, found '\"'"},
      {"[\"\\udc00\"]", 1, 9, "expected a character escape, found half a surrogate pair"},
      {"[\"\xc0\xaf\"]", 1, 3, "expected UTF-8 text, found the byte 0xc0"},
      {"[\"\xed\xa0\x80\"]", 1, 3, "expected UTF-8 text, found an ill-formed sequence"},
      {"{}\n  x", 2, 3, "expected the end of the text, found 'x'"},
      {std::string(513, '[') + std::string(513, ']'), 1, 513,
       "expected at most 512 levels of nesting, found more"},
  };
  for (const Case& c : cases) {
    // Cut short because the nesting row is 1026 characters long.
    SCOPED_TRACE(c.text.substr(0, 40));
    JsonDocument::Error error;
    // A refusal returns null and fills in error, which the lines below compare in full.
    EXPECT_EQ(JsonDocument::Parse(c.text, error), nullptr);
    EXPECT_EQ(error.what, c.what);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
  }
}

}  // namespace
