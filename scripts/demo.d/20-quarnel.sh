# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a sine sweep and a
# drum-like burst through Quarnel with two settings.
demo_quarnel() {
  local out=$top/build/demo/quarnel
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 44100 -b 16 -c 2 "$out/sweep.wav" synth 3 sine 40-16000 gain -3
  sox -V1 -n -r 44100 -b 16 -c 2 "$out/kick.wav" synth 0.35 sine 120-45 fade q 0.002 0.35 0.3 gain -3
  sox -V1 -n -r 44100 -b 16 -c 2 "$out/snare.wav" synth 0.25 whitenoise fade q 0.001 0.25 0.22 gain -8
  sox -V1 "$out/kick.wav" "$out/snare.wav" "$out/kick.wav" "$out/kick.wav" "$out/snare.wav" "$out/drums.wav"
  rm -f "$out/kick.wav" "$out/snare.wav"

  # name, then --set pairs: Mode, Depth (bits/24), Sample Divider (sqrt((d-1)/64)), Mix
  local settings=(
    "hold-8bit-div4 --set 0=0 --set 1=0.3333333 --set 2=0.2165064 --set 3=1"
    "delta-6bit-div17 --set 0=1 --set 1=0.25 --set 2=0.5 --set 3=0.7"
  )
  echo "Quarnel:"
  local s name args input
  for s in "${settings[@]}"; do
    read -r name args <<<"$s"
    # shellcheck disable=SC2086
    "${lyrhost[@]}" state "$bundle" quarnel save "$out/$name.state" $args >/dev/null
    echo "  $name: $("${lyrhost[@]}" state "$bundle" quarnel load "$out/$name.state" | awk -F'\t' 'NR > 1 && NR < 6 {printf "%s%s %s", sep, $2, $3; sep=", "}')"
    for input in sweep drums; do
      # shellcheck disable=SC2086
      "${lyrhost[@]}" process "$bundle" quarnel "$out/$input.wav" "$out/$input-$name.wav" $args | sed -n 1p | sed 's/^/    /'
    done
  done
  echo "  inputs and results: $out"
}
demo_quarnel
