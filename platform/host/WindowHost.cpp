// The SDL window, its GL context and the interactive frame loop.
#include "platform/host/WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/SdlMixer.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Screen.h"

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are initialised, as close to its start as we get.
const Clock::time_point kProcessStart = Clock::now();

// Seconds since the steady clock's own epoch, so only the difference between two results has a
// meaning.
double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
double MillisecondsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}
void* GetProc(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

}  // namespace

WindowHost::WindowHost(Runtime& runtime, EventSystem* events)
    : runtime_(runtime), events_(events) {}

// Starts SDL, the window, the context, the renderer, the mixer and the session in that order,
// since each of the first four needs the one before. The host object exists before the first
// stage, so a failure that returns null also destroys it, and the destructor undoes the stages its
// fields record.
std::unique_ptr<WindowHost> WindowHost::Open(Runtime& runtime, EventSystem* events,
                                             const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return nullptr;
  };
  if (options.width < 1 || options.height < 1)
    return fail("Failed to open the window: the size " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + " is not positive.");
  std::unique_ptr<WindowHost> host(new WindowHost(runtime, events));
  auto start = Clock::now();
  // Overrides SDL_VIDEODRIVER from the environment, which a plain hint would not.
  if (options.offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("Failed to start SDL video: ") + SDL_GetError() +
                (options.offscreen ? "." : ". Without a display, use --offscreen or --headless."));
  // From here on the destructor must balance the start with SDL_QuitSubSystem, even when a later
  // stage fails.
  host->sdlStarted_ = true;
  // SDL applies these attributes to windows and contexts created afterwards, so they must be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!host->window_)
    return fail(std::string("Failed to open the window: ") + SDL_GetError() + ".");
  host->context_ = SDL_GL_CreateContext(host->window_);
  if (!host->context_)
    return fail(std::string("Failed to create an OpenGL 3.3 core context: ") + SDL_GetError() +
                ".");
  host->sdlStartupMs_ = MillisecondsSince(start);

  // Vsync unless the application asks for a frame rate of its own.
  host->swapRate_ = Application::targetFrameRate();
  host->fpsOverride_ = options.fps;
  SDL_DisplayMode mode;
  // Off-screen, or when the display reports no rate, refreshRate_ keeps its default of 60, which
  // Pace uses as its cap.
  if (!options.offscreen && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    host->refreshRate_ = mode.refresh_rate;
  // Interval 1 makes the swap wait for the vertical blank. With a target frame rate the swap must
  // not wait as well, because Pace does the holding.
  SDL_GL_SetSwapInterval(host->swapRate_ > 0 ? 0 : 1);
  host->RefreshSize();
  float ddpi = 0;
  // An explicit option wins, then the value of the display the window is on, then the default.
  if (options.dpi) {
    Screen::SetDpi(*options.dpi);
  } else if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(host->window_), &ddpi, nullptr, nullptr) ==
             0) {
    Screen::SetDpi(ddpi);
  } else {
    Screen::SetDpi(Screen::kDefaultDpi);
  }

  std::string why;
  auto renderer = GlRenderer::Create(runtime, GetProc, &why);
  if (!renderer) return fail(why);
  // The plain pointer is taken before the move gives ownership to the render world; the mixer
  // below is handled the same way.
  host->renderer_ = renderer.get();
  RenderWorld::Of(runtime).SetRenderer(std::move(renderer));

  // Sound is optional: a mixer that cannot be opened is logged and the host still opens.
  if (options.audio && !options.offscreen) {
    auto mixer = SdlMixer::Open("assets", &why);
    if (mixer) {
      host->mixer_ = mixer.get();
      AudioSystem::Of(runtime).SetMixer(std::move(mixer));
    } else {
      Log::Info(why + " Sound stays off.");
    }
  }

  HostSession::Hooks hooks;
  // The hooks are kept in the session, which the host owns, so they can hold a plain pointer to
  // it. They read save_ when called, so a callback set after Open still takes effect.
  WindowHost* self = host.get();
  hooks.pauseAudio = [self](bool paused) {
    AudioSystem::Of(self->runtime_).mixer().SetPaused(paused);
  };
  hooks.save = [self] {
    if (self->save_) self->save_();
  };
  hooks.contextLost = [self] { self->contextLost_ = true; };
  host->session_ = std::make_unique<HostSession>(runtime, events, std::move(hooks));
  SDL_StartTextInput();
  return host;
}

WindowHost::~WindowHost() {
  // Each step is guarded because Open may have stopped half way. GPU resources are released while
  // their context still exists, the context goes before its window, and SDL stops last.
  if (renderer_) {
    renderer_->ReleaseGpuResources();
    RenderWorld::Of(runtime_).SetRenderer(nullptr);
  }
  if (mixer_) AudioSystem::Of(runtime_).SetMixer(nullptr);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::SetSaveCallback(std::function<void()> save) {
  save_ = std::move(save);
}

void WindowHost::SetPresentedCallback(std::function<void(double seconds)> presented) {
  presented_ = std::move(presented);
}

void WindowHost::SetPeriodicScreenshots(double seconds, std::string directory) {
  // An interval of 0, the default, turns the periodic screenshots off.
  shotEvery_ = seconds;
  shotDirectory_ = std::move(directory);
}

// Gives the translator and Screen the same pixel size, so pointer positions and layout agree.
// Needed after each size change; without a drawable size, the window's is used.
void WindowHost::RefreshSize() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  translator_.SetWindowSize(ww, wh, dw, dh);
  Screen::SetSize(dw > 0 ? dw : ww, dh > 0 ? dh : wh);
}

