// A fixture of the layering check: the engine reaching up into the UI, which it must not.
#pragma once

#include "platform/app/Log.h"
#include "platform/ui/Button.h"
