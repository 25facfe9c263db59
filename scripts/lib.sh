# Shared by scripts/test and scripts/demo: configure and build the trees.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${BREVANT_JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)

configure_win64() {
  cmake -S "$top" -B "$top/build/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
    -DBREVANT_EXPAT_PREFIX="$top/build/deps/expat-win64" "$@" >/dev/null
}
build_win64() { configure_win64 -DBREVANT_TESTS=ON "$@" && cmake --build "$top/build/win64" -j "$jobs"; }

# Wine prefix, its server and an Xvfb display for the Windows tests. Runs in one checkout
# share all three: each run registers its pid under wine-users/, the first one starts the
# display and the last one out stops the server and the display. start.lock is held only
# while joining or leaving; no child keeps it (a lock inherited by the lingering wineserver
# would never be released).
wine_root=$top/build/win64
wine_lock_fd=""
wine_joined=""

# Starts Xvfb on a free display and waits (bounded) until it accepts connections: Xvfb
# writes the display number to -displayfd only then. Prints the number and the pid.
start_xvfb() {
  local out pid
  out=$(mktemp)
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$out" >"$out.log" 2>&1 {wine_lock_fd}>&- &
  pid=$!
  for _ in $(seq 100); do
    if grep -q '^[0-9][0-9]*$' "$out"; then
      echo "$(head -1 "$out") $pid"
      rm -f "$out" "$out.log"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "start_wine: Xvfb started no display within 10 s" >&2
  else
    echo "start_wine: Xvfb started no display: $(tail -1 "$out.log" 2>/dev/null)" >&2
  fi
  kill "$pid" 2>/dev/null || true
  rm -f "$out" "$out.log"
  return 1
}

# The display of an earlier run, when its Xvfb still runs.
shared_display() {
  local n pid
  read -r n pid 2>/dev/null < "$wine_root/display.pid" || return 1
  [ -n "$n" ] && [ -n "$pid" ] && [ -S "/tmp/.X11-unix/X$n" ] || return 1
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ] || return 1
  echo ":$n"
}

wine_lock() { mkdir -p "$wine_root/wine-users" && exec {wine_lock_fd}>"$wine_root/start.lock" && flock "$wine_lock_fd"; }
wine_unlock() { exec {wine_lock_fd}>&-; wine_lock_fd=""; }

start_wine() {
  [ -z "$wine_joined" ] || return 0
  wine_lock || return 1
  local display started
  if ! display=$(shared_display); then
    if ! started=$(start_xvfb); then
      wine_unlock
      return 1
    fi
    echo "$started" > "$wine_root/display.pid"
    display=":${started%% *}"
    echo "$display" > "$wine_root/display"
  fi
  : > "$wine_root/wine-users/$$"
  wine_joined=1
  wine_unlock
  export BREVANT_WINE_ROOT=$wine_root
  export DISPLAY=$display
  "$top/cmake/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
}

stop_wine() {
  [ -n "$wine_joined" ] || return 0
  wine_lock || return 1
  rm -f "$wine_root/wine-users/$$"
  wine_joined=""
  local user others="" n pid
  for user in "$wine_root"/wine-users/*; do
    [ -e "$user" ] || continue
    if kill -0 "$(basename "$user")" 2>/dev/null; then others=1; else rm -f "$user"; fi
  done
  if [ -z "$others" ]; then
    WINEPREFIX=$wine_root/wineprefix wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$wine_root/wineprefix wineserver -w >/dev/null 2>&1 || true
    if read -r n pid 2>/dev/null < "$wine_root/display.pid" && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$wine_root/display" "$wine_root/display.pid"
  fi
  wine_unlock
}
