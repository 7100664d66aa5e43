// Demangled fallback type names. The names come from typeid of the engine's and the game's
// classes, so a small reader of the Itanium C++ ABI's names covers them (namespaces and
// enclosing classes, template arguments of class, builtin, pointer, reference and const
// types and of whole numbers and bools, and the substitutions that shorten repeats); the
// browser build carries nothing more. Elsewhere a name it does not read goes to the
// C++ runtime's demangler; in the browser it stays mangled.
#include "platform/engine/TypeName.h"

#if !defined(__EMSCRIPTEN__)
#include <cxxabi.h>
#endif

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform {

namespace {

// A one-shot recursive-descent reader: the methods share one cursor and one list of earlier names,
// and each appends its text to the caller's string. A false return abandons the whole read, with
// one exception: Substitution also returns false, without moving the cursor, when the text is
// simply something else.
class Demangler {
 public:
  explicit Demangler(std::string_view text) : s_(text) {}

  // Text left over after the name counts as failure, and `out` may already have been filled by
  // then, so use it only when this returns true.
  bool Read(std::string& out) { return Name(out) && at_ == s_.size(); }

 private:
  bool Eat(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Past the end this gives '\0', which matches no code letter or digit, so callers can look ahead
  // without a bounds check.
  char Peek(size_t ahead = 0) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : '\0'; }
  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  bool Number(size_t& n) {
    if (!Digit(Peek())) return false;
    n = 0;
    while (Digit(Peek())) {
      n = n * 10 + static_cast<size_t>(s_[at_++] - '0');
      // No valid length exceeds the text itself, so stopping here also keeps n far from
      // overflowing.
      if (n > s_.size()) return false;
    }
    return true;
  }

  // Reads a length and then that many characters: "4Gate" gives Gate and moves the cursor by five.
  bool SourceName(std::string& out) {
    size_t length = 0;
    if (!Number(length) || length == 0 || at_ + length > s_.size()) return false;
    std::string_view id = s_.substr(at_, length);
    at_ += length;
    out += id.substr(0, 11) == "_GLOBAL__N_" ? std::string_view("(anonymous namespace)") : id;
    return true;
  }

  // S_, S0_, ... and the abbreviations of std:: names; false when it is none of them.
  bool Substitution(std::string& out) {
    if (Peek() != 'S') return false;
    const char c = Peek(1);
    if (c == '_' || Digit(c) || (c >= 'A' && c <= 'Z')) {
      at_ += 1;
      size_t index = 0;
      // The index is in base 36 and shifted by one, because S_ itself takes 0: S0_ is 1, SA_ is 11
      // and S10_ is 37.
      if (!Eat('_')) {
        while (Peek() != '_') {
          const char d = Peek();
          if (!(Digit(d) || (d >= 'A' && d <= 'Z'))) return Fail();
          index = index * 36 + static_cast<size_t>(Digit(d) ? d - '0' : d - 'A' + 10);
          ++at_;
        }
        ++at_;
        ++index;
      }
      if (index >= subs_.size()) return Fail();
      out += subs_[index];
      return true;
    }
    static constexpr struct {
      char code;
      const char* text;
    } kAbbreviations[] = {{'a', "std::allocator"}, {'b', "std::basic_string"},
                          {'s', "std::string"},    {'i', "std::istream"},
                          {'o', "std::ostream"},   {'d', "std::iostream"}};
    for (const auto& a : kAbbreviations) {
      if (c == a.code) {
        at_ += 2;
        out += a.text;
        return true;
      }
    }
    return false;
  }

  // Marks the input as malformed, so that Name can tell a bad substitution from text that is no
  // substitution and does not go on to try it as a source name.
  bool Fail() {
    failed_ = true;
    return false;
  }

  // <nested-name> or <unscoped-name>, each with optional template arguments.
  bool Name(std::string& out) {
    if (Eat('N')) {
      Eat('K');
      std::string prefix;
      bool first = true;
      // Each pass extends the prefix, and each longer prefix becomes a candidate: N8Platform4GateE
      // records Platform as S_ and Platform::Gate as S0_.
      while (!Eat('E')) {
        if (at_ >= s_.size() || failed_) return false;
        std::string part;
        if (first && Peek() == 'S' && Peek(1) == 't') {
          at_ += 2;
          part = "std";
        } else if (Peek() == 'S') {
          // A substitution can only open a nested name. It is already in the list or is an
          // abbreviation, so recording it again would shift every later index.
          if (!first || !Substitution(part)) return false;
          prefix = part;
          first = false;
          continue;  // already a candidate
        } else if (Peek() == 'I') {
          if (first) return false;
          if (!TemplateArgs(prefix)) return false;
          subs_.push_back(prefix);
          continue;
        } else if (!SourceName(part)) {
          return false;
        }
        prefix = first ? part : prefix + "::" + part;
        first = false;
        // In the ABI, St alone is not a substitution candidate, so a bare std takes no index.
        if (part != "std") subs_.push_back(prefix);
      }
      out += prefix;
      // Rejects an empty nested name, "NE".
      return !first;
    }
    std::string name;
    if (Peek() == 'S' && Peek(1) == 't') {
      at_ += 2;
      name = "std::";
      if (!SourceName(name)) return false;
      subs_.push_back(name);
    } else if (Substitution(name)) {
      // a candidate already
    } else if (failed_ || !SourceName(name)) {
      return false;
    } else {
      subs_.push_back(name);
    }
    // The template is recorded before its arguments are read and the instance after them.
    // 8EventBusI5LevelE therefore yields EventBus, Level, EventBus<Level> in that order, which
    // later S codes rely on.
    if (Peek() == 'I') {
      if (!TemplateArgs(name)) return false;
      subs_.push_back(name);
    }
    out += name;
    return true;
  }

  bool TemplateArgs(std::string& out) {
    if (!Eat('I')) return false;
    std::vector<std::string> args;
    if (!Args(args)) return false;
    out += '<';
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
    // Keeps two closing brackets apart, as in A<B<int> >.
    if (out.back() == '>') out += ' ';
    out += '>';
    return true;
  }

  // Template arguments up to their 'E'; a parameter pack (J...E) adds its own.
  bool Args(std::vector<std::string>& args) {
    while (!Eat('E')) {
      if (at_ >= s_.size() || failed_) return false;
      if (Eat('J')) {
        // The nested call consumes the pack's own 'E' and appends to the same list, so IiJbcEE
        // reads as the flat list int, bool, char.
        if (!Args(args)) return false;
        continue;
      }
      std::string arg;
      if (Eat('L') ? !Literal(arg) : !Type(arg)) return false;
      args.push_back(std::move(arg));
    }
    return true;
  }

  // Called after the 'L'. Takes a type letter, an optional 'n' for minus, digits and 'E': Lb1E
  // gives true and Lin5E gives -5. Types other than bool and int are refused, which fails the
  // whole name.
  bool Literal(std::string& out) {
    if (at_ >= s_.size()) return false;
    const char type = s_[at_++];
    const bool negative = Eat('n');
    size_t value = 0;
    if (!Number(value) || !Eat('E')) return false;
    if (type == 'b' && !negative && value <= 1) {
      out += value ? "true" : "false";
      return true;
    }
    if (type != 'i') return false;
    out += (negative ? "-" : "") + std::to_string(value);
    return true;
  }

  bool Type(std::string& out) {
    static constexpr struct {
      char code;
      const char* text;
    } kBuiltins[] = {{'v', "void"},
                     {'b', "bool"},
                     {'c', "char"},
                     {'a', "signed char"},
                     {'h', "unsigned char"},
                     {'s', "short"},
                     {'t', "unsigned short"},
                     {'i', "int"},
                     {'j', "unsigned int"},
                     {'l', "long"},
                     {'m', "unsigned long"},
                     {'x', "long long"},
                     {'y', "unsigned long long"},
                     {'f', "float"},
                     {'d', "double"}};
    // Builtins return without entering subs_, since the ABI gives them no substitution index.
    for (const auto& b : kBuiltins) {
      if (Eat(b.code)) {
        out += b.text;
        return true;
      }
    }
    const char c = Peek();
    if (c == 'P' || c == 'R' || c == 'O' || c == 'K') {
      ++at_;
      std::string inner;
      if (!Type(inner)) return false;
      // Qualifiers are written after the type they apply to, so PK4Gate grows from the inside out:
      // Gate, Gate const, Gate const*. Each step is recorded as a candidate of its own.
      inner += c == 'P' ? "*" : c == 'R' ? "&" : c == 'O' ? "&&" : " const";
      subs_.push_back(inner);
      out += inner;
      return true;
    }
    if (c == 'N' || Digit(c) || c == 'S') return Name(out);
    return false;
  }

  std::string_view s_;
  size_t at_ = 0;
  bool failed_ = false;
  // Candidates in the order they were completed; S codes index into it, so a missing, extra or
  // reordered push makes later substitutions resolve to the wrong name.
  std::vector<std::string> subs_;
};

}  // namespace

std::optional<std::string> ReadMangledTypeName(std::string_view mangled) {
  std::string out;
  if (Demangler(mangled).Read(out)) return out;
  return std::nullopt;
}

std::optional<std::string> DemangleTypeName(std::string_view mangled) {
  if (auto read = ReadMangledTypeName(mangled)) return read;
#if !defined(__EMSCRIPTEN__)
  int status = 0;
  // The runtime's demangler needs a null-terminated string, which a string_view does not promise.
  const std::string text(mangled);
  // The returned buffer comes from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(text.c_str(), nullptr, nullptr, &status), std::free);
  if (status == 0 && demangled) return std::string(demangled.get());
#endif
  return std::nullopt;
}

std::string SimpleTypeName(const std::type_info& type) {
  // When nothing can read the name, the mangled text itself is used.
  std::string full = DemangleTypeName(type.name()).value_or(type.name());
  // Drop namespace qualifiers outside template arguments: keep what follows the last
  // "::" at nesting depth zero.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

std::string_view CachedSimpleTypeName(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::string> names;
  // Entries are never erased and an unordered_map does not move its elements when it rehashes, so
  // the returned views stay valid as more types are added.
  auto [it, inserted] = names.try_emplace(std::type_index(type));
  if (inserted) it->second = SimpleTypeName(type);
  return it->second;
}

}  // namespace Platform
