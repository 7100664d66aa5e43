// Particles: bursts, lifetimes, when a system counts as playing, stopping, children, and
// a random stream of their own.
#include <gtest/gtest.h>

#include "platform/app/Random.h"
#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class ParticleTest : public Testing::EngineTest {
 protected:
  ParticleSystem& Make(const char* name, Transform* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().SetPosition({1, 2, 3});
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.burstCount = 12;
    p.duration = 0.5f;
    p.startLifetime = 1.0f;
    p.startSpeed = 2;
    p.gravityModifier = 1;
    return p;
  }
};

TEST_F(ParticleTest, ABurstLivesItsLifetimeAndTheSystemStopsAfterIt) {
  ParticleSystem& dust = Make("Dust");
  EXPECT_FALSE(dust.isPlaying());
  Random::State before = Random::state();
  dust.Play();
  EXPECT_EQ(Random::state(), before);  // the game's random draws are left alone
  EXPECT_EQ(dust.particleCount(), 12u);
  for (const Particle& p : dust.particles()) EXPECT_NEAR(glm::length(p.velocity), 2, 1e-4f);
  Frame(30);  // 0.5 s: emission over, particles half way through their life
  EXPECT_FALSE(dust.isEmitting());
  EXPECT_TRUE(dust.isPlaying());
  EXPECT_EQ(dust.particleCount(), 12u);
  for (const Particle& p : dust.particles()) EXPECT_LT(p.velocity.y, 2 - 9.81f * 0.49f);
  Frame(30);
  EXPECT_EQ(dust.particleCount(), 0u);
  EXPECT_FALSE(dust.isPlaying());
}

TEST_F(ParticleTest, StopPlayAgainAndChildren) {
  ParticleSystem& puff = Make("Puff");
  ParticleSystem& spark = Make("Spark", &puff.transform());
  puff.looping = true;
  puff.Play();  // plays the child too
  EXPECT_TRUE(spark.isPlaying());
  Frame(40);
  EXPECT_TRUE(puff.isPlaying());  // looping: a new burst each cycle
  EXPECT_GT(puff.particleCount(), 0u);
  puff.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(puff.isPlaying());
  EXPECT_FALSE(spark.isPlaying());
  EXPECT_EQ(spark.particleCount(), 0u);

  // A replay with the same seed repeats the same burst.
  puff.Play(false);
  std::vector<Vector3> first;
  for (const Particle& p : puff.particles()) first.push_back(p.velocity);
  puff.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  puff.Play(false);
  ASSERT_EQ(puff.particleCount(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(puff.particles()[i].velocity, first[i]);
  EXPECT_FALSE(spark.isPlaying());
}

}  // namespace
