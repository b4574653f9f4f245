# Plays a scenario whose transcript ends with a script error (`error: line N:
# ...`): velkorin-sim must stop there with status 1, and the transcript must be
# exactly the expected one.
#   cmake -DSIM=velkorin-sim -DSCRIPT=NAME.scn -DEXPECTED=NAME.out -P this file
execute_process(COMMAND ${SIM} ${SCRIPT} OUTPUT_VARIABLE transcript RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  message(FATAL_ERROR "The transcript differs from ${EXPECTED}:\n${transcript}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "velkorin-sim ended with status ${status}, not 1")
endif()
