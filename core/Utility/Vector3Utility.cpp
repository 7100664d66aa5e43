// Vector helpers that draw from the shared random generator.
#include "core/Utility/Vector3Utility.h"

#include "platform/app/Random.h"

namespace Talvo::Hestor::Common::Utility {

Platform::Vector3 Vector3Utility::GetRandomXZUnit() {
  Platform::Vector2 p = Platform::Random::insideUnitCircle();
  return {p.x, 0, p.y};
}

void Vector3Utility::ResetForTests() {
  MinValue = Platform::Vector3(std::numeric_limits<float>::lowest());
  MaxValue = Platform::Vector3(std::numeric_limits<float>::max());
}

}  // namespace Talvo::Hestor::Common::Utility
