# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a square-wave
# bass through Wexmoor's ring modulator, the carrier swept by a free LFO and by one
# locked to a tempo (with a jump back to hear the LFO re-phase), and MonoStereo as a
# one-channel controller shows it.
demo_wexmoor() {
  local out=$top/build/demo/wexmoor
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/bass.wav" synth 6 square 110 square 165 gain -16 lowpass 2500 fade q 0.01 6 0.3

  # --set pairs (normalized): Pitch 0 ((Hz-1)/4999), Depth 1, Waveform 2 (index/4),
  # Sync 3, Speed 4 (Hz: (x-0.01)/9.99 free; note k/17 synced), Mix 7, EnableLFO 8
  local common="--set 0=0.0598 --set 1=0.12 --set 7=0.9 --set 8=1"
  echo "Wexmoor:"
  # shellcheck disable=SC2086
  "${lyrhost[@]}" process "$bundle" wexmoor "$out/bass.wav" "$out/bass-free-sine-1hz.wav" \
    $common --set 2=0 --set 3=0 --set 4=0.0991 | sed -n 1p | sed 's/^/  free sine, 1 Hz: /'
  # Saw pos. in eighth notes ("1/8", k = 3) at 120 BPM, then a jump back to bar 1 at 3 s.
  # shellcheck disable=SC2086
  if "${lyrhost[@]}" process "$bundle" wexmoor "$out/bass.wav" "$out/bass-synced-eighths.wav" \
       $common --set 2=0.5 --set 3=1 --set 4=0.1764706 --tempo 120 >"$out/synced.log" 2>&1; then
    sed -n 1p "$out/synced.log" | sed 's/^/  synced saw, 1\/8 at 120 BPM: /'
    # shellcheck disable=SC2086
    "${lyrhost[@]}" process "$bundle" wexmoor "$out/bass.wav" "$out/bass-synced-jump.wav" \
      $common --set 2=0.5 --set 3=1 --set 4=0.1764706 --tempo 120 --jump 144000:0 | sed -n 1p |
      sed 's/^/  synced, jump at 3 s: /'
  else
    echo "  synced runs skipped: this lyrhost has no --tempo yet"
  fi
  if "${lyrhost[@]}" params "$bundle" wexmoor --channels 1 >"$out/params-mono.txt" 2>&1; then
    grep -F 'MonoStereo' "$out/params-mono.txt" | sed 's/^/  one channel: /'
  fi
  echo "  inputs and results: $out"
}
demo_wexmoor
