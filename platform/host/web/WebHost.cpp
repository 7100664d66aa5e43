// The browser's frame loop, canvas, input and page life cycle.
#include "platform/host/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <cmath>

#include "platform/app/Haptics.h"
#include "platform/app/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/web/WebMixer.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Screen.h"

namespace Platform {

namespace {

// clang-format off
// The canvas's box in the page, in CSS pixels: left, top, width, height.
EM_JS(void, vr_canvas_rect, (const char* selector, double* out), {
  var canvas = document.querySelector(UTF8ToString(selector));
  var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 1, height: 1};
  HEAPF64[(out >> 3) + 0] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});
// The page's safe-area insets in CSS pixels (left, top, right, bottom), read from a probe
// element whose padding is env(safe-area-inset-*); zeros where the browser has none.
EM_JS(void, vr_safe_insets, (double* out), {
  var probe = document.getElementById("vr-safe-probe");
  if (!probe) {
    // The probe is made on the first call and found by its id afterwards, so later calls only read
    // its computed style.
    probe = document.createElement("div");
    probe.id = "vr-safe-probe";
    // The CSS shorthand runs top, right, bottom, left; the read below reorders the sides to left,
    // top, right, bottom.
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
        "env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  var s = getComputedStyle(probe);
  var sides = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom];
  for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = parseFloat(sides[i]) || 0;
});
// A short buzz where the browser offers one (phones; desktop browsers ignore it).
EM_JS(void, vr_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

void* GetProc(const char* name) {
  // Both the first creation of the renderer and its rebuild after a context loss look up their GL
  // functions through this.
  return emscripten_webgl_get_proc_address(name);
}

// Seconds from Emscripten's millisecond clock. Touches, mouse events and frame steps share it, so
// the translator can measure a mouse event against the last touch.
double Now() { return emscripten_get_now() / 1000.0; }

// The pointer Open registers with the callbacks is the heap-allocated host itself, whose address
// stays the same when the unique_ptr moves.
WebHost* Self(void* user) { return static_cast<WebHost*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebHost& host = *Self(user);
  // Browsers let sound start only from within a user gesture, so this has to run inside the
  // handler and not in a later frame.
  host.StartAudio();
  // The canvas may have moved in the page since the last resize event; measuring first maps this
  // touch with the current box.
  host.RefreshSize();
  std::vector<WebEventTranslator::Touch> changed;
  // The browser lists the fingers still down as well as those that caused the event; the
  // translator wants only the latter.
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged)
      changed.push_back({e->touches[i].identifier, static_cast<double>(e->touches[i].clientX),
                         static_cast<double>(e->touches[i].clientY)});
  using P = WebEventTranslator::TouchPhase;
  const P phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? P::Start
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? P::Move
                  : type == EMSCRIPTEN_EVENT_TOUCHEND  ? P::End
                                                       : P::Cancel;
  std::vector<HostEvent> out;
  host.translator().OnTouch(phase, changed, Now(), out);
  host.Deliver(out);
  return EM_TRUE;  // no scrolling, zooming or made-up mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  WebHost& host = *Self(user);
  using P = WebEventTranslator::MousePhase;
  const P phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? P::Down
                  : type == EMSCRIPTEN_EVENT_MOUSEUP ? P::Up
                                                     : P::Move;
  // Moves and releases skip this and use the box measured last, which spares a layout query for
  // each mouse move.
  if (phase == P::Down) {
    host.StartAudio();
    host.RefreshSize();
  }
  std::vector<HostEvent> out;
  host.translator().OnMouse(phase, e->button, e->clientX, e->clientY, Now(), out);
  host.Deliver(out);
  // Only a press on the canvas is consumed. Moves and releases are heard on the whole document, so
  // the page keeps its own handling of them.
  return phase == P::Down ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  std::vector<HostEvent> out;
  // The DOM's code names the physical key, so the result does not depend on the keyboard layout.
  Self(user)->translator().OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->repeat, out);
  Self(user)->Deliver(out);
  return out.empty() ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  WebHost& host = *Self(user);
  std::vector<HostEvent> out;
  // The cancels go in ahead of Pause, and Deliver keeps the order: the session sees the presses
  // end before it is told to pause.
  if (e->hidden) host.translator().CancelAll(out);
  HostEvent life;
  life.kind = e->hidden ? HostEvent::Kind::Pause : HostEvent::Kind::Resume;
  out.push_back(life);
  host.Deliver(out);
  return EM_FALSE;
}

