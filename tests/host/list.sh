#!/usr/bin/env bash
# lyrhost list on the built bundle: 19 classes, six tab-separated columns, the same
# listing from the bundle folder and from the library path. Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$run" "$host" list "$bundle") || fail "lyrhost list exited $?"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 19 ] || fail "expected 19 classes, got: $out"
bad=$(printf '%s\n' "$out" | awk -F'\t' 'NF != 6' | head -1)
[ -z "$bad" ] || fail "line without six columns: $bad"

tab=$'\t'
first="0${tab}Audio Module Class${tab}Fx|Distortion${tab}Quarnel${tab}{4C595241-4839-3071-7561-726E656C0000}${tab}1.7.0.241"
second="1${tab}Component Controller Class${tab}Fx|Distortion${tab}Quarnel${tab}{879E4CAA-C78E-4EBF-AFA1-62FBF5C78F73}${tab}1.7.0.241"
last="18${tab}Test Class${tab}${tab}brevant-plugins tests${tab}{77D56177-24DE-422D-9409-D08448A739CE}${tab}"
[ "$(printf '%s\n' "$out" | sed -n 1p)" = "$first" ] || fail "first line: $(printf '%s\n' "$out" | sed -n 1p)"
[ "$(printf '%s\n' "$out" | sed -n 2p)" = "$second" ] || fail "second line: $(printf '%s\n' "$out" | sed -n 2p)"
[ "$(printf '%s\n' "$out" | sed -n 19p)" = "$last" ] || fail "last line: $(printf '%s\n' "$out" | sed -n 19p)"
names=$(printf '%s\n' "$out" | awk -F'\t' 'NR % 2 == 1 && NR < 19 {printf "%s ", $4}')
[ "$names" = "Quarnel Pemmet Sulvadra Brisano Tarrow Dravik Fennoch Wexmoor Halvix " ] || fail "effect order: $names"

library=$bundle/Contents/x86_64-win/brevant-plugins.lyr3
[ "$("$run" "$host" list "$library")" = "$out" ] || fail "the library path lists differently"

# A missing bundle fails with a reason; a wrong call is a usage error.
set +e
"$run" "$host" list "$bundle/no-such-bundle.lyr3" >/dev/null 2>&1; status=$?
[ $status -eq 1 ] || fail "missing bundle: exit $status"
"$run" "$host" list >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "missing argument: exit $status"
"$run" "$host" no-such-command >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "unknown command: exit $status"
echo "lyrhost list: ok"
