// What the running application knows about itself: version, platform, build flags,
// target frame rate and whether it is quitting.
#pragma once

#include <string>

namespace Platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

const char* RuntimePlatformName(RuntimePlatform platform);

class Application {
 public:
  // The build's version text, e.g. "0.1.0".
  static const std::string& version();
  static RuntimePlatform platform();
  // We ship no editor; always false.
  static bool isEditor() { return false; }
  // On in the dev and asan presets, off in release.
  static bool isDevelopmentBuild();

  // -1 means "as fast as the host presents" (vsync when interactive).
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Quit asks the frame loop to stop after the current frame; isQuitting turns true
  // when the loop begins shutting down.
  static void Quit();
  static bool quitRequested();
  static bool isQuitting();
  static void SetQuitting(bool quitting);

  static void ResetForTests();
};

}  // namespace Platform
