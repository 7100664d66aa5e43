# Plays the game headless twice on one settings file: the first run must load the placeholder
# levels in database order from a fresh install, and the second must start with the level the
# first one was playing when it stopped, counting the level number on from there.
#   cmake -DVOLLEYRUN=<exe> -DSETTINGS=<file> -DFRAMES=<n> -DWORKDIR=<repo> -P ContinueAcrossRuns.cmake
foreach(var VOLLEYRUN SETTINGS FRAMES WORKDIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ContinueAcrossRuns.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE "${SETTINGS}" "${SETTINGS}-wal" "${SETTINGS}-shm")

# A level ends only after the player has pressed START and, on the ending screen, CLAIM;
# both sit at the same place near the bottom, so one tap a second plays the levels through.
set(taps "${SETTINGS}.taps.txt")
set(lines "")
foreach(second RANGE 1 60)
  string(APPEND lines "${second}.0 down 0 0.5 0.11 screen\n${second}.05 up 0 0.5 0.11 screen\n")
endforeach()
file(WRITE "${taps}" "${lines}")

foreach(run 1 2)
  execute_process(
    COMMAND "${VOLLEYRUN}" --headless --frames ${FRAMES} --seed ${run} --settings "${SETTINGS}"
            --input "${taps}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Run ${run} of volleyrun exited with ${status}:\n${out}\n${log}")
  endif()
  string(REGEX MATCHALL "TemplateLevelLoader: Loading [A-Za-z0-9_]+" lines "${log}")
  set(loads${run} "")
  foreach(line IN LISTS lines)
    string(REPLACE "TemplateLevelLoader: Loading " "" level "${line}")
    list(APPEND loads${run} "${level}")
  endforeach()
  string(REGEX MATCHALL "error: [^\n]*(Level|level|Progression)[^\n]*" errors "${log}")
  if(errors)
    message(FATAL_ERROR "Run ${run} logged level errors:\n${errors}")
  endif()
  set(log${run} "${log}")
  string(REPLACE ";" ", " shown "${loads${run}}")
  message(STATUS "run ${run} loaded: ${shown}")
endforeach()

list(LENGTH loads1 count1)
if(count1 LESS 2)
  message(FATAL_ERROR "The first run loaded ${count1} level(s); give it more frames.\n${log1}")
endif()
# Fresh install: the levels come in database order.
set(order level01 level02 level03)
math(EXPR last "${count1} - 1")
if(last GREATER 2)
  set(last 2)
endif()
foreach(i RANGE ${last})
  list(GET loads1 ${i} got)
  list(GET order ${i} want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "The first run loaded ${got} as level ${i}, expected ${want}.")
  endif()
endforeach()

list(GET loads1 -1 stoppedIn)
list(LENGTH loads2 count2)
if(count2 LESS 1)
  message(FATAL_ERROR "The second run loaded no level.\n${log2}")
endif()
list(GET loads2 0 resumedWith)
if(NOT resumedWith STREQUAL stoppedIn)
  message(FATAL_ERROR "The first run stopped in ${stoppedIn}; the second started with ${resumedWith}.")
endif()
# Every level but the one in play was won, so the stored level number is count - 2.
math(EXPR wonVirtual "${count1} - 2")
set(recovery "found LastSuccessfulVirtualLevelIndex of ${wonVirtual}.")
string(FIND "${log2}" "${recovery}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The second run did not recover the level number: no '${recovery}'.\n${log2}")
endif()
message(STATUS "the second run continued with ${resumedWith} (${recovery})")
