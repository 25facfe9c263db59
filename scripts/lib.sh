# Shared by scripts/test and scripts/demo: configure and build the trees.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

configure_win64() {
  cmake -S "$top" -B "$top/build/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
    -DBREVANT_EXPAT_PREFIX="$top/build/deps/expat-win64" "$@" >/dev/null
}
build_win64() { configure_win64 -DBREVANT_TESTS=ON "$@" && cmake --build "$top/build/win64" -j "$jobs"; }

# Wine prefix and Xvfb display for the Windows tests; stop_wine undoes what start_wine started.
xvfb_pid=""
start_wine() {
  local root=$top/build/win64
  mkdir -p "$root"
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 0.5
    if kill -0 "$xvfb_pid" 2>/dev/null; then echo ":$n" > "$root/display"; break; fi
    xvfb_pid=""
  done
  export BREVANT_WINE_ROOT=$root
  export DISPLAY=$(cat "$root/display" 2>/dev/null || echo "")
  "$top/cmake/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
}
stop_wine() {
  WINEPREFIX=$top/build/win64/wineprefix wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$top/build/win64/display"
}
