// Reading field values from JSON: one function per kind of field, each reporting what it
// expected and what it found.
#include "platform/assets/FieldReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "platform/app/Log.h"
#include "platform/app/Math.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/DidYouMean.h"
#include "platform/assets/FieldChecks.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/PersistentCallbacks.h"
#include "platform/assets/TypeRegistry.h"

namespace Platform {
namespace {

// The limit on nested ReadValue calls, counted in the context's depth. The check comes before the
// count goes up, so 64 levels are read and the 65th is reported, which bounds the recursion that
// data can cause.
constexpr int kMaxDepth = 64;

// The names are joined with ", " between them, so "x" and "y" give "x, y" and an empty list gives
// an empty string. The separator depends on the output so far, not on an index.
std::string Join(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::string_view n : names) {
    if (!out.empty()) out += ", ";
    out.append(n);
  }
  return out;
}

// Exact, case-sensitive match. An empty list contains nothing, so an owner without reserved keys
// has every one of its fields read from data.
bool Contains(std::initializer_list<std::string_view> list, std::string_view key) {
  for (std::string_view k : list)
    if (k == key) return true;
  return false;
}

// Gathers the methods an object's Reflect lists and ignores its fields, so running it over a live
// object changes none of its values. ReadCallbacks keeps a pointer into `methods`, so the
// collector has to outlive that pointer.
class MethodCollector final : public Visitor {
 public:
  std::vector<MethodInfo> methods;
  bool WantsMethods() const override { return true; }
  void VisitField(std::string_view, void*, const FieldType&) override {}
  void VisitMethod(const MethodInfo& method) override { methods.push_back(method); }
};

// Only components and data assets are reflected. For any other object the visitor sees nothing,
// and ReadCallbacks then reports a type that lists no method to call.
void ReflectObject(Object& object, Visitor& visitor) {
  if (auto* component = dynamic_cast<Component*>(&object)) {
    component->Reflect(visitor);
  } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
    asset->Reflect(visitor);
  }
}

