// Application state; the version and development flag come from the build.
#include "platform/app/Application.h"

#ifndef VR_VERSION_TEXT
// Keeps process-wide application state in file-level variables behind static accessors, and
// answers version, platform and build questions from macros fixed at compile time. Quitting uses
// two independent flags: Quit only records a request for others to poll, while SetQuitting marks
// the shutdown itself. The variables have no locking, so use from several threads needs outside
// coordination.
#define VR_VERSION_TEXT "0.0.0"
#endif
#ifndef VR_DEVELOPMENT_BUILD
#define VR_DEVELOPMENT_BUILD 0
#endif

namespace Platform {
namespace {
int gTargetFrameRate = -1;
bool gQuitRequested = false;
bool gQuitting = false;
}  // namespace

const char* RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
  }
  // Covers a value cast from outside the enum, as every enumerator returns above.
  return "Unknown";
}

const std::string& Application::version() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::string text = VR_VERSION_TEXT;
  return text;
}

RuntimePlatform Application::platform() {
#if defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isDevelopmentBuild() { return VR_DEVELOPMENT_BUILD != 0; }

int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { gTargetFrameRate = framesPerSecond; }

// Repeated calls change nothing; only ResetForTests clears the request.
void Application::Quit() { gQuitRequested = true; }
bool Application::quitRequested() { return gQuitRequested; }
bool Application::isQuitting() { return gQuitting; }
void Application::SetQuitting(bool quitting) { gQuitting = quitting; }

void Application::ResetForTests() {
  gTargetFrameRate = -1;
  gQuitRequested = false;
  gQuitting = false;
}

}  // namespace Platform
