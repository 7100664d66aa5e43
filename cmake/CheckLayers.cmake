# The layering of the libraries, enforced: no library includes a header of a library
# above it. Run as a test (ctest -L build):
#   cmake -DROOT=<source tree> -P cmake/CheckLayers.cmake
# A library is a folder (platform/<x> and game/<x> are one library each). VR_LAYERS lists
# them lowest first; a library may include its own headers and those of libraries listed
# before it. A folder missing from the list is an error too, so a new library gets a place.
cmake_minimum_required(VERSION 3.25)

set(VR_LAYERS
  platform/app platform/engine platform/prefs platform/assets platform/tween platform/physics
  platform/ui platform/render platform/audio platform/anim platform/publisher platform/host
  core levels tweening ops upgrades devtools
  game/events game/catapult game/runner game/gates game/targets game/economy game/flow
  game/feedback
  game/publisher
  tools app)
# Where the libraries live; tests, benchmarks and scripts may include anything.
set(VR_LIBRARY_ROOTS platform core levels upgrades tweening ops devtools game tools app)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

# The library a repository path belongs to (empty for paths outside the libraries).
function(vr_library_of path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(result "")
  if(top IN_LIST VR_LIBRARY_ROOTS)
    if(top STREQUAL "platform" OR top STREQUAL "game")
      string(REGEX MATCH "^[^/]+/[^/]+/" sub "${path}")
      if(sub)
        string(REGEX REPLACE "/$" "" result "${sub}")
      else()
        set(result "${top}")
      endif()
    else()
      set(result "${top}")
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(top IN LISTS VR_LIBRARY_ROOTS)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
  foreach(file IN LISTS files)
    vr_library_of("${file}" from)
    list(FIND VR_LAYERS "${from}" fromRank)
    if(fromRank EQUAL -1)
      list(APPEND failures "'${file}': its library '${from}' has no place in the layer list of cmake/CheckLayers.cmake")
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      vr_library_of("${header}" to)
      if(to STREQUAL "" OR to STREQUAL from)
        continue()
      endif()
      list(FIND VR_LAYERS "${to}" toRank)
      if(toRank EQUAL -1 OR toRank GREATER fromRank)
        list(APPEND failures "'${file}': includes '${header}' of ${to}, a library above ${from}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(LENGTH failures count)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "Failed to check the layering: ${count} include(s) point up:\n  ${text}\n"
    "Move the code down, or pass what it needs in from above (the order, lowest first, is "
    "VR_LAYERS in cmake/CheckLayers.cmake).")
endif()
message(STATUS "Layering checked: no library includes a header of a library above it.")
