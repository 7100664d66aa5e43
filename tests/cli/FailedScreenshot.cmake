# A screenshot that cannot be saved fails the run (exit 1) and says why.
execute_process(COMMAND ${VOLLEYRUN} --offscreen --frames 3 --demo --settings ${SETTINGS}
                        --screenshot ${OUT}/no/such/folder/shot.png
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(err MATCHES "Failed to open|No available video|Could not create|EGL")
  message("SKIPPED: no off-screen GL context here: ${err}")
  return()
endif()
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}\n${err}")
endif()
if(NOT err MATCHES "Failed to save screenshot '.*shot.png': the folder '.*folder' does not exist")
  message(FATAL_ERROR "the reason is missing from stderr:\n${err}")
endif()
string(REGEX MATCHALL "Failed to save screenshot" said "${err}")
list(LENGTH said times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "the failure is reported ${times} times, not once:\n${err}")
endif()
