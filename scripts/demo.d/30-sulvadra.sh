# Sourced by scripts/demo (wine started; $top, $host and $bundle set): the demo's sine sweep
# through Sulvadra at its defaults and with the mains hum alone, and a program chunk handed
# to a processor and its controller.
demo_sulvadra() {
  local out=$top/build/demo/sulvadra
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 44100 -b 16 -c 2 "$out/sweep.wav" synth 3 sine 40-16000 gain -3

  # name, then --set pairs: Crackle, Distort, EQ, Noise, AC, Mix (normalized)
  local settings=(
    "defaults"
    "hum-only --set 1=0 --set 2=0 --set 3=0 --set 4=0 --set 5=1 --set 7=1"
  )
  echo "Sulvadra:"
  local s name args
  for s in "${settings[@]}"; do
    read -r name args <<<"$s"
    # shellcheck disable=SC2086
    "${lyrhost[@]}" process "$bundle" sulvadra "$out/sweep.wav" "$out/sweep-$name.wav" $args | sed -n 1p | sed "s/^/  $name: /"
  done

  # The program chunk of a saved state (it follows the 16-byte header and the 156-byte bank).
  "${lyrhost[@]}" state "$bundle" sulvadra save "$out/hum-only.state" --set 0=1 --set 1=0 --set 5=1 --set 6=1 >/dev/null
  tail -c +173 "$out/hum-only.state" >"$out/hum-only.program"
  echo "  program: $("${lyrhost[@]}" state "$bundle" sulvadra program "$out/hum-only.program" | awk -F'\t' 'NR > 1 {printf "%s%s %s", sep, $2, $3; sep=", "}')"
  echo "  inputs and results: $out"
}
demo_sulvadra
