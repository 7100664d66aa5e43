// Reference remapping for copies: after Instantiate copies a hierarchy, every reference
// inside the copy that pointed into the original (a Ref field, a list of them, a record's,
// a bound callback's target or argument) is pointed at the matching part of the copy.
#pragma once

#include <string>

#include "platform/engine/Runtime.h"

namespace Platform {

// Installs the remapping as the runtime's clone hook (Instantiate of templates does this
// itself; call it at start so that copies of live objects are remapped too), and the
// component field writer of Runtime::StateHash.
void InstallCloneRemap(Runtime& runtime);

void RemapClonedReferences(const CloneMap& clones);
// Appends a component's reflected fields as JSON; references by the names they point at.
void WriteComponentState(Component& component, std::string& out);

}  // namespace Platform
