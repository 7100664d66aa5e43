# volleyrun with a malformed input script: exit status 2 and the error naming file and line.
#   cmake -DVOLLEYRUN=<exe> -DSCRIPT=<file> -DSETTINGS=<file> -P BadInputScript.cmake
file(WRITE "${SCRIPT}" "0.5 down 0 270 480\n0.7 up 1 270 480\n")
execute_process(COMMAND "${VOLLEYRUN}" --headless --frames 1 --input "${SCRIPT}"
  --settings "${SETTINGS}"
  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "volleyrun exited with ${status}, expected 2:\n${out}\n${err}")
endif()
set(want "Failed to read the input script '${SCRIPT}': line 2: pointer 1 is not down; press it first.")
string(FIND "${err}" "${want}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "Expected '${want}' on stderr, got:\n${err}")
endif()
