#!/usr/bin/env bash
# Builds the game for the web (WebAssembly), offline, with Debian's emscripten:
# SDL2, freetype, SDL2_ttf, SDL2_mixer (WAV + OGG through stb_vorbis),
# SDL2_image (PNG through stb_image, PNG saving through miniz), pugixml and
# Box2D are compiled from Debian's source packages, then the game.
#
#   scripts/web-build.sh            install what is missing, build the libraries (once) and the game
#   scripts/web-build.sh test       the same, then the browser test (tests/web/play.mjs)
#   scripts/web-build.sh serve      the same, then serve the page on http://127.0.0.1:8000/
#   scripts/web-build.sh libs       only the libraries
#
# Everything goes to build-web/: src/ (Debian sources), libs/ (their builds),
# prefix/ (the built libraries; kept between runs, so only the first run builds
# them: delete build-web/prefix to rebuild), game/ (the game's CMake build),
# site/ (the page: hexpop.html, .js, .wasm, .data), node/ (playwright-core).
# Nothing is downloaded but Debian packages (apt-get install / apt-get source)
# and playwright-core from npm for the test; the browser is Debian's chromium.
#
# Environment: JOBS=N parallel jobs (default: nproc); WEB=dir another build folder.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
W=${WEB:-$ROOT/build-web}
JOBS=${JOBS:-$(nproc)}
SRC=$W/src
LIBS=$W/libs
PREFIX=$W/prefix
SITE=$W/site
LOG=$W/logs
mkdir -p "$SRC" "$LIBS" "$PREFIX" "$SITE" "$LOG"

# Debian's emscripten runs its JS tools with /usr/bin/node; a node that is not
# Debian's finds Debian's JS modules (acorn, terser, ...) only through this.
export NODE_PATH=/usr/share/nodejs

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# Every library is found in our prefix first: emscripten's toolchain re-roots
# find_*() into its sysroot, whose SDL2 config would mean -sUSE_SDL=2 (a download).
CM_COMMON=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX"
  -DCMAKE_PREFIX_PATH="$PREFIX"
  -DBUILD_SHARED_LIBS=OFF
)

elapsed() { echo "$(( $(date +%s) - $1 ))s"; }

run_logged() { # run_logged NAME cmd...  (output to $LOG/NAME.log, its tail on failure)
  local name=$1; shift
  if ! "$@" >>"$LOG/$name.log" 2>&1; then
    echo "web-build: $name FAILED (see $LOG/$name.log)" >&2
    tail -40 "$LOG/$name.log" >&2
    exit 1
  fi
}

built() { [ -f "$PREFIX/.built-$1" ]; }
mark_built() { touch "$PREFIX/.built-$1"; }

cmake_lib() { # cmake_lib NAME SRCDIR extra-cmake-args...
  local name=$1 srcdir=$2; shift 2
  built "$name" && return 0
  local b=$LIBS/$name t0; t0=$(date +%s)
  rm -rf "${b:?}" "$LOG/$name.log"
  run_logged "$name" emcmake cmake -S "$srcdir" -B "$b" "${CM_COMMON[@]}" "$@"
  run_logged "$name" cmake --build "$b" -j "$JOBS"
  run_logged "$name" cmake --install "$b"
  mark_built "$name"
  echo "web-build: $name $(elapsed "$t0")"
}

srcdir() { ls -d "$SRC"/"$1"-[0-9]* | head -1; }

