// The OpenGL renderer: gathering instances, the mesh and sprite passes, screenshots.
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/app/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ContactShadow.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLabel.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/LowDetailMeshes.h"
#include "platform/render/gl/StbLibraries.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIDrawList.h"

namespace Platform {
namespace {

// Why a file cannot be created at `path`, in words a user can act on.
std::string WhyUnwritable(const std::string& path) {
  // Taken first, because the filesystem queries below may overwrite errno and lose the reason left
  // by the failed write.
  const int saved = errno;
  std::error_code ec;
  const std::filesystem::path file(path);
  // A bare name such as "shot.png" has no parent path, so the current folder is checked instead of
  // an empty path. The queries below use the error_code overloads, so a failing lookup does not
  // throw while an error message is being built.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (std::filesystem::is_directory(file, ec)) return "it is a folder";
  if (!std::filesystem::exists(folder, ec))
    return "the folder '" + folder.string() + "' does not exist";
  if (!std::filesystem::is_directory(folder, ec))
    return "'" + folder.string() + "' is not a folder";
  // The path itself looks usable here, so the system's own reason is given, such as a permission
  // error; a zero errno has no useful text and gets a general sentence.
  return saved ? std::strerror(saved) : "the file cannot be written";
}

}  // namespace

// One mesh instance as the vertex shader reads it (attributes 3 to 10).
struct detail::GlMeshInstance {
  float model[16];
  float color[4];
  float baseMap[4];
  float emission[4];
  float flags[4];
};
// The attribute offsets in SetUpMeshVao are written out as byte numbers up to 112, and the whole
// struct is copied to the GPU as it lies in memory. Its 16 + 4 * 4 = 32 floats make 128 bytes; a
// new field or padding must fail here rather than shift the attributes silently.
static_assert(sizeof(detail::GlMeshInstance) == 32 * sizeof(float));

// One material slot of one renderer, waiting to be sorted and drawn. The mesh and weights are
// borrowed pointers, so both must stay alive and unchanged from GatherInstances until
// DrawInstanceRuns has used them in the same frame.
struct detail::GlPendingDraw {
  const Mesh* mesh;
  bool detailed;         // needs the per-pixel program (a base map or an emission fill)
  uint64_t deformedKey;  // the renderer's id when its blend shapes deform the mesh, else 0
  const std::vector<float>* weights;
  GlMeshInstance instance;
  float distance;       // from the camera, for sorting
  float groupDistance;  // the nearest instance of its draw group
};

namespace {

using Instance = detail::GlMeshInstance;
using Pending = detail::GlPendingDraw;

// Instances drawn by one instanced call: the same mesh (or deformed copy) and program.
bool SameDrawGroup(const Pending& a, const Pending& b) {
  // Must agree with the sort keys in SortForDrawing: the sort makes equal entries neighbours, and
  // DrawInstanceRuns merges neighbours alone. A property that needs its own draw call has to be
  // added in both places.
  return a.deformedKey == b.deformedKey && a.mesh == b.mesh && a.detailed == b.detailed;
}

void SortForDrawing(std::vector<Pending>& opaque, std::vector<Pending>& transparent) {
  // Grouped by mesh and program, near to far inside a group, and the groups in the
  // order of their nearest instance, so that depth testing rejects hidden pixels
  // before they are shaded.
  std::sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) {
    // Entries without deformation share key 0 and so fall through to the mesh id, while a deformed
    // renderer gets a group of its own, since its vertices are not shared with others.
    if (a.deformedKey != b.deformedKey) return a.deformedKey < b.deformedKey;
    if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
    if (a.detailed != b.detailed) return a.detailed < b.detailed;
    return a.distance < b.distance;
  });
  // The list is now in runs with the nearest instance first, so the first distance of a run is the
  // run's minimum and is copied to its members. With mesh A at 5 and 9 and mesh B at 2 and 7, both
  // A entries get 5 and both B entries get 2.
  for (size_t i = 0, group = 0; i < opaque.size(); ++i) {
    if (i > 0 && !SameDrawGroup(opaque[i], opaque[i - 1])) group = i;
    opaque[i].groupDistance = opaque[group].distance;
  }
  // Sorting by the group's distance puts B (2, 7) before A (5, 9) in that example. The sort has to
  // be stable: it keeps near-to-far order inside a group, and it keeps two groups with the same
  // nearest distance from interleaving, which would split them into many small draws.
  std::stable_sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) {
    return a.groupDistance < b.groupDistance;
  });
  // Transparent instances far to near, so that nearer ones blend over farther ones.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
}

// A renderer whose weights are all zero, or that has none, counts as undeformed and shares the
// plain mesh's buffers and instanced draw. Negative weights count as deforming.
bool AnyWeight(const std::vector<float>& weights) {
  for (float w : weights)
    if (w != 0) return true;
  return false;
}

// Packs the transform and material into the per-instance layout. The flags are x the fill level, y
// 1 with a base map, z 1 with an emission fill, and w the shading model (1 lit, 2 toon, 0
// otherwise). Without a material the instance is white and lit, with neither map.
void FillInstance(Instance& out, const Matrix4x4& model, const Material* material) {
  // glm stores matrices column by column without gaps, so the 64 bytes land as four columns, which
  // attributes 3 to 6 read as four vec4 values.
  std::memcpy(out.model, &model[0][0], sizeof(out.model));
  Color c = material ? material->color() : Color::white();
  Vector4 base{0, 0, 1, 1}, emission{0, 0, 0, 0}, flags{1, 0, 0, 1};
  if (material) {
    for (const TextureSlot& slot : material->textures()) {
      if (slot.name == MaterialProperty::kBaseMap) {
        base = {slot.offset.x, slot.offset.y, slot.scale.x, slot.scale.y};
        flags.y = 1;
      } else if (slot.name == MaterialProperty::kEmissionMap) {
        // The fill display: a vertical offset of 1 is empty and 0 is full.
        flags.x = Math::Clamp01(1 - slot.offset.y);
        flags.z = 1;
      }
    }
    bool hasEmission = material->HasColor(MaterialProperty::kEmissionColor);
    // An emission map without a colour of its own still needs something to fill with, so a dim
    // yellow stands in. Without a map this value is stored too, but flags.z stays 0.
    Color e = hasEmission ? material->GetColor(MaterialProperty::kEmissionColor)
                          : Color(0.55f, 0.55f, 0.35f);
    emission = {e.r, e.g, e.b, 0};
    // An emission colour without a map means the whole surface glows, so it is treated as a full
    // fill. The test on flags.z keeps a level that was already read from a map from being
    // overwritten with 1.
    if (hasEmission && flags.z == 0) flags.x = 1, flags.z = 1;
    flags.w = material->shading() == ShadingModel::Lit    ? 1.0f
              : material->shading() == ShadingModel::Toon ? 2.0f
                                                          : 0.0f;
  }
  float color[4] = {c.r, c.g, c.b, c.a};
  std::memcpy(out.color, color, sizeof(color));
  std::memcpy(out.baseMap, &base[0], sizeof(out.baseMap));
  std::memcpy(out.emission, &emission[0], sizeof(out.emission));
  std::memcpy(out.flags, &flags[0], sizeof(out.flags));
}

