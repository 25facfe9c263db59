# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a plucked chord
# through Pemmet's waveshaper, driven gently and hard, with the peak meter's highest reading.
demo_pemmet() {
  local out=$top/build/demo/pemmet
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/chord.wav" synth 4 pluck 110 pluck 165 pluck 220 gain -9 fade q 0.005 4 1

  # name, then --set pairs (normalized): Drive 0, Mix 1, Output 2
  local settings=(
    "warm --set 0=0.26 --set 1=1 --set 2=0.5"
    "hard --set 0=0.9 --set 1=0.8 --set 2=0.4"
  )
  echo "Pemmet:"
  local s name args
  for s in "${settings[@]}"; do
    read -r name args <<<"$s"
    # shellcheck disable=SC2086
    "${lyrhost[@]}" process "$bundle" pemmet "$out/chord.wav" "$out/chord-$name.wav" $args --outputs >"$out/$name.log"
    grep -m1 '^processed' "$out/$name.log" | sed "s/^/  $name: /"
    awk -F'value=' '/^output block=.* id=3 / && $2 + 0 > peak {peak = $2 + 0}
      END {printf "    highest peak meter reading: %.3f\n", peak}' "$out/$name.log"
  done
  echo "  inputs and results: $out"
}
demo_pemmet
