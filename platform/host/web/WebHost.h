// WebHost: runs the frame loop in a browser page. A WebGL 2 context on the page's canvas
// (sized to the page with the device pixel ratio), touch, mouse and keys from the page,
// the page hidden -> pause and save, shown -> resume without a catch-up, WebGL context
// loss and restore, and Web Audio started by the first touch. Browser build only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host/HostSession.h"
#include "platform/host/web/WebEventTranslator.h"

namespace Platform {

class EventSystem;
class GlRenderer;
class Runtime;
class WebMixer;

class WebHost {
 public:
  struct Options {
    std::string canvas = "#canvas";
    // Frames per second the loop asks the browser for; 0 follows the display.
    int fps = 0;
  };

  // Null with the reason in `error` when no WebGL 2 context can be had.
  static std::unique_ptr<WebHost> Open(Runtime& runtime, EventSystem* events,
                                       const Options& options, std::string* error);
  ~WebHost();

  // What the page does when it goes to the background (the settings store saves).
  void SetSaveCallback(std::function<void()> save) { save_ = std::move(save); }
  // Called after each frame (the page's tests read the log and the frame count).
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

  // Hands the loop to the browser; never returns.
  [[noreturn]] void Run();

  // One frame at the browser's request (public for the C callback).
  void Frame();
  void Deliver(std::vector<HostEvent>& events);
  WebEventTranslator& translator() { return translator_; }
  HostSession& session() { return *session_; }
  void RefreshSize();
  void StartAudio();
  void ContextRestored();

 private:
  WebHost(Runtime& runtime, EventSystem* events) : runtime_(runtime), events_(events) {}

  Runtime& runtime_;
  EventSystem* events_;
  Options options_;
  WebEventTranslator translator_;
  std::unique_ptr<HostSession> session_;
  GlRenderer* renderer_ = nullptr;
  WebMixer* mixer_ = nullptr;
  int context_ = 0;
  bool contextLost_ = false;
  std::function<void()> save_;
  std::function<void()> afterFrame_;
};

}  // namespace Platform
