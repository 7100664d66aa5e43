// Loading the GL entry points.
#include "platform/render/gl/GlApi.h"

namespace Platform {

// Walks the VR_GL_FUNCTIONS list, asks the loader for each entry point by its gl name, and stops
// at the first null, which it names in the error text.
bool GlApi::Load(ProcLoader loader, std::string* error) {
#define VR_GL_LOAD(ret, name, params)                                 \
  name = reinterpret_cast<ret(APIENTRY*) params>(loader("gl" #name)); \
  if (!name) {                                                        \
    if (error) *error = "the GL driver does not provide gl" #name;    \
    return false;                                                     \
  }
  VR_GL_FUNCTIONS(VR_GL_LOAD)
#undef VR_GL_LOAD
  return true;
}

}  // namespace Platform
