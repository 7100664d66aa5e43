// JSON Schemas (draft 2020-12) of the data files, generated from the type registry: one
// per kind of file (scenes, templates and levels, data assets, the build list), each with
// every registered type's fields, their types, required fields, fixed vocabularies,
// references and asset paths by kind. An editor given them completes and underlines field
// names; the loader stays the one that decides (it also checks what a schema cannot say:
// ids that exist, files that exist, tags in use).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Tools {

// File name -> schema text, for the registered types (a runtime must be current).
std::map<std::string, std::string> MakeSchemas();

// Writes MakeSchemas() into `folder` (made if missing); false with the reason in `error`.
bool WriteSchemas(const std::filesystem::path& folder, std::string* error);

}  // namespace Tools
