// The render world: which components it lists, the back end it drives each frame, the
// virtual cameras that move the main camera, and the camera's matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/app/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

class RenderWorldTest : public Testing::EngineTest {
 protected:
  RenderWorld& world() { return RenderWorld::Current(); }
};

TEST_F(RenderWorldTest, ListsLiveRenderablesAndHandsThemToTheRenderer) {
  auto renderer = std::make_unique<NullRenderer>();
  NullRenderer& counts = *renderer;
  world().SetRenderer(std::move(renderer));
  SceneObject& a = SceneObject::Create("A");
  MeshRenderer& ra = a.AddComponent<MeshRenderer>(PrimitiveType::Box);
  a.AddComponent<TextLabel>("12");
  SceneObject& b = SceneObject::Create("B");
  b.AddComponent<MeshRenderer>(PrimitiveType::Sphere);
  SceneObject& c = SceneObject::Create("C");
  c.AddComponent<MeshRenderer>(PrimitiveType::Plane);
  Frame();
  EXPECT_EQ(counts.frames(), 1u);
  EXPECT_EQ(counts.meshRenderers(), 3u);
  EXPECT_EQ(counts.textLabels(), 1u);

  ra.SetEnabled(false);
  b.SetActive(false);
  Destroy(c);
  Frame();  // c goes at the end of this frame
  EXPECT_EQ(counts.meshRenderers(), 1u);
  Frame();
  EXPECT_TRUE(world().meshRenderers().empty());
  ra.SetEnabled(true);
  b.SetActive(true);
  // Listed in the order they became live again.
  ASSERT_EQ(world().meshRenderers().size(), 2u);
  EXPECT_EQ(world().meshRenderers()[0], &ra);
  EXPECT_EQ(counts.frames(), 3u);
}

TEST_F(RenderWorldTest, TheHighestPriorityVirtualCameraDrivesTheMainCameraWithABlend) {
  SceneObject& cam = SceneObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  SceneObject& player = SceneObject::Create("Player");
  player.transform().SetPosition({0, 0, 10});

  SceneObject& followCam = SceneObject::Create("Follow");
  VirtualCamera& follow = followCam.AddComponent<VirtualCamera>();
  follow.follow = &player;
  follow.followOffset = {0, 5, -8};
  follow.lookAt = &player;
  follow.priority = 10;
  SceneObject& sideCam = SceneObject::Create("Side");
  sideCam.transform().SetPosition({20, 2, 10});
  VirtualCamera& side = sideCam.AddComponent<VirtualCamera>();
  side.priority = 0;
  side.fieldOfView = 40;

  Frame();  // the first camera is taken at once
  EXPECT_EQ(world().activeVirtualCamera(), &follow);
  EXPECT_EQ(cam.transform().position(), Vector3(0, 5, 2));
  Vector3 forward = cam.transform().forward();
  EXPECT_NEAR(glm::length(forward - glm::normalize(Vector3(0, -5, 8))), 0, 1e-4f);

  player.transform().SetPosition({1, 0, 12});
  Frame();  // following
  EXPECT_EQ(cam.transform().position(), Vector3(1, 5, 4));

  side.priority = 11;
  world().cameraBlendTime = 0.5f;
  Frame(15);
  Vector3 halfway = cam.transform().position();
  EXPECT_GT(halfway.x, 1.5f);
  EXPECT_LT(halfway.x, 19.5f);
  EXPECT_GT(camera.fieldOfView, 40);
  Frame(15);
  EXPECT_EQ(cam.transform().position(), Vector3(20, 2, 10));
  EXPECT_EQ(camera.fieldOfView, 40);
}

TEST_F(RenderWorldTest, CameraMatricesMapTheViewIntoClipSpace) {
  SceneObject& cam = SceneObject::Create("Camera");
  cam.transform().SetPosition({0, 2, -10});
  cam.transform().SetRotation(Math::Euler(0, 90, 0));  // looking along +x
  Camera& camera = cam.AddComponent<Camera>();
  camera.nearClipPlane = 1;
  camera.farClipPlane = 101;
  Matrix4x4 viewProjection = camera.ProjectionMatrix(16.0f / 9) * camera.worldToCameraMatrix();
  auto clip = [&](Vector3 p) {
    Vector4 c = viewProjection * Vector4(p, 1);
    return Vector3(c) / c.w;
  };
  EXPECT_NEAR(clip({50, 2, -10}).x, 0, 1e-5f);
  EXPECT_NEAR(clip({1, 2, -10}).z, -1, 1e-4f);   // near plane
  EXPECT_NEAR(clip({101, 2, -10}).z, 1, 1e-4f);  // far plane
  EXPECT_GT(clip({10, 3, -10}).y, 0);            // up stays up
  // +z in the world is to the camera's left when it looks along +x (left-handed, y up).
  EXPECT_LT(clip({10, 2, -9}).x, 0);
}

