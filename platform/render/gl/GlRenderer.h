// GlRenderer: the OpenGL back end of the render world. Forward-lit meshes (one
// directional light, ambient, per-pixel fog) over a sky gradient, drawn instanced per mesh, then
// world-space labels and particles, then the UI canvases on top, all text from one baked font
// atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/app/MathTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlApi.h"

namespace Platform {

class Runtime;
class Mesh;
struct GlyphQuad;

namespace detail {
struct GlMeshInstance;  // one instance as the mesh shaders read it
struct GlPendingDraw;   // an instance waiting to be sorted into a draw
}  // namespace detail

struct GlRendererOptions {
  // Empty: FontAtlas::FindDefaultFont() and FontAtlas::FindDisplayFont().
  std::string fontPath;
  std::string displayFontPath;
  // The context is OpenGL ES 3.0 (WebGL2, phones) rather than desktop 3.3 core.
  bool gles = false;
};

class GlRenderer final : public Renderer {
 public:
  // Needs the context current. Null, with the reason in `error`, when the entry points,
  // the shaders or the font cannot be had.
  static std::unique_ptr<GlRenderer> Create(Runtime& runtime, GlApi::ProcLoader loader,
                                            std::string* error, GlRendererOptions options = {});
  ~GlRenderer() override;

  // Draws into the current framebuffer, sized as Screen says.
  void Render(const RenderWorld& world) override;
  std::string_view name() const override { return "gl"; }

  // The context was lost: drop every GL name without deleting it.
  void ForgetGpuResources();
  // Deletes every GL object (the context is still current), e.g. before it is destroyed.
  void ReleaseGpuResources();
  // Builds the shaders and textures again in the (new) current context.
  bool RecreateGpuResources(GlApi::ProcLoader loader, std::string* error);

  // Called once the frame just drawn has been handed to the display: waits until the GPU
  // has finished the frame before it, so that the frame loop runs at most one frame ahead
  // of the driver and the time between frames is the time they take to be shown. With
  // `thisOneToo` it waits for this frame as well (the first frame, a figure taken at once).
  void FramePresented(bool thisOneToo = false);

  // The frame drawn last, as RGBA rows from top to bottom; call before presenting.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the frame drawn last as a PNG.
  bool SaveScreenshot(const std::string& path, std::string* error);

  struct Stats {
    size_t drawCalls = 0;
    size_t meshInstances = 0;
    size_t triangles = 0;
    size_t glyphs = 0;
    size_t particles = 0;
    size_t shadows = 0;
  };
  const Stats& stats() const { return stats_; }
  const GlApi& gl() const { return gl_; }

 private:
  struct GpuMesh;
  struct FrameView;
  using Instance = detail::GlMeshInstance;
  using Pending = detail::GlPendingDraw;
  struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  // A glyph's outline quad: the glyph grown by the outline's width, with the glyph's own
  // rectangle in the atlas and the outline's width in atlas units along u and v.
  struct OutlineVertex {
    float x, y, z, u, v, r, g, b, a, u0, v0, u1, v1, ringU, ringV;
  };

  GlRenderer(Runtime& runtime, GlRendererOptions options);
  bool CreateGpuObjects(std::string* error);
  GpuMesh* MeshBuffers(const Mesh& mesh);
  GpuMesh* DeformedBuffers(uint64_t rendererId, const Mesh& mesh,
                           const std::vector<float>& weights);
  void UploadGeometry(GpuMesh& gpu, const Mesh& mesh, const std::vector<float>* weights);
  void DrawSprites(const std::vector<SpriteVertex>& vertices, const float* matrix,
                   size_t first = 0, size_t count = SIZE_MAX);
  void DrawOutlines(const float* matrix);
  static void AddQuad(std::vector<SpriteVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                      Vector2 uv0, Vector2 uv1, Color k);

  // The passes of a frame, in the order Render runs them.
  FrameView BeginFrame(const RenderWorld& world);
  void DrawSky(const FrameView& view);
  void GatherInstances(const RenderWorld& world, const FrameView& view);
  void SetMeshUniforms(const RenderWorld& world, const FrameView& view);
  void DrawOpaque();
  void DrawTransparent();
  void DrawInstanceRuns(const std::vector<Pending>& list);
  void DrawWorldSprites(const RenderWorld& world, const FrameView& view);
  void AddContactShadows(const RenderWorld& world);
  void AddWorldLabels(const RenderWorld& world);
  void AddParticles(const RenderWorld& world, const FrameView& view);
  void DrawUi(int width, int height);
  void ReleaseIdleDeformed();

  Runtime& runtime_;
  GlRendererOptions options_;
  GlApi gl_;
  FontAtlas font_;
  Stats stats_;
  int lastWidth_ = 0, lastHeight_ = 0;

  // [0] plain materials, [1] detailed ones (base map, emission fill).
  uint32_t meshPrograms_[2] = {0, 0};
  uint32_t spriteProgram_ = 0;
  uint32_t skyProgram_ = 0, skyVao_ = 0;
  uint32_t atlasTexture_ = 0, stripeTexture_ = 0;
  uint32_t spriteVao_ = 0, spriteVbo_ = 0;
  uint32_t outlineProgram_ = 0, outlineVao_ = 0, outlineVbo_ = 0;
  struct MeshUniforms {
    int viewProjection, lightDirection, lightColor, ambient, cameraPosition, fogColor, fogRange,
        stripes;
  } mu_[2]{};
  struct SpriteUniforms {
    int matrix, atlas;
  } su_{}, ou_{};
  struct SkyUniforms {
    int inverseViewProjection, horizon, zenith;
  } sky_{};
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;    // by mesh id
  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> deformed_;  // by renderer id
  uint64_t frame_ = 0;

  // Kept from frame to frame so that a frame allocates nothing once they have grown.
  std::vector<Pending> opaque_, transparent_;
  std::vector<Instance> batch_;
  std::vector<SpriteVertex> sprites_;
  std::vector<OutlineVertex> outlines_;
  std::vector<GlyphQuad> glyphs_;
  int boundMeshProgram_ = -1;
  GLsync previousFrame_ = nullptr;  // signalled when the GPU is through the last frame
};

}  // namespace Platform
