// The one list of every type that data files may name, registered before the validator
// loads anything.
#pragma once

namespace Tools {

void RegisterAssetTypes();

}  // namespace Tools
