// GlApi: the OpenGL 3.3 core / OpenGL ES 3.0 entry points the renderer uses, loaded
// through the host's proc-address function so that this library links no GL itself.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

#ifndef APIENTRY
#define APIENTRY
#endif

namespace Platform {

// X(return type, name without the gl prefix, parameter list)
#define VR_GL_FUNCTIONS(X)                                                                   \
  X(const GLubyte*, GetString, (GLenum name))                                                \
  X(void, GetIntegerv, (GLenum pname, GLint * data))                                         \
  X(GLenum, GetError, (void))                                                                \
  X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height))                       \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                          \
  X(void, Clear, (GLbitfield mask))                                                          \
  X(void, Enable, (GLenum cap))                                                              \
  X(void, Disable, (GLenum cap))                                                             \
  X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcA, GLenum dstA))       \
  X(void, DepthMask, (GLboolean flag))                                                       \
  X(void, DepthFunc, (GLenum func))                                                          \
  X(void, CullFace, (GLenum mode))                                                           \
  X(void, FrontFace, (GLenum mode))                                                          \
  X(void, ReadPixels,                                                                        \
    (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels))      \
  X(void, PixelStorei, (GLenum pname, GLint param))                                          \
  X(void, Finish, (void))                                                                    \
  X(void, Flush, (void))                                                                     \
  X(void, GenTextures, (GLsizei n, GLuint * textures))                                       \
  X(void, DeleteTextures, (GLsizei n, const GLuint* textures))                               \
  X(void, BindTexture, (GLenum target, GLuint texture))                                      \
  X(void, TexImage2D,                                                                        \
    (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height,        \
     GLint border, GLenum format, GLenum type, const void* pixels))                          \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param))                         \
  X(void, ActiveTexture, (GLenum texture))                                                   \
  X(GLuint, CreateShader, (GLenum type))                                                     \
  X(void, ShaderSource,                                                                      \
    (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length))        \
  X(void, CompileShader, (GLuint shader))                                                    \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint * params))                        \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log))   \
  X(void, DeleteShader, (GLuint shader))                                                     \
  X(GLuint, CreateProgram, (void))                                                           \
  X(void, AttachShader, (GLuint program, GLuint shader))                                     \
  X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name))            \
  X(void, LinkProgram, (GLuint program))                                                     \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint * params))                      \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, GLchar * log)) \
  X(void, UseProgram, (GLuint program))                                                      \
  X(void, DeleteProgram, (GLuint program))                                                   \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name))                         \
  X(void, Uniform1i, (GLint location, GLint v0))                                             \
  X(void, Uniform1f, (GLint location, GLfloat v0))                                           \
  X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value))                 \
  X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value))                 \
  X(void, UniformMatrix4fv,                                                                  \
    (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value))              \
  X(void, GenBuffers, (GLsizei n, GLuint * buffers))                                         \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers))                                 \
  X(void, BindBuffer, (GLenum target, GLuint buffer))                                        \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))      \
  X(void, GenVertexArrays, (GLsizei n, GLuint * arrays))                                     \
  X(void, DeleteVertexArrays, (GLsizei n, const GLuint* arrays))                             \
  X(void, BindVertexArray, (GLuint array))                                                   \
  X(void, EnableVertexAttribArray, (GLuint index))                                           \
  X(void, VertexAttribPointer,                                                               \
    (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,            \
     const void* pointer))                                                                   \
  X(void, VertexAttribDivisor, (GLuint index, GLuint divisor))                               \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count))                             \
  X(void, DrawElementsInstanced,                                                             \
    (GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances))       \
  X(GLsync, FenceSync, (GLenum condition, GLbitfield flags))                                 \
  X(GLenum, ClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout))               \
  X(void, DeleteSync, (GLsync sync))

// Holds one function pointer per row of the table above, under the GL name without its prefix, so
// gl_.BindBuffer(...) stands for glBindBuffer. The pointers start out null and Load fills them
// through the host's loader, so a call made before a successful Load jumps to address zero.
// GlRenderer relies on that null state: it tests DeleteBuffers to tell whether entry points were
// loaded before it releases anything. The struct owns no GL objects and holds plain pointers. On
// platforms where entry points belong to a context, a new context needs a new Load before use.
struct GlApi {
// Turns one row into a member declaration: X(GLenum, GetError, (void)) becomes GLenum(APIENTRY*
// GetError)(void) = nullptr. The parameter list stands in its own parentheses in the table, so its
// commas do not split it into several macro arguments. APIENTRY belongs inside the pointer's
// parentheses because the calling convention is part of the type; on 32-bit Windows, GL functions
// use stdcall, and a pointer without it would unbalance the stack. Where the GL header leaves
// APIENTRY undefined, the empty definition above makes it vanish.
#define VR_GL_DECLARE(ret, name, params) ret(APIENTRY* name) params = nullptr;
  // Expands the table into the members, in table order. A renderer that needs another GL function
  // therefore starts by adding a row there, not by writing a member here. The row's signature has
  // to match the GL specification exactly: the loader returns a bare void*, so the compiler checks
  // calls against the row but cannot check the row against the driver's function. The helper macro
  // is undefined right afterwards to keep it out of including files, while the table macro stays
  // defined for further expansions.
  VR_GL_FUNCTIONS(VR_GL_DECLARE)
#undef VR_GL_DECLARE

  using ProcLoader = void* (*)(const char* name);
  // Loads every entry point; on failure names the first one that is missing.
  bool Load(ProcLoader loader, std::string* error);
};

}  // namespace Platform