// World labels are laid out in an empty rectangle at their origin, so the horizontal alignment
// decides which side of the origin the text extends to; vertically it is centred in each case.
TextAnchor AnchorOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left:
      return TextAnchor::MiddleLeft;
    case TextAlignment::Right:
      return TextAnchor::MiddleRight;
    default:
      return TextAnchor::MiddleCenter;
  }
}

}  // namespace

// GL objects for one mesh, or for one renderer's deformed copy of it. The version and weights
// record what was last uploaded, so that unchanged geometry is not sent again, and lastFrame tells
// ReleaseIdleDeformed when a copy was last drawn. The struct has no destructor: erasing an entry
// frees no GL object, so the names must be deleted first where the context is still alive.
struct GlRenderer::GpuMesh {
  uint32_t vao = 0, vbo = 0, ibo = 0, instances = 0;
  int32_t indexCount = 0;
  uint64_t version = 0;
  std::vector<float> weights;
  uint64_t lastFrame = 0;
};

GlRenderer::GlRenderer(Runtime& runtime, GlRendererOptions options)
    : runtime_(runtime), options_(std::move(options)) {}

// Loads the fonts before touching GL, then builds the GPU objects. The baked atlas stays in font_,
// which lets RecreateGpuResources upload it again without reading the font files. A missing
// display face costs a warning, a missing or unreadable plain face fails the creation. The GL
// context must be current on the calling thread, and a null result comes with the reason in error
// if one was passed.
std::unique_ptr<GlRenderer> GlRenderer::Create(Runtime& runtime, GlApi::ProcLoader loader,
                                               std::string* error, GlRendererOptions options) {
  std::unique_ptr<GlRenderer> r(new GlRenderer(runtime, std::move(options)));
  std::string path =
      r->options_.fontPath.empty() ? FontAtlas::FindDefaultFont() : r->options_.fontPath;
  std::string display = r->options_.displayFontPath.empty() ? FontAtlas::FindDisplayFont()
                                                           : r->options_.displayFontPath;
  if (display.empty())
    Log::Warning("No display font in assets/fonts: titles and buttons use the plain face.");
  std::string why;
  if (path.empty() || !r->font_.Load(path, 48, &why, display)) {
    if (error) {
      *error = path.empty() ? "Failed to load the font: no DejaVuSans.ttf in assets/fonts or "
                              "/usr/share/fonts/truetype/dejavu (install fonts-dejavu-core)."
                            : "Failed to load the font '" + path + "': " + why + ".";
    }
    return nullptr;
  }
  if (!r->RecreateGpuResources(loader, error)) return nullptr;
  return r;
}

// Defined here because the mesh maps hold GpuMesh, which is complete in this file. It makes no GL
// calls, so an owner that wants the GPU objects deleted calls ReleaseGpuResources first, with the
// context current.
GlRenderer::~GlRenderer() = default;

// For a first start or a replaced context. The old names are dropped without deletion, because in
// a new context the same numbers may already belong to other objects. If the old context is still
// alive, ReleaseGpuResources has to run before this, or its objects can no longer be reached
// through this renderer. The entry points are loaded again before anything is created.
bool GlRenderer::RecreateGpuResources(GlApi::ProcLoader loader, std::string* error) {
  ForgetGpuResources();
  std::string why;
  if (!gl_.Load(loader, &why)) {
    if (error) *error = "Failed to start the GL renderer: " + why + ".";
    return false;
  }
  return CreateGpuObjects(error);
}

// Clears the records without GL calls, so it also works after the context is gone. A zero
// spriteProgram_ then serves as the mark of an unusable renderer: Render, FramePresented and
// ReadPixels return early on it.
void GlRenderer::ForgetGpuResources() {
  meshes_.clear();
  deformed_.clear();
  meshPrograms_[0] = meshPrograms_[1] = 0;
  spriteProgram_ = atlasTexture_ = stripeTexture_ = spriteVao_ = spriteVbo_ = 0;
  outlineProgram_ = outlineVao_ = outlineVbo_ = 0;
  skyProgram_ = skyVao_ = 0;
  previousFrame_ = nullptr;
}

void GlRenderer::ReleaseGpuResources() {
  // The entry points are null until a Load has filled them, so there is nothing to delete and
  // nothing to call it with.
  if (!gl_.DeleteBuffers) return;
  auto drop = [&](GpuMesh& m) {
    gl_.DeleteVertexArrays(1, &m.vao);
    uint32_t buffers[3] = {m.vbo, m.ibo, m.instances};
    gl_.DeleteBuffers(3, buffers);
  };
  for (auto& [id, m] : meshes_) drop(*m);
  for (auto& [id, m] : deformed_) drop(*m);
  for (uint32_t p : meshPrograms_)
    if (p) gl_.DeleteProgram(p);
  if (spriteProgram_) gl_.DeleteProgram(spriteProgram_);
  if (skyProgram_) gl_.DeleteProgram(skyProgram_);
  if (skyVao_) gl_.DeleteVertexArrays(1, &skyVao_);
  uint32_t textures[2] = {atlasTexture_, stripeTexture_};
  // The names are passed without a test because GL ignores zeros in its delete calls for textures
  // and buffers.
  gl_.DeleteTextures(2, textures);
  if (spriteVao_) gl_.DeleteVertexArrays(1, &spriteVao_);
  if (spriteVbo_) gl_.DeleteBuffers(1, &spriteVbo_);
  if (outlineProgram_) gl_.DeleteProgram(outlineProgram_);
  if (outlineVao_) gl_.DeleteVertexArrays(1, &outlineVao_);
  if (outlineVbo_) gl_.DeleteBuffers(1, &outlineVbo_);
  if (previousFrame_) gl_.DeleteSync(previousFrame_);
  // Zeroing the names and emptying the maps makes a second call harmless and stops later draws
  // from using deleted objects.
  ForgetGpuResources();
}

namespace {

// Whether a shader compiled or a program linked; if not, its log goes to `log` and the
// object is deleted. Shaders and programs report through the same three kinds of call.
template <typename GetStatus, typename GetLog, typename Delete>
bool Built(uint32_t object, GLenum status, GetStatus getStatus, GetLog getLog, Delete remove,
           std::string* log) {
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok) return true;
  // Zeroed, so that the text is terminated even if the driver writes no log. A log longer than
  // 2047 characters is cut off.
  char buffer[2048] = {};
  getLog(object, sizeof(buffer), nullptr, buffer);
  *log = buffer;
  // The log has to be fetched before this, since it goes away with the object.
  remove(object);
  return false;
}

// The prefix carries the version line and any defines. GLSL requires #version ahead of other code,
// so the prefix goes in front of the body and both are passed as one null-terminated string.
// Returns 0 on failure, with the compiler's text in log.
uint32_t Compile(const GlApi& gl, GLenum type, const std::string& prefix, const char* body,
                 std::string* log) {
  std::string source = prefix + body;
  const char* text = source.c_str();
  GLuint shader = gl.CreateShader(type);
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  return Built(shader, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, gl.DeleteShader, log)
             ? shader
             : 0;
}

