# volleyrun --scene with a scene that cannot be played: exit status 2 and a message naming it.
#   cmake -DVOLLEYRUN=<exe> -DOUTSIDE=<file outside assets> -DSETTINGS=<file> -P BadScene.cmake
#   (from the source folder; its own settings file, so that it never meets another run's store)
file(WRITE "${OUTSIDE}" "{\"objects\": []}\n")
foreach(case IN ITEMS missing outside)
  if(case STREQUAL missing)
    set(scene "scenes/no_such_track.scene.json")
    set(want "Failed to load the scene 'scenes/no_such_track.scene.json': Failed to load 'scenes/no_such_track.scene.json'")
  else()
    set(scene "${OUTSIDE}")
    set(want "it lies outside the assets folder")
  endif()
  execute_process(COMMAND "${VOLLEYRUN}" --headless --frames 1 --scene "${scene}"
    --settings "${SETTINGS}"
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "${case}: volleyrun exited with ${status}, expected 2:\n${out}\n${err}")
  endif()
  string(FIND "${err}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${case}: expected '${want}' on stderr, got:\n${err}")
  endif()
endforeach()
