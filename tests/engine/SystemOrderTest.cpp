// The systems of one phase run in their fixed order, whatever order they were made in.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Runtime.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

struct Named final : FrameSystem {
  Named(std::string n, std::string* out) : name(std::move(n)), out(out) {}
  std::string name;
  std::string* out;
  void Step(FramePhase) override { *out += name; }
};

class SystemOrderTest : public Testing::EngineTest {};

TEST_F(SystemOrderTest, SystemsOfAPhaseRunByOrderThenByAddition) {
  std::string ran;
  Named animators("A", &ran), tweens("T", &ran), later("L", &ran), physics("P", &ran);
  // Made in the "wrong" order on purpose.
  runtime().AddSystem(FramePhase::Physics, &physics, SystemOrder::PhysicsWorld);
  runtime().AddSystem(FramePhase::Tweens, &animators, SystemOrder::Animators);
  runtime().AddSystem(FramePhase::Tweens, &later, SystemOrder::Animators);
  runtime().AddSystem(FramePhase::Tweens, &tweens, SystemOrder::Tweens);
  Frame();
  EXPECT_EQ(ran, "TALP");
  runtime().RemoveSystem(&animators);
  ran.clear();
  Frame();
  EXPECT_EQ(ran, "TLP");
  runtime().RemoveSystem(&tweens);
  runtime().RemoveSystem(&later);
  runtime().RemoveSystem(&physics);
}

}  // namespace
