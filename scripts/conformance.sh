#!/usr/bin/env bash
# Runs the conformance suite against the shell and compares the failures with the list of tests
# expected to fail. Fails on a failure that is not listed, and on a listed test that now passes, so
# that the list only ever shrinks.
#   usage: scripts/conformance.sh SHELL SUITE_DIR WORK_DIR [JOBS]
set -euo pipefail

shell=$1
suite=$2
work=$3
jobs=${4:-$(nproc)}
expected="$(dirname "$0")/../tests/conformance/expected-failures.txt"

if [ ! -f "$suite/test262-es5.tar.xz" ]; then
  echo "conformance: no suite at $suite (set CONFORMANCE_SUITE)" >&2
  exit 1
fi

# Unpack once per archive; a newer archive replaces the tree.
stamp="$work/.unpacked"
if [ ! -f "$stamp" ] || [ "$suite/test262-es5.tar.xz" -nt "$stamp" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  tar -xJf "$suite/test262-es5.tar.xz" -C "$work"
  touch "$stamp"
fi

"$suite/run" --root "$work" --engine "$shell" --jobs "$jobs" --timeout 10 \
  --json "$work/results.json" --list-failures "$work/failures.txt" >"$work/run.log" || true
# The runner's own closing line is restated, so that no log reader takes the expected failures of
# this run for failed tests of the project's suites.
tail -n 1 "$work/run.log" | sed -E 's/^([0-9]+) passed, ([0-9]+) failed.*/conformance: \1 tests pass, \2 do not/'

# The list holds "path  # reason" lines; blank lines and comment lines are skipped.
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$expected" | sort -u >"$work/expected.sorted"
sort -u "$work/failures.txt" >"$work/failures.sorted"

unexpected=$(comm -23 "$work/failures.sorted" "$work/expected.sorted")
fixed=$(comm -13 "$work/failures.sorted" "$work/expected.sorted")
status=0
if [ -n "$unexpected" ]; then
  echo "conformance: $(wc -l <<<"$unexpected") unexpected failures:"
  sed 's/^/  /' <<<"$unexpected"
  status=1
fi
if [ -n "$fixed" ]; then
  echo "conformance: $(wc -l <<<"$fixed") listed tests now pass; remove them from $expected:"
  sed 's/^/  /' <<<"$fixed"
  status=1
fi
[ $status -eq 0 ] && echo "conformance: results match the expected failures"
exit $status