# ------------------------------------------------------------------ stages --
stage_deps() {
  local need=()
  for p in emscripten cmake ninja-build python3 dpkg-dev xz-utils fonttools; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  if ((${#need[@]})); then
    echo "web-build: installing ${need[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
}

# The library sources through a private apt configuration that adds deb-src
# lines for the archive the machine already uses (read from /etc/apt), without
# changing the system's apt state.
APTD=$W/apt
APTO=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$APTD/sources.list.d"
  -o Dir::State::Lists="$APTD/lists"
  -o Dir::Cache="$APTD/cache"
  -o APT::Sandbox::User=root
)
SOURCES=(libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype pugixml box2d)
stage_fetch() {
  local missing=()
  for p in "${SOURCES[@]}"; do ls -d "$SRC"/"$p"-[0-9]* >/dev/null 2>&1 || missing+=("$p"); done
  ((${#missing[@]})) || return 0
  mkdir -p "$APTD/sources.list.d" "$APTD/lists/partial" "$APTD/cache/archives/partial"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      > "$APTD/sources.list.d/debian-src.sources"
  else
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed 's/^deb /deb-src /' \
      > "$APTD/sources.list.d/debian-src.list"
  fi
  run_logged fetch apt-get "${APTO[@]}" update
  for p in "${missing[@]}"; do
    (cd "$SRC" && run_logged fetch apt-get "${APTO[@]}" source "$p")
  done
}

# SDL2 compiled file by file the way emscripten's own SDL2 port does (SDL's
# CMake configure alone takes minutes: hundreds of checks at ~0.5 s each).
stage_sdl2() {
  built sdl2 && return 0
  local t0 s b n ver; t0=$(date +%s)
  s=$(srcdir libsdl2); b=$LIBS/sdl2
  rm -rf "${b:?}" "$LOG/sdl2.log"; mkdir -p "$b/obj"
  ( cd "$s/src" && ls *.c {atomic,audio,cpuinfo,dynapi,events,file,haptic,hidapi,joystick}/*.c \
      {libm,locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c \
      render/*/*.c video/yuv2rgb/*.c \
      {audio,video,joystick,power,filesystem,locale,misc}/emscripten/*.c \
      audio/dummy/*.c audio/disk/*.c video/dummy/*.c video/offscreen/*.c joystick/virtual/*.c \
      timer/unix/*.c thread/generic/*.c haptic/dummy/*.c sensor/dummy/*.c loadso/dlopen/*.c ) \
    > "$b/srcs.txt"
  n=$(wc -l <"$b/srcs.txt")
  export SDLSRC=$s SDLOBJ=$b/obj
  # shellcheck disable=SC2016
  if ! xargs -P "$JOBS" -n 1 sh -c '
      o="$SDLOBJ/$(echo "$1" | tr / _).o"
      exec emcc -c -O2 -DNDEBUG -DSDL_STATIC_LIB -fno-strict-aliasing -fvisibility=hidden -w \
        -I"$SDLSRC/include" -idirafter "$SDLSRC/src/video/khronos" "$SDLSRC/src/$1" -o "$o"' _ \
      <"$b/srcs.txt" >>"$LOG/sdl2.log" 2>&1; then
    echo "web-build: sdl2 FAILED (see $LOG/sdl2.log)" >&2; tail -40 "$LOG/sdl2.log" >&2; exit 1
  fi
  mkdir -p "$PREFIX/lib/cmake/SDL2" "$PREFIX/include/SDL2"
  rm -f "$PREFIX/lib/libSDL2.a"
  emar rcs "$PREFIX/lib/libSDL2.a" "$b"/obj/*.o
  cp "$s"/include/*.h "$PREFIX/include/SDL2/"
  ver=$(basename "$s" | sed 's/^libsdl2-//; s/+.*//')
  cat >"$PREFIX/lib/cmake/SDL2/SDL2ConfigVersion.cmake" <<EOF
set(PACKAGE_VERSION "$ver")
if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION OR NOT PACKAGE_FIND_VERSION_MAJOR EQUAL 2)
  set(PACKAGE_VERSION_COMPATIBLE FALSE)
else()
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
  if(PACKAGE_FIND_VERSION STREQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_EXACT TRUE)
  endif()
endif()
EOF
  cat >"$PREFIX/lib/cmake/SDL2/SDL2Config.cmake" <<'EOF'
# The directly compiled static SDL2 of scripts/web-build.sh.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2-static STATIC IMPORTED)
  set_target_properties(SDL2::SDL2-static PROPERTIES
    IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
    INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
endif()
set(SDL2_FOUND TRUE)
set(SDL2_LIBRARIES SDL2::SDL2)
set(SDL2_INCLUDE_DIRS "${_sdl2_prefix}/include;${_sdl2_prefix}/include/SDL2")
unset(_sdl2_prefix)
EOF
  mark_built sdl2
  echo "web-build: sdl2 $(elapsed "$t0") ($n files)"
}

stage_freetype() {
  # Debian's SDL2_ttf source has no vendored freetype: build Debian's freetype
  # with every optional dependency off.
  cmake_lib freetype "$(srcdir freetype)" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

stage_ttf() {
  cmake_lib ttf "$(srcdir libsdl2-ttf)" \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a"
}

stage_mixer() {
  # WAV and OGG (stb_vorbis, in the source tree); every codec that needs an
  # outside library is off.
  cmake_lib mixer "$(srcdir libsdl2-mixer)" \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

stage_image() {
  # PNG only, read through stb_image and written through miniz (both in the source tree).
  cmake_lib image "$(srcdir libsdl2-image)" \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
  # Its installed package file asks for libpng even when stb_image reads PNG.
  sed -i 's/^\( *\)find_dependency(PNG)$/\1# PNG through stb_image and miniz: no libpng/' \
    "$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}

stage_pugixml() {
  cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
}

stage_box2d() {
  cmake_lib box2d "$(srcdir box2d)" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# The page's fonts: the shipped ones cut down to the scripts and symbols the game shows
# (Latin, Greek, Cyrillic, punctuation, arrows, shapes, symbols, dingbats), without their hinting
# programs (the glyphs are drawn large enough not to need them; they were 60 KB of the gzipped load).
stage_fonts() {
  mkdir -p "$W/fonts"
  local f
  for f in "$ROOT"/content/Fonts/*.ttf; do
    [ "$W/fonts/$(basename "$f")" -nt "$f" ] && continue
    run_logged fonts pyftsubset "$f" --output-file="$W/fonts/$(basename "$f")" --layout-features='*' --no-hinting \
      --unicodes="U+0020-024F,U+02B0-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-2BFF"
  done
}

stage_game() {
  local t0; t0=$(date +%s)
  rm -f "$LOG/game.log"
  stage_fonts
  run_logged game emcmake cmake -S "$ROOT" -B "$W/game" "${CM_COMMON[@]}" \
    -DHEXPOP_TESTS=OFF -DHEXPOP_BENCH=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DHEXPOP_WEB_FONTS="$W/fonts"
  run_logged game cmake --build "$W/game" -j "$JOBS"
  rm -f "$SITE"/hexpop.* "$SITE"/music.*
  cp "$W/game"/hexpop.{html,js,wasm,data} "$W/game"/music.{js,data} "$SITE/"
  cp "$SITE/hexpop.html" "$SITE/index.html"
  echo "web-build: game $(elapsed "$t0")"
  local total=0 f raw gz
  for f in hexpop.html hexpop.js hexpop.wasm hexpop.data; do
    raw=$(stat -c %s "$SITE/$f"); gz=$(gzip -9 -c "$SITE/$f" | wc -c)
    total=$((total + gz))
    printf 'web-build:   %-12s %9d bytes, %9d gzip\n' "$f" "$raw" "$gz"
  done
  printf 'web-build: first load %d bytes gzip (%s MB); then the music: %d bytes gzip\n' "$total" \
    "$(python3 -c "print(round($total / 1048576, 2))")" "$(cat "$SITE"/music.{js,data} | gzip -9 | wc -c)"
  echo "$total" >"$W/first-load-gzip-bytes.txt"
}

stage_node() {
  # playwright-core only: it never downloads a browser, it drives Debian's chromium.
  local need=()
  for p in chromium; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  command -v npm >/dev/null || need+=(npm)
  if ((${#need[@]})); then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
  fi
  mkdir -p "$W/node"
  [ -f "$W/node/package.json" ] || (cd "$W/node" && npm init -y >/dev/null)
  [ -d "$W/node/node_modules/playwright-core" ] ||
    (cd "$W/node" && run_logged node npm install --no-audit --no-fund playwright-core)
  # An ES module finds its packages beside it (it ignores NODE_PATH).
  cp "$ROOT/tests/web/play.mjs" "$W/node/play.mjs"
}

HTTP_PID=
stop_http() { if [ -n "$HTTP_PID" ]; then kill "$HTTP_PID" 2>/dev/null || true; wait "$HTTP_PID" 2>/dev/null || true; fi; HTTP_PID=; }

start_http() { # start_http PORT -> sets PORT_USED
  rm -f "$LOG/http.log"
  python3 -u -m http.server "$1" --bind 127.0.0.1 --directory "$SITE" >"$LOG/http.log" 2>&1 &
  HTTP_PID=$!
  trap stop_http EXIT
  PORT_USED=
  for _ in $(seq 100); do
    PORT_USED=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$LOG/http.log" | head -1)
    [ -n "$PORT_USED" ] && break; sleep 0.1
  done
  [ -n "$PORT_USED" ] || { echo "web-build: the http server did not start" >&2; cat "$LOG/http.log" >&2; exit 1; }
}

stage_test() {
  stage_node
  start_http 0
  local t0 rc=0; t0=$(date +%s)
  node "$W/node/play.mjs" "http://127.0.0.1:$PORT_USED/hexpop.html" "$W/shots" || rc=$?
  stop_http
  echo "web-build: browser test $(elapsed "$t0"), exit $rc"
  return $rc
}

stage_serve() {
  start_http "${PORT:-8000}"
  echo "web-build: open http://127.0.0.1:$PORT_USED/ (Ctrl-C stops the server)"
  wait "$HTTP_PID"
}

mode=${1:-build}
case "$mode" in
  build|test|serve|libs) ;;
  *) echo "usage: scripts/web-build.sh [build|test|serve|libs]" >&2; exit 2 ;;
esac
T0=$(date +%s)
for s in deps fetch sdl2 freetype ttf mixer image pugixml box2d; do "stage_$s"; done
echo "web-build: libraries ready after $(elapsed "$T0")"
[ "$mode" = libs ] && exit 0
stage_game
echo "web-build: built in $(elapsed "$T0")"
case "$mode" in
  test) stage_test ;;
  serve) stage_serve ;;
esac
