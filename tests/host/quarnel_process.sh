#!/usr/bin/env bash
# Quarnel through the stand-in host: audio files in several formats are processed, the
# result is float WAV of the same shape that differs from the input (and equals it when
# bypassed), and a state saved with settings loads into a new processor and controller
# with the same texts. Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v sox >/dev/null || fail "sox is needed (scripts/setup installs it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lyrhost() { "$run" "$host" "$@"; }
# Largest sample of a - b.
maxdiff() { sox -m -v 1 "$1" -v -1 "$2" -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a < b)}'; }

sox -V1 -n -r 44100 -b 16 -c 2 "$work/sweep.wav" synth 0.5 sine 100-8000 gain -3
sox -V1 -n -r 48000 -b 24 -c 6 "$work/six.wav" synth 0.2 sine 440 gain -6
sox -V1 -n -r 22050 -e floating-point -b 32 -c 1 "$work/burst.wav" synth 0.3 noise gain -6 fade q 0 0.3 0.25
sox -V1 -n -r 44100 -b 16 -c 7 "$work/seven.wav" synth 0.1 sine 440

# Reduced: float WAV of the same shape, audibly different.
out=$(lyrhost process "$bundle" quarnel "$work/sweep.wav" "$work/crushed.wav" --set 1=0.1667 --set 2=0.5) ||
  fail "process exited $?"
case "$out" in "processed 22050 frames, 2 channels at 44100 Hz, 32-bit, blocks of 256: "*) ;; *) fail "report: $out" ;; esac
[ "$(sox --i -e "$work/crushed.wav")" = "Floating Point PCM" ] && [ "$(sox --i -b "$work/crushed.wav")" = 32 ] || fail "output is not float WAV"
[ "$(sox --i -s "$work/crushed.wav")" = 22050 ] || fail "output length"
[ "$(sox --i -c "$work/crushed.wav")" = 2 ] || fail "output channels"
[ "$(sox --i -r "$work/crushed.wav")" = 44100 ] || fail "output rate"
d=$(maxdiff "$work/crushed.wav" "$work/sweep.wav")
below 0.05 "$d" || fail "crushed output hardly differs from its input ($d)"

# Bypassed: the input itself, in 32 and 64 bits and odd block sizes.
for opts in "" "--double" "--block 1" "--block 1000"; do
  # shellcheck disable=SC2086
  lyrhost process "$bundle" Quarnel "$work/sweep.wav" "$work/bypassed.wav" --set 5=1 --set 1=0 $opts >/dev/null ||
    fail "bypassed process ($opts) exited $?"
  d=$(maxdiff "$work/bypassed.wav" "$work/sweep.wav")
  [ "$d" = 0.000000 ] || fail "bypassed output ($opts) differs from its input by $d"
done

# 32-bit and 64-bit processing agree at full depth while Mode and Mix move.
lyrhost process "$bundle" QUARNEL "$work/sweep.wav" "$work/f.wav" --set 1=1 --automate 0=0:1 --automate 3=1:0.5 >/dev/null
lyrhost process "$bundle" quarnel "$work/sweep.wav" "$work/d.wav" --set 1=1 --automate 0=0:1 --automate 3=1:0.5 --double >/dev/null
d=$(maxdiff "$work/f.wav" "$work/d.wav")
below "$d" 0.0001 || fail "32-bit and 64-bit results differ by $d"

# Six channels of 24-bit PCM and mono float are taken; seven channels are not.
lyrhost process "$bundle" quarnel "$work/six.wav" "$work/six-out.wav" --set 2=1 >/dev/null || fail "six channels"
[ "$(sox --i -c "$work/six-out.wav")" = 6 ] || fail "six-channel output"
lyrhost process "$bundle" quarnel "$work/burst.wav" "$work/burst-out.wav" --set 0=0.5 --set 1=0.125 >/dev/null ||
  fail "mono float"
below 0.01 "$(maxdiff "$work/burst-out.wav" "$work/burst.wav")" || fail "burst unchanged"
set +e
lyrhost process "$bundle" quarnel "$work/seven.wav" "$work/x.wav" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "seven channels: exit $status"
lyrhost process "$bundle" quarnel "$work/sweep.wav" "$work/x.wav" --set 1=2 >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "value out of range: exit $status"
lyrhost process "$bundle" quarnel "$work/missing.wav" "$work/x.wav" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "missing input: exit $status"
set -e

# State: saved with settings, loaded into a new processor and controller.
lyrhost state "$bundle" quarnel save "$work/state.bin" --set 0=0.5 --set 1=0.25 --set 2=0.5 --set 3=0.3 \
  --set 4=0.8 --set 5=1 >/dev/null || fail "state save exited $?"
[ "$(stat -c %s "$work/state.bin")" = 248 ] || fail "state size"
lyrhost state "$bundle" quarnel save "$work/default.bin" >/dev/null
[ "$(head -c 4 "$work/default.bin")" = LyrW ] || fail "state header"
out=$(lyrhost state "$bundle" quarnel load "$work/state.bin") || fail "state load exited $?"
tab=$'\t'
expected="processor: state restored; stored again it is the same
0${tab}Mode${tab}III
1${tab}Depth${tab}6.0 bits
2${tab}Sample Divider${tab}17
3${tab}Mix${tab}30 %
4${tab}Output${tab}80 %
5${tab}Bypass${tab}on"
[ "$out" = "$expected" ] || fail "loaded state shows: $out"
set +e
lyrhost state "$bundle" quarnel load "$work/sweep.wav" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "a WAV file as state: exit $status"
set -e
echo "quarnel process and state: ok"
