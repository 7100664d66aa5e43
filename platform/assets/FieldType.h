// How the data layer sees the type of one reflected field: its kind, and the operations
// that read, write and walk a value of it without knowing the C++ type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace Platform {

class Object;
class Visitor;
struct BoundCall;  // BoundCall.h, for handler lists

enum class FieldKind : uint8_t {
  Bool,
  Int32,
  Float,
  Double,
  String,
  Enum,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Color,
  Array,      // std::array<T, N>: a fixed number of elements
  List,       // std::vector<T>
  Map,        // string-keyed map
  Record,     // a plain struct with its own Reflect
  Reference,  // Ref<T> to a scene object, component, data asset or template
  Callbacks,  // PersistentCallbacks<...>: handlers bound in data
};

// What a file named by an asset-path field must be.
enum class AssetFileKind : uint8_t {
  None,
  AudioClip,  // a sound: .wav, .ogg or .mp3
  Texture,    // an image (textures and sprites): .png or .jpg
  Template,   // an object template: .template.json
  Scene,      // a scene: .scene.json
};

// Checks a field asks for beyond its type, given as the third argument of Visitor::Field
// and combined with |:
//   v.Field("target", target, Platform::Required);
//   v.Field("clip", clip, Platform::AudioClipFile);
//   v.Field("hitSound", hitSound, Platform::Required | Platform::AudioClipFile);
//   v.Field("ballTag", ballTag, Platform::TagName);
//   v.Field("upgradeName", upgradeName, Platform::OneOf(kUpgradeNames));
// The loader applies them once, when the data is loaded (by the game and the validator).
struct FieldOptions {
  // The field may not be left empty: a reference must be set (for a list of references,
  // every entry), a text must not be empty.
  bool required = false;
  // A text that is the path of a file of this kind; the file must exist and be one.
  AssetFileKind file = AssetFileKind::None;
  // A text that is an object tag; one that no loaded object carries and no code declared
  // is reported as a warning.
  bool tag = false;
  // A list whose entries stand alone (the levels of a level list): an entry that fails
  // only because a file it names has errors is left out, with a warning, and the list's
  // own file still loads. Errors in the entry itself still fail the file.
  bool leaveOutFailed = false;
  // A text that must be one of these names, exactly (case matters): a fixed vocabulary
  // such as the upgrade names a gate may carry. Empty: any text.
  std::span<const std::string_view> oneOf{};

  friend constexpr FieldOptions operator|(FieldOptions a, FieldOptions b) {
    return {a.required || b.required, b.file != AssetFileKind::None ? b.file : a.file,
            a.tag || b.tag, a.leaveOutFailed || b.leaveOutFailed,
            b.oneOf.empty() ? a.oneOf : b.oneOf};
  }
};

inline constexpr FieldOptions Required{true, AssetFileKind::None, false, false};
inline constexpr FieldOptions AudioClipFile{false, AssetFileKind::AudioClip, false, false};
inline constexpr FieldOptions TextureFile{false, AssetFileKind::Texture, false, false};
inline constexpr FieldOptions TemplateFile{false, AssetFileKind::Template, false, false};
inline constexpr FieldOptions SceneFile{false, AssetFileKind::Scene, false, false};
inline constexpr FieldOptions TagName{false, AssetFileKind::None, true, false};
inline constexpr FieldOptions LeaveOutFailed{false, AssetFileKind::None, false, true};
// v.Field("upgradeName", upgradeName, Platform::OneOf(kUpgradeNames)) with
// `inline constexpr std::string_view kUpgradeNames[] = {"Firerate", ...};` (the array must
// outlive every load: give it static storage).
constexpr FieldOptions OneOf(std::span<const std::string_view> names) {
  FieldOptions options;
  options.oneOf = names;
  return options;
}

// A value of some field type on the heap, owned: its deleter is the typed release of the
// field type that made it, so it goes back as the type it was made as.
struct FieldValueRelease {
  void (*release)(void* value) = nullptr;
  void operator()(void* value) const { release(value); }
};
using OwnedFieldValue = std::unique_ptr<void, FieldValueRelease>;

// Makes and copies values of T as OwnedFieldValue; the field types build on it.
template <class T>
struct HeapFieldValue {
  static void Release(void* value) { delete static_cast<T*>(value); }
  static OwnedFieldValue Make() { return OwnedFieldValue(new T{}, {&Release}); }
  static OwnedFieldValue Copy(const void* value) {
    return OwnedFieldValue(new T(*static_cast<const T*>(value)), {&Release});
  }
};

class FieldType {
 public:
  explicit FieldType(FieldKind kind) : kind_(kind) {}
  FieldType(const FieldType&) = delete;
  FieldType& operator=(const FieldType&) = delete;
  virtual ~FieldType() = default;

