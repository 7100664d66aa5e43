// The field table of every registered type, as `validate-assets --list-types` prints it:
// each type's qualified name, the name data files use, and its fields with their types
// and checks, followed by the records those fields hold.
#pragma once

#include <string>

namespace Tools {

// Markdown: one section per type and per record type reachable from their fields.
std::string ListTypes();

}  // namespace Tools
