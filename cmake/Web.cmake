# The browser build (emscripten). The header-only libraries come from Debian's /usr/include,
# which the emscripten toolchain must not search (it holds glibc's headers): each is linked
# into a small staging folder of its own and offered as an imported target, so the
# libraries find them exactly as on the desktop.
set(VR_WEB_DEPS ${CMAKE_BINARY_DIR}/web-deps/include)
file(MAKE_DIRECTORY ${VR_WEB_DEPS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "The web build needs /usr/include/${dir} (run scripts/web, which installs it)")
  endif()
  if(NOT EXISTS ${VR_WEB_DEPS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${VR_WEB_DEPS}/${dir} SYMBOLIC)
  endif()
endforeach()
set(GLM_INCLUDE_DIR ${VR_WEB_DEPS} CACHE PATH "glm for the web build" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${VR_WEB_DEPS})
include_directories(SYSTEM ${VR_WEB_DEPS})

# Exceptions are part of the engine's error handling (hooks, loaders, the framework's
# misuse reports); wasm exceptions keep them cheap.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page build is as small as the toolchain makes it: -Oz for the code and for wasm-opt at
# the link, and link-time optimisation across the libraries.
if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  add_compile_options(-Oz -flto)
  add_link_options(-Oz -flto)
endif()

if(VR_BUILD_TESTS)
  # GoogleTest from Debian's sources, built for wasm; tests run under node with the real
  # file system, so they read assets/ and write temporary files as on the desktop.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    target_compile_options(${t} PRIVATE -w)
    if(NOT TARGET GTest::${t})  # googletest's own CMake files may define the aliases
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
  add_link_options(-sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576)
endif()
