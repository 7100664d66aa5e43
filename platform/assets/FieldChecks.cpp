// Required fields and asset-path kinds.
#include "platform/assets/FieldChecks.h"

#include "platform/assets/AssetPath.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/assets/Visitor.h"

namespace Platform {
namespace {

// Checks loaded objects for missing required values, runs a type's own validation, and matches
// asset files against the kind a field expects. CheckRequiredFields passes a visitor to the
// caller's reflect function; the visitor keeps the context's path in step with the value it stands
// on, so errors name the exact spot. ValidateObjectData reports below that same path. NamedLike
// judges only the name and LooksLike only the leading bytes, so neither replaces the other.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class RequiredChecker final : public Visitor {
 public:
  explicit RequiredChecker(FileContext& context) : context_(context) {}

  void VisitField(std::string_view name, void* value, const FieldType& type) override {
    // Default options mean not required, yet the field still goes through the full visit because
    // records inside it may have required fields.
    VisitFieldWith(name, value, type, {});
  }
  void VisitFieldWith(std::string_view name, void* value, const FieldType& type,
                      const FieldOptions& options) override {
    // An optional field is walked only when its type can lead to a record; an optional list of
    // references is skipped.
    if (!options.required && !MayHoldRequired(type)) return;
    auto at = context_.path.Push(name);
    Check(value, type, options.required);
  }

 private:
  // Only records (directly or inside lists and maps) have fields of their own.
  static bool MayHoldRequired(const FieldType& type) {
    // Looks through nested containers by type alone, so a list of maps of records counts even when
    // it is empty.
    switch (type.kind()) {
      case FieldKind::Record:
        return true;
      case FieldKind::Array:
      case FieldKind::List:
        return MayHoldRequired(static_cast<const SequenceFieldType&>(type).element());
      case FieldKind::Map:
        return MayHoldRequired(static_cast<const MapFieldType&>(type).element());
      default:
        return false;
    }
  }

  // `required` passes down to the elements of lists and maps: in a required list of references, an
  // unset third element is reported at index 2. An empty list or map itself reports nothing.
  void Check(void* value, const FieldType& type, bool required) {
    switch (type.kind()) {
      case FieldKind::Reference: {
        const auto& ref = static_cast<const ReferenceFieldType&>(type);
        if (required && !ref.Get(value)) {
          context_.Error("expected a reference to " + WithArticle(ref.targetName()) +
                         ", found none (the field is required)");
        }
        return;
      }
      case FieldKind::String:
        if (required && static_cast<const std::string*>(value)->empty())
          context_.Error("expected a text, found an empty one (the field is required)");
        return;
      case FieldKind::Array:
      case FieldKind::List: {
        const auto& seq = static_cast<const SequenceFieldType&>(type);
        const size_t size = seq.Size(value);
        for (size_t i = 0; i < size; ++i) {
          auto at = context_.path.Push(i);
          Check(seq.At(value, i), seq.element(), required);
        }
        return;
      }
      case FieldKind::Map: {
        const auto& map = static_cast<const MapFieldType&>(type);
        map.ForEach(value, [&](const std::string& key, void* element) {
          auto at = context_.path.Push(key);
          Check(element, map.element(), required);
        });
        return;
      }
      case FieldKind::Record:
        // Bounds the recursion when records nest deeply; below 64 levels the check stops without
        // an error. The counter lives in the context, so it must be restored after each record.
        if (context_.depth >= 64) return;
        ++context_.depth;
        // The record's fields come back through the visit methods with their own options, so
        // `required` on the record does not carry over to them.
        static_cast<const RecordFieldType&>(type).Reflect(value, *this);
        --context_.depth;
        return;
      // The remaining kinds have no value treated as missing, so `required` has no effect on them.
      default:
        return;
    }
  }

  FileContext& context_;
};

}  // namespace

void CheckRequiredFields(FileContext& context, const std::function<void(Visitor&)>& reflect) {
  RequiredChecker checker(context);
  reflect(checker);
}

void ValidateObjectData(FileContext& context, const Object& object) {
  // typeid of a polymorphic reference gives the dynamic type, so the most derived class's
  // registration is looked up.
  const RegisteredType* type = TypeRegistry::Instance().Find(typeid(object));
  if (!type || !type->validate) return;
  class Sink final : public DataErrors {
   public:
    explicit Sink(FileContext& c) : context_(c) {}
    void Error(std::initializer_list<std::string_view> path, std::string reason) override {
      // Starts from a copy of the current path and adds each key as a JSON Pointer segment. Going
      // character by character keeps an escape from being escaped again: the key "a/b~c" becomes
      // "/a~1b~0c".
      std::string at = context_.path.text();
      for (std::string_view key : path) {
        at += '/';
        for (char c : key) at += c == '~' ? std::string("~0") : c == '/' ? std::string("~1")
                                                                         : std::string(1, c);
      }
      context_.ErrorAt(std::move(at), std::move(reason));
    }

   private:
    FileContext& context_;
  } sink(context);
  type->validate(object, sink);
}

std::string DescribeFileKind(AssetFileKind kind) {
  switch (kind) {
    case AssetFileKind::AudioClip:
      return "an audio clip (.wav, .ogg or .mp3)";
    case AssetFileKind::Texture:
      return "an image (.png or .jpg)";
    case AssetFileKind::Template:
      return "a template file (.template.json)";
    case AssetFileKind::Scene:
      return "a scene file (.scene.json)";
    case AssetFileKind::None:
      break;
  }
  return "a file";
}

// Endings are compared with case, so "Shot.PNG" is not taken for a texture. Kind None accepts any
// name.
bool NamedLike(std::string_view path, AssetFileKind kind) {
  switch (kind) {
    case AssetFileKind::AudioClip:
      return EndsWith(path, ".wav") || EndsWith(path, ".ogg") || EndsWith(path, ".mp3");
    case AssetFileKind::Texture:
      return EndsWith(path, ".png") || EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    case AssetFileKind::Template:
      return KindOfAssetPath(path) == AssetKind::Template;
    case AssetFileKind::Scene:
      return KindOfAssetPath(path) == AssetKind::Scene;
    case AssetFileKind::None:
      break;
  }
  return true;
}

bool LooksLike(std::string_view data, AssetFileKind kind) {
  // The size test comes first so that short data simply fails to match: "WAVE" at offset 8 needs
  // at least 12 bytes.
  auto starts = [&](std::string_view magic, size_t at = 0) {
    return data.size() >= at + magic.size() && data.substr(at, magic.size()) == magic;
  };
  switch (kind) {
    case AssetFileKind::AudioClip: {
      // An MP3 without an ID3 tag starts directly with a frame, whose first eleven bits are set:
      // 0xFF, then for example 0xFB, where 0xFB & 0xE0 is 0xE0. The cast matters because a signed
      // char holding 0xFF would compare as -1.
      const bool mpegFrame = data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
                             (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0;
      // RIFF is a container for other formats too, so the form name at offset 8 must also match.
      return (starts("RIFF") && starts("WAVE", 8)) || starts("OggS") || starts("ID3") ||
             mpegFrame;
    }
    case AssetFileKind::Texture:
      return starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF");
    default:
      // Kinds without a signature pass whatever the data holds, so true here says nothing about
      // their content.
      return true;
  }
}

}  // namespace Platform
