// Weak references: they read as none after destruction, also when the slot is reused.
#include <gtest/gtest.h>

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