uint32_t Link(const GlApi& gl, const std::string& prefix, const char* vs, const char* fs,
              std::string* log) {
  // The elements of a braced list are initialised in order, so the fragment shader is compiled
  // only once the vertex shader is known to be good. After a vertex error the log therefore keeps
  // that message.
  const GLuint shaders[2] = {Compile(gl, GL_VERTEX_SHADER, prefix, vs, log),
                             shaders[0] ? Compile(gl, GL_FRAGMENT_SHADER, prefix, fs, log) : 0};
  GLuint program = 0;
  if (shaders[0] && shaders[1]) {
    program = gl.CreateProgram();
    for (GLuint s : shaders) gl.AttachShader(program, s);
    gl.LinkProgram(program);
  }
  // A shader attached to a program is merely marked for deletion and lives as long as the program
  // does, so this leaves the program intact and spares keeping the shader names. It also frees a
  // vertex shader whose fragment partner failed.
  for (GLuint s : shaders)
    if (s) gl.DeleteShader(s);
  if (!program) return 0;
  return Built(program, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, gl.DeleteProgram,
               log)
             ? program
             : 0;
}

// A linearly filtered 2D texture of bytes, bound as it is left.
uint32_t MakeTexture(const GlApi& gl, GLint internalFormat, int width, int height, GLenum format,
                     const void* pixels, GLint wrap) {
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                pixels);
  // GL's initial minifying filter expects mipmaps. With level 0 alone the texture would be
  // incomplete and could not be sampled properly, so this setting is required and not just a
  // matter of looks.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return texture;
}

}  // namespace

// Needs loaded entry points and a baked font_. The programs are linked one after another, each
// only if those before it succeeded, so the log in the error belongs to the first one that failed.
// Uniform locations, textures and vertex arrays follow once the four kinds of program exist.
bool GlRenderer::CreateGpuObjects(std::string* error) {
  std::string log;
  const std::string version = GlShaders::VersionLine(options_.gles);
  bool linked = true;
  for (int detailed = 0; detailed < 2 && linked; ++detailed) {
    // Two builds of the same mesh shaders: index 0 is the plain one and index 1 has the per-pixel
    // maps. DrawInstanceRuns picks between them by an entry's detailed flag, so the indices must
    // keep this meaning.
    meshPrograms_[detailed] = Link(gl_, version + GlShaders::MeshDefines(detailed == 1),
                                   GlShaders::kMeshVertex, GlShaders::kMeshFragment, &log);
    linked = meshPrograms_[detailed] != 0;
  }
  if (linked)
    spriteProgram_ = Link(gl_, version, GlShaders::kSpriteVertex, GlShaders::kSpriteFragment, &log);
  if (linked && spriteProgram_)
    outlineProgram_ = Link(gl_, version, GlShaders::kOutlineVertex, GlShaders::kOutlineFragment, &log);
  if (linked && spriteProgram_ && outlineProgram_)
    skyProgram_ = Link(gl_, version, GlShaders::kSkyVertex, GlShaders::kSkyFragment, &log);
  if (!linked || !spriteProgram_ || !outlineProgram_ || !skyProgram_) {
    if (error) *error = "Failed to build the GL shaders: " + log;
    return false;
  }
  // A uniform that the linked program does not use yields -1, which GL accepts and ignores in the
  // glUniform calls, so both mesh programs can go through the same setup.
  auto uniform = [&](uint32_t p, const char* n) { return gl_.GetUniformLocation(p, n); };
  for (int k = 0; k < 2; ++k) {
    uint32_t p = meshPrograms_[k];
    mu_[k] = {uniform(p, "uViewProjection"), uniform(p, "uLightDirection"),
              uniform(p, "uLightColor"),     uniform(p, "uAmbient"),
              uniform(p, "uCameraPosition"), uniform(p, "uFogColor"),
              uniform(p, "uFogRange"),       uniform(p, "uStripes")};
  }
  su_ = {uniform(spriteProgram_, "uMatrix"), uniform(spriteProgram_, "uAtlas")};
  ou_ = {uniform(outlineProgram_, "uMatrix"), uniform(outlineProgram_, "uAtlas")};
  sky_ = {uniform(skyProgram_, "uInverseViewProjection"), uniform(skyProgram_, "uHorizon"),
          uniform(skyProgram_, "uZenith")};
  // The sky's triangle comes from gl_VertexID alone, but a core context draws nothing
  // without a vertex array bound.
  gl_.GenVertexArrays(1, &skyVao_);

  // GL assumes rows padded to 4 bytes. The atlas has one byte per pixel, so a width that is not a
  // multiple of 4 would otherwise be read with a growing skew.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  atlasTexture_ = MakeTexture(gl_, GL_R8, font_.width(), font_.height(), GL_RED,
                              font_.pixels().data(), GL_CLAMP_TO_EDGE);

  // Bands across u, so that a scrolling "_BaseMap" offset shows as moving stripes.
  const int size = 32;
  std::vector<uint8_t> stripes(size * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Bands 8 texels wide, alternating 150 and 255: texels 0 to 7 are dark, 8 to 15 bright. The
      // 32 texels hold two full pairs, so the repeat wrap has no seam; shifting u by 0.25 swaps
      // dark and bright, and shifting by 0.5 looks the same as no shift.
      uint8_t v = (x / 8) % 2 ? 255 : 150;
      uint8_t* p = &stripes[static_cast<size_t>((y * size + x) * 4)];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  stripeTexture_ = MakeTexture(gl_, GL_RGBA8, size, size, GL_RGBA, stripes.data(), GL_REPEAT);

  gl_.GenVertexArrays(1, &spriteVao_);
  gl_.GenBuffers(1, &spriteVbo_);
  gl_.BindVertexArray(spriteVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  // Position, uv and colour are 3, 2 and 4 floats, hence the byte offsets 0, 12 and 20 below. They
  // must follow the order in which AddQuad fills a vertex.
  const GLsizei stride = sizeof(SpriteVertex);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));

  gl_.GenVertexArrays(1, &outlineVao_);
  gl_.GenBuffers(1, &outlineVbo_);
  gl_.BindVertexArray(outlineVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, outlineVbo_);
  const GLsizei outlineStride = sizeof(OutlineVertex);
  const int outlineSizes[5] = {3, 2, 4, 4, 2};  // position, uv, colour, glyph rectangle, ring
  // The offset counts floats and grows by the size just used, since i is incremented after the
  // lookup: 0, 3, 5, 9, 13, which are bytes 0, 12, 20, 36 and 52. The total of 15 floats matches
  // the 15 values that AddWorldLabels writes for a vertex.
  for (int i = 0, offset = 0; i < 5; offset += outlineSizes[i++]) {
    gl_.EnableVertexAttribArray(static_cast<GLuint>(i));
    gl_.VertexAttribPointer(static_cast<GLuint>(i), outlineSizes[i], GL_FLOAT, GL_FALSE, outlineStride,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
  }
  gl_.BindVertexArray(0);

  // GL keeps an error flag until it is asked for, so one check here covers the calls above. An
  // error raised earlier in the same context and not yet collected shows up here as well.
  GLenum err = gl_.GetError();
  if (err != GL_NO_ERROR) {
    if (error) *error = "Failed to set up the GL renderer: GL error " + std::to_string(err) + ".";
    return false;
  }
  return true;
}

