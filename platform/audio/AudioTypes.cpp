// The audio components in the asset type registry.
#include "platform/audio/AudioTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSource.h"

namespace Platform {

void RegisterAudioTypes() {
  RegisterType<AudioSource>();
}

}  // namespace Platform
