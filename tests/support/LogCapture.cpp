// The log capture fixture is header-only; this unit keeps the support library non-empty.
#include "tests/support/LogCapture.h"
