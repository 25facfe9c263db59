#!/usr/bin/env bash
# lyrhost editor for every effect at zoom 1 and 2: each run opens the editor, writes its
# picture and prints its first-paint time and idle CPU; editor_pictures.py checks the
# pictures. A state and settings show in the picture. Then the failures: a missing state,
# no --png, a zoom of 0 and an unknown effect.
# Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
winpath() { echo "Z:${1//\//\\}"; }

mapfile -t effects < <("$run" "$host" list "$bundle" | tr -d '\r' | awk -F'\t' '$2 == "Audio Module Class" { print $4 }')
[ "${#effects[@]}" -eq 9 ] || fail "expected nine effects, got ${effects[*]}"
for effect in "${effects[@]}"; do
  for zoom in 1 2; do
    log=$("$run" "$host" editor "$bundle" "$effect" --png "$(winpath "$out/$effect-$zoom.png")" --zoom $zoom) ||
      fail "lyrhost editor $effect --zoom $zoom exited $?: $log"
    timing=$(printf '%s\n' "$log" | tr -d '\r' | sed -n 's/^timing: //p')
    [ -n "$timing" ] || fail "$effect: no timing line in: $log"
    echo "$effect at zoom $zoom: $timing"
  done
done
python3 "$here/editor_pictures.py" "$out" "$bundle/Contents/Resources/brevant-plugins.uidesc" "${effects[@]}" ||
  fail "the pictures above"

# --timing: the first paint split into its phases, the paint path the frame took (under
# Wine the copied bitmap: the editor sits in a host window of lyrhost's own).
log=$("$run" "$host" editor "$bundle" "${effects[0]}" --png "$(winpath "$out/timed.png")" --timing | tr -d '\r') ||
  fail "lyrhost editor --timing exited $?"
printf '%s\n' "$log" | grep -Eq '^first paint: document [0-9.]+ ms, views [0-9.]+ ms, bitmaps [0-9.]+ ms, fonts [0-9.]+ ms, device [0-9.]+ ms, draw [0-9.]+ ms$' ||
  fail "no first-paint split in: $log"
printf '%s\n' "$log" | grep -q 'paint path copy$' || fail "not the copied-bitmap path: $log"

# A state and settings reach the picture: the effect's first parameter away from its
# default, once from a saved state and once set, shows alike, and unlike the default.
effect=${effects[0]}
"$run" "$host" state "$bundle" "$effect" save "$(winpath "$out/state.bin")" --set 0=0.93 >/dev/null ||
  fail "lyrhost state save exited $?"
"$run" "$host" editor "$bundle" "$effect" --png "$(winpath "$out/from-state.png")" --state "$(winpath "$out/state.bin")" \
  >/dev/null || fail "lyrhost editor --state exited $?"
"$run" "$host" editor "$bundle" "$effect" --png "$(winpath "$out/from-set.png")" --set 0=0.93 >/dev/null ||
  fail "lyrhost editor --set exited $?"
cmp -s "$out/from-state.png" "$out/from-set.png" || fail "$effect: the state's picture is not the settings' picture"
! cmp -s "$out/from-state.png" "$out/$effect-1.png" || fail "$effect: the state's picture is the default one"

set +e
"$run" "$host" editor "$bundle" "$effect" --png "$(winpath "$out/x.png")" --state "$(winpath "$out/no-such-state")" \
  >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "missing state: exit $status"
"$run" "$host" editor "$bundle" "${effects[0]}" >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "no --png: exit $status"
"$run" "$host" editor "$bundle" "${effects[0]}" --png "$(winpath "$out/x.png")" --zoom 0 >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "zoom 0: exit $status"
"$run" "$host" editor "$bundle" NoSuchEffect --png "$(winpath "$out/x.png")" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "unknown effect: exit $status"
[ ! -e "$out/x.png" ] || fail "a failed run left a picture"
echo "lyrhost editor: ok"