// Fills the buffers from the mesh, or from its blended copy when weights are given, as 8
// interleaved floats: position, normal, uv. The weights used are kept in the GpuMesh, where
// DeformedBuffers compares them on the next draw. The vertex array must already have been set up,
// as this replaces the buffers' contents and not the attribute layout.
void GlRenderer::UploadGeometry(GpuMesh& gpu, const Mesh& mesh, const std::vector<float>* weights) {
  const std::vector<Vector3>* positions = &mesh.positions();
  const std::vector<Vector3>* normals = &mesh.normals();
  std::vector<Vector3> deformedP, deformedN;
  if (weights) {
    mesh.ApplyBlendShapes(*weights, deformedP, deformedN);
    positions = &deformedP;
    normals = &deformedN;
    gpu.weights = *weights;
  }
  size_t n = positions->size();
  std::vector<float> vertices(n * 8);
  for (size_t i = 0; i < n; ++i) {
    float* v = &vertices[i * 8];
    const Vector3& p = (*positions)[i];
    // Meshes may come with fewer normals or uvs than positions. The gaps get an upward normal and
    // a zero uv instead of reading past the end.
    Vector3 nn = i < normals->size() ? (*normals)[i] : Vector3(0, 1, 0);
    Vector2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : Vector2(0, 0);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nn.x, v[4] = nn.y, v[5] = nn.z, v[6] = uv.x,
    v[7] = uv.y;
  }
  gl_.BindVertexArray(gpu.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), weights ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // Blend shapes move vertices but leave the triangles alone, so a change of weights skips the
  // index upload. This test has to come before the version is updated below, or a changed mesh
  // would keep its old indices.
  if (gpu.version != mesh.version() || gpu.indexCount == 0) {
    // The element buffer binding is part of the vertex array's state, so gpu.vao must be bound
    // here; with another one bound, that array would be pointed at this mesh's indices.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                   mesh.indices().data(), GL_STATIC_DRAW);
  }
  gpu.indexCount = static_cast<int32_t>(mesh.indices().size());
  gpu.version = mesh.version();
  gl_.BindVertexArray(0);
}

namespace {

// Records the layout once in a vertex array, so that a draw needs just one bind. Attributes 0 to 2
// advance per vertex, 3 to 10 per instance.
void SetUpMeshVao(const GlApi& gl, uint32_t vao, uint32_t vbo, uint32_t ibo, uint32_t instances) {
  gl.BindVertexArray(vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = 8 * sizeof(float);
  for (GLuint a = 0; a < 3; ++a) gl.EnableVertexAttribArray(a);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  // VertexAttribPointer remembers whichever array buffer is bound when it is called. Switching
  // here, after the three vertex attributes, is what makes the rest read from the instance buffer.
  gl.BindBuffer(GL_ARRAY_BUFFER, instances);
  const GLsizei istride = sizeof(Instance);
  struct Attr {
    GLuint index;
    GLint size;
    size_t offset;
  };
  // The matrix takes four attributes because one attribute holds at most four floats. The rest are
  // colour at 64, base map at 80, emission at 96 and flags at 112, in the field order of
  // GlMeshInstance.
  const Attr attrs[] = {{3, 4, 0},  {4, 4, 16}, {5, 4, 32}, {6, 4, 48},
                        {7, 4, 64}, {8, 4, 80}, {9, 4, 96}, {10, 4, 112}};
  for (const Attr& a : attrs) {
    gl.EnableVertexAttribArray(a.index);
    gl.VertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, istride,
                           reinterpret_cast<void*>(a.offset));
    // Advances the attribute once per instance; at the initial 0 it would advance per vertex and
    // mix the instances within one mesh.
    gl.VertexAttribDivisor(a.index, 1);
  }
  gl.BindVertexArray(0);
}

}  // namespace

// Creates the buffers on first use and uploads again when the mesh's version differs from the one
// last sent. It may leave vertex array 0 bound, so callers bind the returned one themselves.
GlRenderer::GpuMesh* GlRenderer::MeshBuffers(const Mesh& mesh) {
  auto& slot = meshes_[mesh.id()];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    gl_.GenVertexArrays(1, &slot->vao);
    uint32_t buffers[3];
    gl_.GenBuffers(3, buffers);
    slot->vbo = buffers[0], slot->ibo = buffers[1], slot->instances = buffers[2];
    SetUpMeshVao(gl_, slot->vao, slot->vbo, slot->ibo, slot->instances);
  }
  if (slot->version != mesh.version()) UploadGeometry(*slot, mesh, nullptr);
  slot->lastFrame = frame_;
  return slot.get();
}

// Like MeshBuffers, but keyed by renderer, because two renderers of one mesh can have different
// weights. The geometry is blended again only if the mesh version or the weights changed, so a
// renderer holding a pose costs no upload.
GlRenderer::GpuMesh* GlRenderer::DeformedBuffers(uint64_t key, const Mesh& mesh,
                                                 const std::vector<float>& weights) {
  auto& slot = deformed_[key];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    gl_.GenVertexArrays(1, &slot->vao);
    uint32_t buffers[3];
    gl_.GenBuffers(3, buffers);
    slot->vbo = buffers[0], slot->ibo = buffers[1], slot->instances = buffers[2];
    SetUpMeshVao(gl_, slot->vao, slot->vbo, slot->ibo, slot->instances);
  }
  if (slot->version != mesh.version() || slot->weights != weights)
    UploadGeometry(*slot, mesh, &weights);
  slot->lastFrame = frame_;
  return slot.get();
}

