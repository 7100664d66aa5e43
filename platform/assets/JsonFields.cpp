// The JSON writer: the inverse of FieldReader for every kind of field.
#include "platform/assets/JsonFields.h"

#include "platform/app/Math.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/PersistentCallbacks.h"

namespace Platform {
namespace {

// Turns reflected values into JSON trees by recursion. WriteFields hands a FieldWriter to a
// reflect function, and each field it visits goes to WriteValue, which switches on the field's
// kind and returns to WriteFields for nested records. The reference writer is passed down through
// every level, so a reference deep inside lists, maps or records is written the same way as one at
// the top.
Json Numbers(const float* f, size_t n) {
  Json out = Json::array();
  for (size_t i = 0; i < n; ++i) out.push_back(f[i]);
  return out;
}

class FieldWriter final : public Visitor {
 public:
  FieldWriter(Json& out, const ReferenceWriter& references) : out_(out), references_(references) {}
  void VisitField(std::string_view name, void* value, const FieldType& type) override {
    // Assigns by key, so a name visited twice keeps its first position and takes the last value.
    out_[std::string(name)] = WriteValue(value, type, references_);
  }

 private:
  Json& out_;
  const ReferenceWriter& references_;
};

}  // namespace

Json DefaultReferenceJson(const Object& target) {
  if (auto* asset = dynamic_cast<const DataAsset*>(&target)) return Json{{"asset", asset->path()}};
  if (auto* t = dynamic_cast<const ObjectTemplate*>(&target)) return Json{{"asset", t->path()}};
  return nullptr;
}

Json WriteValue(const void* value, const FieldType& type, const ReferenceWriter& references) {
  void* v = const_cast<void*>(value);  // the walkers take mutable values; nothing is changed
  switch (type.kind()) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(value);
    case FieldKind::Int32:
      return *static_cast<const int32_t*>(value);
    case FieldKind::Float:
      // The JSON library stores floating point as double, so 0.1f is widened exactly and prints as
      // 0.10000000149011612.
      return *static_cast<const float*>(value);
    case FieldKind::Double:
      return *static_cast<const double*>(value);
    case FieldKind::String:
      return *static_cast<const std::string*>(value);
    case FieldKind::Enum: {
      const auto& e = static_cast<const EnumFieldType&>(type);
      int64_t number = e.Get(value);
      // The first table entry with this number wins, so two names for one value both come out as
      // the earlier name. A value without a name is written as its number.
      for (const EnumMember& m : e.members())
        if (m.value == number) return std::string(m.name);
      return number;
    }
    case FieldKind::Vector2: {
      const auto& p = *static_cast<const Vector2*>(value);
      float f[] = {p.x, p.y};
      return Numbers(f, 2);
    }
    case FieldKind::Vector3: {
      const auto& p = *static_cast<const Vector3*>(value);
      float f[] = {p.x, p.y, p.z};
      return Numbers(f, 3);
    }
    case FieldKind::Vector4: {
      const auto& p = *static_cast<const Vector4*>(value);
      float f[] = {p.x, p.y, p.z, p.w};
      return Numbers(f, 4);
    }
    case FieldKind::Quaternion: {
      const auto& q = *static_cast<const Quaternion*>(value);
      float f[] = {q.x, q.y, q.z, q.w};
      return Numbers(f, 4);
    }
    case FieldKind::Color: {
      const auto& c = *static_cast<const Color*>(value);
      float f[] = {c.r, c.g, c.b, c.a};
      return Numbers(f, 4);
    }
    case FieldKind::Array:
    case FieldKind::List: {
      const auto& seq = static_cast<const SequenceFieldType&>(type);
      Json out = Json::array();
      // Elements are written in index order, each through the element type, so lists of lists or
      // of records recurse here.
      for (size_t i = 0, n = seq.Size(value); i < n; ++i)
        out.push_back(WriteValue(seq.At(v, i), seq.element(), references));
      return out;
    }
    case FieldKind::Map: {
      const auto& map = static_cast<const MapFieldType&>(type);
      Json out = Json::object();
      // ForEach visits keys in sorted order for unordered maps too, and the ordered JSON object
      // keeps insertion order, so equal maps give the same text.
      map.ForEach(v, [&](const std::string& key, void* element) {
        out[key] = WriteValue(element, map.element(), references);
      });
      return out;
    }
    case FieldKind::Record: {
      const auto& record = static_cast<const RecordFieldType&>(type);
      return WriteFields([&](Visitor& visitor) { record.Reflect(v, visitor); }, references);
    }
    case FieldKind::Reference: {
      const Object* target = static_cast<const ReferenceFieldType&>(type).Get(value);
      if (!target) return nullptr;
      // An empty std::function tests false, which is how the default argument selects
      // DefaultReferenceJson.
      return references ? references(*target) : DefaultReferenceJson(*target);
    }
    case FieldKind::Callbacks: {
      Json out = Json::array();
      for (const BoundCall& call : static_cast<const CallbacksFieldType&>(type).Get(value)) {
        Json entry = Json::object();
        const Object* target = call.target.get();
        entry["target"] = !target
                              ? Json(nullptr)
                              : (references ? references(*target) : DefaultReferenceJson(*target));
        entry["method"] = call.method;
        // The argument is stored without its C++ type, and call.parameter tells WriteValue how to
        // read it. Without both, the "argument" key is left out instead of being written as null.
        if (call.hasArgument && call.parameter)
          entry["argument"] =
              WriteValue(call.argument.get(), *call.parameter, references);
        out.push_back(std::move(entry));
      }
      return out;
    }
  }
  // Reached by a kind that no case above handles, which is written as null.
  return nullptr;
}

Json WriteFields(const std::function<void(Visitor&)>& reflect, const ReferenceWriter& references) {
  // Starts as an object so that a record without fields gives {} and not null.
  Json out = Json::object();
  FieldWriter writer(out, references);
  reflect(writer);
  return out;
}

}  // namespace Platform