// Losing focus sends no Pause: a page that is still visible goes on running frames, only without
// its held presses.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  std::vector<HostEvent> out;
  Self(user)->translator().CancelAll(out);  // the release would go elsewhere
  Self(user)->Deliver(out);
  return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
  Self(user)->RefreshSize();
  return EM_FALSE;
}

// The event goes through the session, and the contextLost hook set in Open raises the flag that
// makes Frame skip its work until ContextRestored clears it.
EM_BOOL OnContextLost(int, const void*, void* user) {
  HostEvent lost;
  lost.kind = HostEvent::Kind::ContextLost;
  std::vector<HostEvent> out{lost};
  Self(user)->Deliver(out);
  // A true result prevents the event's default action; without that WebGL never sends the restored
  // event.
  return EM_TRUE;  // we will restore it
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
  Self(user)->ContextRestored();
  return EM_TRUE;
}

void FrameCallback(void* user) { Self(user)->Frame(); }

}  // namespace

// The order matters: the context must be current before the renderer is created, and the renderer,
// mixer and session must exist before the callbacks that use them are registered. On failure the
// half-built host is destroyed on return.
std::unique_ptr<WebHost> WebHost::Open(Runtime& runtime, EventSystem* events,
                                       const Options& options, std::string* error) {
  std::unique_ptr<WebHost> host(new WebHost(runtime, events));
  host->options_ = options;
  const char* canvas = options.canvas.c_str();

  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // WebGL 2 corresponds to OpenGL ES 3.0, which is why the renderer is asked for its GLES variant
  // below.
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // An opaque canvas: alpha values the renderer leaves in the frame cannot let the page show
  // through.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_TRUE;  // screenshots of the page read the last frame
  host->context_ = emscripten_webgl_create_context(canvas, &attributes);
  // Emscripten reports failure as zero or a negative code, so only positive handles are contexts;
  // the destructor tests the same way.
  if (host->context_ <= 0) {
    if (error) *error = "Failed to create a WebGL 2 context on '" + options.canvas + "'.";
    return nullptr;
  }
  emscripten_webgl_make_context_current(host->context_);
  host->RefreshSize();
  // CSS defines 96 pixels to the inch, so a device pixel ratio of 2 gives 192 dpi.
  Screen::SetDpi(static_cast<float>(96.0 * emscripten_get_device_pixel_ratio()));

  std::string why;
  GlRendererOptions rendererOptions;
  rendererOptions.gles = true;
  auto renderer = GlRenderer::Create(runtime, GetProc, &why, rendererOptions);
  if (!renderer) {
    if (error) *error = why;
    return nullptr;
  }
  // The render world takes ownership on the next line; the host keeps a plain pointer for
  // rebuilding after a context loss.
  host->renderer_ = renderer.get();
  RenderWorld::Of(runtime).SetRenderer(std::move(renderer));

  Haptics::SetBackEnd([](int milliseconds) { vr_vibrate(milliseconds); });
  auto mixer = std::make_unique<WebMixer>();
  host->mixer_ = mixer.get();
  AudioSystem::Of(runtime).SetMixer(std::move(mixer));

  HostSession::Hooks hooks;
  WebHost* self = host.get();
  hooks.pauseAudio = [self](bool paused) {
    AudioSystem::Of(self->runtime_).mixer().SetPaused(paused);
  };
  hooks.save = [self] {
    // The callback is looked up when the hook runs, so SetSaveCallback may be called after Open,
    // or not at all.
    if (self->save_) self->save_();
  };
  hooks.contextLost = [self] { self->contextLost_ = true; };
  host->session_ = std::make_unique<HostSession>(runtime, events, std::move(hooks));

  void* user = self;
  emscripten_set_touchstart_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, user, EM_TRUE, OnMouse);
  // Moves and releases anywhere in the page, so that a drag may leave the canvas.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, user, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, user, EM_TRUE, OnMouse);
  // Keys are taken from the window because a canvas does not receive keyboard focus by default.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(user, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnBlur);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnResize);
  emscripten_set_webglcontextlost_callback(canvas, user, EM_TRUE,
                                           reinterpret_cast<em_webgl_context_callback>(OnContextLost));
  emscripten_set_webglcontextrestored_callback(
      canvas, user, EM_TRUE, reinterpret_cast<em_webgl_context_callback>(OnContextRestored));
  return host;
}

