// JsonDocument / JsonValue: the read-only JSON tree the loaders walk. Parsing is strict
// (RFC 8259, UTF-8, no duplicate keys) and fast: strings point into the text where they
// can, containers live in one arena, and numbers keep their source text for messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct JsonMember;

class JsonValue {
 public:
  enum class Type : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

  JsonValue() = default;

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  // Integer: fits int64_t; Unsigned: an integer above INT64_MAX; Float: anything else.
  bool IsInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
  bool IsNumber() const { return IsInteger() || type_ == Type::Float; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  bool Bool() const { return boolean_; }
  // Only for Integer values.
  int64_t Int() const { return integer_; }
  // Only for Unsigned values.
  uint64_t Uint() const { return unsigned_; }
  // Any number as a double.
  double Number() const;
  std::string_view String() const { return {string_, size_}; }
  // A number as the file wrote it.
  std::string_view text() const { return {text_, textSize_}; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::span<const JsonValue> elements() const { return {elements_, IsArray() ? size_ : 0}; }
  std::span<const JsonMember> members() const;
  const JsonValue& operator[](size_t index) const { return elements_[index]; }
  // The member's value, null when the object has no such key (or this is no object).
  const JsonValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

 private:
  friend class JsonParser;
  Type type_ = Type::Null;
  bool boolean_ = false;
  uint32_t size_ = 0;      // string length, element or member count
  uint32_t textSize_ = 0;  // number text length
  union {
    int64_t integer_ = 0;
    uint64_t unsigned_;
    double float_;
    const char* string_;
    const JsonValue* elements_;
    const JsonMember* members_;
  };
  const char* text_ = nullptr;
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

class JsonDocument {
 public:
  struct Error {
    size_t line = 0;
    size_t column = 0;
    std::string what;  // "expected ',' or '}', found ']'"
  };

  // The tree of `text`, or null with where and why it is not valid JSON.
  static std::unique_ptr<JsonDocument> Parse(std::string text, Error& error);

  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  const JsonValue& root() const { return root_; }

 private:
  friend class JsonParser;
  JsonDocument() = default;
  std::string text_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  JsonValue root_;
};

}  // namespace Platform
