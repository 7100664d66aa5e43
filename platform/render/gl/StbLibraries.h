// The stb single-file libraries the renderer uses (font baking, PNG writing); their
// implementations are compiled once, in StbLibraries.cpp.
#pragma once

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
