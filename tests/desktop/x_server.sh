#!/bin/sh
# Runs the binding's X server tests (tests/qt/x_server_test.cpp) in a private Xvfb where no window
# manager runs, on Qt's X platform whatever the caller's environment names.
# Usage: x_server.sh X-SERVER-TESTS [GOOGLE-TEST-OPTIONS...]
set -u

tests=${1:?usage: x_server.sh X-SERVER-TESTS [GOOGLE-TEST-OPTIONS...]}
shift
work=$(mktemp -d)

fail() {
  echo "x_server: FAIL: $*" >&2
  exit 1
}

. "$(dirname "$0")/x_session.sh"
start_xvfb
QT_QPA_PLATFORM=xcb "$tests" "$@"
status=$?
exit "$status"