// Draws vertices [first, first + count) of `vertices`, uploading the whole list when the
// range starts at 0.
void GlRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, const float* matrix,
                             size_t first, size_t count) {
  // Clamps the range to the list: with 100 vertices, first 30 and SIZE_MAX leave 70, and a first
  // of 120 leaves none. The inner min keeps the unsigned subtraction from wrapping round.
  count = std::min(count, vertices.size() - std::min(first, vertices.size()));
  if (count == 0) return;
  gl_.UseProgram(spriteProgram_);
  gl_.UniformMatrix4fv(su_.matrix, 1, GL_FALSE, matrix);
  gl_.Uniform1i(su_.atlas, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
  gl_.BindVertexArray(spriteVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  if (first == 0)
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                   vertices.data(), GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
  ++stats_.drawCalls;
}

// Uploads and draws the whole outline list at once, with the depth and blend state the caller has
// set. It uses buffers of its own, so the sprite list uploaded before it is still there for the
// next DrawSprites.
void GlRenderer::DrawOutlines(const float* matrix) {
  if (outlines_.empty()) return;
  gl_.UseProgram(outlineProgram_);
  gl_.UniformMatrix4fv(ou_.matrix, 1, GL_FALSE, matrix);
  gl_.Uniform1i(ou_.atlas, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_);
  gl_.BindVertexArray(outlineVao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, outlineVbo_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(outlines_.size() * sizeof(OutlineVertex)),
                 outlines_.data(), GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(outlines_.size()));
  ++stats_.drawCalls;
}

// The camera's view of one frame, shared by the passes that draw the world.
struct GlRenderer::FrameView {
  int width = 0, height = 0;
  float aspect = 1;  // width over height
  Camera* camera = nullptr;
  RenderSettings settings;
  Matrix4x4 viewProjection{1};
  Vector3 cameraPosition{0};
  Quaternion cameraRotation{1, 0, 0, 0};
};

// The order matters: gathering and sorting fill the lists, the uniforms must be set before the
// mesh draws, and the later passes lean on GL state left by the earlier ones. DrawWorldSprites in
// particular expects the blending and switched-off depth writes of DrawTransparent. Without a
// camera the frame is cleared to black and gets the UI alone.
void GlRenderer::Render(const RenderWorld& world) {
  if (!spriteProgram_) return;
  const FrameView view = BeginFrame(world);
  if (view.camera) {
    GatherInstances(world, view);
    SortForDrawing(opaque_, transparent_);
    SetMeshUniforms(world, view);
    DrawOpaque();
    // Behind the opaque meshes, in front of nothing: only the pixels they left uncovered.
    if (view.settings.sky) DrawSky(view);
    DrawTransparent();
    DrawWorldSprites(world, view);
  }
  DrawUi(view.width, view.height);
  ReleaseIdleDeformed();
}

GlRenderer::FrameView GlRenderer::BeginFrame(const RenderWorld& world) {
  // Advanced before anything is drawn, since the mesh buffers are stamped with this number and
  // ReleaseIdleDeformed compares against it at the end of the frame.
  ++frame_;
  stats_ = {};
  FrameView view;
  view.width = Screen::width(), view.height = Screen::height();
  lastWidth_ = view.width, lastHeight_ = view.height;
  gl_.Viewport(0, 0, view.width, view.height);

  view.camera = world.mainCamera();
  view.settings = world.EffectiveSettings();
  Color background = view.camera ? view.camera->backgroundColor : Color::black();
  if (view.camera && view.settings.sky) background = view.settings.skyHorizonColor;
  gl_.ClearColor(background.r, background.g, background.b, 1);
  // glClear obeys the depth mask. If writes were still off from another pass or the host, the old
  // depths would survive and hide the new frame.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.camera) return view;

  // A window with no height would divide by zero; it is treated as one pixel high.
  view.aspect = static_cast<float>(view.width) / static_cast<float>(std::max(view.height, 1));
  view.viewProjection =
      view.camera->ProjectionMatrix(view.aspect) * view.camera->worldToCameraMatrix();
  view.cameraPosition = view.camera->transform().position();
  view.cameraRotation = view.camera->transform().rotation();
  return view;
}

void GlRenderer::DrawSky(const FrameView& view) {
  const RenderSettings& rs = view.settings;
  // The pass has no geometry in the world, so the inverse matrix is what leads from screen
  // positions back to view directions.
  Matrix4x4 inverse = glm::inverse(view.viewProjection);
  float horizon[3] = {rs.skyHorizonColor.r, rs.skyHorizonColor.g, rs.skyHorizonColor.b};
  float zenith[3] = {rs.skyZenithColor.r, rs.skyZenithColor.g, rs.skyZenithColor.b};
  gl_.UseProgram(skyProgram_);
  gl_.UniformMatrix4fv(sky_.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
  gl_.Uniform3fv(sky_.horizon, 1, horizon);
  gl_.Uniform3fv(sky_.zenith, 1, zenith);
  // At the far plane with depth testing on: the cleared depth passes, any mesh fails.
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_BLEND);
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(skyVao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 3);
  gl_.DepthMask(GL_TRUE);
  ++stats_.drawCalls;
  // This pass switched programs behind DrawInstanceRuns's back. Without the reset, a transparent
  // run could match the remembered program, skip UseProgram and be drawn with the sky's.
  boundMeshProgram_ = -1;
}

void GlRenderer::GatherInstances(const RenderWorld& world, const FrameView& view) {
  opaque_.clear();
  transparent_.clear();
  const Camera& camera = *view.camera;
  const auto height = static_cast<float>(view.height);
  // Pixels per world unit at distance 1, to judge how large an instance is on screen.
  float pixelsPerUnit =
      camera.orthographic
          ? height / (2 * camera.OrthographicHalfHeight(view.aspect))
          : height /
                (2 * std::tan(camera.VerticalFieldOfView(view.aspect) * 0.5f * Math::kDeg2Rad));
  // The view volume's six planes (inward normals), for skipping what lies outside it.
  Vector4 planes[6];
  // glm indexes by column, so transposing makes t[0] to t[3] the matrix's rows. A point is inside
  // when -w <= x, y, z <= w in clip space, and the sums and differences of the last row with the
  // others give these six conditions as planes.
  glm::mat4 t = glm::transpose(view.viewProjection);
  for (int k = 0; k < 3; ++k) {
    planes[2 * k] = t[3] + t[k];
    planes[2 * k + 1] = t[3] - t[k];
  }
  // Dividing by the normal's length turns the plane equation into a distance in world units, which
  // makes it comparable with a sphere's radius.
  for (Vector4& p : planes) p /= glm::length(Vector3(p));
  // True once the sphere lies wholly behind one plane. A sphere near a corner can be outside and
  // still pass, which costs a needless draw but does not drop a visible object.
  auto outside = [&](const Vector3& centre, float radius) {
    for (const Vector4& p : planes)
      if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
    return false;
  };
  for (MeshRenderer* r : world.meshRenderers()) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh || mesh->indices().empty()) continue;
    Matrix4x4 model = r->transform().localToWorldMatrix();
    const auto& weights = r->blendShapeWeights();
    bool deformed = AnyWeight(weights);
    // The longest axis of the model matrix, so that an unevenly scaled mesh still fits in its
    // bounding sphere. With scales 1, 3 and 2 the bounds' diagonal is multiplied by 3.
    float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                            glm::length(Vector3(model[2]))});
    float diagonal = glm::length(mesh->boundsMax() - mesh->boundsMin()) * scale;
    // Blend shapes may reach past the mesh's bounds, so deformed meshes are always drawn.
    Vector3 centre(model * Vector4((mesh->boundsMin() + mesh->boundsMax()) * 0.5f, 1));
    if (!deformed && outside(centre, diagonal * 0.5f)) continue;
    if (!deformed) {
      float size = diagonal * pixelsPerUnit;
      if (!camera.orthographic)
        size /= std::max(glm::length(Vector3(model[3]) - view.cameraPosition), 1e-3f);
      mesh = LowDetailMeshes::For(mesh, size);
    }
    const auto& materials = r->sharedMaterials();
    // A renderer without materials still gets one slot, drawn with FillInstance's values for no
    // material. With several materials, each slot adds an entry for the whole mesh, and its blend
    // mode decides which list the entry goes to.
    size_t slots = std::max<size_t>(materials.size(), 1);
    for (size_t s = 0; s < slots; ++s) {
      const Material* m = s < materials.size() ? materials[s].get() : nullptr;
      Pending p{mesh, false, deformed ? r->GetInstanceID() : 0, &weights, {}, 0, 0};
      FillInstance(p.instance, model, m);
      p.detailed = p.instance.flags[1] > 0 || p.instance.flags[2] > 0;
      // Measured to the object's origin and not to its nearest surface, so the transparent order
      // is per object.
      p.distance = glm::length(Vector3(model[3]) - view.cameraPosition);
      (m && m->blendMode() == BlendMode::Transparent ? transparent_ : opaque_).push_back(p);
    }
  }
}

