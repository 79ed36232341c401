#!/usr/bin/env bash
# Installs the Debian packages the game needs (when missing) and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/debian-packages.sh

PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
  libsdl2-ttf-dev libepoxy-dev libglm-dev libcurl4-openssl-dev libsqlite3-dev
  nlohmann-json3-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libstb-dev fonts-dejavu-core xvfb xauth xdotool libgl1-mesa-dri clang-format)

ua_require_packages setup "${PACKAGES[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
