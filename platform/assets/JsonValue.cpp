// A strict recursive-descent JSON parser into an arena. Nesting is bounded so that data
// cannot exhaust the stack; strings are checked to be UTF-8.
#include "platform/assets/JsonValue.h"
#include "platform/assets/EchoNumber.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Platform {

// Parses JSON text into a tree of JsonValue nodes owned by a JsonDocument. Parse moves the text
// into the document and runs a JsonParser over it, which descends from Value into Object, Array,
// String and Number with one shared cursor, p_. Finished containers and decoded strings go into
// arena blocks, while strings without escapes and the source text of numbers point into the
// document's text, so values must not outlive their document. The first failure is recorded with
// its line and column and stops the parse, and no document is returned.
double JsonValue::Number() const {
  switch (type_) {
    case Type::Integer:
      return static_cast<double>(integer_);
    case Type::Unsigned:
      return static_cast<double>(unsigned_);
    case Type::Float:
      return float_;
    default:
      return 0;
  }
}

std::span<const JsonMember> JsonValue::members() const {
  // size_ also holds string lengths and array counts, so for other types it must not be paired
  // with members_; they give an empty span.
  return {members_, IsObject() ? size_ : 0};
}

// A linear search. The parser rejects repeated keys, so at most one member matches; a value that
// is not an object gives the same null as a missing key.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (uint32_t i = 0; i < size_; ++i)
    if (members_[i].key == key) return &members_[i].value;
  return nullptr;
}

class JsonParser {
 public:
  JsonParser(JsonDocument& document, JsonDocument::Error& error)
      : doc_(document),
        error_(error),
        p_(document.text_.data()),
        begin_(p_),
        end_(p_ + document.text_.size()) {}

  // Space is skipped on both sides of the single root value. Anything left afterwards is an error,
  // so "1 2" fails at the 2.
  bool Run() {
    SkipSpace();
    if (!Value(doc_.root_, 0)) return false;
    SkipSpace();
    if (p_ != end_) return Fail("expected the end of the text, found " + Found());
    return true;
  }

 private:
  static constexpr int kMaxDepth = 512;
  static constexpr size_t kBlockSize = 64 * 1024;

  bool Fail(std::string what) {
    // Keeps the first error, which is the one nearest the cause, if an outer call fails as well.
    if (!error_.what.empty()) return false;
    size_t line = 1, column = 1;
    for (const char* c = begin_; c < p_ && c < end_; ++c) {
      if (*c == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = {line, column, std::move(what)};
    return false;
  }

  std::string Found() const {
    if (p_ >= end_) return "the end of the text";
    unsigned char c = static_cast<unsigned char>(*p_);
    // Printable ASCII is quoted as it is; other bytes are shown in hex, so a tab reads as "the
    // byte 0x09" and the message stays printable.
    if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    static const char* hex = "0123456789abcdef";
    return std::string("the byte 0x") + hex[c >> 4] + hex[c & 15];
  }

  void* Allocate(size_t bytes) {
    // Rounds up to a multiple of 16, so 20 becomes 32 and each offset in a block stays a multiple
    // of 16 for the nodes placed there. Zero stays zero.
    bytes = (bytes + 15) & ~size_t{15};
    // A request larger than a block gets one of its own. block_ and used_ are left alone, so the
    // space remaining in the current block is still used by later requests.
    if (bytes > kBlockSize) {
      doc_.blocks_.push_back(std::make_unique<std::byte[]>(bytes));
      return doc_.blocks_.back().get();
    }
    // The tail of the old block is abandoned. Earlier pointers stay valid because the blocks
    // themselves never move, even when the list of them grows.
    if (!block_ || used_ + bytes > kBlockSize) {
      doc_.blocks_.push_back(std::make_unique<std::byte[]>(kBlockSize));
      block_ = doc_.blocks_.back().get();
      used_ = 0;
    }
    void* out = block_ + used_;
    used_ += bytes;
    return out;
  }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(const char* word, size_t n) {
    // The length is checked first so that memcmp cannot read past the text. p_ has not moved, so
    // the error points at the first letter of the word.
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0)
      return Fail("expected a value, found " + Found());
    p_ += n;
    return true;
  }

  // Expects p_ on the first character of a value, with space already skipped, and leaves it just
  // after the value. On failure `out` may be half filled, which is harmless to callers because
  // Parse drops the document.
  bool Value(JsonValue& out, int depth) {
    if (p_ >= end_) return Fail("expected a value, found the end of the text");
    switch (*p_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"': {
        std::string_view s;
        if (!String(s)) return false;
        out.type_ = JsonValue::Type::String;
        out.string_ = s.data();
        out.size_ = static_cast<uint32_t>(s.size());
        return true;
      }
      case 't':
        out.type_ = JsonValue::Type::Bool;
        out.boolean_ = true;
        return Literal("true", 4);
      case 'f':
        out.type_ = JsonValue::Type::Bool;
        out.boolean_ = false;
        return Literal("false", 5);
      case 'n':
        out.type_ = JsonValue::Type::Null;
        return Literal("null", 4);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Number(out);
        return Fail("expected a value, found " + Found());
    }
  }