// Sends the frame's light, ambient, camera and fog values to both mesh programs, because uniform
// values belong to a program and are not shared. The first light in the world's list is the one
// used; without lights its colour is black, leaving a direction that has no effect on brightness.
// The fog switch travels in the fourth component of the fog colour.
void GlRenderer::SetMeshUniforms(const RenderWorld& world, const FrameView& view) {
  const RenderSettings& rs = view.settings;
  Vector3 lightDirection{0, -1, 0};
  Color lightColor = Color::black();
  if (!world.lights().empty()) {
    Light* light = world.lights().front();
    lightDirection = glm::normalize(light->direction());
    lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                  light->color.b * light->intensity};
  }
  float lc[3] = {lightColor.r, lightColor.g, lightColor.b};
  float ambient[3] = {rs.ambientColor.r, rs.ambientColor.g, rs.ambientColor.b};
  float fog[4] = {rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fog ? 1.0f : 0.0f};
  float fogRange[4] = {rs.fogStart, rs.fogEnd, 0, 0};
  for (int k = 0; k < 2; ++k) {
    const MeshUniforms& u = mu_[k];
    gl_.UseProgram(meshPrograms_[k]);
    gl_.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl_.Uniform3fv(u.lightDirection, 1, &lightDirection[0]);
    gl_.Uniform3fv(u.lightColor, 1, lc);
    gl_.Uniform3fv(u.ambient, 1, ambient);
    gl_.Uniform3fv(u.cameraPosition, 1, &view.cameraPosition[0]);
    gl_.Uniform4fv(u.fogColor, 1, fog);
    gl_.Uniform4fv(u.fogRange, 1, fogRange);
    if (u.stripes >= 0) gl_.Uniform1i(u.stripes, 0);
  }
  // The loop leaves the second program in use, whatever was remembered before, so the first run
  // has to choose its own.
  boundMeshProgram_ = -1;
}

// Sets the state that opaque meshes need and relies on BeginFrame for depth writes being on. The
// stripe texture stays bound for DrawTransparent too, which does not bind one, so a pass put
// between them must leave texture unit 0 as it was.
void GlRenderer::DrawOpaque() {
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, stripeTexture_);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // GL takes counter-clockwise triangles as front faces unless told otherwise. The meshes are
  // drawn with clockwise fronts, and without this line culling would remove their outer sides.
  gl_.FrontFace(GL_CW);
  gl_.Disable(GL_BLEND);
  DrawInstanceRuns(opaque_);
}

void GlRenderer::DrawTransparent() {
  gl_.Enable(GL_CULL_FACE);  // the sky turned it off
  gl_.Enable(GL_BLEND);
  // Colour blends by alpha, while the alpha channel adds up coverage. Half-transparent over opaque
  // gives 0.5 + 0.5 * 1 = 1, so the target stays opaque; using the source alpha there as well
  // would give 0.25 + 0.5 = 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still tested against the opaque depths but leave none of their own,
  // so they do not hide labels and particles drawn later. DrawWorldSprites turns writes on again.
  gl_.DepthMask(GL_FALSE);
  DrawInstanceRuns(transparent_);
}

// One instanced draw for each run of neighbours that share a mesh and a program.
void GlRenderer::DrawInstanceRuns(const std::vector<Pending>& list) {
  for (size_t i = 0; i < list.size();) {
    size_t j = i;
    batch_.clear();
    while (j < list.size() && SameDrawGroup(list[j], list[i])) {
      batch_.push_back(list[j].instance);
      ++j;
    }
    // Fetched before the vertex array is bound below, because creating or uploading geometry ends
    // with array 0 bound. The weights pointer of the run's first entry serves the whole run, since
    // equal non-zero keys mean the same renderer.
    GpuMesh* gpu = list[i].deformedKey
                       ? DeformedBuffers(list[i].deformedKey, *list[i].mesh, *list[i].weights)
                       : MeshBuffers(*list[i].mesh);
    if (boundMeshProgram_ != (list[i].detailed ? 1 : 0)) {
      boundMeshProgram_ = list[i].detailed ? 1 : 0;
      gl_.UseProgram(meshPrograms_[boundMeshProgram_]);
    }
    gl_.BindVertexArray(gpu->vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, gpu->instances);
    // Replaces the buffer's whole storage instead of writing into it, so the driver need not wait
    // for an earlier draw that still reads the old instances.
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Instance)),
                   batch_.data(), GL_STREAM_DRAW);
    gl_.DrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(batch_.size()));
    ++stats_.drawCalls;
    stats_.meshInstances += batch_.size();
    stats_.triangles += batch_.size() * static_cast<size_t>(gpu->indexCount / 3);
    // The next run starts where this one stopped. The inner loop takes at least the entry at i, so
    // the outer one makes progress.
    i = j;
  }
}

// Contact shadows, world labels and particles: one sprite batch, depth-tested against the
// meshes (the shadows first, so labels and sparks draw over them), with the labels'
// outlines drawn in their own pass between the shadows and the rest.
void GlRenderer::DrawWorldSprites(const RenderWorld& world, const FrameView& view) {
  sprites_.clear();
  outlines_.clear();
  AddContactShadows(world);
  // Marks where the shadows end in the list. They must be added first, as the two-part draw below
  // splits the list at this index.
  const size_t shadows = sprites_.size();
  AddWorldLabels(world);
  AddParticles(world, view);
  gl_.Disable(GL_CULL_FACE);
  // The labels' outlines go between the shadows and the glyphs' faces.
  const float* matrix = &view.viewProjection[0][0];
  // With outlines, this draws the shadows and the call after the outlines draws the rest. The
  // upload happens in whichever call starts at 0: normally this one sends the whole list, and with
  // no shadows it returns early and the later call, then starting at 0 as well, sends it.
  DrawSprites(sprites_, matrix, 0, outlines_.empty() ? SIZE_MAX : shadows);
  if (!outlines_.empty()) {
    DrawOutlines(matrix);
    DrawSprites(sprites_, matrix, shadows);
  }
  // Undoes the mask set by DrawTransparent, so that code drawing after this pass finds depth
  // writes on.
  gl_.DepthMask(GL_TRUE);
}

