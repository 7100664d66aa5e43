// TweenSystem: the pool of one runtime's tweens, advanced once per frame in the tween
// phase. Tweens live in pooled slots addressed by index and generation, so creating one
// allocates nothing once the pool is warm and a stale handle can never reach a new tween.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Transform;

namespace TweenDetail {

// What a tween is to the system: a value through a setter, a transform tween (whose
// TransformTweenKind says what it reads and writes) or a sequence of others.
enum class Kind : uint8_t { Float, Transform, Sequence };

struct Record;

// One kind of transform tween (move, jump, rotate, punch, ...). Each is defined next to the
// shortcut that makes it (TransformTweens.cpp) and handed to TweenSystem::Create, so a new
// kind is one more of these and the system stays as it is.
struct TransformTweenKind {
  // Reads the start value from the transform into r.from, turns a relative end into an
  // absolute one and returns the distance covered (what a speed-based tween divides by its
  // speed).
  float (*start)(Record& r, const Transform& t) = nullptr;
  // Writes the value at eased time fraction `e`.
  void (*apply)(const Record& r, Transform& t, float e) = nullptr;
  // False where speed has no meaning (a punch returns to where it began).
  bool speedBased = true;
};

enum class Phase : uint8_t {
  Free,     // in the free list
  Waiting,  // created, delay not yet over
  Playing,
  Complete,  // reached its end with auto-kill off
  Dead,      // killed; its slot returns to the pool after the current pass
};

// The per-frame state of one tween, kept small and free of owning members so that the
// pool can be walked quickly.
struct Record {
  uint32_t generation = 1;
  Kind kind = Kind::Float;
  Phase phase = Phase::Free;
  const TransformTweenKind* transformKind = nullptr;  // set for Kind::Transform
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  uint8_t axis = 0;  // 0, 1, 2 for x, y, z
  bool paused = false;
  bool ignoreTimeScale = false;
  bool speedBased = false;
  bool relative = false;
  bool snapping = false;
  bool autoKill = true;
  bool started = false;  // start values captured
  bool nested = false;   // owned by a sequence
  bool hasCold = false;  // some callback, getter or custom ease is set
  int32_t loops = 1;     // -1: for ever
  float delay = 0;
  float duration = 0;  // one round, seconds (or a speed until started)
  float inverse = 0;   // 1 / duration once started (0 for an instant tween)
  double elapsed = 0;  // seconds played after the delay, all rounds
  double waited = 0;   // seconds of the delay gone by
  float overshoot = kDefaultOvershoot;
  float period = kDefaultPeriod;
  float power = 0;       // jump height / punch vibrato
  float extra = 0;       // jump count / punch elasticity
  ObjectHandle target;   // what Kill(target) finds; its destruction ends the tween
  ObjectHandle subject;  // the scene object whose transform a transform tween writes
  ObjectHandle link;     // the owner whose going ends the tween (SetLink)
  LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
  uint32_t parent = 0;   // sequence slot + 1 for nested tweens
  Vector4 from{0, 0, 0, 0};
  Vector4 to{0, 0, 0, 0};
};

struct SequenceItem {
  float time = 0;
  uint32_t index = 0;  // the nested tween's slot (unused for callbacks)
  uint32_t generation = 0;
  std::function<void()> callback;
  bool isCallback = false;
  bool done = false;  // callback fired / tween finished
};

// What a tween owns: callbacks, value accessors, a custom ease and sequence contents.
struct Cold {
  std::function<void()> onPlay, onUpdate, onComplete, onKill;
  std::function<float()> getter;
  std::function<void(float)> setter;
  std::function<float(float)> curve;
  std::vector<SequenceItem> items;
  float sequenceDuration = 0;
  float lastStart = 0;  // where Join places the next tween
};

}  // namespace TweenDetail

class TweenSystem final : public FrameSystem {
 public:
  // The current runtime's tween system, made on first use.
  static TweenSystem& Current();
  static TweenSystem& Of(Runtime& runtime);
  static TweenSystem* Find(Runtime& runtime);

  explicit TweenSystem(Runtime& runtime);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The ease of tweens that do not set one.
  Ease defaultEase = Ease::OutQuad;

