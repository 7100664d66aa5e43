# volleyrun on the gates test track: the vehicle takes gates and reaches the end wall within
# 40 s of game time, without an error line. Expects VOLLEYRUN and SETTINGS.
file(REMOVE "${SETTINGS}")
execute_process(COMMAND "${VOLLEYRUN}" --scene assets/scenes/test_gates.scene.json --headless
                        --seconds 40 --strict --seed 7 --settings "${SETTINGS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "volleyrun exited with ${status}:\n${all}")
endif()
foreach(expected "EventBus<UpgradeCommandEvent>: Emitting" "EventBus<GameEndEvent>: Emitting"
                 " 0 errors")
  string(FIND "${all}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The run never logged '${expected}':\n${all}")
  endif()
endforeach()
