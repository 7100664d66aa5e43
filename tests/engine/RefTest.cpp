// Weak references: they read as none after destruction, also when the slot is reused.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Runtime.h"
#include "tests/engine/Probe.h"

using namespace Platform;

// Destroys scene objects and components and checks what the Ref handles to them read afterwards.
// DestroyImmediate empties the handles within the call, while Destroy on a component waits for the
// next Frame and leaves the owning object alive.
class RefTest : public Testing::EngineTest {};

TEST_F(RefTest, ReadsNoneAfterDestructionEvenWhenTheSlotIsReused) {
  auto& a = SceneObject::Create("A");
  auto& probe = a.AddComponent<Testing::Probe>();
  Ref<SceneObject> objectRef(a);
  Ref<Testing::Probe> probeRef(probe);
  // This copy is typed by the base class and must notice the probe's end just as the derived
  // handle does.
  Ref<Component> baseRef = probeRef;
  // The id is read now because a must not be touched once Frame has released its memory.
  uint64_t id = a.GetInstanceID();
  EXPECT_EQ(objectRef.get(), &a);
  EXPECT_EQ(baseRef.get(), &probe);

  DestroyImmediate(a);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(baseRef);
  EXPECT_TRUE(objectRef == nullptr);
  Frame();  // memory released; slots free for reuse

  auto& b = SceneObject::Create("B");
  EXPECT_FALSE(objectRef) << "a reused slot must not revive an old reference";
  EXPECT_NE(b.GetInstanceID(), id);
  EXPECT_FALSE(IsAlive(nullptr));
}

TEST_F(RefTest, ComponentDestroyedAloneLeavesItsObject) {
  auto& a = SceneObject::Create("A");
  auto& probe = a.AddComponent<Testing::Probe>();
  Ref<Testing::Probe> ref(probe);
  Destroy(probe);
  EXPECT_EQ(a.GetComponent<Testing::Probe>(), &probe);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(a.GetComponent<Testing::Probe>(), nullptr);
  EXPECT_TRUE(IsAlive(&a));
}

// After big teardowns the table hands its free slots out again in order (lowest first);
// through rounds of scattered destruction every slot still names one object at a time.
TEST_F(RefTest, SlotsReusedAfterBigTeardownsNameOneLiveObjectEach) {
  std::vector<Ref<SceneObject>> gone;
  std::vector<SceneObject*> live;
  for (int round = 0; round < 4; ++round) {
    while (live.size() < 3000) live.push_back(&SceneObject::Create("Item"));
    // A scattered selection, part destroyed now, part at the end of the frame.
    std::vector<SceneObject*> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      if ((i * 7 + static_cast<size_t>(round)) % 3 == 0) {
        gone.emplace_back(*live[i]);
        if (i % 2) {
          DestroyImmediate(*live[i]);
        } else {
          Destroy(*live[i]);
        }
      } else {
        kept.push_back(live[i]);
      }
    }
    live.swap(kept);
    Frame();
    for (const auto& ref : gone) ASSERT_FALSE(ref) << "round " << round;
    std::vector<uint32_t> slots;
    for (SceneObject* o : live) {
      ASSERT_EQ(Object::Resolve(o->handle()), o) << "round " << round;
      slots.push_back(o->handle().index);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << "round " << round;
  }
}
