# Sourced by scripts/demo (wine started; $top, $host and $bundle set): a chord and a
# spoken-like noise burst ring-modulated by Halvix in three settings, with the controller's
# texts for each setting.
demo_halvix() {
  local out=$top/build/demo/halvix
  local lyrhost=("$top/cmake/wine-run.sh" "$host")
  mkdir -p "$out"
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/chord.wav" synth 3 sine 220 sine 330 sine 440 gain -9
  sox -V1 -n -r 48000 -b 16 -c 2 "$out/burst.wav" synth 2 pinknoise band 900 600 tremolo 3 90 gain -6

  # name, then --set pairs (normalized): Mix 8, Output 9, LFO Amount 2, OSC Env Amount 3,
  # Frequency 4, Roll-Off 5, Speed 6, OSC Waveform 14, Range 15, LFO Waveform 16
  local settings=(
    "ring-1000Hz --set 8=1 --set 9=0.625 --set 2=0 --set 3=0.5 --set 4=0.5 --set 5=0 --set 14=0.27 --set 15=0.75"
    "wobble-lfo --set 8=0.8 --set 9=0.6 --set 2=0.6 --set 4=0.4 --set 6=0.45 --set 14=0.27 --set 15=0.5 --set 16=0.27"
    "envelope-sweep --set 8=1 --set 9=0.6 --set 0=1 --set 1=0.4 --set 3=1 --set 4=0.3 --set 5=0.4 --set 14=0.8 --set 15=0.5"
  )
  echo "Halvix:"
  # id, title and units of every parameter, for labelling the settings.
  local listing
  listing=$("${lyrhost[@]}" params "$bundle" halvix | cut -f2-4)
  local s name args input
  for s in "${settings[@]}"; do
    read -r name args <<<"$s"
    # The settings as the controller shows them: "--set ID=V" becomes "--text ID=V".
    # shellcheck disable=SC2086
    "${lyrhost[@]}" params "$bundle" halvix ${args//--set/--text} |
      paste <(printf '%s\n' $args | grep -v -- --set | cut -d= -f1) - |
      awk -F'\t' -v listing="$listing" -v name="$name" '
        BEGIN { n = split(listing, rows, "\n"); for (i = 1; i <= n; ++i) { split(rows[i], f, "\t"); title[f[1]] = f[2]; unit[f[1]] = f[3] } }
        { line = line sep title[$1] " " $2 (unit[$1] == "" || $2 ~ /^[A-Za-z]/ ? "" : " " unit[$1]); sep = ", " }
        END { print "  " name ": " line }'
    for input in chord burst; do
      # shellcheck disable=SC2086
      "${lyrhost[@]}" process "$bundle" halvix "$out/$input.wav" "$out/$input-$name.wav" $args | sed -n 1p | sed 's/^/    /'
    done
  done
  echo "  units and parameters:"
  "${lyrhost[@]}" params "$bundle" halvix --units | sed 's/^/    /'
  echo "  inputs and results: $out"
}
demo_halvix
