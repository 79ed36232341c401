#!/bin/sh
# Installs the built game into a scratch prefix and runs it from another folder, as a packaged
# copy is run: it must find its data under <prefix>/share, not in the build tree.
# Usage: install_test.sh CMAKE BUILD_DIR
set -eu
cmake=$1
build_dir=$2

# A folder of its own per run, so parallel ctest runs and other build trees never meet.
work=$(mktemp -d "${TMPDIR:-/tmp}/ua-install-test-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

if ! "$cmake" --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install $build_dir did not succeed"
    exit 1
fi
mkdir "$work/data"

status=0
(cd / && unset UA_ASSETS_DIR &&
    "$work/prefix/bin/undead-avenue" --headless --frames 600 --data-dir "$work/data") \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/err.txt"
    echo "FAIL: the installed game exited with $status"
    exit 1
fi

# Without its data the game still runs, on built-in defaults, and says so.
if grep -E 'ASSETS:|cannot be read' "$work/err.txt"; then
    echo "FAIL: the installed game did not find its data files"
    exit 1
fi

summary=$(grep -v '^$' "$work/out.txt" | tail -n 1)
case "$summary" in
    *'"frames":600,'* | *'"frames":600}'*) ;;
    *)
        echo "FAIL: the summary does not say 600 frames: $summary"
        exit 1
        ;;
esac
echo "installed game ran 600 frames: $summary"
