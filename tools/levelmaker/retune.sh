#!/usr/bin/env bash
# Retunes the ball budgets and star scores of levels 1-200, of patterns 21-40 and (the designer's
# pass) of the generated levels 201-300 from the bot's play and remakes every level document:
# the steps of tune.py's header, one after another.
# Run from the worktree with a Release build in build/ (about 13 min on 6 cores):
#   tools/levelmaker/retune.sh [JOBS]
# The bot's games are kept in $WORK (default /tmp/hexpop-retune) for a look afterwards.
set -euo pipefail
JOBS=${1:-6}
WORK=${WORK:-/tmp/hexpop-retune}
B=build
TUNE=tools/levelmaker/tune.py
rebuild() { cmake --build "$B" -j"$JOBS" --target levelmaker levelgen levelcheck hexpop >/dev/null; }
check() { "$B/tools/levelcheck/levelcheck" --game "$B/hexpop" --jobs "$JOBS" --seeds 10 "$@" >/dev/null || true; }
# Repeats a tune.py step until it has nothing more to change (at most 8 rounds).
until_quiet() {
    local what=$1; shift
    for _ in 1 2 3 4 5 6 7 8; do
        rebuild
        if [ "$what" = levels ]; then
            "$B/tools/levelmaker/levelmaker" content/Levels >/dev/null
            check --content content --levels 1-200 --patterns 0 --raw "$WORK/final.txt"
            out=$(python3 "$TUNE" levels --final "$WORK/final.txt" "$@")
        elif [ "$what" = generated ]; then
            "$B/tools/levelgen/levelgen" content >/dev/null
            check --content content --levels 201-300 --patterns 0 --raw "$WORK/final3.txt"
            out=$(python3 "$TUNE" generated --final "$WORK/final3.txt" "$@")
        else
            "$B/tools/levelmaker/levelmaker" --patterns content/Patterns >/dev/null
            "$B/tools/levelgen/levelgen" content --as-generated >/dev/null
            check --content content --levels 201-300 --patterns 40 --raw "$WORK/final2.txt"
            out=$(python3 "$TUNE" patterns --final "$WORK/final2.txt" --parts "$WORK/parts.txt" \
                --patterns-dir content/Patterns "$@")
        fi
        echo "$what $*: ${out:-nothing to change}"
        [ -z "${out// /}" ] && return 0
    done
}
rm -rf "$WORK" && mkdir -p "$WORK"
rebuild
# Levels 1-200: generous games, budgets, wins on seeds 1-5 kept, the curve smoothed, star scores.
cp -r content "$WORK/generous"
"$B/tools/levelmaker/levelmaker" "$WORK/generous/Levels" --budget 150 >/dev/null
check --content "$WORK/generous" --levels 1-200 --patterns 0 --raw "$WORK/generous.txt"
python3 "$TUNE" levels --generous "$WORK/generous.txt"
until_quiet levels --fix
until_quiet levels --smooth
# Past level 20 the median balls left at a win on seeds 1-5 down to 3.
until_quiet levels --trim
python3 "$TUNE" levels --final "$WORK/final.txt"
rebuild
"$B/tools/levelmaker/levelmaker" content/Levels >/dev/null
# Patterns 21-40 for levels 201-300: generous games (400 balls), budgets, wins kept, star scores.
"$B/tools/levelgen/levelgen" content --parts >"$WORK/parts.txt"
cp -r content "$WORK/generous2"
for f in "$WORK"/generous2/Levels/Level{201..300}.xml; do
    sed -i 's|<TotalBalls>[0-9]*</TotalBalls>|<TotalBalls>400</TotalBalls>|' "$f"
done
check --content "$WORK/generous2" --levels 201-300 --patterns 0 --raw "$WORK/generous2.txt"
python3 "$TUNE" patterns --generous "$WORK/generous2.txt" --parts "$WORK/parts.txt" --patterns-dir content/Patterns
until_quiet patterns --fix
python3 "$TUNE" patterns --final "$WORK/final2.txt" --parts "$WORK/parts.txt" --patterns-dir content/Patterns
rebuild
"$B/tools/levelmaker/levelmaker" --patterns content/Patterns >/dev/null
# The designer's pass over levels 201-300 as generated: a budget for each from the generous games,
# trimmed until each wins on seeds 1-5 with a median of at most 3 balls left, then star scores.
python3 "$TUNE" generated --generous "$WORK/generous2.txt"
until_quiet generated --fix
python3 "$TUNE" generated --final "$WORK/final3.txt"
rebuild
"$B/tools/levelgen/levelgen" content >/dev/null
echo "retuned: now levelcheck --content content --game $B/hexpop --seeds 5 --plot curve.svg"
