# Shared compile settings for the project's own targets.

# The standard headers nearly every file of the project reads, compiled once per build
# and reused by every target: GCC debug builds (dev, asan), where parsing them was half
# of a gameplay file's compile. Optimised builds parse them per file: there, GCC 12 inlines
# differently behind a precompiled header and reports false -Wstringop-overflow in
# std::string concatenation. The browser build parses them per file too, which keeps
# every file's own includes honest. -DVR_PCH=ON/OFF overrides.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(vr_pch_default ON)
else()
  set(vr_pch_default OFF)
endif()
option(VR_PCH "Precompile the common standard headers (GCC builds)" ${vr_pch_default})
set(VR_PCH_HEADERS
  <algorithm> <array> <concepts> <coroutine> <cstddef> <cstdint> <cstring> <exception>
  <functional> <initializer_list> <list> <map> <memory> <optional> <set> <stdexcept> <string>
  <string_view> <type_traits> <typeinfo> <unordered_map> <unordered_set> <utility> <vector>)

function(vr_warning_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports a false -Wrestrict inside std::string concatenation (GCC bug
  # 105651, fixed in GCC 13): the inlined memcpy of operator+ is analysed with impossible
  # sizes. Only that compiler, only optimised builds; every other warning stays an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
endfunction()

if(VR_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN)
  add_library(vr_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  vr_warning_options(vr_pch)
  # CMake leaves its generated header with an old time when the list changes, so the
  # compiled header would not be rebuilt; this file is rewritten, with a new time, when it
  # does, and the compiled header depends on it.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/vr_pch_list.h
    CONTENT "// The standard headers in the precompiled header: ${VR_PCH_HEADERS}\n")
  # With the vector types: glm's headers are as costly as the standard ones.
  target_precompile_headers(vr_pch PRIVATE ${VR_PCH_HEADERS}
    ${PROJECT_SOURCE_DIR}/platform/app/MathTypes.h ${PROJECT_BINARY_DIR}/vr_pch_list.h)
endif()

# vr_warnings(<target>): the project's warnings, and the shared precompiled headers.
function(vr_warnings target)
  vr_warning_options(${target})
  if(TARGET vr_pch)
    target_precompile_headers(${target} REUSE_FROM vr_pch)
  endif()
endfunction()

# vr_library(<name> <sources...>): a static library of one folder, with the
# project's warnings and the repository root as include directory.
function(vr_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${name} PUBLIC cxx_std_20)
  vr_warnings(${name})
endfunction()

# vr_test(<name> LABEL <label> SOURCES <...> LIBS <...>): one GoogleTest binary.
function(vr_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vr_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  vr_warnings(${name})
  gtest_discover_tests(${name} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

# vr_bench(<name> <sources...> LIBS <...>): one Google Benchmark program.
function(vr_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  vr_warnings(${name})
endfunction()

# vr_register_types(<target> HEADER <header> FUNCTION <qualified function>): the library
# <target> registers the types data files may name by calling <function>, declared in
# <header> (a path from the repository root). The game and validate-assets call every
# declared function, in the order the libraries were added (lowest layer first).
function(vr_register_types target)
  cmake_parse_arguments(R "" "HEADER;FUNCTION" "" ${ARGN})
  if(NOT R_HEADER OR NOT R_FUNCTION)
    message(FATAL_ERROR "vr_register_types(${target}): HEADER and FUNCTION are required")
  endif()
  set_property(GLOBAL APPEND PROPERTY VR_TYPE_LIBRARIES ${target})
  set_property(GLOBAL APPEND PROPERTY VR_TYPE_HEADERS ${R_HEADER})
  set_property(GLOBAL APPEND PROPERTY VR_TYPE_FUNCTIONS ${R_FUNCTION})
endfunction()