// The range is checked on the double before the cast, because converting a double beyond float's
// range is undefined. 1e39, for instance, is a finite double but larger than FLT_MAX, so it is
// refused. `out` is written only on success.
bool FiniteFloat(const JsonValue& v, float& out) {
  if (!v.IsNumber()) return false;
  double d = v.Number();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, so callers test for
// a negative result before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Reads one JSON object by letting `reflect` call back into this visitor once per field, then
// reports the keys no field claimed. It returns nothing: a caller that needs the outcome compares
// the context's errorCount before and after, as the Record case of ReadValue does.
void FieldReader::ReadFields(const JsonValue& object, std::string_view owner,
                             const std::function<void(Visitor&)>& reflect,
                             std::initializer_list<std::string_view> reserved) {
  if (!object.IsObject()) {
    Expected("an object with the fields of " + std::string(owner), object);
    return;
  }
  // Each object being read has its own frame. A record inside a field comes back through
  // ReadFields and pushes another, so VisitFieldWith always looks names up in the innermost
  // object.
  frames_.push_back({&object, reserved, {}});
  reflect(*this);
  // Unknown keys can be judged only now, since the list of field names is filled while `reflect`
  // runs. The frame is taken off the stack first, which leaves the enclosing object's frame on top
  // again.
  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  for (const JsonMember& member : object.members()) {
    std::string_view key = member.key;
    // Reserved keys belong to the owner's entry itself, so they are neither fields nor unknown.
    if (Contains(reserved, key)) continue;
    bool known = false;
    for (std::string_view f : frame.fields) known = known || f == key;
    if (known) continue;
    auto at = context_.path.Push(key);
    if (frame.fields.empty()) {
      context_.Error("expected no fields, since " + std::string(owner) +
                     " has none to set, found an unknown field");
    } else {
      context_.Error("expected one of the fields of " + std::string(owner) + " (" +
                     Join(frame.fields) + "), found an unknown field" +
                     DidYouMean(key, frame.fields));
    }
  }
}

// Passes empty options rather than leaving the current ones in place. Otherwise a plain field
// inside a record would inherit the checks of the field that holds the record.
void FieldReader::VisitField(std::string_view name, void* value, const FieldType& type) {
  VisitFieldWith(name, value, type, {});
}

void FieldReader::VisitFieldWith(std::string_view name, void* value, const FieldType& type,
                                 const FieldOptions& options) {
  if (frames_.empty()) return;
  // A field named like a key its owner's entry uses itself ("type") is not set from data.
  if (Contains(frames_.back().reserved, name)) return;
  // The name is noted before the lookup, so a field absent from the data still appears in the list
  // of expected names and in the suggestions.
  frames_.back().fields.push_back(name);
  const JsonValue* found = frames_.back().object->Find(name);
  // An absent field is no error here: the value keeps whatever it held before, which is how
  // defaults survive.
  if (!found) return;
  auto at = context_.path.Push(name);
  // The options stay in force for the whole value, so they reach the elements of a list or map
  // too: a list of strings with a file kind has each string checked. They are put back afterwards
  // because a record's fields replace them while an outer field is still being read.
  const FieldOptions outer = options_;
  options_ = options;
  ReadValue(*found, value, type);
  options_ = outer;
}

// Applies the current field's options to a string already stored in its target. An empty string
// skips the tag note and the file checks, but it passes `oneOf` only if the list contains an empty
// name.
bool FieldReader::CheckText(const JsonValue& v, const std::string& text) {
  if (options_.tag && !text.empty()) context_.loader->NoteTagUse(context_, text);
  if (!options_.oneOf.empty()) {
    const auto& names = options_.oneOf;
    if (std::find(names.begin(), names.end(), text) == names.end()) {
      const std::vector<std::string_view> known(names.begin(), names.end());
      context_.Error("expected one of " + Join(known) + " (case matters), found " +
                     DescribeJson(v) + DidYouMean(text, known));
      return false;
    }
  }
  // From here on the text is a path. The checks run from cheap to costly: first its form, then its
  // name, and only then the file itself through the loader.
  const AssetFileKind kind = options_.file;
  if (kind == AssetFileKind::None || text.empty()) return true;
  std::string reason;
  auto path = NormalizeAssetPath(text, reason);
  if (!path) {
    context_.Error("expected a path inside the assets folder, found " + DescribeJson(v) + " (" +
                   reason + ")");
    return false;
  }
  if (!NamedLike(*path, kind)) return Expected("the path of " + DescribeFileKind(kind), v);
  // A plain function pointer cannot carry `kind` along, so each kind whose contents are examined
  // has its own lambda without captures. For the other kinds the pointer stays null.
  bool (*contents)(std::string_view) = nullptr;
  switch (kind) {
    case AssetFileKind::AudioClip:
      contents = [](std::string_view data) { return LooksLike(data, AssetFileKind::AudioClip); };
      break;
    case AssetFileKind::Texture:
      contents = [](std::string_view data) { return LooksLike(data, AssetFileKind::Texture); };
      break;
    default:
      break;
  }
  // An empty reason means the file passed; anything else goes into the message in brackets.
  reason = context_.loader->CheckFile(*path, contents);
  if (!reason.empty()) {
    context_.Error("expected the path of " + DescribeFileKind(kind) + ", found " +
                   DescribeJson(v) + " (" + reason + ")");
    return false;
  }
  return true;
}

// Reports at the context's current path, so a caller pushes the key or index first if the message
// should point below the value. The result is always false, which lets callers report and fail in
// one return statement.
bool FieldReader::Expected(std::string what, const JsonValue& found) {
  context_.Error("expected " + what + ", found " + DescribeJson(found));
  return false;
}

// Reads one value into `target`, which must point to an object of the type that `type` describes,
// since the casts below are unchecked. Lists, maps, records and callback targets lead back here,
// so errors gather across a whole tree. False means something was reported, not that the target is
// unchanged.
bool FieldReader::ReadValue(const JsonValue& v, void* target, const FieldType& type) {
  if (context_.depth >= kMaxDepth) {
    context_.Error("expected at most " + std::to_string(kMaxDepth) +
                   " levels of nested values, found more");
    return false;
  }
  // Counts this level for as long as the call lasts. The destructor takes it off again on each of
  // the many returns below; a missed one would use up the limit for later values.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(context_.depth);

  switch (type.kind()) {
    case FieldKind::Bool:
      if (!v.IsBool()) return Expected("true or false", v);
      *static_cast<bool*>(target) = v.Bool();
      return true;
    case FieldKind::Int32: {
      if (!v.IsNumber()) return Expected("an integer", v);
      double d = v.Number();
      // Values stored as integers are compared as integers. One outside 32 bits is replaced by
      // 1e300, which is certain to fail the range check below and so gets the message that names
      // the limits.
      if (v.type() == JsonValue::Type::Integer) {
        d = (v.Int() > INT32_MAX || v.Int() < INT32_MIN) ? 1e300 : static_cast<double>(v.Int());
      } else if (!v.IsInteger() && std::trunc(d) != d) {
        return Expected("an integer", v);
      }
      // This must come before the cast, as converting an out-of-range double to int32_t is
      // undefined. A whole number written as 3.0 gets this far and is stored as 3, while 3.5 was
      // refused above because truncating it gives 3.
      if (d > INT32_MAX || d < INT32_MIN)
        return Expected("an integer from -2147483648 to 2147483647", v);
      *static_cast<int32_t*>(target) = static_cast<int32_t>(d);
      return true;
    }
    case FieldKind::Float: {
      float f = 0;
      if (!v.IsNumber()) return Expected("a number", v);
      if (!FiniteFloat(v, f)) return Expected("a number within the range of float", v);
      *static_cast<float*>(target) = f;
      return true;
    }
    case FieldKind::Double: {
      if (!v.IsNumber()) return Expected("a number", v);
      double d = v.Number();
      *static_cast<double*>(target) = d;
      return true;
    }
    case FieldKind::String:
      if (!v.IsString()) return Expected("a string", v);
      *static_cast<std::string*>(target) = std::string(v.String());
      // The text is stored before it is checked, so the target holds it even when CheckText fails.
      return CheckText(v, *static_cast<std::string*>(target));
    case FieldKind::Enum:
      return ReadEnum(v, target, static_cast<const EnumFieldType&>(type));
    case FieldKind::Vector2: {
      float f[2];
      if (!ReadNumbers(v, f, 2, "an array of 2 numbers [x, y]")) return false;
      *static_cast<Vector2*>(target) = Vector2(f[0], f[1]);
      return true;
    }
    case FieldKind::Vector3: {
      float f[3];
      if (!ReadNumbers(v, f, 3, "an array of 3 numbers [x, y, z]")) return false;
      *static_cast<Vector3*>(target) = Vector3(f[0], f[1], f[2]);
      return true;
    }
    case FieldKind::Vector4: {
      float f[4];
      if (!ReadNumbers(v, f, 4, "an array of 4 numbers [x, y, z, w]")) return false;
      *static_cast<Vector4*>(target) = Vector4(f[0], f[1], f[2], f[3]);
      return true;
    }
    case FieldKind::Quaternion:
      return ReadQuaternion(v, target);
    case FieldKind::Color:
      return ReadColor(v, target);
    case FieldKind::Array:
    case FieldKind::List: {
      const auto& seq = static_cast<const SequenceFieldType&>(type);
      // Zero stands for a list that takes its length from the data. Any other number is the exact
      // length the data must have.
      const size_t fixed = seq.fixedSize();
      if (!v.IsArray()) {
        return Expected(fixed ? "an array of " + std::to_string(fixed) + " values" : "an array", v);
      }
      if (fixed && v.size() != fixed) {
        return Expected("an array of " + std::to_string(fixed) + " values", v);
      }
      if (!fixed && options_.leaveOutFailed) return ReadLeavingOutFailed(v, target, seq);
      // The slots must exist before At hands out their addresses.
      if (!fixed) seq.Resize(target, v.size());
      bool ok = true;
      for (size_t i = 0; i < v.size(); ++i) {
        auto at = context_.path.Push(i);
        // The read stands to the left of &&, so it runs even after an earlier element failed and
        // one load reports the errors of all elements. The map case and ReadCallbacks go on after
        // a failure in the same way.
        ok = ReadValue(v[i], seq.At(target, i), seq.element()) && ok;
      }
      return ok;
    }
    case FieldKind::Map: {
      const auto& map = static_cast<const MapFieldType&>(type);
      if (!v.IsObject()) return Expected("an object of " + map.element().Name() + " values", v);
      // The data replaces the map as a whole: entries it held by default do not remain beside
      // those from the file.
      map.Clear(target);
      bool ok = true;
      for (const JsonMember& member : v.members()) {
        auto at = context_.path.Push(member.key);
        ok = ReadValue(member.value, map.Insert(target, std::string(member.key)), map.element()) &&
             ok;
      }
      return ok;
    }
    case FieldKind::Record: {
      const auto& record = static_cast<const RecordFieldType&>(type);
      // ReadFields gives no result, so the record succeeded exactly when the error count did not
      // move.
      size_t before = context_.errorCount;
      ReadFields(v, record.Name(), [&](Visitor& visitor) { record.Reflect(target, visitor); });
      return context_.errorCount == before;
    }
    case FieldKind::Reference:
      return ReadReference(v, target, static_cast<const ReferenceFieldType&>(type));
    case FieldKind::Callbacks:
      return ReadCallbacks(v, target, static_cast<const CallbacksFieldType&>(type));
  }
  return false;
}

// Reads a list so that an entry whose only trouble is a file it names is dropped with a warning
// instead of failing the list. An entry with errors of its own is kept and makes the result false.
bool FieldReader::ReadLeavingOutFailed(const JsonValue& v, void* target,
                                       const SequenceFieldType& seq) {
  seq.Resize(target, v.size());
  bool ok = true;
  std::vector<size_t> kept;
  for (size_t i = 0; i < v.size(); ++i) {
    auto at = context_.path.Push(i);
    // The error counters are noted before each entry, so that what the entry added can be told
    // apart and taken back.
    const size_t countBefore = context_.errorCount;
    const size_t firstBefore = context_.firstError, followOnsBefore = context_.followOns.size();
    // Opens a contained stretch in the loader around this one entry. EndContained closes it on
    // both outcomes and is told whether the entry is dropped.
    context_.loader->BeginContained();
    const bool read = ReadValue(v[i], seq.At(target, i), seq.element());
    // Only follow-on errors: the entry's own data is fine, a file it names is not.
    const size_t followOns = context_.followOns.size() - followOnsBefore;
    // Two new errors that are both follow-ons mean the entry is left out. Three new errors with
    // two follow-ons mean one is the entry's own, so it stays and counts as a failure. With no
    // follow-on it stays as well.
    const bool leaveOut = followOns > 0 && context_.errorCount - countBefore == followOns;
    context_.loader->EndContained(leaveOut);
    if (leaveOut) {
      // Puts the counters back as they were before the entry. Callers such as the Record case
      // compare errorCount to decide success, so a dropped entry must not show there.
      context_.errorCount = countBefore;
      context_.firstError = firstBefore;
      // The entry is left out: nothing here failed along with the file it names.
      for (size_t f = followOnsBefore; f < context_.followOns.size(); ++f)
        if (context_.followOns[f] < context_.errors->size())
          --(*context_.errors)[context_.followOns[f]].followOn;
      context_.followOns.resize(followOnsBefore);
      Log::Warning("Left out '" + context_.file + "' " + context_.path.text() +
                   ": a file it names has errors (logged as such); the rest of the list loads.");
      // Skips both `ok` and `kept`, so a dropped entry neither fails the list nor gets a slot.
      continue;
    }
    ok = read && ok;
    kept.push_back(i);
  }
  // Nothing was dropped, so every slot already holds its own entry and no second pass is needed.
  if (kept.size() == v.size()) return ok;
  // Read the kept entries again into fresh slots: they loaded cleanly, so nothing new is
  // reported, and no value of a left-out entry lingers.
  seq.Resize(target, 0);
  // Growing from zero makes each slot new. If entry 1 of 4 was dropped, `kept` is 0, 2, 3 and
  // these go into slots 0, 1 and 2.
  seq.Resize(target, kept.size());
  for (size_t k = 0; k < kept.size(); ++k) {
    // The path uses the index in the file, not the slot: entry 3 is still named 3 although it now
    // lands in slot 2.
    auto at = context_.path.Push(kept[k]);
    ok = ReadValue(v[kept[k]], seq.At(target, k), seq.element()) && ok;
  }
  return ok;
}

// `out` needs room for `count` floats. A number that fails leaves its place unwritten, so callers
// use `out` only when the result is true. A wrong length is reported once for the array, a bad
// number at its own index.
bool FieldReader::ReadNumbers(const JsonValue& v, float* out, size_t count, const char* what) {
  if (!v.IsArray() || v.size() != count) return Expected(what, v);
  bool ok = true;
  for (size_t i = 0; i < count; ++i) {
    if (!FiniteFloat(v[i], out[i])) {
      auto at = context_.path.Push(i);
      ok = Expected(v[i].IsNumber() ? "a number within the range of float" : "a number", v[i]);
    }
  }
  return ok;
}

// Accepts a member's exact name or its integer value; a number that matches no member is refused
// rather than stored. Where two members share a value, the first listed is taken, with the same
// stored result.
bool FieldReader::ReadEnum(const JsonValue& v, void* target, const EnumFieldType& type) {
  const auto& members = type.members();
  if (v.IsString()) {
    const std::string_view name = v.String();
    for (const EnumMember& m : members) {
      if (m.name == name) {
        type.Set(target, m.value);
        return true;
      }
    }
  } else if (v.type() == JsonValue::Type::Integer) {
    const int64_t number = v.Int();
    for (const EnumMember& m : members) {
      if (m.value == number) {
        type.Set(target, m.value);
        return true;
      }
    }
  }
  std::vector<std::string_view> names;
  for (const EnumMember& m : members) names.push_back(m.name);
  // Names are matched with case, but the suggestion ignores it, so a name wrong only in case still
  // leads to the right one. Numbers get no suggestion.
  context_.Error("expected one of the members of " + type.Name() + " (" + Join(names) +
                 "), found " + DescribeJson(v) + (v.IsString() ? DidYouMean(v.String(), names) : ""));
  return false;
}

bool FieldReader::ReadQuaternion(const JsonValue& v, void* target) {
  const char* what = "a rotation: [x, y, z, w] or {\"euler\": [x, y, z]} in degrees";
  Quaternion q;
  if (v.IsObject()) {
    const JsonValue* euler = v.Find("euler");
    // "euler" must be the only key, so a stray one beside it is reported instead of ignored.
    if (v.size() != 1 || !euler) return Expected(what, v);
    float f[3];
    auto at = context_.path.Push("euler");
    if (!ReadNumbers(*euler, f, 3, "an array of 3 angles in degrees [x, y, z]")) return false;
    q = Math::Euler(f[0], f[1], f[2]);
  } else if (v.IsArray()) {
    float f[4];
    if (!ReadNumbers(v, f, 4, what)) return false;
    // Data lists x, y, z, w, but the constructor takes w first. [0, 0, 0, 2] becomes w = 2 with
    // length 2, and the division below turns it into w = 1, no rotation.
    q = Quaternion(f[3], f[0], f[1], f[2]);
    float length = glm::length(q);
    // Written as a negated comparison so that NaN fails too. Lengths near zero are refused because
    // dividing by them gives no usable rotation, and an infinite length can arise from large but
    // finite parts.
    if (!(length > 1e-6f) || !std::isfinite(length))
      return Expected("a rotation of non-zero length", v);
    q = q / length;
  } else {
    return Expected(what, v);
  }
  *static_cast<Quaternion*>(target) = q;
  return true;
}

bool FieldReader::ReadColor(const JsonValue& v, void* target) {
  const char* what = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"";
  // Alpha starts at 1, so the forms with three parts give an opaque colour.
  float f[4] = {0, 0, 0, 1};
  if (v.IsString()) {
    const std::string_view s = v.String();
    // Seven or nine characters are the # and three or four pairs of digits. The check also
    // guarantees that s[i + 1] exists for each i in the loop below.
    if (s.size() != 7 && s.size() != 9) return Expected(what, v);
    if (s[0] != '#') return Expected(what, v);
    for (size_t i = 1; i < s.size(); i += 2) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return Expected(what, v);
      // Positions 1, 3, 5 and 7 map to parts 0 to 3. In "#ff8000" the pair 80 is 8 * 16 + 0 = 128,
      // which gives about 0.502 for green. Numbers in the array form are not divided, so full
      // strength there is 1, not 255.
      f[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
  } else if (v.IsArray() && (v.size() == 3 || v.size() == 4)) {
    if (!ReadNumbers(v, f, v.size(), what)) return false;
  } else {
    return Expected(what, v);
  }
  *static_cast<Color*>(target) = Color(f[0], f[1], f[2], f[3]);
  return true;
}

// Works in order: the form of the JSON, its keys, the component type, then the object or asset,
// and last the narrowing to what the field holds. The early steps load nothing, so a malformed
// reference is reported without opening the file it names.
bool FieldReader::ReadReference(const JsonValue& v, void* target, const ReferenceFieldType& type) {
  const ReferenceTarget kind = type.target();
  const bool assetsOnly = kind == ReferenceTarget::DataAsset || kind == ReferenceTarget::Template;
  const std::string targetName(type.targetName());
  const std::string what =
      "a reference to " + WithArticle(targetName) +
      (assetsOnly ? " ({\"asset\": path} or null)" : " ({\"ref\": id}, {\"asset\": path} or null)");
  if (v.IsNull()) {
    type.Set(target, nullptr);
    return true;
  }
  if (!v.IsObject()) return Expected(what, v);
  const JsonValue* refJson = v.Find("ref");
  const JsonValue* assetJson = v.Find("asset");
  // True when both keys are present or both absent; exactly one of them has to say where the
  // target is.
  if (!refJson == !assetJson) return Expected(what, v);
  if (!ReferenceKeysKnown(v)) return false;
  const RegisteredType* named = nullptr;
  if (!ReferenceComponentType(v, type, named)) return false;

  SceneObject* object = nullptr;  // an object of this file, or a template's root
  Object* direct = nullptr;       // an asset or a template
  if (refJson) {
    if (!ResolveReferenceId(*refJson, type, object)) return false;
  } else if (!ResolveReferenceAsset(*assetJson, type, named, object, direct)) {
    return false;
  }

  Object* result = direct;
  if (object) {
    result = object;
    // A scene object stands for one of its components when the field holds components or the data
    // names a component type. Otherwise the object itself is the result.
    if (kind == ReferenceTarget::Component || named) {
      result = ReferencedComponent(*object, type, named);
      if (!result) return false;
    }
  }
  // Set has the last word on whether the field can hold the result. `result` is not null here:
  // both resolvers return true only once they have set `object` or `direct`, and a missing
  // component has already returned.
  if (!type.Set(target, result)) {
    context_.Error("expected " + WithArticle(targetName) + ", found " +
                   WithArticle(result->GetTypeName()));
    return false;
  }
  return true;
}

// Goes through all keys before returning, so each unknown one is reported at its own path.
bool FieldReader::ReferenceKeysKnown(const JsonValue& v) {
  bool ok = true;
  for (const JsonMember& member : v.members()) {
    if (member.key == "ref" || member.key == "asset" || member.key == "component") continue;
    auto at = context_.path.Push(member.key);
    context_.Error("expected \"ref\", \"asset\" or \"component\", found an unknown key" +
                   DidYouMean(member.key, {"ref", "asset", "component"}));
    ok = false;
  }
  return ok;
}

// Fills `named` from the optional "component" key. Without the key it stays null and the result is
// still true, so callers must read null as "no particular type asked for".
bool FieldReader::ReferenceComponentType(const JsonValue& v, const ReferenceFieldType& type,
                                         const RegisteredType*& named) {
  const JsonValue* c = v.Find("component");
  if (!c) return true;
  const ReferenceTarget kind = type.target();
  const bool assetsOnly = kind == ReferenceTarget::DataAsset || kind == ReferenceTarget::Template;
  auto at = context_.path.Push("component");
  // These fields hold a whole object, asset or template, so there is no component to choose.
  if (kind == ReferenceTarget::SceneObject || assetsOnly) {
    return Expected("no component in a reference to " + WithArticle(std::string(type.targetName())),
                    *c);
  }
  if (!c->IsString()) return Expected("the name of a component type", *c);
  const TypeRegistry& registry = TypeRegistry::Instance();
  const TypeRegistry::Lookup lookup = registry.Resolve(c->String());
  if (!lookup.type) {
    context_.Error(
        registry.DescribeFailure(c->String(), lookup, TypeCategory::Component, "component type"));
    return false;
  }
  named = lookup.type;
  // The name may resolve to a registered type of another category, so finding it is not enough.
  // `named` is already set at this point, but the false result stops the caller from using it.
  if (named->category != TypeCategory::Component) {
    return Expected("the name of a registered component type", *c);
  }
  return true;
}

bool FieldReader::ResolveReferenceId(const JsonValue& ref, const ReferenceFieldType& type,
                                     SceneObject*& object) {
  const ReferenceTarget kind = type.target();
  auto at = context_.path.Push("ref");
  if (kind == ReferenceTarget::DataAsset || kind == ReferenceTarget::Template) {
    context_.Error("expected {\"asset\": path}, since " +
                   WithArticle(std::string(type.targetName())) +
                   " is not an object of this file, found an object id");
    return false;
  }
  // Ids can be resolved only while a file with objects is being read; a data asset is read with no
  // object table in the context.
  if (!context_.objects) {
    context_.Error(
        "expected {\"asset\": path}, since a data asset has no objects to refer to, "
        "found an object id");
    return false;
  }
  object = context_.objects->Resolve(ref, context_);
  return object != nullptr;
}

bool FieldReader::ResolveReferenceAsset(const JsonValue& a, const ReferenceFieldType& type,
                                        const RegisteredType* named, SceneObject*& object,
                                        Object*& direct) {
  const ReferenceTarget kind = type.target();
  auto at = context_.path.Push("asset");
  if (!a.IsString()) return Expected("a path relative to the assets folder", a);
  std::string reason;
  auto path = NormalizeAssetPath(a.String(), reason);
  if (!path) {
    context_.Error("expected a path inside the assets folder, found " + DescribeJson(a) + " (" +
                   reason + ")");
    return false;
  }
  const AssetKind file = KindOfAssetPath(*path);
  // A field for any object has no fixed kind of file, so the file name decides between a data
  // asset and a template.
  const bool wantsAsset = kind == ReferenceTarget::DataAsset ||
                          (kind == ReferenceTarget::AnyObject && file == AssetKind::DataAsset);
  if (wantsAsset) {
    if (file != AssetKind::DataAsset)
      return Expected("the path of a data asset file (.asset.json)", a);
    direct = context_.loader->LoadAssetFrom(*path, context_);
    return direct != nullptr;
  }
  if (file != AssetKind::Template) {
    return Expected(kind == ReferenceTarget::AnyObject
                        ? "the path of a data asset or template file"
                        : "the path of a template file (.template.json)",
                    a);
  }
  ObjectTemplate* t = context_.loader->LoadTemplateFrom(*path, context_, false);
  if (!t) return false;
  // A template file can mean two things. Fields for templates, or for any object with no component
  // named, get the template itself through `direct`. Scene object and component fields get its
  // root through `object`, where ReadReference can look for the component.
  if (kind == ReferenceTarget::Template || (kind == ReferenceTarget::AnyObject && !named)) {
    direct = t;
  } else {
    object = &t->root();
  }
  return true;
}

// Returns the first component, in the object's own order, that is of the named type and also
// accepted by the field. With no named type, the field's type alone decides. Null means an error
// has been reported.
Component* FieldReader::ReferencedComponent(SceneObject& object, const ReferenceFieldType& type,
                                            const RegisteredType* named) {
  for (const auto& c : object.components()) {
    if ((!named || named->isInstance(*c)) && type.Accepts(*c)) return c.get();
  }
  const std::string targetName(type.targetName());
  // Tells two failures apart: the object has the named component but the field cannot hold that
  // type, or it has no such component at all.
  Component* other = nullptr;
  for (const auto& c : object.components())
    if (named && named->isInstance(*c)) other = c.get();
  if (other) {
    context_.Error("expected " + WithArticle(targetName) + ", found " + WithArticle(named->name));
  } else {
    context_.Error("expected an object with " + WithArticle(named ? named->name : targetName) +
                   " component, found " + QuoteJson(object.name()) + " without one");
  }
  return nullptr;
}

// Reads a list of calls, each bound to a target object and one of the methods it lists. A faulty
// entry is reported and skipped while the rest are still read, so several mistakes show up in one
// load.
bool FieldReader::ReadCallbacks(const JsonValue& v, void* target, const CallbacksFieldType& type) {
  if (!v.IsArray()) return Expected("a list of calls [{\"target\": ..., \"method\": ...}]", v);
  std::vector<BoundCall> calls;
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    auto at = context_.path.Push(i);
    const JsonValue& entry = v[i];
    if (!entry.IsObject()) {
      ok = Expected("a call {\"target\": ..., \"method\": ...}", entry);
      continue;
    }
    // Kept apart from `ok` so that a missing "target" or "method" is reported along with unknown
    // keys before the entry is given up.
    bool keysOk = true;
    for (const JsonMember& member : entry.members()) {
      if (member.key == "target" || member.key == "method" || member.key == "argument") continue;
      auto key = context_.path.Push(member.key);
      context_.Error("expected \"target\", \"method\" or \"argument\", found an unknown key" +
                     DidYouMean(member.key, {"target", "method", "argument"}));
      keysOk = false;
    }
    const JsonValue* targetJson = entry.Find("target");
    const JsonValue* methodJson = entry.Find("method");
    if (!targetJson || !methodJson) {
      context_.Error(std::string("expected a \"") + (!targetJson ? "target" : "method") +
                     "\", found none");
      ok = false;
      continue;
    }
    if (!keysOk) {
      ok = false;
      continue;
    }
    Ref<Object> targetRef;
    {
      auto key = context_.path.Push("target");
      // Going through ReadValue gives the target the same forms and messages as a reference field,
      // and counts it toward the nesting limit.
      if (!ReadValue(*targetJson, &targetRef, FieldTypeOf<Ref<Object>>())) {
        ok = false;
        continue;
      }
      // Null is a valid reference and passes ReadValue, so it has to be refused here: a call needs
      // an object.
      if (!targetRef) {
        ok = Expected("the object whose method to call", *targetJson);
        continue;
      }
    }
    Object& object = *targetRef;
    const std::string typeName(object.GetTypeName());
    MethodCollector collector;
    ReflectObject(object, collector);
    const MethodInfo* method = nullptr;
    if (methodJson->IsString()) {
      for (const MethodInfo& m : collector.methods)
        if (m.name == methodJson->String()) method = &m;
    }
    // Also reached when "method" is not a string, since no name was compared then.
    if (!method) {
      auto key = context_.path.Push("method");
      std::vector<std::string_view> names;
      for (const MethodInfo& m : collector.methods) names.push_back(m.name);
      context_.Error("expected " +
                     (names.empty() ? "a method of " + typeName + ", which lists none to call"
                                    : "a method of " + typeName + " (" + Join(names) + ")") +
                     ", found " + DescribeJson(*methodJson) +
                     (methodJson->IsString() ? DidYouMean(methodJson->String(), names) : ""));
      ok = false;
      continue;
    }
    BoundCall call;
    call.target = &object;
    call.method = std::string(method->name);
    call.invoke = method->invoke;
    call.parameter = method->parameter;
    const std::string qualified = typeName + "." + call.method;
    if (const JsonValue* argument = entry.Find("argument")) {
      auto key = context_.path.Push("argument");
      if (!method->parameter) {
        ok = Expected("no argument, since " + qualified + " takes none", *argument);
        continue;
      }
      // The argument's storage is made for the type of the method's parameter first, because
      // ReadValue writes into an existing value of exactly that type.
      call.argument = Platform::FieldValue(*method->parameter);
      if (!ReadValue(*argument, call.argument.get(), *method->parameter)) {
        ok = false;
        continue;
      }
      call.hasArgument = true;
    } else if (method->parameter && method->parameter != type.argument()) {
      context_.Error("expected an \"argument\" (" + method->parameter->Name() + ") for " +
                     qualified + ", found none");
      ok = false;
      continue;
    }
    calls.push_back(std::move(call));
  }
  // Replaces the field's calls with the entries that passed, even when others failed; the result
  // still tells the caller about the failures.
  type.Set(target, std::move(calls));
  return ok;
}

}  // namespace Platform
