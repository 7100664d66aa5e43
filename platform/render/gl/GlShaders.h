// The renderer's shader programs, written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: only the version line differs, and it is put in front at load time.
#pragma once

#include <string>

namespace Platform::GlShaders {

// "#version 330 core" for desktop GL, "#version 300 es" plus default precisions for ES.
std::string VersionLine(bool gles);

// The line after the version that picks the mesh program's variant: plain materials, or
// detailed ones with a base map or an emission fill.
std::string MeshDefines(bool detailed);

// Lit meshes, drawn instanced: per-vertex position / normal / uv, per-instance model
// and normal matrices, colour, base-map offset and scale, emission and flags.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky gradient behind the scene: a full-screen triangle made from gl_VertexID.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Coloured, atlas-textured triangles: UI, text, world labels and particles.
extern const char* const kSpriteVertex;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSpriteFragment;

}  // namespace Platform::GlShaders
