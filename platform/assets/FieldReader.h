// FieldReader: sets reflected fields from JSON values, reporting every value that does not
// fit with where it is and what was expected. Internal to platform/assets.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/assets/LoadContext.h"
#include "platform/assets/Visitor.h"

namespace Platform {

class Component;
class Object;
class SceneObject;
struct RegisteredType;

class FieldReader final : public Visitor {
 public:
  explicit FieldReader(FileContext& context) : context_(context) {}

  // Reads the members of `object` into the fields that `reflect` lists; members that
  // name no field are errors unless they are `reserved` for the caller. Fields the
  // object does not mention keep their values.
  void ReadFields(const JsonValue& object, std::string_view owner,
                  const std::function<void(Visitor&)>& reflect,
                  std::initializer_list<std::string_view> reserved = {});
  // Reads one value; the context's path is at it. False when it reported an error.
  bool ReadValue(const JsonValue& value, void* target, const FieldType& type);

  void VisitField(std::string_view name, void* value, const FieldType& type) override;
  void VisitFieldWith(std::string_view name, void* value, const FieldType& type,
                      const FieldOptions& options) override;

 private:
  bool Expected(std::string what, const JsonValue& found);
  // A LeaveOutFailed list (FieldType.h).
  bool ReadLeavingOutFailed(const JsonValue& value, void* target, const SequenceFieldType& seq);
  bool ReadNumbers(const JsonValue& value, float* out, size_t count, const char* what);
  bool ReadEnum(const JsonValue& value, void* target, const EnumFieldType& type);
  bool ReadQuaternion(const JsonValue& value, void* target);
  bool ReadColor(const JsonValue& value, void* target);
  bool ReadReference(const JsonValue& value, void* target, const ReferenceFieldType& type);
  // The parts of a reference: its keys, the component type it names, the object its id or
  // asset path leads to, and the component of that object it means. Each reports what is
  // wrong and gives false (null).
  bool ReferenceKeysKnown(const JsonValue& value);
  bool ReferenceComponentType(const JsonValue& value, const ReferenceFieldType& type,
                              const RegisteredType*& named);
  bool ResolveReferenceId(const JsonValue& ref, const ReferenceFieldType& type,
                          SceneObject*& object);
  bool ResolveReferenceAsset(const JsonValue& path, const ReferenceFieldType& type,
                             const RegisteredType* named, SceneObject*& object, Object*& direct);
  Component* ReferencedComponent(SceneObject& object, const ReferenceFieldType& type,
                                 const RegisteredType* named);
  bool ReadCallbacks(const JsonValue& value, void* target, const CallbacksFieldType& type);
  // The checks of the field being read (its file kind, whether it is a tag) on one text.
  bool CheckText(const JsonValue& value, const std::string& text);

  struct Frame {
    const JsonValue* object;
    std::initializer_list<std::string_view> reserved;
    std::vector<std::string_view> fields;
  };
  FileContext& context_;
  std::vector<Frame> frames_;
  FieldOptions options_;  // of the field being read; they apply to its elements too
};

}  // namespace Platform
