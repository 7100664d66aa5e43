// The field table of every registered type, as `validate-assets --list-types` prints it:
// each type's qualified name, the name data files use, and its fields with their types
// and checks, followed by the records those fields hold.
#pragma once

#include <string>

namespace Tools {

// Markdown: one section per type and per record type reachable from their fields.
std::string ListTypes();

// The blocks the documentation carries, generated (`validate-assets --list-types
// --markdown`): "fields" (one row per creatable type: the name data files use, its kind and
// its fields with their types) for assets/README.md and "types" (the registered types by
// namespace) for docs/design.md, each between <!-- types:NAME --> and <!-- /types:NAME -->.
std::string TypeDocBlocks();

}  // namespace Tools
