# Sourced by scripts/demo (wine started; $top set): last, every editor's picture.
echo "== editor pictures"
"$top/scripts/editor-pictures" --no-build
