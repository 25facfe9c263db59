#!/usr/bin/env bash
# lyrhost editor for every effect at zoom 1 and 2: each run opens the editor, writes its
# picture and prints its first-paint time and idle CPU; editor_pictures.py checks the
# pictures. Then the failures: no picture without --png, and an unknown effect.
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

set +e
"$run" "$host" editor "$bundle" "${effects[0]}" >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "no --png: exit $status"
"$run" "$host" editor "$bundle" "${effects[0]}" --png "$(winpath "$out/x.png")" --zoom 0 >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "zoom 0: exit $status"
"$run" "$host" editor "$bundle" NoSuchEffect --png "$(winpath "$out/x.png")" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "unknown effect: exit $status"
[ ! -e "$out/x.png" ] || fail "a failed run left a picture"
echo "lyrhost editor: ok"
