# Runs a judge (a monkey) on a case that must fail, and passes only when it said no as it should:
# the failing status 1 (not 0, not a crash, a signal or a usage error), and output that says FAIL
# and matches EXPECT. Usage:
#   cmake -DJUDGE=<binary> -DARGS="<arguments>" -DEXPECT=<regex> [-DREPLAY_DIR=<dir>] -P must_fail.cmake
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
if(REPLAY_DIR)
  file(MAKE_DIRECTORY "${REPLAY_DIR}")
  set(ENV{MONKEY_REPLAY_DIR} "${REPLAY_DIR}")
endif()
execute_process(COMMAND "${JUDGE}" ${arguments}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "expected the failing status 1, got: ${status}")
endif()
if(NOT out MATCHES "FAIL")
  message(FATAL_ERROR "exited 1 but said no FAIL")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "said FAIL but not: ${EXPECT}")
endif()
# The sanitizers end a run with status 1 too; their report is no verdict of the judge's.
if("${out}${err}" MATCHES "Sanitizer|runtime error")
  message(FATAL_ERROR "a sanitizer stopped the run")
endif()
