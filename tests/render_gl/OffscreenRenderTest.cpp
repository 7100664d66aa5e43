// The GL renderer drawing a known scene off-screen: a lit box at the centre, a world
// label, UI drawn over the 3D scene, and the same picture after the context is rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/host/WindowHost.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIFactory.h"
#include "tests/support/EngineFixture.h"

using namespace Platform;

namespace {

struct Pixel {
  int r, g, b;
};

}  // namespace

class OffscreenRender : public Testing::EngineTest {
 protected:
  void SetUp() override {
    Screen::ResetForTests();
    std::string error;
    host = WindowHost::Open(runtime(), nullptr, {540, 960, true, 160.0f, "render test", false, 0},
                            &error);
    if (!host) GTEST_SKIP() << "no off-screen GL here: " << error;
    BuildScene();
  }
  void TearDown() override {
    host.reset();
    EngineTest::TearDown();
    Screen::ResetForTests();
  }

  void BuildScene() {
    auto& cam = SceneObject::Create("Camera");
    cam.transform().SetPosition({0, 2, -6});
    cam.transform().SetRotation(Math::Euler(18.43f, 0, 0));  // looking at the origin
    cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    auto& sun = SceneObject::Create("Sun");
    sun.transform().SetRotation(Math::Euler(40, 20, 0));
    sun.AddComponent<Light>();

    auto& ground = SceneObject::Create("Ground");
    ground.AddComponent<MeshRenderer>(PrimitiveType::Plane).material().color({0.5f, 0.5f, 0.5f});
    ground.transform().SetPosition({0, -0.75f, 0});
    auto& box = SceneObject::Create("Box");
    box.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    box.AddComponent<MeshRenderer>(PrimitiveType::Box).material().color({1, 0, 0});
    auto& label = SceneObject::Create("Label");
    label.transform().SetPosition({0, 1.5f, 0});
    auto& text = label.AddComponent<TextLabel>("HELLO");
    text.fontSize = 0.8f;

    Canvas& canvas = UIFactory::CreateCanvas("HUD");
    // 30 x 30 pixels centred at (270, 430): over the lower part of the box.
    UIFactory::CreateImage("Patch", canvas.transform(),
                           UILayout::At({0.5f, 0.5f}, {0, -100}, {60, 60}), {0, 1, 0});
  }

