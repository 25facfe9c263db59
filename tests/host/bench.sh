#!/usr/bin/env bash
# lyrhost bench: one figure line per block size and channel count, the floor built in,
# an arrangement the effect refuses reported as declined (not a failure), and refusals of
# bad arguments. The figures themselves are not judged. Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
lyrhost() { "$run" "$host" "$@"; }
quick=(--repeats 1 --seconds 0.01)
figure='[0-9][0-9]*\.[0-9][0-9]* ns per channel-sample'

out=$(lyrhost bench "$bundle" quarnel --block 1,256 "${quick[@]}" | tr -d '\r') || fail "bench Quarnel exited $?"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "two lines expected: $out"
printf '%s\n' "$out" | sed -n 1p | grep -q "^bench Quarnel 32-bit 2 channels block 1: $figure" || fail "block 1: $out"
printf '%s\n' "$out" | sed -n 2p | grep -q "^bench Quarnel 32-bit 2 channels block 256: $figure" || fail "block 256: $out"

out=$(lyrhost bench "$bundle" floor --double --channels 1,6 "${quick[@]}" | tr -d '\r') || fail "bench floor exited $?"
printf '%s\n' "$out" | grep -q "^bench floor 64-bit 1 channel block 256: $figure" || fail "floor mono: $out"
printf '%s\n' "$out" | grep -q "^bench floor 64-bit 6 channels block 256: $figure" || fail "floor 6 channels: $out"

out=$(lyrhost bench "$bundle" Halvix --channels 6 "${quick[@]}" | tr -d '\r') || fail "declined arrangement exited $?"
printf '%s\n' "$out" | grep -q "^bench Halvix 32-bit 6 channels block 256: declined: " || fail "Halvix 6 channels: $out"

for args in "Nobody" "Quarnel --block 0" "Quarnel --channels 7" "Quarnel --block 1,,2" "Quarnel --seconds -1" "Quarnel --tempo 3"; do
  status=0
  # shellcheck disable=SC2086
  lyrhost bench "$bundle" $args >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
done
status=0
lyrhost bench "$bundle/missing" Quarnel "${quick[@]}" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a missing bundle exited $status, not 1"
echo "bench: ok"
