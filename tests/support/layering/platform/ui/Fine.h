// A fixture of the layering check: the UI using the engine, which it may.
#pragma once

#include "platform/engine/Component.h"
