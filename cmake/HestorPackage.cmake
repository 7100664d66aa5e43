# The framework as a package: `cmake --install <build>` ships the engine and framework
# libraries, their public headers and a CMake package, so that another game does
#   find_package(Hestor CONFIG REQUIRED)
#   target_link_libraries(mygame PRIVATE Hestor::core Hestor::levels Hestor::host)
# The game (game/) and its executable (app/) are not part of it.
#
# Headers keep their paths from the repository root ("platform/engine/Runtime.h") under
# <prefix>/include/hestor, so code reads the same inside and outside this tree. A library's
# headers are public unless its entry in HESTOR_INTERNAL_HEADERS names them (see
# docs/design.md, "The framework as a package"); scripts/package-check fails when an
# installed header includes one that is not installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# target | folder | name in the package ("Hestor::<name>"), lowest layer first. A folder of
# "-" installs the library without headers: it is an implementation another library links.
set(HESTOR_PACKAGE_LIBRARIES
  platform_app         platform/app         app
  platform_prefs       platform/prefs       prefs
  platform_engine      platform/engine      engine
  platform_assets      platform/assets      assets
  platform_physics     platform/physics     physics
  platform_tween       platform/tween       tween
  platform_ui          platform/ui          ui
  platform_render      platform/render      render
  platform_render_gl_stb -                  render_gl_stb
  platform_render_gl   -                    render_gl
  platform_audio       platform/audio       audio
  platform_audio_sdl   -                    audio_sdl
  platform_anim        platform/anim        anim
  platform_publisher   platform/publisher   publisher
  platform_host        platform/host        host
  core                 core                 core
  levels               levels               levels
  tweening             tweening             tweening
  ops                  ops                  ops
  upgrades             upgrades             upgrades
  devtools             devtools             devtools
  devtools_startup     devtools             devtools_startup)

# Headers only the library's own sources read; never installed. A header a public one
# includes is public too, so none of these may be included by another header.
set(HESTOR_INTERNAL_HEADERS
  platform/engine/RuntimeDetail.h
  platform/assets/EchoNumber.h
  platform/assets/Json.h
  platform/assets/FieldReader.h
  platform/assets/JsonFields.h
  platform/assets/ObjectBuilder.h
  platform/ui/UIEventField.h
  platform/physics/PhysicsWorld.h
  platform/tween/TweenMath.h
  platform/anim/AnimatorSystem.h
  core/Utility/GlobalRoutineSurrogate.h
  core/Utility/SceneRoutineSurrogate.h
  levels/Loaders/RandomStateText.h
  upgrades/UpgradeText.h
  devtools/Common/LevelAccess.h
  devtools/Common/TextParsing.h
  devtools/CheatTools/LevelOptions.h)

# Folders inside a library folder that are libraries of their own.
set(HESTOR_NESTED_LIBRARY_FOLDERS platform/render/gl platform/audio/sdl platform/audio/web
  platform/host/web)

set(HESTOR_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/hestor)
set(HESTOR_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/hestor)
set(HESTOR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Hestor)

set(hestor_exported "")
set(hestor_header_folders "")
set(hestor_rows ${HESTOR_PACKAGE_LIBRARIES})
while(hestor_rows)
  list(POP_FRONT hestor_rows target folder name)
  if(NOT TARGET ${target})
    continue()  # left out of this build (VR_SKIP, or a host without SDL)
  endif()
  # The source tree is the include root while building; the install's include root after.
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(wrapped "")
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "^\\$<")
      list(APPEND wrapped "${dir}")
    else()
      list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
    endif()
  endforeach()
  list(APPEND wrapped "$<INSTALL_INTERFACE:${HESTOR_INSTALL_INCLUDEDIR}>")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${wrapped}")
  get_target_property(sysdirs ${target} INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
  if(sysdirs)
    set(wrapped "")
    foreach(dir IN LISTS sysdirs)
      list(APPEND wrapped "$<BUILD_INTERFACE:${dir}>")
    endforeach()
    set_property(TARGET ${target} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${wrapped}")
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  list(APPEND hestor_exported ${target})
  if(NOT folder STREQUAL "-" AND NOT folder IN_LIST hestor_header_folders)
    list(APPEND hestor_header_folders ${folder})
  endif()
endwhile()

# glm is found by its own package after install (the build finds its header by path).
if(TARGET platform_app)
  target_link_libraries(platform_app INTERFACE $<INSTALL_INTERFACE:glm::glm>)
endif()

install(TARGETS ${hestor_exported} EXPORT HestorTargets
  ARCHIVE DESTINATION ${HESTOR_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${HESTOR_INSTALL_LIBDIR})

foreach(folder IN LISTS hestor_header_folders)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    if(header IN_LIST HESTOR_INTERNAL_HEADERS)
      continue()
    endif()
    set(nested FALSE)
    foreach(inner IN LISTS HESTOR_NESTED_LIBRARY_FOLDERS)
      string(FIND "${header}" "${inner}/" at)
      if(at EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(nested)
      continue()
    endif()
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${HESTOR_INSTALL_INCLUDEDIR}/${dir})
  endforeach()
endforeach()

install(EXPORT HestorTargets NAMESPACE Hestor:: DESTINATION ${HESTOR_INSTALL_CMAKEDIR})

if(VR_DEVELOPMENT_BUILD)
  set(HESTOR_DEVELOPMENT_BUILD ON)
else()
  set(HESTOR_DEVELOPMENT_BUILD OFF)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/HestorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/HestorConfig.cmake
  INSTALL_DESTINATION ${HESTOR_INSTALL_CMAKEDIR})
# 0.x: a minor version may break the interface, so only the same minor version matches.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/HestorConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/HestorConfig.cmake
  ${PROJECT_BINARY_DIR}/package/HestorConfigVersion.cmake
  DESTINATION ${HESTOR_INSTALL_CMAKEDIR})
