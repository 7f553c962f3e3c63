#!/bin/sh
# Peak memory of one run of the game, read from the process itself: the
# kernel's high-water mark of its resident set (VmHWM in /proc/PID/status),
# sampled until the process ends, and the figure wait reports for the child
# (ru_maxrss) as a check. The default run is a windowed level 1 played by the
# bot through its victory popup (needs a display; under no display it runs in
# a virtual X server when xvfb-run is installed). The windowed run draws with
# SDL's software renderer unless SDL_RENDER_DRIVER says otherwise: the game's
# default is the accelerated renderer, and under a virtual X server that is a
# GL driver rendering on the CPU, whose own libraries (about 110 MiB) would
# swamp the game's figure (SDL_RENDER_DRIVER=opengl measures that run).
#
#   bench/peak_memory.sh [hexpop binary] [extra options...]
#   bench/peak_memory.sh build/hexpop --headless --autoplay --levels 1-30 --seed 1
set -eu
bin=${1:-build/hexpop}
[ $# -gt 0 ] && shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
if [ $# -eq 0 ]; then
    # About 60 s of a demo game: level 1 is won and its victory popup shown.
    set -- --autoplay --level 1 --frames 3600 --seed 1
fi
run() {
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f "%M" -o "$data/maxrss" "$bin" --data-dir "$data" "$@" >/dev/null 2>&1 &
    else
        "$bin" --data-dir "$data" "$@" >/dev/null 2>&1 &
    fi
    top=$!
    peak=0
    while kill -0 "$top" 2>/dev/null; do
        # The game itself, or the child of time running it.
        pid=$(cat "/proc/$top/task/$top/children" 2>/dev/null | awk '{print $1}')
        [ -x /usr/bin/time ] || pid=$top
        kb=$(awk '/^VmHWM:/ {print $2}' "/proc/${pid:-$top}/status" 2>/dev/null || echo 0)
        [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
        sleep 0.2
    done
    wait "$top" || true
    # A run shorter than a sample is caught by the kernel's figure for the child.
    rss=$(tail -n 1 "$data/maxrss" 2>/dev/null || echo 0)
    case "$rss" in '' | *[!0-9]*) rss=0 ;; esac
    [ "$rss" -gt "$peak" ] && peak=$rss
    echo "peak resident memory: $peak KiB ($(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}') MiB)"
}
case " $* " in
    *" --headless "*) run "$@" ;;
    *)
        export SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
        if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
            # xvfb-run would measure itself: run this script again inside it.
            exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$bin" "$@"
        fi
        run "$@"
        ;;
esac
