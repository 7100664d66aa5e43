// Eases as data fields: a field of type Platform::Ease reads its standard name
// ("OutQuad") from JSON.
#pragma once

#include <vector>

#include "platform/assets/FieldTypeOf.h"
#include "platform/tween/Ease.h"

namespace Platform {

const std::vector<EnumName<Ease>>& EnumNames(Ease);

}  // namespace Platform
