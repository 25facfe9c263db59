#!/usr/bin/env bash
# lyrhost params on Halvix: processor and controller connected and negotiated as a host
# does; the units, the sixteen parameters in the controller's own order with their units,
# flags and the processor's values as text, single conversions, and refusals.
# Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
lyrhost() { "$run" "$host" "$@"; }
tab=$'\t'

out=$(lyrhost params "$bundle" Halvix --units) || fail "params --units exited $?"
units=$(printf '%s\n' "$out" | grep '^unit' || true)
expected_units="unit${tab}0${tab}0${tab}-1${tab}Root${tab}-1
unit${tab}1${tab}1701738016${tab}0${tab}Env${tab}-1
unit${tab}2${tab}1869832992${tab}0${tab}Oscillator${tab}-1
unit${tab}3${tab}1818652448${tab}0${tab}LFO${tab}-1"
[ "$units" = "$expected_units" ] || fail "units: $units"

params=$(printf '%s\n' "$out" | grep -v '^unit')
[ "$(printf '%s\n' "$params" | wc -l)" -eq 16 ] || fail "expected 16 parameters: $params"
ids=$(printf '%s\n' "$params" | awk -F'\t' '{printf "%s ", $2}')
[ "$ids" = "8 9 0 1 10 2 3 4 5 14 15 6 7 12 16 17 " ] || fail "parameter order: $ids"
line() { printf '%s\n' "$params" | awk -F'\t' -v id="$1" '$2 == id'; }
# Index, id, title, units, flags, unit id, text of the processor's value, unit name.
[ "$(line 8)" = "0${tab}8${tab}Mix${tab}%${tab}0x1${tab}0${tab}100${tab}Root" ] || fail "Mix: $(line 8)"
[ "$(line 2)" = "5${tab}2${tab}LFO Amount${tab}%${tab}0x1${tab}1869832992${tab}0${tab}Oscillator" ] ||
  fail "LFO Amount: $(line 2)"
[ "$(line 10)" = "4${tab}10${tab}LockR>L${tab}%${tab}0x1${tab}1701738016${tab}off${tab}Env" ] || fail "LockR>L: $(line 10)"
[ "$(line 14)" = "9${tab}14${tab}OSC Waveform${tab}${tab}0x9${tab}1869832992${tab}Sinus${tab}Oscillator" ] ||
  fail "OSC Waveform: $(line 14)"
[ "$(line 15)" = "10${tab}15${tab}Range${tab}%${tab}0x9${tab}1869832992${tab}250${tab}Oscillator" ] || fail "Range: $(line 15)"
[ "$(line 16)" = "14${tab}16${tab}LFO Waveform${tab}${tab}0x9${tab}1818652448${tab}Saw${tab}LFO" ] ||
  fail "LFO Waveform: $(line 16)"
[ "$(line 7)" = "12${tab}7${tab}LFO Env Amount${tab}%${tab}0x1${tab}1818652448${tab}-100${tab}LFO" ] ||
  fail "LFO Env Amount: $(line 7)"
[ "$(line 17)" = "15${tab}17${tab}Bypass${tab}${tab}0x10001${tab}0${tab}off${tab}Root" ] || fail "Bypass: $(line 17)"

# Without --units: the same seven columns, no unit lines.
plain=$(lyrhost params "$bundle" halvix --channels 2) || fail "params exited $?"
[ "$plain" = "$(printf '%s\n' "$params" | cut -f1-7)" ] || fail "plain listing differs: $plain"

conversions=$(lyrhost params "$bundle" Halvix --text 3=0.25 --text 7=0.5 --parse 15=60 --parse 16=Triangle --text 12=1)
[ "$conversions" = "-50
0
0.3333333333333333
1
on" ] || fail "conversions: $conversions"

# Refusals: a channel count other than two, a text that does not read, an id without a
# parameter, and wrong calls.
set +e
lyrhost params "$bundle" Halvix --channels 1 >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "one channel: exit $status"
lyrhost params "$bundle" Halvix --channels 6 >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "six channels: exit $status"
lyrhost params "$bundle" Halvix --parse 15=61 >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "unreadable text: exit $status"
lyrhost params "$bundle" Halvix --text 11=0.5 >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "id 11: exit $status"
lyrhost params "$bundle" Halvix --text 8=2 >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "value outside 0..1: exit $status"
lyrhost params "$bundle" >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "missing effect: exit $status"
lyrhost params "$bundle" NoSuchEffect >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "unknown effect: exit $status"
set -e

# An effect without units says so and still lists its parameters.
other=$(lyrhost params "$bundle" Quarnel --units) || fail "Quarnel params exited $?"
printf '%s\n' "$other" | grep -q '^units: none' || fail "Quarnel units: $other"
echo "lyrhost params: ok"
