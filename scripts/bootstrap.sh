#!/usr/bin/env bash
# Sets up a fresh Debian machine for the game, builds it and then plays or tests.
#   scripts/bootstrap.sh play [game options]   install, build (Release), start the game
#   scripts/bootstrap.sh test                  install, build (Release), the web build and its browser test,
#                                              then every test with ctest
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-play}"
shift || true

packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
          libbox2d-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

case "$mode" in
    play)
        exec ./build/hexpop "$@"
        ;;
    test)
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        # The web build and its browser test first (HEXPOP_WEB=0 skips them): web-build.sh installs
        # emscripten and what else it needs when missing; the built libraries stay in build-web/prefix,
        # so only the first run builds them. ctest's summary closes the output.
        if [ "${HEXPOP_WEB:-1}" != 0 ]; then
            scripts/web-build.sh test
        else
            echo "bootstrap: HEXPOP_WEB=0: the web build and its browser test are skipped"
        fi
        ctest --test-dir build --output-on-failure -j "$jobs" "$@"
        ;;
    *)
        echo "usage: scripts/bootstrap.sh play|test" >&2
        exit 2
        ;;
esac
