# The autoplay bot plays levels 1 to 3 on a fresh install headless: each must reach its wall,
# and the run must log no error (the bot logs one when a claim adds other than the reward).
#   cmake -DVOLLEYRUN=<exe> -DSETTINGS=<file> -DWORKDIR=<repo> -P Autoplay.cmake
foreach(var VOLLEYRUN SETTINGS WORKDIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Autoplay.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE "${SETTINGS}" "${SETTINGS}-wal" "${SETTINGS}-shm")
execute_process(
  COMMAND "${VOLLEYRUN}" --autoplay --headless --levels 3 --strict --seed 7 --settings "${SETTINGS}"
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  string(REGEX MATCHALL "error: [^\n]*" errors "${log}")
  message(FATAL_ERROR "The autoplay run exited with ${status}:\n${out}\n${errors}")
endif()
foreach(level 1 2 3)
  if(NOT out MATCHES "autoplay level ${level}: wall at [0-9.]+ s")
    message(FATAL_ERROR "Level ${level} did not reach its wall:\n${out}")
  endif()
endforeach()
# Level 1's coins lie off the middle of the track: none collected means the drags never
# reached the vehicle (a steering area not wired to its RunnerController, say).
if(NOT out MATCHES "autoplay level 1: wall at [0-9.]+ s, [1-9][0-9]* coins")
  message(FATAL_ERROR "The bot collected no coin in level 1; does steering reach the vehicle?\n${out}")
endif()
message(STATUS "${out}")
