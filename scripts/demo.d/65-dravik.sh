# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a held chord
# through Dravik's tremolo, free-running and locked to a tempo.
demo_dravik() {
  local out=$top/build/demo/dravik
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/chord.wav" synth 6 sawtooth 220 sawtooth 277 sawtooth 330 gain -15 lowpass 3000 fade q 0.02 6 0.3

  # --set pairs (normalized): Waveform 0, Depth 1, Sync 2, Speed 3, Mix 6
  echo "Dravik:"
  "${lyrhost[@]}" process "$bundle" dravik "$out/chord.wav" "$out/chord-free-4hz.wav" \
    --set 0=0 --set 1=0.8 --set 2=0 --set 3=0.0798 --set 6=1 | sed -n 1p | sed 's/^/  free, 4 Hz: /'
  "${lyrhost[@]}" process "$bundle" dravik "$out/chord.wav" "$out/chord-synced.wav" \
    --set 0=0.5 --set 1=1 --set 2=1 --set 3=0.1764706 --set 6=1 --tempo 120 | sed -n 1p | sed 's/^/  synced at 120 BPM: /'
  echo "  inputs and results: $out"
}
demo_dravik
