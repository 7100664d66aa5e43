// The monkey's gestures.
#include "app/Monkey.h"

#include <algorithm>

#include "core/EventBus/EventBus.h"
#include "levels/Events/LevelLoadCompletedEvent.h"

#include "platform/app/Log.h"
#include "platform/host/HostSession.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace App {
namespace {

using Platform::InputEvent;
using Platform::Vector2;
namespace EB = Talvo::Hestor::Common::EventBus;
using Talvo::Hestor::Common::LevelManagement::Events::LevelLoadCompletedEvent;

// Frames between the starts of two gestures, on average, and how long a frame may pass
// with the state hash unchanged before the monkey taps where START and Claim are.
constexpr int kMeanGap = 20;
constexpr int kStuckFrames = 600;  // 10 s at 60 frames a second

}  // namespace

// Counts the coin grant's refusals of a typed text that is not a whole number.
class Monkey::ErrorTally final : public Platform::LogSink {
 public:
  void Write(Platform::LogLevel level, std::string_view message) override {
    if (level == Platform::LogLevel::Error && message.starts_with("Failed to grant '") &&
        message.find("\" is not a whole number.") != std::string_view::npos)
      ++count;
  }
  uint64_t count = 0;
};

Monkey::Monkey(Platform::Runtime& runtime, Platform::EventSystem& events, uint32_t seed)
    : runtime_(runtime) {
  // splitmix32 spreads the seed over the four words; none may be zero all together.
  uint32_t x = seed;
  for (uint32_t& word : s_) {
    x += 0x9e3779b9u;
    uint32_t z = x;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    word = z ^ (z >> 16);
  }
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
  Platform::HostSession::Hooks hooks;
  hooks.save = [] { Platform::Settings::Current().Save(); };
  host_ = std::make_unique<Platform::HostSession>(runtime, &events, std::move(hooks));
  runtime_.AddSystem(Platform::FramePhase::Input, this, Platform::SystemOrder::InputSources);
  EB::EventBus<LevelLoadCompletedEvent>::AddListener<&Monkey::OnLevelLoaded>(this);
  lastLoad_ = runtime_.time().unscaledTime;
  errors_ = std::make_shared<ErrorTally>();
  Platform::Log::AddSink(errors_);
}

uint64_t Monkey::expectedErrors() const { return errors_->count; }

Monkey::~Monkey() {
  Platform::Log::RemoveSink(errors_.get());
  EB::EventBus<LevelLoadCompletedEvent>::RemoveListener<&Monkey::OnLevelLoaded>(this);
  runtime_.RemoveSystem(this);
}

void Monkey::OnLevelLoaded(Platform::Object*, const LevelLoadCompletedEvent&) {
  const double now = runtime_.time().unscaledTime;
  // The stretch before the first load is the splash screen's, not a level's.
  if (levelsLoaded_ > 0) longestInOneLevel_ = std::max(longestInOneLevel_, now - lastLoad_);
  lastLoad_ = now;
  ++levelsLoaded_;
}

double Monkey::longestInOneLevel() const {
  if (levelsLoaded_ == 0) return 0;
  return std::max(longestInOneLevel_, runtime_.time().unscaledTime - lastLoad_);
}

uint32_t Monkey::Next() {
  // xorshift128
  uint32_t t = s_[3];
  const uint32_t s = s_[0];
  s_[3] = s_[2];
  s_[2] = s_[1];
  s_[1] = s;
  t ^= t << 11;
  t ^= t >> 8;
  s_[0] = t ^ s ^ (s >> 19);
  return s_[0];
}

float Monkey::Uniform(float min, float max) {
  return min + (max - min) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

int Monkey::Below(int n) {
  return static_cast<int>(Next() % static_cast<uint32_t>(n));
}

Vector2 Monkey::RandomPoint() {
  const float w = static_cast<float>(Platform::Screen::width());
  const float h = static_cast<float>(Platform::Screen::height());
  return {Uniform(0, w - 1), Uniform(0, h - 1)};
}

void Monkey::Send(const InputEvent& event) {
  Platform::HostEvent e;
  e.kind = Platform::HostEvent::Kind::Input;
  e.input = event;
  host_->Handle(e);
  ++sent_;
}

void Monkey::Tap(Vector2 at) {
  const int32_t id = nextId_++ % 8;
  Send(InputEvent::Down(id, at));
  fingers_.push_back({id, at, at, 1});
}

void Monkey::StartSomething() {
  const int roll = Below(100);
  if (roll < 30) {
    Tap(RandomPoint());
  } else if (roll < 60) {  // a drag over a few frames
    const int32_t id = nextId_++ % 8;
    const Vector2 from = RandomPoint();
    Send(InputEvent::Down(id, from));
    fingers_.push_back({id, from, RandomPoint(), 5 + Below(40)});
  } else if (roll < 70) {  // two or three fingers at once
    const int count = 2 + Below(2);
    for (int i = 0; i < count; ++i) {
      const int32_t id = nextId_++ % 8;
      const Vector2 from = RandomPoint();
      Send(InputEvent::Down(id, from));
      fingers_.push_back({id, from, RandomPoint(), 3 + Below(30)});
    }
  } else if (roll < 80) {
    Send(InputEvent::KeyPress(Platform::Key::Space));
    Send(InputEvent::KeyRelease(Platform::Key::Space));
  } else if (roll < 86) {  // away and back, between two frames
    Platform::HostEvent away;
    away.kind = Platform::HostEvent::Kind::Pause;
    host_->Handle(away);
    Platform::HostEvent back;
    back.kind = Platform::HostEvent::Kind::Resume;
    host_->Handle(back);
    ++pauses_;
    sent_ += 2;
  } else if (roll < 92) {  // five quick taps in a top corner: the debug or the cheat menu
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    corner_ = Below(2) == 0 ? Vector2{Uniform(0, 40), h - 1 - Uniform(0, 40)}
                            : Vector2{w - 1 - Uniform(0, 40), h - 1 - Uniform(0, 40)};
    cornerTapsLeft_ = 5;
    cornerWait_ = 0;
  }
  // else: nothing this time
}

void Monkey::Step(Platform::FramePhase) {
  // Fingers move toward where they go, then let go.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (--it->framesLeft <= 0) {
      Send(InputEvent::Up(it->id, it->to));
      it = fingers_.erase(it);
      continue;
    }
    it->at = it->at + (it->to - it->at) / static_cast<float>(it->framesLeft + 1);
    Send(InputEvent::Move(it->id, it->at));
    ++it;
  }
  if (cornerTapsLeft_ > 0) {
    if (cornerWait_-- <= 0 && fingers_.empty()) {
      Tap(corner_);
      --cornerTapsLeft_;
      cornerWait_ = 4;
    }
    return;
  }
  // A game that shows the same state for a second waits for a tap on START or Claim (both
  // sit at the bottom centre), and one left idle too long may be stuck: tap there, as the
  // autoplay bot would. The hash is looked at once a second.
  ++idleFrames_;
  bool restart = idleFrames_ >= kStuckFrames;
  if (idleFrames_ % 60 == 0) {
    const uint64_t hash = runtime_.StateHash();
    restart = restart || hash == lastHash_;
    lastHash_ = hash;
  }
  if (restart && fingers_.empty()) {
    idleFrames_ = 0;
    Tap({static_cast<float>(Platform::Screen::width()) * 0.5f,
         static_cast<float>(Platform::Screen::height()) * 0.11f});
    ++restarts_;
    return;
  }
  if (fingers_.size() < 4 && Below(kMeanGap) == 0) StartSomething();
}

}  // namespace App