  // Tweens alive at the top level (sequence contents not counted).
  size_t activeCount() const;
  size_t capacity() const { return records_.capacity(); }
  // Grows the pool ahead of time, so that creating that many tweens allocates nothing.
  void Reserve(size_t tweens);

  // Kill every tween (top level) whose target is `target`; returns how many.
  int Kill(const Object& target, bool complete = false);
  int Complete(const Object& target);
  bool IsTweening(const Object& target) const;
  int KillAll(bool complete = false);

  void Step(FramePhase phase) override;

  // ---- Used by the tween handles and the shortcut functions. ----
  using Record = TweenDetail::Record;
  using Kind = TweenDetail::Kind;
  // A new playing tween with the defaults; its record is filled by the caller. A transform
  // tween is made with its kind (which must outlive the tween: a static), `target` being
  // the scene object whose transform it writes.
  Tween Create(Kind kind, const Object* target, float duration);
  Tween Create(const TweenDetail::TransformTweenKind& kind, const Object& target, float duration);
  Sequence CreateSequence();
  // The record behind a handle, null when the handle is stale.
  Record* Get(const Tween& tween);
  const Record* Get(const Tween& tween) const;
  TweenDetail::Cold& ColdOf(const Tween& tween);
  void KillTween(const Tween& tween, bool complete);
  void CompleteTween(const Tween& tween);
  void SetPaused(const Tween& tween, bool paused);
  void SetLoops(const Tween& tween, int loops, LoopType type);
  double TotalOf(const Record& r) const;
  void AddToSequence(const Sequence& sequence, const Tween& tween, std::optional<float> time,
                     bool join);
  void AddCallback(const Sequence& sequence, std::optional<float> time, std::function<void()> f);
  void AddInterval(const Sequence& sequence, float seconds, bool prepend);

  static TweenSystem* FromSerial(uint32_t serial);
  uint32_t serial() const { return serial_; }

 private:
  // Calls `act` with each top-level tween of `target` that is not dead (nor complete, with
  // `skipComplete`), the entries staying put meanwhile; gives how many it called it with.
  template <typename Act>
  int ForEachTweenOf(const Object& target, bool skipComplete, Act act);
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };
  using CallbackField = std::function<void()> TweenDetail::Cold::*;

  void Advance(uint32_t index, double step);
  // False when the tween's link has gone and the tween was ended for it.
  bool CheckLink(uint32_t index);
  // Forgets everything the tween (and a sequence's contents) would call.
  void DropCalls(uint32_t index);
  // Captures start values; false when the tween died doing so.
  bool Start(uint32_t index);
  // Moves the tween to `time` seconds (clamped to its total) and writes its value.
  void SetTime(uint32_t index, double time);
  void Apply(uint32_t index, float eased);
  float FastEase(const Record& r, float u) const;
  void AdvanceSequence(uint32_t index, double time);
  void Finish(uint32_t index);
  void Kill(uint32_t index, bool fireOnKill);
  void Release(uint32_t index);
  void Fire(uint32_t index, CallbackField field, const char* operation);
  bool Alive(uint32_t index, uint32_t generation) const {
    return records_[index].generation == generation;
  }
  std::string Who(uint32_t index) const;
  void Report(uint32_t index, const char* operation, std::exception_ptr error);
  float Eased(const Record& r, uint32_t index, float u);
  void Compact();

  Runtime& runtime_;
  uint32_t serial_;
  std::vector<Record> records_;
  std::vector<TweenDetail::Cold> cold_;
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;       // top-level tweens in creation order
  std::vector<uint32_t> released_;  // killed during a pass, freed after it
  int busy_ = 0;                    // > 0 while tween code or a callback runs
  bool stale_ = false;              // active_ holds dead or nested entries
};

// The tweens of a target: kill them (optionally completing them first), complete them,
// or ask whether there are any. A transform stands for its scene object.
int KillTweens(const Object& target, bool complete = false);
int KillTweens(const Transform& target, bool complete = false);
int CompleteTweens(const Transform& target);
bool IsTweening(const Transform& target);

}  // namespace Platform
