// Paths, error recording and id look-up shared by the loaders.
#include "platform/assets/LoadContext.h"
#include "platform/assets/EchoNumber.h"

#include <cctype>

#include "platform/assets/DidYouMean.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

namespace {
// Gives the loaders their shared tools for saying where and why a file is wrong, and for finding
// its objects by id. Loaders push keys and indexes onto the path in a FileContext; each Scope cuts
// its part off again, so Error can attach the current spot. ErrorAt adds the object's label and
// enforces the limit below, which applies per file and not per load. CheckKeys and Resolve report
// through the same context, with values worded by DescribeJson and QuoteJson.
constexpr size_t kMaxErrorsPerFile = 40;
}

// Escapes as JSON pointers require, so that a key holding a slash still reads as one step: `a/b`
// becomes `/a~1b`. The returned Scope remembers the old length, so scopes have to end in the
// reverse order of their pushes.
JsonPath::Scope JsonPath::Push(std::string_view key) {
  size_t size = text_.size();
  text_ += '/';
  for (char c : key) {
    if (c == '~') {
      text_ += "~0";
    } else if (c == '/') {
      text_ += "~1";
    } else {
      text_ += c;
    }
  }
  return Scope(*this, size);
}

JsonPath::Scope JsonPath::Push(size_t index) {
  size_t size = text_.size();
  text_ += '/';
  text_ += std::to_string(index);
  return Scope(*this, size);
}

namespace {

// "id 28, \"Sealed Gate\"" for a path inside /objects/N, with the length of that prefix.
std::pair<std::string, size_t> ObjectLabel(const JsonValue* document, const std::string& path) {
  static constexpr std::string_view kObjects = "/objects/";
  if (!document || !document->IsObject() || path.rfind(kObjects, 0) != 0) return {};
  size_t end = kObjects.size();
  size_t index = 0;
  // Nine digits at most, so the index cannot overflow. For `/objects/17/tag` this leaves index 17
  // and end 11, the length of `/objects/17`; a longer number stops before a digit and is refused
  // by the next test.
  while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end])) &&
         end - kObjects.size() < 9)
    index = index * 10 + static_cast<size_t>(path[end++] - '0');
  if (end == kObjects.size() || (end < path.size() && path[end] != '/')) return {};
  const JsonValue* objects = document->Find("objects");
  if (!objects || !objects->IsArray() || index >= objects->size()) return {};
  const JsonValue& entry = (*objects)[index];
  if (!entry.IsObject()) return {};
  std::string label;
  if (const JsonValue* id = entry.Find("id"); id && id->type() == JsonValue::Type::Integer)
    label = "id " + std::to_string(id->Int());
  if (const JsonValue* name = entry.Find("name"); name && name->IsString())
    label += (label.empty() ? "" : ", ") + QuoteJson(name->String());
  if (label.empty()) return {};
  return {label, end};
}

}  // namespace

// Counts as an error, so failed() turns true, but adds no line. Taking `cause` as firstError
// passes the original error on to files that fail because of this one.
void FileContext::FollowOn(size_t cause) {
  ++errorCount;
  if (cause < errors->size()) ++(*errors)[cause].followOn;
  followOns.push_back(cause);
  if (firstError == kNoError) firstError = cause;
}

void FileContext::ErrorAt(std::string jsonPath, std::string reason) {
  ++errorCount;
  // The counter rises past the limit too, so comparing errorCount before and after a step still
  // tells whether that step failed.
  if (errorCount < kMaxErrorsPerFile) {
    if (firstError == kNoError) firstError = errors->size();
    // Has to run before jsonPath is moved from in the next statement.
    auto [label, end] = ObjectLabel(document, jsonPath);
    errors->push_back({file, std::move(jsonPath), std::move(reason), std::move(label), end});
  } else if (errorCount == kMaxErrorsPerFile) {
    errors->push_back({file, "", "expected fewer errors, found too many to list; fix these first"});
  }
}

void CheckKeys(FileContext& context, const JsonValue& object,
               std::initializer_list<std::string_view> keys, std::string_view what) {
  for (const JsonMember& member : object.members()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == member.key;
    if (known) continue;
    std::string list;
    for (std::string_view k : keys) {
      if (!list.empty()) list += ", ";
      list.append(k);
    }
    auto at = context.path.Push(member.key);
    context.Error("expected one of the keys of " + std::string(what) + " (" + list +
                  "), found an unknown key" +
                  DidYouMean(member.key, std::vector<std::string_view>(keys)));
  }
}

std::string QuoteJson(std::string_view text) {
  constexpr size_t kLimit = 60;
  bool cut = text.size() > kLimit;
  if (cut) {
    // A continuation byte at the cut means the character would be split, so the cut moves back to
    // its first byte. A text of 61 bytes keeps at most 57.
    size_t end = kLimit - 3;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
  }
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      out += "\\u00";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  return out + "\"";
}

std::string DescribeJson(const JsonValue& value) {
  switch (value.type()) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
      return value.Bool() ? "true" : "false";
    case JsonValue::Type::Integer:
    case JsonValue::Type::Unsigned:
    case JsonValue::Type::Float:
      return EchoNumber(value.text());
    case JsonValue::Type::String:
      return QuoteJson(value.String());
    case JsonValue::Type::Array:
      if (value.empty()) return "an empty array";
      return "an array of " + std::to_string(value.size()) +
             (value.size() == 1 ? " value" : " values");
    case JsonValue::Type::Object:
      return "an object";
  }
  return "a value";
}

std::string WithArticle(std::string_view name) {
  bool vowel =
      !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

// The first id picks an entry of this file; the rest are looked up in that entry's template. For
// [5, 2], entry 5 must be an instance and 2 is an id of its template's file. A list with a
// non-integer is emptied, so it gets the same message as an empty one.
SceneObject* ObjectScope::Resolve(const JsonValue& ref, FileContext& context) {
  std::vector<int64_t> path;
  if (ref.type() == JsonValue::Type::Integer) {
    path.push_back(ref.Int());
  } else if (ref.IsArray() && !ref.empty()) {
    for (const JsonValue& id : ref.elements()) {
      if (id.type() != JsonValue::Type::Integer) {
        path.clear();
        break;
      }
      path.push_back(id.Int());
    }
  }
  if (path.empty()) {
    context.Error(
        "expected the id of an object in this file or a list of ids into template "
        "instances, found " +
        DescribeJson(ref));
    return nullptr;
  }
  auto it = ids.find(path.front());
  if (it == ids.end()) {
    context.Error("expected the id of an object in this file, found " +
                  std::to_string(path.front()));
    return nullptr;
  }
  if (it->second.failed) return nullptr;
  if (path.size() == 1) return it->second.object;
  const ObjectTemplate* inner = it->second.instanceOf;
  if (!inner) {
    context.Error("expected object " + std::to_string(path.front()) +
                  " to be a template instance, found a plain object");
    return nullptr;
  }
  SceneObject* found = inner->Find(std::span<const int64_t>(path).subspan(1), it->second.object);
  if (!found) {
    context.Error("expected ids of objects in '" + inner->path() + "', found " + DescribeJson(ref));
  }
  return found;
}

}  // namespace Platform
