#!/usr/bin/env bash
# lyrhost test on the built bundle: the Quarnel suite runs, reports its case as passed,
# and the exit status is 0. Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$run" "$host" test "$bundle") || fail "lyrhost test exited $?: $out"
expected=$'QuarnelTests\n* SampleDividerToNormTest\n-- OK\n1 of 1 test passed'
[ "$out" = "$expected" ] || fail "unexpected report: $out"
echo "lyrhost test: ok"