// The renderer is taken out while its context still exists, and the context goes last. The checks
// also cover an Open that failed early, when some of these were never set.
WebHost::~WebHost() {
  if (renderer_) RenderWorld::Of(runtime_).SetRenderer(nullptr);
  if (mixer_) AudioSystem::Of(runtime_).SetMixer(nullptr);
  Haptics::SetBackEnd({});
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebHost::RefreshSize() {
  double rect[4];
  vr_canvas_rect(options_.canvas.c_str(), rect);
  const double ratio = emscripten_get_device_pixel_ratio();
  // Rounded, not truncated: 411 CSS pixels at a ratio of 2.625 are 1078.875, giving 1079. A
  // collapsed canvas still gets one pixel.
  const int width = std::max(1, static_cast<int>(std::lround(rect[2] * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(rect[3] * ratio)));
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(options_.canvas.c_str(), &current[0], &current[1]);
  // Assigning a canvas its size clears it even when the value is unchanged, so it is set only on a
  // real change.
  if (current[0] != width || current[1] != height)
    emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
  // The translator and Screen get the same pixel size, which keeps pointer positions and layout in
  // one coordinate space.
  translator_.SetCanvas(rect[0], rect[1], rect[2], rect[3], width, height);
  Screen::SetSize(width, height);
  double insets[4];
  vr_safe_insets(insets);
  // Insets arrive in CSS pixels and Screen gets drawable ones: 44 at a ratio of 3 becomes 132.
  Screen::SetSafeInsets(static_cast<float>(insets[0] * ratio), static_cast<float>(insets[1] * ratio),
                        static_cast<float>(insets[2] * ratio), static_cast<float>(insets[3] * ratio));
}

void WebHost::Deliver(std::vector<HostEvent>& events) {
  for (const HostEvent& e : events) session_->Handle(e);
  events.clear();
}

void WebHost::StartAudio() {
  if (mixer_) mixer_->Unlock();
}

void WebHost::ContextRestored() {
  std::string why;
  // The old GL objects died with the lost context, so their handles are dropped before new ones
  // are made.
  renderer_->ForgetGpuResources();
  emscripten_webgl_make_context_current(context_);
  // On failure contextLost_ stays set, and Frame goes on skipping instead of drawing with missing
  // resources.
  if (!renderer_->RecreateGpuResources(GetProc, &why)) {
    Log::Error(why);
    return;
  }
  contextLost_ = false;
  Log::Info("Rebuilt the WebGL context after it was lost.");
}

void WebHost::Frame() {
  // The early returns come before NextStep, so a skipped frame neither asks the session for a step
  // nor runs afterFrame_.
  if (session_->paused() || runtime_.hasQuit()) return;
  if (contextLost_) return;  // nothing can be drawn until the browser restores it
  runtime_.Tick(session_->NextStep(Now()));
  if (afterFrame_) afterFrame_();
}

void WebHost::Run() {
  // A rate of 0 follows requestAnimationFrame; a positive one uses a timer, about 33 ms apart for
  // 30. The final 1 makes Emscripten leave this function by throwing, so control never comes back
  // here.
  emscripten_set_main_loop_arg(FrameCallback, this, options_.fps, 1);
  __builtin_unreachable();
}

}  // namespace Platform
