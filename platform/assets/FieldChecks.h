// The checks fields ask for with FieldOptions, applied once when data loads: required
// fields left empty, and files of asset-path fields that are missing or of another kind.
// Internal to platform/assets.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/FieldType.h"
#include "platform/assets/LoadContext.h"

namespace Platform {

class Object;
class Visitor;

// Walks the fields `reflect` lists (records, lists and maps included) and reports each
// required field left empty at its JSON path below the context's current one.
void CheckRequiredFields(FileContext& context, const std::function<void(Visitor&)>& reflect);

// Runs the ValidateData of `object`'s registered type, if it has one; errors go below the
// context's current path.
void ValidateObjectData(FileContext& context, const Object& object);

// What a file of `kind` is called in messages: "an audio clip (.wav, .ogg or .mp3)".
std::string DescribeFileKind(AssetFileKind kind);
// Whether a normalised path is named like a file of `kind`.
bool NamedLike(std::string_view path, AssetFileKind kind);
// Whether the first bytes of a file's contents are those of `kind` (JSON kinds: always).
bool LooksLike(std::string_view contents, AssetFileKind kind);

}  // namespace Platform
