# Record a scripted run (the start button, some steering), replay it three times: every
# frame's state hash must match the recording's, and a run that is not hashed every frame
# must end on the same hash. Then a changed hash must be caught at
# its frame, and a recording from another version refused with exit status 2.
#   cmake -DVOLLEYRUN=<exe> -DDIR=<scratch folder> -P RecordReplay.cmake
file(MAKE_DIRECTORY "${DIR}")
# START is tapped once the first level has loaded (about 4 s in), then the finger steers.
file(WRITE "${DIR}/input.txt" "5.0 down 0 0.5 0.11 screen\n5.1 up 0 0.5 0.11 screen\n"
  "6.0 down 0 0.5 0.3 screen\n6.5 move 0 0.3 0.3 screen\n7.0 move 0 0.7 0.3 screen\n"
  "7.5 move 0 0.5 0.3 screen\n8.0 up 0 0.5 0.3 screen\n")
function(run expect)
  file(REMOVE "${DIR}/settings.sqlite" "${DIR}/settings.sqlite-wal" "${DIR}/settings.sqlite-shm")
  execute_process(COMMAND "${VOLLEYRUN}" ${ARGN} --settings "${DIR}/settings.sqlite"
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT status EQUAL expect)
    message(FATAL_ERROR "volleyrun ${ARGN} exited with ${status}, expected ${expect}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()
run(0 --headless --seconds 10 --seed 7 --strict --input "${DIR}/input.txt" --record "${DIR}/run.txt")
file(STRINGS "${DIR}/run.txt" events REGEX "^[0-9]+ (down|move|up) ")
list(LENGTH events count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "expected the 7 scripted events in the recording, found ${count}")
endif()
# Hashing every frame must not change the run: a plain run ends on the recorded end hash.
file(STRINGS "${DIR}/run.txt" end_line REGEX "^end ")
string(REGEX REPLACE "^end [0-9]+ " "" end_hash "${end_line}")
run(0 --headless --seconds 10 --seed 7 --input "${DIR}/input.txt")
if(NOT out MATCHES "hash ${end_hash}\n")
  message(FATAL_ERROR "a run without a recording ends on another hash than ${end_hash}:\n${out}")
endif()
foreach(i 1 2 3)
  run(0 --replay "${DIR}/run.txt" --strict)
  if(NOT out MATCHES "600 frames")
    message(FATAL_ERROR "the replay did not run the recorded 600 frames:\n${out}")
  endif()
endforeach()
# A recording whose hash at frame 420 was changed: the replay fails there.
file(READ "${DIR}/run.txt" text)
string(REGEX REPLACE "\nhash 420 [0-9a-f]+\n" "\nhash 420 0123456789abcdef\n" text "${text}")
file(WRITE "${DIR}/changed.txt" "${text}")
run(1 --replay "${DIR}/changed.txt")
if(NOT err MATCHES "the state hash after frame 420 is [0-9a-f]+, the recording has 0123456789abcdef")
  message(FATAL_ERROR "expected the divergence at frame 420, got:\n${err}")
endif()
string(REGEX REPLACE "\nversion [^\n]+\n" "\nversion 0.0.0-other\n" text "${text}")
file(WRITE "${DIR}/other.txt" "${text}")
run(2 --replay "${DIR}/other.txt")
if(NOT err MATCHES "Failed to read the recording '[^']*other.txt': line 2: recorded by version")
  message(FATAL_ERROR "expected the version to be refused, got:\n${err}")
endif()