// A soft disc lying on the ground under each object, a hair above it so the track does not
// hide it.
void GlRenderer::AddContactShadows(const RenderWorld& world) {
  const Vector4 disc = font_.softDiscUv();
  ContactShadow::Blob b;
  for (const ContactShadow* shadow : world.contactShadows()) {
    // A shadow may have nothing to show at the moment; b is filled in only for those that report a
    // blob, so it must not be read otherwise.
    if (!shadow->CurrentBlob(b)) continue;
    const Vector3 c = b.centre + Vector3(0, 0.02f, 0);
    const float r = b.radius;
    // The corners span the xz plane, so the disc lies flat whatever the object's rotation is.
    AddQuad(sprites_, c + Vector3(-r, 0, -r), c + Vector3(r, 0, -r), c + Vector3(r, 0, r),
            c + Vector3(-r, 0, r), {disc.x, disc.y}, {disc.z, disc.w}, Color(0.02f, 0.03f, 0.08f, b.alpha));
    ++stats_.shadows;
  }
}

void GlRenderer::AddWorldLabels(const RenderWorld& world) {
  for (TextLabel* label : world.textLabels()) {
    glyphs_.clear();
    std::vector<TextRun> runs{{label->text(), label->color}};
    // The layout works in the label's own units around its origin. The corners then go through the
    // transform one by one, so labels turn, scale and tilt with their objects.
    TextLayout::Layout(font_, runs, label->fontSize, Rect{0, 0, 0, 0}, AnchorOf(label->alignment),
                       false, glyphs_, label->font);
    Matrix4x4 m = label->transform().localToWorldMatrix();
    // The outline: each glyph's quad grown by the outline's width and a hair behind (the
    // label is read looking along +z), whose shader lays the glyph down eight times around
    // a ring; drawn before every face, so the faces cover the outlines.
    const float w = label->outlineWidth * label->fontSize;
    if (w > 0 && label->outlineColor.a > 0) {
      const float behind = 0.02f * label->fontSize;
      auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, behind, 1)); };
      const Color& k = label->outlineColor;
      for (const GlyphQuad& g : glyphs_) {
        const float gw = g.p1.x - g.p0.x, gh = g.p1.y - g.p0.y;
        // A quad without area has nothing to outline, and dividing by its width or height below
        // would give infinities.
        if (gw == 0 || gh == 0) continue;
        // Atlas units per label unit along each axis (negative where the atlas runs the
        // other way).
        const float su = (g.uv1.x - g.uv0.x) / gw, sv = (g.uv1.y - g.uv0.y) / gh;
        const float u0 = std::min(g.uv0.x, g.uv1.x), u1 = std::max(g.uv0.x, g.uv1.x);
        const float v0 = std::min(g.uv0.y, g.uv1.y), v1 = std::max(g.uv0.y, g.uv1.y);
        // The ring's radii in atlas units, without sign. A width of 0.05 on a glyph 0.4 wide that
        // covers 0.04 of the atlas gives 0.1 * 0.05 = 0.005.
        const float ru = std::abs(su) * w, rv = std::abs(sv) * w;
        const float x0 = g.p0.x - w, x1 = g.p1.x + w, y0 = g.p0.y - w, y1 = g.p1.y + w;
        // Grows the atlas coordinates in step with the quad, so the glyph keeps its size inside
        // the larger one: in that example 0.10 to 0.14 becomes 0.095 to 0.145. The signed scale
        // makes this work along a mirrored axis too. The grown range can reach into neighbouring
        // glyphs, which is why the glyph's own rectangle u0 to v1 goes along with each vertex.
        const float tu0 = g.uv0.x - su * w, tu1 = g.uv1.x + su * w;
        const float tv0 = g.uv0.y - sv * w, tv1 = g.uv1.y + sv * w;
        const Vector3 corner[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        const float cu[4] = {tu0, tu1, tu1, tu0}, cv[4] = {tv0, tv0, tv1, tv1};
        for (int i : {0, 1, 2, 0, 2, 3})
          outlines_.push_back({corner[i].x, corner[i].y, corner[i].z, cu[i], cv[i], k.r, k.g,
                               k.b, k.a, u0, v0, u1, v1, ru, rv});
      }
    }
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    for (const GlyphQuad& g : glyphs_)
      AddQuad(sprites_, at(g.p0.x, g.p0.y), at(g.p1.x, g.p0.y), at(g.p1.x, g.p1.y),
              at(g.p0.x, g.p1.y), g.uv0, g.uv1, g.color);
    stats_.glyphs += glyphs_.size();
  }
}

// Particles face the camera: quads spanned by its right and up axes.
void GlRenderer::AddParticles(const RenderWorld& world, const FrameView& view) {
  // The axes come from the camera's rotation alone, so the quads are parallel to the screen and
  // one pair serves the whole frame.
  Vector3 right = view.cameraRotation * Vector3(1, 0, 0);
  Vector3 up = view.cameraRotation * Vector3(0, 1, 0);
  Vector4 dot = font_.dotUv();
  for (ParticleSystem* ps : world.particleSystems()) {
    for (const Particle& p : ps->particles()) {
      // Half the size in both directions from the centre, so a particle of size 1 makes a quad one
      // unit wide.
      Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      AddQuad(sprites_, p.position - r - u, p.position + r - u, p.position + r + u,
              p.position - r + u, {dot.x, dot.y}, {dot.z, dot.w}, p.color);
      ++stats_.particles;
    }
  }
}