  Pixel At(int x, int y) {  // origin bottom-left
    RenderWorld& world = RenderWorld::Of(runtime());
    world.renderer().Render(world);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(host->renderer().ReadPixels(rgba, w, h));
    size_t i =
        (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Renders a frame and counts the pixels in a box whose red, green and blue pass `keep`.
  template <typename Keep>
  int CountPixels(int x0, int y0, int x1, int y1, Keep keep) {
    RenderWorld& world = RenderWorld::Of(runtime());
    world.renderer().Render(world);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    host->renderer().ReadPixels(rgba, w, h);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        size_t i =
            (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        n += keep(rgba[i], rgba[i + 1], rgba[i + 2]);
      }
    }
    return n;
  }
  // Pixels in a box whose channels are all above `level`.
  int BrightPixels(int x0, int y0, int x1, int y1, int level) {
    return CountPixels(x0, y0, x1, y1, [level](int r, int g, int b) {
      return r > level && g > level && b > level;
    });
  }

  std::unique_ptr<WindowHost> host;
};

TEST_F(OffscreenRender, DrawsTheKnownScene) {
  EXPECT_EQ(host->Run({2, std::nullopt}), 2u);
  Pixel centre = At(270, 480);
  // Lit red: well above the ambient-only red (about 0.45 x 255) with no green or blue.
  EXPECT_GT(centre.r, 130) << "box centre " << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  Pixel patch = At(270, 430);
  EXPECT_TRUE(patch.g > 200 && patch.r < 40)
      << "the UI patch covers the box: " << patch.r << "," << patch.g << "," << patch.b;
  Pixel sky = At(10, 950);
  EXPECT_TRUE(sky.r < 40 && sky.g < 40 && sky.b < 40) << "background " << sky.r;
  // The white label above the box: a band of near-white pixels.
  EXPECT_GT(BrightPixels(150, 560, 390, 720, 200), 150);
  EXPECT_GT(host->renderer().stats().glyphs, 4u);
}

TEST_F(OffscreenRender, ScreenshotAndContextRebuildKeepThePicture) {
  host->Run({1, std::nullopt});
  auto path = std::filesystem::temp_directory_path() / "vr_render_test.png";
  std::string error;
  ASSERT_TRUE(host->SaveScreenshot(path.string(), &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::filesystem::remove(path);

  host->SimulateContextLoss();
  host->Run({1, std::nullopt});
  EXPECT_EQ(host->contextRebuilds(), 1u);
  EXPECT_GT(At(270, 480).r, 130);
}

namespace {

// A world label draws a dark ring behind its glyphs, so that a number reads on a light
// background too; an outline width of 0 draws none.
TEST_F(OffscreenRender, WorldLabelsCarryAnOutlineThatReadsOnALightBackground) {
  for (Camera* c : runtime().FindObjectsOfType<Camera>())
    c->backgroundColor = {0.95f, 0.95f, 0.95f, 1};
  TextLabel* label = runtime().FindObjectsOfType<TextLabel>().at(0);
  auto darkPixels = [&] {
    return CountPixels(150, 560, 390, 720,
                       [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; });
  };
  host->Run({2, std::nullopt});
  EXPECT_GT(darkPixels(), 100) << "the outline around the white glyphs";
  label->outlineWidth = 0;
  EXPECT_LT(darkPixels(), 10) << "white glyphs on a light background, no ring";
}

// A themed card: rounded corners leave the corner itself to what lies behind while the
// straight edge beside it is filled, and its soft shadow darkens what lies under the card.
TEST_F(OffscreenRender, RoundedCardsKeepTheirCornersClearAndCastASoftShadow) {
  Canvas& canvas = *runtime().FindObjectsOfType<Canvas>().at(0);
  // 200 x 200 pixels spanning x 25..225, y 710..910 (the canvas is at scale 0.5).
  Image& card = UIFactory::CreateImage("Card", canvas.transform(),
                                       UILayout::At({0, 1}, {250, -300}, {400, 400}), {0, 0, 1});
  auto near = [](Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40;
  };
  card.sceneObject().SetActive(false);
  const Pixel behindCorner = At(27, 712), behindBelow = At(125, 700);
  card.sceneObject().SetActive(true);
  const Pixel blue{0, 0, 255};
  EXPECT_TRUE(near(At(27, 712), blue)) << "a square card fills its corner";
  card.cornerRadius = 100;
  EXPECT_TRUE(near(At(27, 712), behindCorner)) << "the rounded corner shows what lies behind";
  EXPECT_TRUE(near(At(27, 810), blue)) << "the straight edge is filled";
  EXPECT_TRUE(near(At(125, 810), blue));
  EXPECT_TRUE(near(At(125, 700), behindBelow)) << "no shadow yet";
  card.shadowColor = {0, 0, 0, 0.8f};
  card.shadowOffset = {0, -30};
  card.shadowSoftness = 20;
  const Pixel shaded = At(125, 700);
  EXPECT_LT(shaded.r + shaded.g + shaded.b, behindBelow.r + behindBelow.g + behindBelow.b - 60);
}

// A contact shadow darkens the ground where it falls and nowhere else.
TEST_F(OffscreenRender, AContactShadowDarkensTheGroundUnderItsObject) {
  // Beside the box, on the ground (y -0.75) in front of the camera.
  auto& ball = SceneObject::Create("Ball");
  ball.transform().SetPosition({-0.8f, -0.5f, -3.5f});
  auto sum = [&](int x0, int y0) {
    int total = 0;
    const int n = CountPixels(x0, y0, x0 + 10, y0 + 10, [&](int r, int g, int b) {
      total += r + g + b;
      return true;
    });
    return n ? total / n : 0;
  };
  Camera& camera = *runtime().FindObjectsOfType<Camera>().at(0);
  const Vector3 at = camera.WorldToScreenPoint({-0.8f, -0.75f, -3.5f}, 540, 960);
  const Vector3 away = camera.WorldToScreenPoint({0.8f, -0.75f, -3.5f}, 540, 960);
  const int x = static_cast<int>(at.x) - 5, y = static_cast<int>(at.y) - 5;
  const int ax = static_cast<int>(away.x) - 5;
  const int bare = sum(x, y), aside = sum(ax, y);
  auto& shadow = ball.AddComponent<ContactShadow>();
  shadow.radius = 0.5f;
  shadow.opacity = 0.6f;
  shadow.groundHeight = -0.75f;
  EXPECT_LT(sum(x, y), bare - 60) << "under the ball";
  EXPECT_NEAR(sum(ax, y), aside, 6) << "away from it";
}

// Toon shading is a material switch: the same face shades differently from plain lighting
// (a flat band plus the rim term instead of the smooth diffuse), keeps its hue, and an unlit
// material stays exactly its own colour.
TEST_F(OffscreenRender, ToonMaterialsShadeInBandsWithARim) {
  MeshRenderer* box = nullptr;
  for (MeshRenderer* r : runtime().FindObjectsOfType<MeshRenderer>())
    if (r->sceneObject().name() == "Box") box = r;
  ASSERT_NE(box, nullptr);
  box->material().color({0.5f, 0.3f, 0.3f});  // no channel near saturation
  auto face = [&] { return At(270, 480); };  // the box's front face
  const Pixel lit = face();
  box->material().SetShading(ShadingModel::Toon);
  const Pixel toon = face();
  EXPECT_GT(std::abs(toon.r - lit.r) + std::abs(toon.g - lit.g) + std::abs(toon.b - lit.b), 10)
      << "the toon face is not the smooth lit colour";
  EXPECT_GT(toon.r, toon.g + 20) << "still its own colour";
  box->material().SetShading(ShadingModel::Unlit);
  const Pixel unlit = face();
  EXPECT_NEAR(unlit.r, 128, 3);
  EXPECT_NEAR(unlit.g, 77, 3);
}

// Fog in the sky's horizon colour, taken per pixel: a floor made of one long box has every
// corner far beyond the fog's end, yet the floor under the camera stays clear while its
// far part fades into the horizon; the sky above grades from horizon to zenith.
TEST_F(OffscreenRender, FogIsPerPixelAndTheSkyGradesFromHorizonToZenith) {
  for (MeshRenderer* r : runtime().FindObjectsOfType<MeshRenderer>())
    if (r->sceneObject().name() == "Ground") r->sceneObject().SetActive(false);
  auto& floor = SceneObject::Create("Floor");
  floor.transform().SetPosition({0, -0.8f, 0});
  floor.transform().SetLocalScale({400, 0.1f, 400});
  floor.AddComponent<MeshRenderer>(PrimitiveType::Box).material().color({0.5f, 0.5f, 0.5f});
  auto& env = SceneObject::Create("Environment").AddComponent<Environment>();
  env.skyHorizonColor = {1, 0, 1, 1};
  env.skyZenithColor = {0, 0, 1, 1};
  env.fogStart = 8;
  env.fogEnd = 40;
  host->Run({1, std::nullopt});

  Pixel nearFloor = At(270, 5);  // about 4 units from the camera
  EXPECT_TRUE(nearFloor.g > 60 && std::abs(nearFloor.r - nearFloor.g) < 30)
      << "the floor under the camera is grey, not fog: " << nearFloor.r << "," << nearFloor.g << ","
      << nearFloor.b;
  Pixel farFloor = At(270, 735);  // the floor just below the horizon, 100+ units away
  EXPECT_TRUE(farFloor.r > 220 && farFloor.g < 30 && farFloor.b > 220)
      << "far floor fogged into the horizon colour: " << farFloor.r << "," << farFloor.g << ","
      << farFloor.b;
  EXPECT_GT(At(270, 480).r, 130) << "the box, nearer than the fog's start, keeps its red";

  Pixel lowSky = At(270, 770), highSky = At(270, 955);
  EXPECT_GT(lowSky.r, highSky.r + 40) << "the sky leaves the horizon colour as it rises";
  EXPECT_GT(highSky.b, 220);
  EXPECT_LT(highSky.g, 30);

  env.SetEnabled(false);
  Pixel background = At(10, 950);
  EXPECT_TRUE(background.r < 40 && background.b < 40)
      << "no environment, no sky: the camera's colour";
}

// The sky and the fog as drawn match their formulas worked out here in double precision,
// pixel by pixel up a column clear of the box and the label: the sky's gradient from the
// ray through each pixel, the floor's fog from the true distance to the point it shows.
// A cheaper precision or an interpolation that bends the ray shows here.
TEST_F(OffscreenRender, SkyAndFogMatchTheirFormulasWithinTwoLevels) {
  for (MeshRenderer* r : runtime().FindObjectsOfType<MeshRenderer>())
    if (r->sceneObject().name() == "Ground") r->sceneObject().SetActive(false);
  auto& floor = SceneObject::Create("Floor");
  floor.transform().SetPosition({0, -0.8f, 0});
  floor.transform().SetLocalScale({400, 0.1f, 400});
  floor.AddComponent<MeshRenderer>(PrimitiveType::Box).material().color({0.5f, 0.5f, 0.5f});
  auto& env = SceneObject::Create("Environment").AddComponent<Environment>();
  env.skyHorizonColor = {1, 0.3f, 0.8f, 1};
  env.skyZenithColor = {0, 0.2f, 1, 1};
  env.fogStart = 8;
  env.fogEnd = 40;
  host->Run({1, std::nullopt});

  RenderWorld& world = RenderWorld::Of(runtime());
  const RenderSettings rs = world.EffectiveSettings();
  Camera& camera = *world.mainCamera();
  const int w = Screen::width(), h = Screen::height();
  const glm::dmat4 inverse = glm::inverse(
      glm::dmat4(camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) *
                 camera.worldToCameraMatrix()));
  const glm::dvec3 eye(camera.transform().position());
  auto unproject = [&](double x, double y, double z) {
    glm::dvec4 p = inverse * glm::dvec4(x, y, z, 1);
    return glm::dvec3(p) / p.w;
  };
  auto mix = [](const Color& a, const Color& b, double t) {
    return glm::dvec3(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
  };
  std::vector<uint8_t> rgba;
  int fw = 0, fh = 0;
  ASSERT_TRUE(host->renderer().ReadPixels(rgba, fw, fh));
  auto pixel = [&](int px, int py) {  // origin bottom-left
    size_t i =
        (static_cast<size_t>(fh - 1 - py) * static_cast<size_t>(fw) + static_cast<size_t>(px)) * 4;
    return Pixel{rgba[i], rgba[i + 1], rgba[i + 2]};
  };
  const int x = 20;
  const Pixel lit = pixel(x, 2);  // the floor a few units away, nearer than the fog's start
  const double floorTop = -0.75;
  int skyRows = 0, fogRows = 0;
  for (int y = 2; y < h; y += 7) {
    const double nx = (x + 0.5) / w * 2 - 1, ny = (y + 0.5) / h * 2 - 1;
    const glm::dvec3 from = unproject(nx, ny, -1), ray = unproject(nx, ny, 1) - from;
    glm::dvec3 expected;
    if (ray.y < 0) {
      const glm::dvec3 point = from + ray * ((floorTop - from.y) / ray.y);
      const double d = glm::length(point - eye);
      if (std::abs(point.z) > 190) continue;  // near the floor's far edge
      const double visible = std::clamp((rs.fogEnd - d) / (rs.fogEnd - rs.fogStart), 0.0, 1.0);
      const Color litColor(lit.r / 255.0f, lit.g / 255.0f, lit.b / 255.0f);
      expected = mix(rs.fogColor, litColor, visible);
      fogRows += visible > 0.05 && visible < 0.95;
    } else {
      expected = mix(rs.skyHorizonColor, rs.skyZenithColor,
                     std::sqrt(std::clamp(glm::normalize(ray).y, 0.0, 1.0)));
      ++skyRows;
    }
    const Pixel got = pixel(x, y);
    const int want[3] = {static_cast<int>(std::lround(expected.x * 255)),
                         static_cast<int>(std::lround(expected.y * 255)),
                         static_cast<int>(std::lround(expected.z * 255))};
    EXPECT_TRUE(std::abs(got.r - want[0]) <= 2 && std::abs(got.g - want[1]) <= 2 &&
                std::abs(got.b - want[2]) <= 2)
        << "row " << y << ": drawn " << got.r << "," << got.g << "," << got.b << ", expected "
        << want[0] << "," << want[1] << "," << want[2];
  }
  EXPECT_GT(skyRows, 10);
  EXPECT_GT(fogRows, 5) << "the column crosses the fog's ramp";

  // With the fog off, the far floor that was the horizon colour is the floor's own again,
  // as it is under the camera.
  env.fog = false;
  env.SetEnabled(false);
  env.SetEnabled(true);  // an environment writes its settings when enabled
  host->Run({1, std::nullopt});
  ASSERT_TRUE(host->renderer().ReadPixels(rgba, fw, fh));
  for (int y : {2, 300, 600}) {  // all floor: the horizon is higher up
    const Pixel got = pixel(x, y);
    EXPECT_TRUE(std::abs(got.r - lit.r) <= 2 && std::abs(got.g - lit.g) <= 2 &&
                std::abs(got.b - lit.b) <= 2)
        << "row " << y << " without fog: drawn " << got.r << "," << got.g << "," << got.b
        << ", the floor is " << lit.r << "," << lit.g << "," << lit.b;
  }
}

// A label's outline drawn in one pass looks as the glyphs laid down eight times around a
// ring in the outline colour, a hair behind, with the face over them: the picture from a
// label with an outline matches the one from nine plain labels placed that way.
TEST_F(OffscreenRender, ALabelsOutlineMatchesEightShiftedCopiesOfItsGlyphs) {
  for (Camera* c : runtime().FindObjectsOfType<Camera>())
    c->backgroundColor = {0.95f, 0.95f, 0.95f, 1};
  runtime().FindObjectsOfType<TextLabel>().at(0)->sceneObject().SetActive(false);
  const Vector3 at{0, 1.5f, 0};
  auto frame = [&] {
    host->Run({1, std::nullopt});
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(host->renderer().ReadPixels(rgba, w, h));
    return rgba;
  };
  for (float width : {0.06f, 0.15f}) {
    SCOPED_TRACE(width);
    auto& outlined = SceneObject::Create("Outlined");
    outlined.transform().SetPosition(at);
    auto& label = outlined.AddComponent<TextLabel>("HELLO 42");
    label.fontSize = 0.8f;
    label.outlineWidth = width;
    const std::vector<uint8_t> one = frame();
    outlined.SetActive(false);

    const float w = width * label.fontSize;
    const float ring[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 9; ++i) {
      auto& o = SceneObject::Create("Copy");
      auto& copy = o.AddComponent<TextLabel>("HELLO 42");
      copy.fontSize = label.fontSize;
      copy.outlineWidth = 0;
      if (i < 8) {
        o.transform().SetPosition(at + Vector3(ring[i][0] * w, ring[i][1] * w, 0.02f * label.fontSize));
        copy.color = label.outlineColor;
      } else {
        o.transform().SetPosition(at);
      }
      copies.push_back(&o);
    }
    const std::vector<uint8_t> nine = frame();
    for (SceneObject* o : copies) o->SetActive(false);

    ASSERT_EQ(one.size(), nine.size());
    int dark = 0, differ = 0, worst = 0;
    for (size_t i = 0; i < one.size(); i += 4) {
      dark += nine[i] < 80 && nine[i + 1] < 80 && nine[i + 2] < 80;
      int d = 0;
      for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(one[i + c] - nine[i + c]));
      differ += d > 4;
      worst = std::max(worst, d);
    }
    EXPECT_GT(dark, 200) << "the copies draw a ring";
    EXPECT_LE(differ, dark / 500) << "pixels off by more than 4 levels; the worst by " << worst;
    EXPECT_LE(worst, 40);
  }
}

}  // namespace