bool WindowHost::PumpEvents() {
  SDL_Event event;
  std::vector<HostEvent> out;
  while (SDL_PollEvent(&event)) {
    // The vector is reused, so without this the previous event's results would be handled again.
    out.clear();
    translator_.Translate(event, out);
    for (HostEvent& e : out) {
      if (e.kind == HostEvent::Kind::Resize) {
        RefreshSize();  // the event carries window units; the layout wants pixels
        continue;
      }
      session_->Handle(e);
    }
  }
  return !session_->quitRequested();
}

bool WindowHost::RebuildContext(std::string* error) {
  renderer_->ForgetGpuResources();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error)
      *error = std::string("Failed to rebuild the OpenGL context: ") + SDL_GetError() + ".";
    return false;
  }
  // The swap interval belongs to the current context, so a new context needs it set again.
  SDL_GL_SetSwapInterval(Application::targetFrameRate() > 0 ? 0 : 1);
  // Counts contexts created, even if restoring the renderer's resources then fails.
  ++contextRebuilds_;
  return renderer_->RecreateGpuResources(GetProc, error);
}

// Sleeps for what is left of the frame. The override beats the target rate, which beats the
// refresh rate, and an override of 0 returns without sleeping. At 60 frames per second, a frame
// that began at 10.000 and finished at 10.005 sleeps about 11.7 ms.
void WindowHost::Pace(double frameStart) {
  int fps = Application::targetFrameRate();
  // Where vsync is meant to pace the loop it may not (off-screen, Xvfb, a driver that
  // ignores the swap interval): hold the loop to the refresh rate all the same. Under a
  // real vsync the swap has already taken that long, so this never sleeps.
  if (fps <= 0) fps = refreshRate_;
  if (fpsOverride_) fps = *fpsOverride_;
  if (fps <= 0) return;
  double due = frameStart + 1.0 / fps;
  double now = Seconds(Clock::now());
  if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

uint64_t WindowHost::Run(const RunLimits& limits) {
  uint64_t frames = 0;
  double nextShot = 0;
  double lastPresent = Seconds(Clock::now());
  while (true) {
    if (limits.frames && frames >= *limits.frames) break;
    if (limits.seconds && runtime_.time().unscaledTime >= *limits.seconds - 1e-9) break;
    if (!PumpEvents() || Application::quitRequested() || runtime_.hasQuit()) break;
    if (session_->paused()) {
      SDL_WaitEventTimeout(nullptr, 200);  // sleep until the app comes back
      lastPresent = Seconds(Clock::now());  // the time away is no frame's
      continue;
    }
    if (contextLost_) {
      contextLost_ = false;
      std::string why;
      if (!RebuildContext(&why)) {
        Log::Error(why);
        break;
      }
      Log::Info("Rebuilt the OpenGL context after it was lost.");
    }
    if (Application::targetFrameRate() != swapRate_) {
      // The game may pick a frame rate after the window opened (its start-up configuration).
      swapRate_ = Application::targetFrameRate();
      SDL_GL_SetSwapInterval(swapRate_ > 0 ? 0 : 1);
    }
    double frameStart = Seconds(Clock::now());
    runtime_.Tick(session_->NextStep(frameStart));
    ++frames;
    if (shotEvery_ > 0 && runtime_.time().unscaledTime + 1e-9 >= nextShot) {
      char name[64];
      std::snprintf(name, sizeof(name), "frame_%05llu.png",
                    static_cast<unsigned long long>(shotsTaken_++));
      std::string why;
      if (!renderer_->SaveScreenshot((std::filesystem::path(shotDirectory_) / name).string(), &why))
        Log::Error(why);
      nextShot += shotEvery_;
    }
    SDL_GL_SwapWindow(window_);
    // However fast the loop may go, it waits for the driver: an off-screen swap never
    // blocks, and a driver left to queue frames would run the game clock far ahead of
    // what is drawn. The first frame is waited for in full, for the start-up figure.
    renderer_->FramePresented(firstPresentMs_ == 0);
    if (firstPresentMs_ == 0) firstPresentMs_ = MillisecondsSince(kProcessStart);
    const double presentedAt = Seconds(Clock::now());
    if (presented_) presented_(presentedAt - lastPresent);
    lastPresent = presentedAt;
    Pace(frameStart);
  }
  return frames;
}

bool WindowHost::SaveScreenshot(const std::string& path, std::string* error) {
  // Draws without ticking the runtime or swapping, so neither the game's time nor the presented
  // picture moves on.
  RenderWorld& world = RenderWorld::Of(runtime_);
  world.renderer().Render(world);
  return renderer_->SaveScreenshot(path, error);
}

}  // namespace Platform
