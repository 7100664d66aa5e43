# Runs COMMAND (a ;-list) in WORKDIR and passes when it exits non-zero with output that
# matches EXPECT.
execute_process(COMMAND ${COMMAND} WORKING_DIRECTORY ${WORKDIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "expected a failing exit, got 0:\n${out}${err}")
endif()
string(FIND "${out}${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected output containing '${EXPECT}', got:\n${out}${err}")
endif()
