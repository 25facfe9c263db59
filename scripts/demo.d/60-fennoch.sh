# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a sawtooth chord
# through Fennoch's swept filter and feedback delay, free-running and locked to a tempo.
demo_fennoch() {
  local out=$top/build/demo/fennoch
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/chord.wav" synth 6 sawtooth 110 sawtooth 165 sawtooth 220 gain -14 fade q 0.01 6 0.3

  # --set pairs: Sync (id 3), Speed (id 4: Hz (x*9.99+0.01) free, note k/17 synced)
  echo "Fennoch:"
  "${lyrhost[@]}" process "$bundle" fennoch "$out/chord.wav" "$out/chord-free-0.5hz.wav" \
    --set 3=0 --set 4=0.049 | sed -n 1p | sed 's/^/  free 0.5 Hz: /'
  # Quarter notes at 120 BPM ("1/4", k = 2), then a jump back to bar 1 after 3 seconds.
  if "${lyrhost[@]}" process "$bundle" fennoch "$out/chord.wav" "$out/chord-synced-quarters.wav" \
       --set 3=1 --set 4=0.1176471 --tempo 120 >"$out/synced.log" 2>&1; then
    sed -n 1p "$out/synced.log" | sed 's/^/  synced 1\/4 at 120 BPM: /'
    "${lyrhost[@]}" process "$bundle" fennoch "$out/chord.wav" "$out/chord-synced-jump.wav" \
      --set 3=1 --set 4=0.1176471 --tempo 120 --jump 144000:0 | sed -n 1p | sed 's/^/  synced, jump at 3 s: /'
  else
    echo "  synced runs skipped: this lyrhost has no --tempo yet"
  fi
  echo "  inputs and results: $out"
}
demo_fennoch
