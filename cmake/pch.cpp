// The target that compiles the shared precompiled headers once (cmake/ProjectOptions.cmake).
