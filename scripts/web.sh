#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (installing what it needs when missing, as
# setup.sh does) and serves it on 127.0.0.1 at a port it prints.
#   scripts/web.sh           build, then serve until stopped
#   scripts/web.sh --build   build only
#   scripts/web.sh --test    build, then play it in headless Chromium (web/test/browser-test.mjs);
#                            more arguments go to the test (--shots FOLDER, --report FILE)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/debian-packages.sh
mode=${1:-serve}
[ $# -gt 0 ] && shift

PACKAGES=(cmake emscripten node-acorn chromium libglm-dev libfmt-dev nlohmann-json3-dev libstb-dev
  fonts-dejavu-core python3)
# A node of the machine's own (not Debian's) may stand in for the nodejs and npm packages.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  PACKAGES+=(nodejs npm)
fi
ua_require_packages web "${PACKAGES[@]}"

# Emscripten's optimiser needs acorn, which Debian keeps where a node of its own does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc 2>/dev/null || echo 2)
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE="${UA_WEB_BUILD_TYPE:-Release}" >/dev/null
cmake --build build-web -j"$jobs" --target undead-avenue-page
page=build-web/page
sizes=$(du -b "$page/index.wasm" "$page/index.data" "$page/index.js" | awk '{s += $1} END {print s}')
echo "web: built $page ($sizes bytes of wasm, data and script)"

case "$mode" in
  --build) exit 0 ;;
  --test)
    # puppeteer-core drives the machine's Chromium; it downloads no browser of its own.
    tester=build-web/browser-test
    mkdir -p "$tester"
    cp web/test/package.json web/test/browser-test.mjs "$tester/"
    if [ ! -d "$tester/node_modules/puppeteer-core" ]; then
      (cd "$tester" && npm install --no-audit --no-fund --loglevel=error)
    fi
    # The desktop's picture of the same screen, when the desktop game is built, for the page's
    # title to be compared with.
    desktop=()
    if [ -x build/undead-avenue ]; then
      rm -rf build-web/desktop-data
      SDL_VIDEODRIVER=offscreen build/undead-avenue --headless --data-dir build-web/desktop-data \
        --screenshot build-web/desktop-title.png --at-frame 30 --frames 31 >/dev/null 2>&1
      desktop=(--desktop build-web/desktop-title.png)
    fi
    exec node "$tester/browser-test.mjs" "$page" "${desktop[@]}" "$@"
    ;;
  serve)
    port=${UA_WEB_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
    echo "web: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
    ;;
  *)
    echo "usage: scripts/web.sh [--build | --test [--shots FOLDER] [--report FILE]]" >&2
    exit 2
    ;;
esac
