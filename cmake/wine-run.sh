#!/usr/bin/env bash
# Runs a Windows program under Wine with the build tree's prefix and display.
# BREVANT_WINE_ROOT (default: build/win64 beside this script's tree) holds the prefix;
# scripts/test starts Xvfb and writes its display number to $root/display.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${BREVANT_WINE_ROOT:-$here/build/win64}
export WINEPREFIX=$root/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${DISPLAY:-}" ] && [ -f "$root/display" ]; then
  export DISPLAY=$(cat "$root/display")
fi
mkdir -p "$root"
if [ ! -f "$WINEPREFIX/.brevant-ready" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.brevant-ready" ]; then
      wineboot -i >/dev/null 2>&1 || true
      # Text layouts in these families need installed fonts behind them.
      reg() { wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1 || true; }
      reg Arial "Liberation Sans"; reg Tahoma "DejaVu Sans"; reg Symbol "DejaVu Sans"
      wineserver -w || true
      touch "$WINEPREFIX/.brevant-ready"
    fi
  ) 9>"$root/.wineprefix.lock"
fi
exec wine "$@"