  bool Number(JsonValue& out) {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ >= end_ || *p_ < '0' || *p_ > '9') return Fail("expected a digit, found " + Found());
    // A leading zero ends the integer part. In "01" the value 0 is read and the 1 is left for the
    // caller, which rejects it as unexpected text.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool integral = true;
    if (p_ < end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9')
        return Fail("expected a digit after '.', found " + Found());
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ >= end_ || *p_ < '0' || *p_ > '9')
        return Fail("expected a digit in the exponent, found " + Found());
      while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    // Kept for each number, whichever type it ends up with, so the exact spelling remains
    // available; the error for an oversized number below also reads it.
    out.text_ = start;
    out.textSize_ = static_cast<uint32_t>(p_ - start);
    if (integral) {
      uint64_t value = 0;
      bool overflow = false;
      for (const char* c = start + (negative ? 1 : 0); c < p_; ++c) {
        uint64_t digit = static_cast<uint64_t>(*c - '0');
        // Tests before multiplying, so value * 10 + digit cannot wrap. With value
        // 1844674407370955161 a digit 5 just fits, giving UINT64_MAX, while a 6 overflows and the
        // number is read as a double instead.
        if (value > (UINT64_MAX - digit) / 10) {
          overflow = true;
          break;
        }
        value = value * 10 + digit;
      }
      if (!overflow) {
        // Negative numbers reach down to -9223372036854775808. One lower fits uint64_t but not
        // int64_t, so it falls through to the double below.
        if (negative && value <= static_cast<uint64_t>(INT64_MAX) + 1) {
          out.type_ = JsonValue::Type::Integer;
          // The magnitude of INT64_MIN has no positive int64_t, so it cannot be cast and negated
          // like the others.
          out.integer_ = value == static_cast<uint64_t>(INT64_MAX) + 1
                             ? INT64_MIN
                             : -static_cast<int64_t>(value);
          return true;
        }
        if (!negative) {
          // Integer is preferred whenever the value fits; Unsigned means that it is above
          // INT64_MAX.
          out.type_ = value <= static_cast<uint64_t>(INT64_MAX) ? JsonValue::Type::Integer
                                                                : JsonValue::Type::Unsigned;
          out.unsigned_ = value;
          return true;
        }
      }
    }
    // strtod reads the locale's decimal point; the text uses '.'.
    std::string token(start, p_);
    char point = *std::localeconv()->decimal_point;
    if (point != '.') {
      for (char& c : token)
        if (c == '.') c = point;
    }
    double value = std::strtod(token.c_str(), nullptr);
    // A number too large, such as 1e999, comes back as infinity and is refused. One too small for
    // a double is accepted as whatever strtod gives, zero or nearly so.
    if (!std::isfinite(value)) {
      // Moves back so that the error points at the start of the number, not its end.
      p_ = start;
      return Fail("expected a number that fits a double, found " + EchoNumber(out.text()));
    }
    out.type_ = JsonValue::Type::Float;
    out.float_ = value;
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Expects p_ just after the "u" and steps over the four digits only when all are valid. A bad
  // digit leaves p_ on that digit for the message.
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return Fail("expected four hex digits after \\u, found the end of the text");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      int h = Hex(p_[i]);
      if (h < 0) {
        p_ += i;
        return Fail("expected a hex digit, found " + Found());
      }
      out = out * 16 + static_cast<uint32_t>(h);
    }
    p_ += 4;
    return true;
  }

  // Checks one UTF-8 sequence starting at p_ (a byte >= 0x80) and steps over it.
  bool Utf8() {
    auto byte = [&](const char* c) { return static_cast<unsigned char>(*c); };
    unsigned char c = byte(p_);
    size_t n = 0;
    uint32_t min = 0, cp = 0;
    // The lead byte sets the number of continuation bytes n, the smallest code point that needs
    // this length, and the first payload bits. C0 and C1 could only start overlong forms, and F5
    // and up lie beyond Unicode, so they are refused here along with stray continuation bytes.
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1, min = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, min = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, min = 0x10000, cp = c & 0x07;
    } else {
      return Fail("expected UTF-8 text, found " + Found());
    }
    // The sequence takes n + 1 bytes, so n or fewer left means that it is cut off.
    if (static_cast<size_t>(end_ - p_) <= n)
      return Fail("expected UTF-8 text, found a cut sequence");
    for (size_t i = 1; i <= n; ++i) {
      unsigned char d = byte(p_ + i);
      if ((d & 0xC0) != 0x80) {
        p_ += i;
        return Fail("expected UTF-8 text, found " + Found());
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses what the lead byte alone cannot rule out: E0 80 80 decodes to 0, below its minimum
    // of 0x800, and ED A0 80 decodes to the surrogate 0xD800. A good pair such as C3 A9 gives (3
    // << 6) | 0x29 = 0xE9.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return Fail("expected UTF-8 text, found an ill-formed sequence");
    p_ += n + 1;
    return true;
  }

  // Appends cp as UTF-8, one to four bytes by size: 0x20AC takes three, E2 82 AC. The caller must
  // have excluded lone surrogates, which are not checked here.
  static void Encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // A string (p_ at its quote). Without escapes it stays in the text; with them it is
  // decoded into the arena.
  bool String(std::string_view& out) {
    ++p_;
    const char* start = p_;
    std::string decoded;
    bool escaped = false;
    while (true) {
      if (p_ >= end_) return Fail("expected '\"' to end the string, found the end of the text");
      char c = *p_;
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20)
        return Fail("expected a string without control characters, found " + Found());
      if (static_cast<unsigned char>(c) >= 0x80) {
        const char* at = p_;
        if (!Utf8()) return false;
        // Until the first escape nothing is copied, since the result can still be a view of the
        // text; after it, every character has to be appended.
        if (escaped) decoded.append(at, p_);
        continue;
      }
      if (c != '\\') {
        if (escaped) decoded += c;
        ++p_;
        continue;
      }
      if (!escaped) {
        escaped = true;
        // Catches up with everything before this first backslash, which was skipped without
        // copying.
        decoded.assign(start, p_);
      }
      ++p_;
      if (p_ >= end_) return Fail("expected an escape, found the end of the text");
      switch (*p_++) {
        case '"':
          decoded += '"';
          break;
        case '\\':
          decoded += '\\';
          break;
        case '/':
          decoded += '/';
          break;
        case 'b':
          decoded += '\b';
          break;
        case 'f':
          decoded += '\f';
          break;
        case 'n':
          decoded += '\n';
          break;
        case 'r':
          decoded += '\r';
          break;
        case 't':
          decoded += '\t';
          break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
              return Fail("expected the second half of a surrogate pair, found " + Found());
            p_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
              return Fail("expected the second half of a surrogate pair, found another escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("expected a character escape, found half a surrogate pair");
          }
          Encode(cp, decoded);
          break;
        }
        default:
          // Steps back onto the unknown character so that the position and Found() refer to it.
          --p_;
          return Fail("expected an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u), found " +
                      Found());
      }
    }
    if (escaped) {
      char* copy = static_cast<char*>(Allocate(decoded.size() + 1));
      std::memcpy(copy, decoded.data(), decoded.size());
      out = {copy, decoded.size()};
    } else {
      out = {start, static_cast<size_t>(p_ - start)};
    }
    ++p_;
    if (out.size() > UINT32_MAX) return Fail("expected a shorter string");
    return true;
  }

  bool Deeper(int depth) {
    // The root has depth 0, so containers at depths 0 to 511 are allowed and the 513th level fails
    // before it recurses.
    if (depth < kMaxDepth) return true;
    return Fail("expected at most " + std::to_string(kMaxDepth) + " levels of nesting, found more");
  }

  bool Array(JsonValue& out, int depth) {
    if (!Deeper(depth)) return false;
    ++p_;
    // values_ is a stack shared by all open arrays. This array owns the entries from base upwards,
    // and nested arrays push above them and trim back before returning.
    size_t base = values_.size();
    SkipSpace();
    if (p_ < end_ && *p_ == ']') {
      ++p_;
    } else {
      while (true) {
        SkipSpace();
        // Read into a local because a nested array may grow values_ and move its storage; the
        // element is pushed only once complete.
        JsonValue element;
        if (!Value(element, depth + 1)) return false;
        values_.push_back(element);
        SkipSpace();
        if (p_ < end_ && *p_ == ',') {
          // After a comma the loop demands another value, so the trailing comma in "[1,]" fails at
          // the bracket.
          ++p_;
          continue;
        }
        if (p_ < end_ && *p_ == ']') {
          ++p_;
          break;
        }
        return Fail("expected ',' or ']', found " + Found());
      }
    }
    size_t n = values_.size() - base;
    auto* elements = static_cast<JsonValue*>(Allocate(n * sizeof(JsonValue)));
    for (size_t i = 0; i < n; ++i) new (&elements[i]) JsonValue(values_[base + i]);
    // Gives the stack back to the enclosing array, whose own elements lie below base.
    values_.resize(base);
    out.type_ = JsonValue::Type::Array;
    out.elements_ = elements;
    out.size_ = static_cast<uint32_t>(n);
    return true;
  }

  bool Object(JsonValue& out, int depth) {
    if (!Deeper(depth)) return false;
    ++p_;
    size_t base = members_.size();
    SkipSpace();
    if (p_ < end_ && *p_ == '}') {
      ++p_;
    } else {
      while (true) {
        SkipSpace();
        if (p_ >= end_ || *p_ != '"') return Fail("expected a key in quotes, found " + Found());
        const char* keyAt = p_;
        std::string_view key;
        if (!String(key)) return false;
        for (size_t i = base; i < members_.size(); ++i) {
          if (members_[i].key == key) {
            // Points the error at the repeated key instead of the text after it.
            p_ = keyAt;
            return Fail("expected each key of an object once, found \"" + std::string(key) +
                        "\" again");
          }
        }
        SkipSpace();
        if (p_ >= end_ || *p_ != ':') return Fail("expected ':', found " + Found());
        ++p_;
        SkipSpace();
        JsonValue value;
        if (!Value(value, depth + 1)) return false;
        members_.push_back({key, value});
        SkipSpace();
        if (p_ < end_ && *p_ == ',') {
          ++p_;
          continue;
        }
        if (p_ < end_ && *p_ == '}') {
          ++p_;
          break;
        }
        return Fail("expected ',' or '}', found " + Found());
      }
    }
    size_t n = members_.size() - base;
    auto* members = static_cast<JsonMember*>(Allocate(n * sizeof(JsonMember)));
    // The members are copied in the order read. Their key views stay valid, as they point at the
    // text or at arena strings and not into members_.
    for (size_t i = 0; i < n; ++i) new (&members[i]) JsonMember(members_[base + i]);
    members_.resize(base);
    out.type_ = JsonValue::Type::Object;
    out.members_ = members;
    out.size_ = static_cast<uint32_t>(n);
    return true;
  }

  JsonDocument& doc_;
  JsonDocument::Error& error_;
  const char* p_;
  const char* begin_;
  const char* end_;
  std::byte* block_ = nullptr;
  size_t used_ = 0;
  // Containers are collected here while they are read, then moved into the arena whole.
  std::vector<JsonValue> values_;
  std::vector<JsonMember> members_;
};

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string text, Error& error) {
  error = {};
  // Lengths and counts are stored in 32 bits, and the casts in the parser rely on this limit.
  if (text.size() > UINT32_MAX) {
    error = {1, 1, "expected a file smaller than 4 GB"};
    return nullptr;
  }
  std::unique_ptr<JsonDocument> document(new JsonDocument());
  // Must come before the parser is built, as its constructor takes pointers into document->text_.
  document->text_ = std::move(text);
  JsonParser parser(*document, error);
  if (!parser.Run()) return nullptr;
  return document;
}

// Shortens long numbers for messages. Up to 40 characters are returned whole; one of 100 gives its
// first 37, then "... (a number of 100 characters)".
std::string EchoNumber(std::string_view text) {
  constexpr size_t kLimit = 40;
  if (text.size() <= kLimit) return std::string(text);
  return std::string(text.substr(0, kLimit - 3)) + "... (a number of " +
         std::to_string(text.size()) + " characters)";
}

}  // namespace Platform
