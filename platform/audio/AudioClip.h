// AudioClip: a sound asset as the data names it; the mixer decodes the file behind it.
#pragma once

#include <string>

namespace Platform {

struct AudioClip {
  std::string name;
  // Asset path of the sound file (e.g. "audio/hit.wav"); empty for a silent clip.
  std::string path;
  // Seconds; 0 when not known yet (the mixer fills in what it decodes through Mixer::Length).
  float length = 0;
};

}  // namespace Platform
