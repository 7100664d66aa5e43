# Five corner taps in the shipped game: a development (tester) build opens the cheat menu, a
# player build runs the version gate, which fails, and opens nothing.
execute_process(COMMAND ${VOLLEYRUN} --headless --seconds 10 --seed 1 --input ${TAPS}
                        --settings ${SETTINGS}
  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed (${rc}):\n${all}")
endif()
string(FIND "${all}" "CheatMenuOpenedEvent" opened)
string(FIND "${all}" "Cheat menu show last version: " refused)
if(DEVELOPMENT)
  if(opened EQUAL -1 OR NOT refused EQUAL -1)
    message(FATAL_ERROR "a development build should open the cheat menu:\n${all}")
  endif()
else()
  if(NOT opened EQUAL -1 OR refused EQUAL -1)
    message(FATAL_ERROR "a player build must open nothing:\n${all}")
  endif()
endif()
