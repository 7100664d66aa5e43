// Registers the audio components by the names scene and template files use.
#pragma once

namespace Platform {

// "AudioSource". Call it once at start, before loading data; calling it again is harmless.
void RegisterAudioTypes();

}  // namespace Platform
