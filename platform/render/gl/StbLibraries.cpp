// The one translation unit that holds the stb implementations (built without our warnings).
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/gl/StbLibraries.h"
