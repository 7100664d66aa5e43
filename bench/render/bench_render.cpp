// Frames per second of 1,000 lit primitives (at most 50,000 triangles) and 100 world
// labels at 540x960 in SDL's off-screen context, and the cost of one screenshot
// (read-back and PNG).
// Run with LP_NUM_THREADS=2 to match the goal's software-rasteriser setting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/host/WindowHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"

namespace {

using namespace Platform;

struct Scene {
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  std::unique_ptr<WindowHost> host;
  size_t triangles = 0;
};

// A game-like view: a ground plane and a track of primitives ten wide running away
// from a chase camera into the fog, with a label over every tenth one. Boxes, with as
// many rounder primitives mixed in as the 50,000-triangle budget allows.
void Build(Scene& s) {
  auto& cam = SceneObject::Create("Camera");
  cam.transform().SetPosition({0, 6, -9});
  cam.transform().SetRotation(Math::Euler(22, 0, 0));
  cam.AddComponent<Camera>();
  SceneObject::Create("Sun").AddComponent<Light>().transform().SetRotation(Math::Euler(50, -30, 0));
  RenderSettings& settings = RenderWorld::Of(*s.runtime).settings;
  settings.fog = true;
  settings.fogStart = 40;
  settings.fogEnd = 140;

  auto& ground = SceneObject::Create("Ground");
  ground.transform().SetPosition({0, 0, 70});
  ground.transform().SetLocalScale({1.4f, 1, 16});
  ground.AddComponent<MeshRenderer>(PrimitiveType::Plane).material().color({0.4f, 0.6f, 0.35f});
  s.triangles += Mesh::Primitive(PrimitiveType::Plane)->indices().size() / 3;

  const PrimitiveType round[] = {PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                 PrimitiveType::Capsule};
  const size_t budget = 50000;
  const int count = 999;
  for (int i = 0; i < count; ++i) {
    PrimitiveType type = PrimitiveType::Box;
    PrimitiveType candidate = round[i % 3];
    size_t cost = Mesh::Primitive(candidate)->indices().size() / 3;
    size_t boxesLeft = static_cast<size_t>(count - 1 - i) * 12;
    if (i % 4 == 0 && s.triangles + cost + boxesLeft <= budget) type = candidate;
    auto& o = SceneObject::Create("P");
    o.transform().SetPosition(
        {static_cast<float>(i % 10) * 1.1f - 5, 0.35f, static_cast<float>(i / 10) * 1.4f});
    o.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    auto& r = o.AddComponent<MeshRenderer>(type);
    r.material().color({0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.5f, 0.8f});
    s.triangles += Mesh::Primitive(type)->indices().size() / 3;
    if (i % 10 == 5) {
      auto& l = SceneObject::Create("L");
      l.transform().SetPosition({0, 1.4f, static_cast<float>(i / 10) * 1.4f});
      char text[16];
      std::snprintf(text, sizeof(text), "+%d", i);
      l.AddComponent<TextLabel>(text).fontSize = 0.6f;
    }
  }
  Canvas& canvas = UIFactory::CreateCanvas("HUD");
  UIFactory::CreateText("Level", canvas.transform(),
                        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 100}}, "Level 12", 64);
  UIFactory::CreateButton("Claim", canvas.transform(),
                          UILayout::At({0.5f, 0}, {0, 160}, {500, 140}), "Claim");
}

std::unique_ptr<Scene> Open(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  auto s = std::make_unique<Scene>();
  std::string error;
  s->host =
      WindowHost::Open(*s->runtime, nullptr, {540, 960, true, 160.0f, "bench", false, 0}, &error);
  if (!s->host) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  Build(*s);
  s->host->Run({3, std::nullopt});  // uploads and warm-up
  // VR_BENCH_SCREENSHOT=path.png saves what the benchmark draws, to look at.
  if (const char* shot = std::getenv("VR_BENCH_SCREENSHOT")) s->host->SaveScreenshot(shot, nullptr);
  return s;
}

void BM_LitPrimitivesAndLabels(benchmark::State& state) {
  auto s = Open(state);
  if (!s) return;
  for (auto _ : state) {
    s->host->Run({1, std::nullopt});
    // An off-screen swap may not submit anything; a window's swap would. Submit without
    // waiting, so that rasterising one frame overlaps preparing the next, as on screen.
    s->host->renderer().gl().Flush();
  }
  s->host->renderer().gl().Finish();
  const auto& stats = s->host->renderer().stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["instances"] = static_cast<double>(stats.meshInstances);
  state.counters["draws"] = static_cast<double>(stats.drawCalls);
  state.counters["glyphs"] = static_cast<double>(stats.glyphs);
  s->host.reset();
}
BENCHMARK(BM_LitPrimitivesAndLabels)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_Screenshot(benchmark::State& state) {
  auto s = Open(state);
  if (!s) return;
  auto path = (std::filesystem::temp_directory_path() / "vr_bench_shot.png").string();
  for (auto _ : state) {
    std::string error;
    if (!s->host->renderer().SaveScreenshot(path, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  s->host.reset();
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
