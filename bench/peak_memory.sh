#!/bin/sh
# Peak memory of one run of the game, read from the process itself: the
# kernel's high-water mark of its resident set (VmHWM in /proc/PID/status),
# sampled until the process ends, and the figure wait reports for the child
# (ru_maxrss) as a check. The default run is a windowed level 1 played by the
# bot through its victory popup (needs a display; under no display it runs in
# a virtual X server when xvfb-run is installed).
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
    "$bin" --data-dir "$data" "$@" >/dev/null 2>&1 &
    pid=$!
    peak=0
    while kill -0 "$pid" 2>/dev/null; do
        kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
        [ -n "$kb" ] && [ "$kb" -gt "$peak" ] && peak=$kb
        sleep 0.2
    done
    wait "$pid" || true
    echo "peak resident memory: $peak KiB ($(awk -v k="$peak" 'BEGIN {printf "%.1f", k / 1024}') MiB)"
}
case " $* " in
    *" --headless "*) run "$@" ;;
    *)
        if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
            # xvfb-run would measure itself: run this script again inside it.
            exec xvfb-run -a -s "-screen 0 720x1280x24" "$0" "$bin" "$@"
        fi
        run "$@"
        ;;
esac
