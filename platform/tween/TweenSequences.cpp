// Sequences: building the timeline (tweens, callbacks, intervals) and playing it, each
// item brought up to date in timeline order.
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenMath.h"

namespace Platform {

using namespace TweenDetail;

// Takes the sequence's own time in seconds. An ease on the sequence bends that clock for its
// contents: with a duration of 4 and InQuad, time 2 gives u 0.5, eased 0.25, so the items play as
// at second 1. Callbacks can kill the sequence or grow the pool, so it is tracked by index and
// generation and looked up again after user code has run.
void TweenSystem::AdvanceSequence(uint32_t index, double time) {
  const uint32_t generation = records_[index].generation;
  const double d = records_[index].duration;
  double local = time;
  if (d > 0 && records_[index].ease != Ease::Linear)
    local = d * Eased(records_[index], index, static_cast<float>(std::min(1.0, time / d)));
  // Items in timeline order; each nested tween is brought fully up to date before the
  // next one starts, so a later tween reads the values an earlier one left.
  for (size_t k = 0; k < cold_[index].items.size(); ++k) {
    if (!Alive(index, generation) || records_[index].phase == Phase::Dead) return;
    TweenDetail::SequenceItem& item = cold_[index].items[k];
    if (item.done) continue;
    if (item.isCallback) {
      if (local + kSlack < item.time) continue;
      // Marked before the call, so a callback that throws or advances the sequence again is not
      // run twice. The function is copied so that the running call does not depend on the item's
      // storage.
      item.done = true;
      std::function<void()> callback = item.callback;
      ++busy_;
      try {
        if (callback) callback();
      } catch (...) {
        Report(index, "a sequence callback", std::current_exception());
      }
      --busy_;
      continue;
    }
    const uint32_t c = item.index;
    const uint32_t cg = item.generation;
    if (!Alive(c, cg) || records_[c].phase == Phase::Dead) {
      item.done = true;
      continue;
    }
    // A nested tween's delay counts from its place on the timeline: an item at 1 with a delay of
    // 0.5 starts at 1.5.
    const double start = double{item.time} + records_[c].delay;
    if (local + kSlack < start) continue;
    if ((records_[c].target && !Object::Resolve(records_[c].target)) ||
        (records_[c].subject && !Object::Resolve(records_[c].subject))) {
      Kill(c, false);
      item.done = true;
      continue;
    }
    // Ending the tween may run its OnKill, which can kill the sequence or move the pool's storage.
    // Hence the check, and the item reached by index rather than through the reference taken
    // above.
    if (!CheckLink(c)) {
      if (!Alive(index, generation)) return;
      cold_[index].items[k].done = true;
      continue;
    }
    if (!records_[c].started) {
      records_[c].phase = Phase::Playing;
      if (!Start(c)) {
        if (Alive(index, generation)) cold_[index].items[k].done = true;
        continue;
      }
      if (!Alive(index, generation)) return;
    }
    const double childTotal = TotalOf(records_[c]);
    // A long frame still plays a short item in full. With start 2, total 1 and local going from 1
    // to 5, t is min(3, 1) = 1, so the tween starts, writes its end value and completes in this
    // one pass.
    double t = std::max(0.0, std::min(local - start, childTotal));
    bool finished = local - start + kSlack >= childTotal;
    if (finished) t = childTotal;
    SetTime(c, t);
    if (!Alive(index, generation)) return;
    if (Alive(c, cg) && records_[c].hasCold) Fire(c, &Cold::onUpdate, "OnUpdate");
    if (finished && Alive(index, generation)) {
      cold_[index].items[k].done = true;
      if (Alive(c, cg)) {
        // Finish is not used here, so autoKill has no effect: the record stays Complete and keeps
        // its slot until the sequence is killed.
        records_[c].phase = Phase::Complete;
        Fire(c, &Cold::onComplete, "OnComplete");
      }
    }
  }
}


// ---------------------------------------------------------------------------------
// Sequences

void TweenSystem::AddToSequence(const Sequence& sequence, const Tween& tween,
                                std::optional<float> time, bool join) {
  Record* s = Get(sequence);
  if (!s || s->kind != Kind::Sequence) return;
  auto fail = [](const std::string& reason) {
    Log::Error("Failed to add a tween to a sequence: " + reason + ".");
  };
  // The item list is fixed once playing starts, because AdvanceSequence walks it by position while
  // callbacks run.
  if (s->started) return fail("the sequence has already started playing");
  // Get compares only index and generation, so a handle from another system could match a slot
  // here by chance.
  if (tween.system_ != serial_) return fail("the tween is not active");
  Record* c = Get(tween);
  if (!c) return fail("the tween is not active");
  if (tween.index_ == sequence.index_) return fail("a sequence cannot contain itself");
  if (c->nested) return fail("the tween already belongs to a sequence");
  if (c->started || c->waited > 0) return fail("the tween has already started playing");
  if (c->loops < 0) return fail("a tween that repeats for ever has no end");
  if (c->speedBased) {
    fail("a speed-based tween has no duration until it starts; its duration is used as seconds");
    c->speedBased = false;
  }
  // The sequence may be nested in the tween we are adding.
  for (uint32_t p = s->parent; p != 0; p = records_[p - 1].parent)
    if (p - 1 == tween.index_) return fail("a sequence cannot contain its own parent");
  c->nested = true;
  // Stored as index + 1 so that 0 can mean no parent. Being nested, the tween is no longer stepped
  // by itself; stale_ makes Compact drop its entry.
  c->parent = sequence.index_ + 1;
  stale_ = true;
  Cold& cold = ColdOf(sequence);
  // A given time wins, then a join takes the last added tween's start, otherwise the current end
  // is used. Appending a 2 second tween to an empty sequence puts it at 0, a join then also lands
  // at 0, and the next append at 2.
  float at = time ? std::max(0.0f, *time) : (join ? cold.lastStart : s->duration);
  cold.lastStart = at;
  TweenDetail::SequenceItem item;
  item.time = at;
  item.index = tween.index_;
  item.generation = tween.generation_;
  // Kept in time order; equal times keep the order they were added in.
  auto pos =
      std::upper_bound(cold.items.begin(), cold.items.end(), at,
                       [](float t, const TweenDetail::SequenceItem& i) { return t < i.time; });
  cold.items.insert(pos, std::move(item));
  Record& cr = records_[tween.index_];
  // The end only ever moves out. At 1 with a delay of 0.5 and two loops of 1 second, the tween
  // ends at 3.5.
  records_[sequence.index_].duration =
      std::max(records_[sequence.index_].duration, at + cr.delay + static_cast<float>(TotalOf(cr)));
}

void TweenSystem::AddCallback(const Sequence& sequence, std::optional<float> time,
                              std::function<void()> f) {
  Record* s = Get(sequence);
  if (!s || s->kind != Kind::Sequence) return;
  if (s->started) {
    Log::Error("Failed to add a callback to a sequence: the sequence has already started playing.");
    return;
  }
  Cold& cold = ColdOf(sequence);
  // lastStart is left alone, so a join after a callback still pairs with the last tween.
  float at = time ? std::max(0.0f, *time) : s->duration;
  TweenDetail::SequenceItem item;
  item.time = at;
  item.callback = std::move(f);
  item.isCallback = true;
  auto pos =
      std::upper_bound(cold.items.begin(), cold.items.end(), at,
                       [](float t, const TweenDetail::SequenceItem& i) { return t < i.time; });
  cold.items.insert(pos, std::move(item));
  s->duration = std::max(s->duration, at);
}

void TweenSystem::AddInterval(const Sequence& sequence, float seconds, bool prepend) {
  Record* s = Get(sequence);
  if (!s || s->kind != Kind::Sequence) return;
  seconds = Sanitize(seconds);
  if (s->started) {
    Log::Error(
        "Failed to add an interval to a sequence: the sequence has already started playing.");
    return;
  }
  // Appending adds no item, only length: the next append starts later by that much.
  if (!prepend) {
    s->duration += seconds;
    return;
  }
  Cold& cold = ColdOf(sequence);
  // Shifting every item equally keeps the list sorted; lastStart moves too, so a later join still
  // meets its tween.
  for (auto& item : cold.items) item.time += seconds;
  cold.lastStart += seconds;
  s->duration += seconds;
}

}  // namespace Platform
