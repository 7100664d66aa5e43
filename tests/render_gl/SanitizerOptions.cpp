// Mesa's drivers allocate per-process state they never free and are unloaded before
// LeakSanitizer reports, so their allocations show up as leaks from "unknown modules".
// This binary only runs the GL renderer; leak checking of our own code is done by the
// other test binaries, which open no GL.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
