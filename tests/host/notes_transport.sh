#!/usr/bin/env bash
# lyrhost process with notes and a transport: Tarrow stays shut without notes and opens
# on one; Brisano's steps follow a 120 BPM transport and reach the host as output points;
# malformed notes and tempos are refused.
# Args: lyrhost, bundle, runner.
set -euo pipefail
host=$1 bundle=$2 run=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
lyrhost() { "$run" "$host" "$@"; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
peak() { sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }
above() { awk -v x="$1" -v y="$2" 'BEGIN {exit !(x > y)}'; }

sox -q -n -r 48000 -c 2 -b 16 "$dir/tone.wav" synth 3 sine 220 gain -6

lyrhost process "$bundle" Tarrow "$dir/tone.wav" "$dir/shut.wav" >/dev/null || fail "Tarrow without notes"
above 0.0001 "$(peak "$dir/shut.wav")" || fail "Tarrow sounds without a note: $(peak "$dir/shut.wav")"
lyrhost process "$bundle" Tarrow "$dir/tone.wav" "$dir/open.wav" --note 4800:60:1 >/dev/null || fail "Tarrow with a note"
above "$(peak "$dir/open.wav")" 0.1 || fail "Tarrow stays shut on a note: $(peak "$dir/open.wav")"
printf '# sample on|off pitch velocity\n0 on 60 1\n24000 off 60 0\n' > "$dir/notes.txt"
lyrhost process "$bundle" Tarrow "$dir/tone.wav" "$dir/file.wav" --notes "$dir/notes.txt" >/dev/null ||
  fail "Tarrow with a notes file"
above "$(peak "$dir/file.wav")" 0.1 || fail "Tarrow ignores the notes file"

# Sync Enable (id 8) on: the current step (id 266) moves on every quarter note (the
# default rate) of the transport, so three seconds at 120 BPM show steps 1 to 5.
out=$(lyrhost process "$bundle" Brisano "$dir/tone.wav" "$dir/steps.wav" --set 8=1 --tempo 120 --outputs) ||
  fail "Brisano with a transport"
steps=$(printf '%s\n' "$out" | awk '/^output block=/ && / id=266 / {print $NF}' | sort -u | wc -l)
[ "$steps" -ge 4 ] || fail "Brisano's step did not move with the transport: $out"

for bad in "--tempo -3" "--tempo nan" "--jump 10" "--note 1:2" "--note 0:60:2"; do
  # shellcheck disable=SC2086
  if lyrhost process "$bundle" Tarrow "$dir/tone.wav" "$dir/bad.wav" $bad >/dev/null 2>&1; then
    fail "accepted $bad"
  fi
done
echo "notes and transport: ok"
