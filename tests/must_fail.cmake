# Runs a judge (the monkeys, the benchmarks) on a case it must fail, and passes only when it said
# no as it should: the failing status 1 (not 0, not a crash, a signal or a usage error), and what
# it printed matches EXPECT (a regular expression over the whole output, lines and all). Usage:
#   cmake -DEXPECT=<regex> -P must_fail.cmake <judge> [arguments...]
set(command)
set(first ${CMAKE_ARGC})
foreach(i RANGE ${CMAKE_ARGC})
  if(i GREATER_EQUAL first AND i LESS CMAKE_ARGC)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR first "${i} + 2")  # past the script
  endif()
endforeach()
if(NOT command OR NOT DEFINED EXPECT)
  message(FATAL_ERROR "usage: cmake -DEXPECT=<regex> -P must_fail.cmake <judge> [arguments...]")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "expected the failing status 1, got: ${status}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "exited 1 but did not say: ${EXPECT}")
endif()
# The sanitizers end a run with status 1 too; their report is no verdict of the judge's.
if("${out}${err}" MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "a sanitizer stopped the run")
endif()
