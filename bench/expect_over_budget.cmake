# Runs a benchmark on a case it must fail, and passes only when it does fail: exit status 1 (over
# budget, not a crash nor a run it could not measure), and every output line that matches OVER,
# of which there is at least one, says "over budget".
#   cmake -DOVER=<regex> -P expect_over_budget.cmake <benchmark> [arguments...]
set(command)
set(first ${CMAKE_ARGC})
foreach(i RANGE ${CMAKE_ARGC})
  if(i GREATER_EQUAL first AND i LESS CMAKE_ARGC)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first "${i} + 2")  # past the script
  endif()
endforeach()
if(NOT command OR NOT DEFINED OVER)
  message(FATAL_ERROR "usage: cmake -DOVER=<regex> -P expect_over_budget.cmake <benchmark> [arguments...]")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "expected exit status 1 (over budget), got: ${status}")
endif()
# One list item a line; the lines' own semicolons would split them further.
string(REPLACE ";" "," lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(named 0)
foreach(line IN LISTS lines)
  if(line MATCHES "${OVER}")
    math(EXPR named "${named} + 1")
    if(NOT line MATCHES "over budget")
      message(FATAL_ERROR "not reported over budget: ${line}")
    endif()
  endif()
endforeach()
if(named EQUAL 0)
  message(FATAL_ERROR "no line matches: ${OVER}")
endif()
