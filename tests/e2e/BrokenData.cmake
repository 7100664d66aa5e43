# The game on a copy of its data with one designer's mistake: a misspelt field in a level
# costs that level only (the run plays on, one error); a broken game scene stops the run
# with one error and exit 1, never a hang or an abort.
#   cmake -DVOLLEYRUN=<exe> -DSOURCE=<repo>/assets -DWORKDIR=<scratch folder> -P BrokenData.cmake
foreach(var VOLLEYRUN SOURCE WORKDIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BrokenData.cmake needs -D${var}=...")
  endif()
endforeach()

# Copies the data into WORKDIR/assets and replaces the first `find` in `file` by `replace`.
function(break_copy file find replace)
  file(REMOVE_RECURSE "${WORKDIR}")
  file(COPY "${SOURCE}" DESTINATION "${WORKDIR}")
  file(READ "${WORKDIR}/assets/${file}" text)
  string(FIND "${text}" "${find}" at)
  if(at LESS 0)
    message(FATAL_ERROR "'${find}' is not in ${file}")
  endif()
  string(LENGTH "${find}" length)
  string(SUBSTRING "${text}" 0 ${at} before)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${text}" ${after} -1 rest)
  file(WRITE "${WORKDIR}/assets/${file}" "${before}${replace}${rest}")
endfunction()

function(play expected_status)
  execute_process(
    COMMAND "${VOLLEYRUN}" --autoplay --headless --levels 2 --seed 3 --settings "${WORKDIR}/s.sqlite"
    WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 90
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE log)
  string(REGEX MATCHALL "error: [^\n]*" errors "${log}")
  list(LENGTH errors count)
  if(NOT status STREQUAL "${expected_status}" OR NOT count EQUAL 1)
    message(FATAL_ERROR "Expected exit ${expected_status} and one error, got ${status}:\n${out}\n${errors}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

break_copy("levels/level01.template.json" "\"name\": \"Level 1" "\"nmae\": \"Level 1")
play(0)
if(NOT errors MATCHES "level01.template.json': /objects/0 \\(id 1\\)/nmae: expected one of the keys")
  message(FATAL_ERROR "The error does not name the level's object:\n${errors}")
endif()
if(NOT out MATCHES "autoplay level 1: wall at" OR NOT out MATCHES "autoplay level 2: wall at")
  message(FATAL_ERROR "Play did not go on with the other levels:\n${out}")
endif()

break_copy("scenes/game.scene.json" "\"name\"" "\"nmae\"")
play(1)
if(NOT errors MATCHES "game.scene.json': /objects/0 \\(id [0-9]+\\)/nmae")
  message(FATAL_ERROR "The error does not name the scene's object:\n${errors}")
endif()
message(STATUS "${errors}")
file(REMOVE_RECURSE "${WORKDIR}")
