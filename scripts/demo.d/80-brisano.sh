# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a sawtooth chord
# through Brisano's step filter, its steps following a 120 BPM transport, once per model.
demo_brisano() {
  local out=$top/build/demo/brisano
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/chord.wav" synth 4 sawtooth 110 sawtooth 165 gain -12
  echo "Brisano:"
  # Sync Enable (id 8) on; Filter Mode (id 267) 0 and 1 pick the two models.
  local model
  for model in 0 1; do
    "${lyrhost[@]}" process "$bundle" Brisano "$out/chord.wav" "$out/chord-steps-model$model.wav" \
      --set 8=1 --set 267=$model --tempo 120 --outputs >"$out/model$model.log"
    grep "^processed" "$out/model$model.log" | sed "s/^/  model $model: /"
    echo "  output points (step, cutoff, resonance): $(grep -c '^output block' "$out/model$model.log"), last:"
    grep '^output id=' "$out/model$model.log" | sed 's/^/    /'
  done
  echo "  inputs and results: $out"
}
demo_brisano
