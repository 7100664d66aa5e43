// WindowHost: the desktop host. Opens a resizable portrait SDL window with an OpenGL
// 3.3 core context (or SDL's off-screen driver for machines without a display), puts
// the GL renderer into the render world, pumps SDL events into the event system and
// runs the frame loop with the real time step, vsync or the target frame rate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/HostSession.h"
#include "platform/host/SdlEventTranslator.h"

struct SDL_Window;

namespace Platform {

class Runtime;
class EventSystem;
class GlRenderer;
class Mixer;

struct WindowOptions {
  int width = 540;
  int height = 960;
  // SDL's "offscreen" video driver (EGL, e.g. Mesa's software rasteriser): no display needed.
  bool offscreen = false;
  // Overrides what the display reports (160 when it reports nothing).
  std::optional<float> dpi;
  std::string title = "Volley Run";
  // Opens the SDL audio device and installs the SDL mixer (never in off-screen runs).
  bool audio = true;
  // Frames per second the loop is held to, whatever the target frame rate says; 0 lets it
  // run as fast as the GPU finishes frames (benchmarks). Unset: the target frame rate, or, where the game
  // leaves pacing to vsync, the display's refresh rate (60 off-screen or when unknown),
  // because a swap under Xvfb or off-screen never waits for a vertical blank.
  std::optional<int> fps;
};

struct RunLimits {
  std::optional<uint64_t> frames;
  std::optional<double> seconds;  // of unscaled frame-loop time
};

class WindowHost {
 public:
  // Null, with a message naming what failed in `error`.
  static std::unique_ptr<WindowHost> Open(Runtime& runtime, EventSystem* events,
                                          const WindowOptions& options, std::string* error);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Called when the app goes to the background (the settings store saves here).
  void SetSaveCallback(std::function<void()> save);
  // Screenshots during the run: one every `seconds` of frame-loop time into `directory`.
  void SetPeriodicScreenshots(double seconds, std::string directory);

  // Called after each frame the loop presents with the wall seconds since the one before
  // (the first frame: since the loop started). A frame counts as presented once the GPU is
  // through the frame before it, so these add up to the wall time of the loop.
  void SetPresentedCallback(std::function<void(double seconds)> presented);

  // Runs frames until a limit is reached, the window is closed or the app quits;
  // returns the number of frames run.
  uint64_t Run(const RunLimits& limits);
  // Draws the current state again and writes it as a PNG.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Makes the next frame rebuild the GL context as if the driver had lost it.
  void SimulateContextLoss() { contextLost_ = true; }

  GlRenderer& renderer() { return *renderer_; }
  HostSession& session() { return *session_; }
  uint64_t contextRebuilds() const { return contextRebuilds_; }
  // Milliseconds SDL took to open the window and the GL context.
  double sdlStartupMs() const { return sdlStartupMs_; }
  // Milliseconds from the start of the process to the first presented frame; 0 before it.
  double firstPresentMs() const { return firstPresentMs_; }

 private:
  explicit WindowHost(Runtime& runtime, EventSystem* events);
  bool PumpEvents();
  void RefreshSize();
  bool RebuildContext(std::string* error);
  void Pace(double frameStart);

  Runtime& runtime_;
  EventSystem* events_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlRenderer* renderer_ = nullptr;  // owned by the render world
  std::unique_ptr<HostSession> session_;
  SdlEventTranslator translator_;
  std::function<void()> save_;
  std::function<void(double)> presented_;
  Mixer* mixer_ = nullptr;  // owned by the audio system
  double shotEvery_ = 0;
  std::string shotDirectory_;
  uint64_t shotsTaken_ = 0;
  int swapRate_ = 0;  // the target frame rate the swap interval was set for
  std::optional<int> fpsOverride_;
  int refreshRate_ = 60;  // the cap when vsync is asked to pace the loop
  bool contextLost_ = false;
  uint64_t contextRebuilds_ = 0;
  double sdlStartupMs_ = 0;
  double firstPresentMs_ = 0;
  bool sdlStarted_ = false;
};

}  // namespace Platform
