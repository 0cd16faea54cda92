#!/usr/bin/env bash
# Runs the built scenario runner itself, as CTest runs it on every scenario file, and checks what
# it says and its exit status: 1 and the line "FAIL file:line: ..." that each file in the folder
# of must-fail files names on its first line ("# fails at LINE: WHAT"); 1 too when a passing file
# comes before or after a failing one; 0 and "PASS file" for a passing file alone. A status other
# than exactly 1 (a crash, a signal) is not the runner saying no, and anything on the error stream
# (a sanitizer's report) is a fault.
# Usage: exit_status.sh RUNNER MUST_FAIL_FOLDER
set -u

runner=${1:?usage: exit_status.sh RUNNER MUST_FAIL_FOLDER}
folder=${2:?usage: exit_status.sh RUNNER MUST_FAIL_FOLDER}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0

fault() {
  echo "exit_status: FAIL: $*" >&2
  faults=$((faults + 1))
}

# check WANT_STATUS WANT_OUTPUT FILE...: the runner on these files exits with exactly
# WANT_STATUS, prints exactly WANT_OUTPUT and nothing on the error stream.
check() {
  local want_status=$1 want_out=$2
  shift 2
  "$runner" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  local out
  out=$(cat "$work/out")
  [ "$status" -eq "$want_status" ] || fault "status $status, not $want_status, for: $*"
  [ "$out" = "$want_out" ] || fault "for: $*"$'\n'"  printed: $out"$'\n'"  not:     $want_out"
  [ ! -s "$work/err" ] || fault "error stream for: $*"$'\n'"$(cat "$work/err")"
}

pass="$work/pass.scenario"
printf 'click Form58.Command1\nexpect Form1 shown\n' >"$pass"
check 0 "PASS $pass" "$pass"

shopt -s nullglob
files=("$folder"/*.scenario)
[ "${#files[@]}" -gt 0 ] || fault "no must-fail file in $folder"
for file in "${files[@]}"; do
  header=$(head -n 1 "$file")
  case $header in
    "# fails at "*) ;;
    *) fault "$file does not say where it fails"; continue ;;
  esac
  want="FAIL $file:${header#\# fails at }"
  check 1 "$want" "$file"
  check 1 "PASS $pass"$'\n'"$want" "$pass" "$file"
  check 1 "$want"$'\n'"PASS $pass" "$file" "$pass"
done

check 1 "FAIL $work/missing.scenario: no such file" "$work/missing.scenario"
# No file at all is a usage error, not a run that passed.
"$runner" >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fault "status $status, not 2, without a file"

[ "$faults" -eq 0 ] || exit 1
echo "exit_status: the runner said PASS and FAIL as it should for ${#files[@]} must-fail files"
