# Sourced by scripts/demo: Tarrow gates a steady chord with a short note pattern (eighth
# notes at 120 BPM, louder on the beat), given as a notes file and one --note.
tarrow_dir=$top/build/demo/tarrow
mkdir -p "$tarrow_dir"
tarrow_in=$tarrow_dir/tarrow-in.wav
tarrow_out=$tarrow_dir/tarrow-gated.wav
tarrow_notes=$tarrow_dir/tarrow-notes.txt
sox -q -n -r 48000 -c 2 -b 16 "$tarrow_in" synth 2.5 sine 220 sine 277 gain -6
{
  echo "# sample on|off pitch velocity"
  for i in 0 1 2 3 4 5 6; do
    start=$((i * 12000))
    if [ $((i % 2)) -eq 0 ]; then velocity=1; else velocity=0.5; fi
    echo "$start on 60 $velocity"
    echo "$((start + 6000)) off 60 0"
  done
} > "$tarrow_notes"
echo "== lyrhost process $bundle Tarrow (notes: $tarrow_notes)"
# Attack 10 ms, release 30 ms, hold until note-off, velocity sets the level.
"$top/cmake/wine-run.sh" "$host" process "$bundle" Tarrow "$tarrow_in" "$tarrow_out" \
  --set 0=0.02 --set 2=0.01 --set 3=1 --set 6=1 --notes "$tarrow_notes" --note 96000:72:1
echo "   in:  $tarrow_in"
echo "   out: $tarrow_out"