// The UI, in pixels with the origin at the bottom left, over everything.
void GlRenderer::DrawUi(int width, int height) {
  sprites_.clear();
  Vector2 white = font_.whiteUv();
  std::vector<DiscQuad> pieces;
  // A rounded rectangle from the pieces of one of the atlas's discs.
  auto rounded = [&](const Rect& r, float radius, const Vector4& disc, Color k) {
    pieces.clear();
    // Each piece comes with coordinates from 0 to 1 within a disc. The uv helper maps them into
    // that disc's place in the atlas, or to the white block when the radius is 0, because square
    // corners need no disc.
    UIDrawList::RoundedRect(r, radius, pieces);
    auto uv = [&](Vector2 d) {
      return radius > 0 ? Vector2(disc.x + (disc.z - disc.x) * d.x, disc.y + (disc.w - disc.y) * d.y)
                        : white;
    };
    for (const DiscQuad& p : pieces) {
      const Rect& q = p.rect;
      AddQuad(sprites_, {q.x, q.y, 0}, {q.x + q.width, q.y, 0},
              {q.x + q.width, q.y + q.height, 0}, {q.x, q.y + q.height, 0}, uv(p.uv0), uv(p.uv1), k);
    }
  };
  // Depth testing is off for this pass, so the order of the items is the order of layering: later
  // ones cover earlier ones. Quads and text go into the same list and end up in one draw call.
  for (const UIDrawItem& item : UIDrawList::Collect(runtime_)) {
    if (item.kind == UIDrawItem::Kind::Quad) {
      const Rect& r = item.rect;
      if (item.shadowColor.a > 0) {
        const float s = std::max(item.shadowSoftness, 0.0f);
        const Rect blur{r.x + item.shadowOffset.x - s, r.y + item.shadowOffset.y - s,
                        r.width + 2 * s, r.height + 2 * s};
        // The rectangle was grown by the softness on each side, and the corner radius grows by the
        // same amount to stay concentric. A corner of 8 with softness 12 uses a radius of 20, so
        // even a square quad gets a soft edge.
        rounded(blur, std::max(item.cornerRadius, 0.0f) + s, font_.softDiscUv(), item.shadowColor);
      }
      if (item.outlineWidth > 0 && item.outlineColor.a > 0) {
        const float o = item.outlineWidth;
        // The outline is a larger filled shape under the quad, not a hollow ring, so its colour
        // shows through a translucent fill.
        rounded({r.x - o, r.y - o, r.width + 2 * o, r.height + 2 * o}, item.cornerRadius + o,
                font_.discUv(), item.outlineColor);
      }
      rounded(r, item.cornerRadius, font_.discUv(), item.color);
    } else {
      glyphs_.clear();
      TextLayout::Layout(font_, item.runs, item.fontSizePixels, item.rect, item.alignment,
                         item.wordWrap, glyphs_, item.font);
      // Shadows of the whole text are added before its first face; otherwise the shadow of one
      // letter could fall on the letter before it.
      if (item.textShadowColor.a > 0) {
        const Vector2 d = item.textShadowOffset;
        for (const GlyphQuad& g : glyphs_) {
          Color k = item.textShadowColor;
          // Follows the glyph's own alpha, so text that fades out takes its shadow with it.
          k.a *= g.color.a;
          AddQuad(sprites_, {g.p0.x + d.x, g.p0.y + d.y, 0}, {g.p1.x + d.x, g.p0.y + d.y, 0},
               {g.p1.x + d.x, g.p1.y + d.y, 0}, {g.p0.x + d.x, g.p1.y + d.y, 0}, g.uv0, g.uv1, k);
        }
      }
      for (const GlyphQuad& g : glyphs_) {
        AddQuad(sprites_, {g.p0.x, g.p0.y, 0}, {g.p1.x, g.p0.y, 0}, {g.p1.x, g.p1.y, 0}, {g.p0.x, g.p1.y, 0},
             g.uv0, g.uv1, g.color);
      }
      stats_.glyphs += glyphs_.size();
    }
  }
  // The UI must not be hidden by the world's depths. Blending is set here again and not inherited,
  // because the world passes do not run in a frame without a camera.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Matrix4x4 ortho =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  // The list begins at vertex 0, so this replaces the world sprites in the shared buffer with the
  // UI's.
  DrawSprites(sprites_, &ortho[0][0]);
  gl_.BindVertexArray(0);
}

// Geometry of renderers that stopped deforming (or went away) is let go.
void GlRenderer::ReleaseIdleDeformed() {
  for (auto it = deformed_.begin(); it != deformed_.end();) {
    // An entry last drawn in frame 100 goes in frame 161. The delay keeps objects that leave the
    // view briefly, or whose weights pass through zero, from rebuilding their buffers. The
    // addition on the left avoids a subtraction that would wrap in the first 60 frames.
    if (it->second->lastFrame + 60 < frame_) {
      GpuMesh& m = *it->second;
      gl_.DeleteVertexArrays(1, &m.vao);
      uint32_t buffers[3] = {m.vbo, m.ibo, m.instances};
      gl_.DeleteBuffers(3, buffers);
      // The GL objects go first, since erasing the entry loses their names; erase returns the next
      // valid iterator, so the loop does not step here.
      it = deformed_.erase(it);
    } else {
      ++it;
    }
  }
}

// a lower-left, b lower-right, c upper-right, d upper-left; two triangles.
void GlRenderer::AddQuad(std::vector<SpriteVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d,
                         Vector2 uv0, Vector2 uv1, Color k) {
  const SpriteVertex v[4] = {{a.x, a.y, a.z, uv0.x, uv0.y, k.r, k.g, k.b, k.a},
                             {b.x, b.y, b.z, uv1.x, uv0.y, k.r, k.g, k.b, k.a},
                             {c.x, c.y, c.z, uv1.x, uv1.y, k.r, k.g, k.b, k.a},
                             {d.x, d.y, d.z, uv0.x, uv1.y, k.r, k.g, k.b, k.a}};
  // Two triangles, a b c and a c d, sharing the diagonal. Passes that use these quads have face
  // culling off, so their winding does not matter.
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v[i]);
}

// Keeps the GPU from falling more than about a frame behind, by waiting for the previous frame's
// fence before placing one for the current frame. It belongs after the frame has been handed over
// for display. With thisOneToo it waits for the current frame as well and leaves no fence behind,
// so the next call has nothing to wait for.
void GlRenderer::FramePresented(bool thisOneToo) {
  if (!spriteProgram_) return;
  if (previousFrame_) {
    // Flushes what is queued and blocks until the GPU is through it; a second is far
    // beyond any frame, and a lost context reports failure at once.
    gl_.ClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    gl_.DeleteSync(previousFrame_);
    previousFrame_ = nullptr;
  }
  if (thisOneToo) {
    gl_.Finish();
    return;
  }
  previousFrame_ = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // The fence takes effect only once it reaches the GPU, so the queue is pushed out now instead of
  // whenever the driver gets round to it.
  gl_.Flush();
}

// Reads back the last rendered size from the framebuffer bound for reading, as tightly packed RGBA
// rows from top to bottom. It has to run while that image still exists, which after a buffer swap
// is not guaranteed. False before the first frame, for an empty window or on a GL error; the
// outputs may then have been changed already.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!spriteProgram_ || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
  width = lastWidth_, height = lastHeight_;
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  rgba.resize(raw.size());
  for (int y = 0; y < height; ++y)  // GL's rows start at the bottom
    std::memcpy(&rgba[static_cast<size_t>(y) * row],
                &raw[static_cast<size_t>(height - 1 - y) * row], row);
  // Blending can leave alpha below 1 in the framebuffer, which would make parts of the picture
  // see-through in a viewer.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return gl_.GetError() == GL_NO_ERROR;
}

bool GlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h)) {
    if (error) *error = "Failed to save screenshot '" + path + "': nothing has been drawn yet.";
    return false;
  }
  // One row filter and fast deflate, RGB only: a screenshot taken during a run must
  // not stall the frame for long.
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  // Drops the fourth byte of each pixel, with i stepping through the source by 4 and j through the
  // target by 3.
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
    rgb[j] = rgba[i], rgb[j + 1] = rgba[i + 1], rgb[j + 2] = rgba[i + 2];
  }
  // These are global settings of the image library, so they also apply to PNG files written later
  // in the same process.
  stbi_write_png_compression_level = 2;
  stbi_write_force_png_filter = 1;
  if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3)) {
    // WhyUnwritable reads errno, so nothing that could change it should be put between the failed
    // write and this call.
    if (error) *error = "Failed to save screenshot '" + path + "': " + WhyUnwritable(path) + ".";
    return false;
  }
  return true;
}

}  // namespace Platform
