# velkorin-sim --help prints the summary of the options, the commands, the
# control ids and the exit statuses, and exits 0.
#   cmake -DSIM=velkorin-sim -P this file
execute_process(COMMAND ${SIM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velkorin-sim --help ended with status ${status}, not 0")
endif()
foreach(part "usage: velkorin-sim" "--expect FILE" "today YYYY-MM-DD" "click ID"
             "fail OP N" "Control ids" "102      登録: the register button"
             "606-617  the twelve name labels" "Exit status:" "docs/scenarios.md")
  string(FIND "${help}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "velkorin-sim --help does not say \"${part}\":\n${help}")
  endif()
endforeach()
