# Sourced by scripts/demo: the bundle's classes and its unit tests through the stand-in host.
echo "== lyrhost list $bundle"
"$top/cmake/wine-run.sh" "$host" list "$bundle"
echo "== lyrhost test $bundle"
"$top/cmake/wine-run.sh" "$host" test "$bundle"
