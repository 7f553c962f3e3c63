#!/usr/bin/env bash
# Sets up a fresh Debian machine for the game, builds it and then plays or tests.
#   scripts/bootstrap.sh play [game options]   install, build (Release), start the game
#   scripts/bootstrap.sh test                  install, build (Release), run every test with ctest,
#                                              then the web build's browser test when emscripten is there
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
        ctest --test-dir build --output-on-failure -j "$jobs" "$@"
        # The web build and its browser test: when emscripten is installed, unless
        # HEXPOP_WEB=0; HEXPOP_WEB=1 installs it when missing. The built libraries
        # stay in build-web/prefix, so only the first run builds them.
        web="${HEXPOP_WEB:-auto}"
        if [ "$web" = 1 ] || { [ "$web" = auto ] && command -v emcc >/dev/null; }; then
            scripts/web-build.sh test
        elif [ "$web" = auto ]; then
            echo "bootstrap: emscripten is not installed: the web build and its browser test are skipped (HEXPOP_WEB=1 installs and runs them)"
        fi
        ;;
    *)
        echo "usage: scripts/bootstrap.sh play|test" >&2
        exit 2
        ;;
esac