  FieldKind kind() const { return kind_; }
  // The type as messages name it: "float", "Pivot", "list of float".
  virtual std::string Name() const = 0;
  // A default value of the type on the heap and a copy of one, each owning itself: how the
  // data layer holds a value without knowing its C++ type (FieldValue).
  virtual OwnedFieldValue NewValue() const = 0;
  virtual OwnedFieldValue CopyValue(const void* value) const = 0;
  // Whether a value may hold references to objects; reference remapping skips the rest.
  virtual bool MayReference() const { return false; }

 private:
  FieldKind kind_;
};

// One value of a field type, owned and copied through that type: the argument a handler
// bound in data is called with. Empty (no type, no value) when default-constructed.
class FieldValue {
 public:
  FieldValue() = default;
  // The type's default value.
  explicit FieldValue(const FieldType& type) : type_(&type), value_(type.NewValue()) {}
  FieldValue(const FieldValue& other)
      : type_(other.type_),
        value_(other.value_ ? other.type_->CopyValue(other.value_.get()) : OwnedFieldValue()) {}
  FieldValue(FieldValue&& other) noexcept
      : type_(std::exchange(other.type_, nullptr)), value_(std::move(other.value_)) {}
  FieldValue& operator=(FieldValue other) noexcept {
    std::swap(type_, other.type_);
    std::swap(value_, other.value_);
    return *this;
  }

  const FieldType* type() const { return type_; }
  void* get() { return value_.get(); }
  const void* get() const { return value_.get(); }

 private:
  const FieldType* type_ = nullptr;
  OwnedFieldValue value_;
};

struct EnumMember {
  std::string_view name;
  int64_t value;
};

class EnumFieldType : public FieldType {
 public:
  EnumFieldType() : FieldType(FieldKind::Enum) {}
  virtual const std::vector<EnumMember>& members() const = 0;
  virtual int64_t Get(const void* value) const = 0;
  virtual void Set(void* value, int64_t number) const = 0;
};

// std::array (fixed size) and std::vector (growable).
class SequenceFieldType : public FieldType {
 public:
  explicit SequenceFieldType(FieldKind kind) : FieldType(kind) {}
  virtual const FieldType& element() const = 0;
  // The element count of an array type; 0 for lists.
  virtual size_t fixedSize() const = 0;
  virtual size_t Size(const void* value) const = 0;
  // Lists only.
  virtual void Resize(void* value, size_t size) const = 0;
  virtual void* At(void* value, size_t index) const = 0;
  bool MayReference() const override { return element().MayReference(); }
};

class MapFieldType : public FieldType {
 public:
  MapFieldType() : FieldType(FieldKind::Map) {}
  virtual const FieldType& element() const = 0;
  virtual void Clear(void* value) const = 0;
  // The value stored under `key`, default-constructed if it was not there.
  virtual void* Insert(void* value, const std::string& key) const = 0;
  // In key order.
  virtual void ForEach(void* value,
                       const std::function<void(const std::string&, void*)>& visit) const = 0;
  bool MayReference() const override { return element().MayReference(); }
};

class RecordFieldType : public FieldType {
 public:
  RecordFieldType() : FieldType(FieldKind::Record) {}
  virtual void Reflect(void* value, Visitor& visitor) const = 0;
};

// What a Ref<T> field may point at, decided by T.
enum class ReferenceTarget : uint8_t {
  SceneObject,  // an object of the same file, or the root of a template
  Component,    // a component of an object of the same file, or of a template's root
  DataAsset,    // an asset file
  Template,     // a template file
  AnyObject,    // Ref<Object>: any of the above (the targets of callbacks bound in data)
};

class ReferenceFieldType : public FieldType {
 public:
  ReferenceFieldType() : FieldType(FieldKind::Reference) {}
  virtual ReferenceTarget target() const = 0;
  // The name of T in messages ("BulletManager").
  virtual std::string_view targetName() const = 0;
  virtual Object* Get(const void* value) const = 0;
  // Stores `object` (null for none); false when it is not a T.
  virtual bool Set(void* value, Object* object) const = 0;
  virtual bool Accepts(const Object& object) const = 0;
  bool MayReference() const override { return true; }
};

class CallbacksFieldType : public FieldType {
 public:
  CallbacksFieldType() : FieldType(FieldKind::Callbacks) {}
  // The argument the list is invoked with, null when it takes none.
  virtual const FieldType* argument() const = 0;
  // Read and replaced whole, so that other handler lists (a UI control's, say) can be
  // fields too by specialising FieldTypeFor for them.
  virtual std::vector<BoundCall> Get(const void* value) const = 0;
  virtual void Set(void* value, std::vector<BoundCall> calls) const = 0;
  bool MayReference() const override { return true; }
};

}  // namespace Platform