// A view framed for 9:16 keeps its width on taller phones (the height grows) and its
// height on wider screens (the sides grow), in perspective and orthographic alike: a point
// on the framed view's side (or top) edge stays on the screen's edge or inside it.
TEST_F(RenderWorldTest, AViewFramedForOneAspectKeepsTheTrackWidthOnOthers) {
  SceneObject& cam = SceneObject::Create("Camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.referenceAspect = 9.0f / 16;
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    const float halfHeight =
        ortho ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Math::kDeg2Rad) * 10;
    const Vector3 side{halfHeight * 9 / 16, 0, 10}, top{0, halfHeight, 10};
    struct Case {
      float aspect, sideX, topY;  // where the framed edges land in clip space
    };
    const Case cases[] = {{9.0f / 16, 1, 1},
                          {390.0f / 844, 1, (390.0f / 844) / (9.0f / 16)},
                          {9.0f / 20, 1, (9.0f / 20) / (9.0f / 16)},
                          {3.0f / 4, (9.0f / 16) / (3.0f / 4), 1}};
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << (ortho ? "orthographic" : "perspective") << " at " << c.aspect);
      Matrix4x4 vp = camera.ProjectionMatrix(c.aspect) * camera.worldToCameraMatrix();
      auto clip = [&](Vector3 p) {
        Vector4 k = vp * Vector4(p, 1);
        return Vector3(k) / k.w;
      };
      EXPECT_NEAR(clip(side).x, c.sideX, 1e-4f);
      EXPECT_NEAR(clip(top).y, c.topY, 1e-4f);
    }
  }
  // Without a framing aspect the vertical view is what the field of view says everywhere.
  camera.referenceAspect = 0;
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(390.0f / 844), camera.fieldOfView);
}

}  // namespace

namespace {

// The environment enabled last sets sky, fog and ambient; disabling it hands back to the
// one before, and with none the world's own settings hold. The fog takes the horizon colour,
// and a fog range that runs backwards or is not a number is read as a hard edge.
TEST_F(RenderWorldTest, TheLatestEnvironmentSetsSkyAndFog) {
  world().settings.ambientColor = {0.1f, 0.2f, 0.3f, 1};
  EXPECT_FALSE(world().EffectiveSettings().sky);

  auto& first = SceneObject::Create("First").AddComponent<Environment>();
  first.skyHorizonColor = {1, 0, 0, 1};
  first.fogStart = 10, first.fogEnd = 50;
  auto& second = SceneObject::Create("Second").AddComponent<Environment>();
  second.skyHorizonColor = {0, 1, 0, 1};
  second.fog = false;
  EXPECT_EQ(world().EffectiveSettings().skyHorizonColor, Color(0, 1, 0, 1));
  EXPECT_FALSE(world().EffectiveSettings().fog);

  second.sceneObject().SetActive(false);
  RenderSettings s = world().EffectiveSettings();
  EXPECT_TRUE(s.sky && s.fog);
  EXPECT_EQ(s.fogColor, Color(1, 0, 0, 1));
  EXPECT_EQ(s.fogStart, 10);
  EXPECT_EQ(s.fogEnd, 50);

  struct Case {
    float start, end, wantStart, wantEnd;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c :
       {Case{30, 20, 30, 30}, Case{-5, 20, 0, 20}, Case{nan, 20, 0, 20}, Case{10, nan, 10, 10}}) {
    first.fogStart = c.start, first.fogEnd = c.end;
    s = world().EffectiveSettings();
    EXPECT_EQ(s.fogStart, c.wantStart) << c.start << ".." << c.end;
    EXPECT_EQ(s.fogEnd, c.wantEnd) << c.start << ".." << c.end;
  }

  first.SetEnabled(false);
  EXPECT_FALSE(world().EffectiveSettings().sky);
  EXPECT_EQ(world().EffectiveSettings().ambientColor, Color(0.1f, 0.2f, 0.3f, 1));
}

}  // namespace

namespace {

// A contact shadow falls straight down onto its ground, full size and strength on it, smaller
// and fainter as its object rises, gone at the fade height or well below the ground; the
// object's scale across the ground sizes it, and the render world lists it while it is live.
TEST_F(RenderWorldTest, AContactShadowLiesUnderItsObjectAndFadesAsItRises) {
  SceneObject& ball = SceneObject::Create("Ball");
  ContactShadow& shadow = ball.AddComponent<ContactShadow>();
  shadow.radius = 1;
  shadow.opacity = 0.5f;
  shadow.groundHeight = 2;
  shadow.fadeHeight = 4;
  ASSERT_EQ(world().contactShadows().size(), 1u);
  struct Case {
    float y;
    bool drawn;
    float radius, alpha;
  };
  const Case cases[] = {{2, true, 1, 0.5f},      {4, true, 0.8f, 0.125f}, {6, false, 0, 0},
                        {1.7f, true, 1, 0.5f},   {1, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    ball.transform().SetPosition({3, c.y, -7});
    ContactShadow::Blob b;
    ASSERT_EQ(shadow.CurrentBlob(b), c.drawn);
    if (!c.drawn) continue;
    EXPECT_EQ(b.centre, Vector3(3, 2, -7));
    EXPECT_NEAR(b.radius, c.radius, 1e-5f);
    EXPECT_NEAR(b.alpha, c.alpha, 1e-5f);
  }
  ball.transform().SetPosition({0, 2, 0});
  ball.transform().SetLocalScale({0.5f, 3, 2});
  ContactShadow::Blob b;
  ASSERT_TRUE(shadow.CurrentBlob(b));
  EXPECT_FLOAT_EQ(b.radius, 2) << "the wider of x and z";
  shadow.SetEnabled(false);
  EXPECT_TRUE(world().contactShadows().empty());
}

}  // namespace
