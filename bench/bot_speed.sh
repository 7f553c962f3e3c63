#!/bin/sh
# The bot's speed as a multiple of real time: game seconds played (the last
# column of its result lines) over the CPU seconds the headless run took,
# for levels 1-30, one run per seed, pinned to one core when taskset exists.
#
#   bench/bot_speed.sh [hexpop binary] [core] [seeds...]
#   bench/bot_speed.sh build/hexpop 3 1 2 3 4 5
set -eu
bin=${1:-build/hexpop}
core=${2:-0}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
[ $# -eq 0 ] && set -- 1 2 3 4 5
pin=""
command -v taskset >/dev/null 2>&1 && pin="taskset -c $core"
for seed in "$@"; do
    data=$(mktemp -d)
    out=$(mktemp)
    times=$(mktemp)
    /usr/bin/time -f "%U %S %M" -o "$times" $pin "$bin" --headless --autoplay --levels 1-30 --seed "$seed" \
        --data-dir "$data" >"$out" 2>/dev/null
    # The field "41.2 s" wherever it stands in the line (a word may follow it, e.g. "41.2 s budget 21").
    game=$(awk -F', ' '{for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9.]+ s( |$)/) {sub(/ s( .*)?$/, "", $i); t += $i}} END {print t}' "$out")
    read -r user sys kb <"$times"
    awk -v g="$game" -v u="$user" -v s="$sys" -v k="$kb" -v seed="$seed" 'BEGIN {
        cpu = u + s; printf "seed %s: %.1f game s in %.2f CPU s = %.0fx real time, peak %.1f MiB\n", seed, g, cpu, g / cpu, k / 1024 }'
    rm -rf "$data" "$out" "$times"
done
