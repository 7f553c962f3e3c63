#!/usr/bin/env python3
"""Sets the ball budgets and three-star scores of levels 1-200 (and of patterns 21-40)
from the bot's play, and writes them into Tuning.h for levelmaker.

The bot's games come from levelcheck's --raw file (one line a game:
level seed won|lost score stars balls-left shots budget).

  1. levelmaker DIR/Levels --budget 150, then
     levelcheck --content DIR --levels 1-200 --patterns 0 --seeds 10 --raw generous.txt
  2. tune.py levels --generous generous.txt            (budgets; the star scores kept)
  3. rebuild levelmaker, write the levels, levelcheck --levels 1-200 --seeds 10 --raw final.txt,
     tune.py levels --final final.txt --fix; again until it prints no level
  4. the same with --smooth in place of --fix
  5. tune.py levels --final final.txt                   (the star scores; the budgets kept)
retune.sh (beside this file) runs these steps and the patterns' below, one after another.

Budgets: seed by seed, the bot uses up s balls to empty the field (its shots, less
the balls that plus-three bubbles gave back). A level gets the
largest budget that wins no more than a share of the seeds that falls from 90 %
at level 1 to 80 % at level 20 and 50 % at level 200 (15 points lower on hard
levels, those ending in 5 from level 46; 10 higher on the breathers after them),
lowered past level 20 until the bot's median balls left at a win is at most 3,
but never below what wins two seeds in ten, nor below what the best of seeds 1
to 5 needs; levels 1 to 20 then get a few balls to spare (three at level 1, none by
level 20), as they teach the game, and so do the levels that bring in a special bullet
(three; src/levels/LevelBullets.cpp). (Three stars come with any win that reaches the last tenth of the
field with two balls in hand, so it is the lost seeds that miss them.)
Three stars: the bot's median winning score with that budget, rounded down to 50.

  tune.py patterns --generous generous.txt --parts parts.txt --patterns-dir content/Patterns
  fits the budgets of patterns 21-40 to the generated levels 201-300 (generous.txt: levels
  201-300 played with a budget of 400 on seeds 1-10, their documents' TotalBalls set to 400;
  parts.txt: levelgen content --parts); then levelmaker --patterns, levelgen content,
  levelcheck --levels 201-300 --seeds 10 --raw final.txt, and
  tune.py patterns --final final.txt --parts parts.txt --patterns-dir content/Patterns
  sets their star scores (levelmaker --patterns and levelgen again).
"""
import argparse, math, os, re, statistics, sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
TUNING = os.path.join(HERE, 'Tuning.h')


def read_raw(path):
    games = defaultdict(list)
    for line in open(path):
        f = line.split()
        if len(f) < 8 or 'error' in f:
            continue
        games[int(f[0])].append(dict(seed=int(f[1]), won=f[2] == 'won', score=int(f[3]), stars=int(f[4]),
                                     left=int(f[5]), shots=int(f[6]), budget=int(f[7])))
    return games


def read_tuning():
    text = open(TUNING).read()
    tables = re.findall(r'table = \{(.*?)\};', text, re.S)
    out = []
    for t in tables:
        out.append({int(a): (int(b), int(c)) for a, b, c in re.findall(r'\{(\d+), (\d+), (\d+)\}', t)})
    return out[0], out[1]


def write_tuning(levels, patterns):
    def table(d):
        rows = ['        {%d, %d, %d},' % (k, b, s) for k, (b, s) in sorted(d.items())]
        return '\n'.join(rows)
    with open(TUNING, 'w') as f:
        f.write('''#pragma once
// Ball budgets and three-star scores measured from the bot's play (see
// tools/levelmaker/tune.py); they replace the recipe's own values. Made by
// tune.py: do not edit by hand.
#include <vector>

struct Tuning {
    int number, balls, threeStars;
};

inline const std::vector<Tuning>& levelTuning() {
    static const std::vector<Tuning> table = {
%s
    };
    return table;
}

inline const std::vector<Tuning>& patternTuning() {
    static const std::vector<Tuning> table = {
%s
    };
    return table;
}
''' % (table(levels), table(patterns)))


def win_share(level):
    if level > 200:  # the generated levels: on from 50 % down to 40 % at level 300
        return 0.5 - 0.1 * (level - 200) / 100
    w = 0.9 - 0.1 * (level - 1) / 19 if level <= 20 else 0.8 - 0.3 * (level - 20) / 180
    if level >= 46 and level % 10 == 5:
        w -= 0.15
    elif level >= 46 and level % 10 == 6:
        w = min(0.9, w + 0.10)
    return w


def bullet_levels():
    # The levels that bring in a special bullet, from the game's own table (src/levels/LevelBullets.cpp).
    text = open(os.path.join(HERE, '..', '..', 'src', 'levels', 'LevelBullets.cpp')).read()
    return {int(n) for n in re.findall(r'\{(\d+), BubbleType::', text)}


def budget_for(level, games):
    # The balls a won game used up: plus-three bubbles give balls back, so this can be below its shots.
    used = sorted(g['budget'] - g['left'] for g in games if g['won'])
    if not used:
        return None
    n = len(games)
    k = max(1, round(win_share(level) * n))
    # The largest budget that wins no more than k seeds (ties go to the lower side).
    budget = used[k] - 1 if k < len(used) else used[-1]
    floor = used[min(1, len(used) - 1)]
    early = [g['budget'] - g['left'] for g in games if g['won'] and g['seed'] <= 5]
    if early:
        floor = max(floor, min(early))
    if level > 20:
        while budget > floor and statistics.median([budget - s for s in used if s <= budget]) > 3:
            budget -= 1
        # A level that brings in a special bullet leaves room to learn it: three balls to spare.
        if level in bullet_levels():
            budget += 3
    else:
        # The first levels teach the game: a few balls to spare, three at level 1, none by level 20.
        budget += round(3 * (20 - level) / 19)
    return max(budget, floor, 1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('what', choices=['levels', 'patterns'])
    ap.add_argument('--generous')
    ap.add_argument('--final')
    ap.add_argument('--parts', help='levelgen --parts output')
    ap.add_argument('--patterns-dir', help='the Patterns folder')
    ap.add_argument('--fix', action='store_true', help='raise the budgets that the --final games show too tight')
    ap.add_argument('--smooth', action='store_true', help='raise the levels far below the curve in the --final games')
    a = ap.parse_args()
    levels, patterns = read_tuning()
    if a.what == 'levels':
        generous = read_raw(a.generous) if a.generous and not a.fix else {}
        for level, games in sorted(generous.items()):
            b = budget_for(level, games)
            if b is None:
                print('level %d: the bot never won, even with a generous budget' % level, file=sys.stderr)
                continue
            old = levels.get(level, (0, 10000))[1]
            levels[level] = (b, old)
        if a.final and a.smooth:
            # The curve, smoothed: a level past 20 that the budget left far below its share of wins
            # (a quarter of the seeds or more) gets one ball more while its median balls left at a
            # win stays at 2 or less; measure again. (One ball less for a level far above it
            # is no mirror of this: the bot's last balls differ with the budget, and it lost seeds it had won.)
            for level, games in sorted(read_raw(a.final).items()):
                wins = [g['left'] for g in games if g['won']]
                if level <= 20 or level > 200 or not wins:
                    continue
                share = len(wins) / len(games)
                if share < win_share(level) - 0.25 and statistics.median(wins) <= 2:
                    levels[level] = (levels[level][0] + 1, levels[level][1])
                    print('+%d' % level, end=' ')
            print()
        elif a.final and a.fix:
            # Plus-three bubbles give their balls back late in some games: where the budget left the
            # bot too few wins, raise it and measure again.
            for level, games in sorted(read_raw(a.final).items()):
                wins = [g for g in games if g['won']]
                if len(wins) < 2 or not [g for g in wins if g['seed'] <= 5]:
                    b = levels[level][0]
                    levels[level] = (b + max(1, math.ceil(b * 0.15)), levels[level][1])
                    print(level, end=' ')
            print()
        elif a.final:
            for level, games in sorted(read_raw(a.final).items()):
                wins = [g['score'] for g in games if g['won']]
                if not wins or level not in levels:
                    continue
                three = int(statistics.median(wins)) // 50 * 50
                three = min(three, int(min(wins) / 0.35) // 50 * 50)  # a win is worth at least one star
                levels[level] = (levels[level][0], max(three, 150))
    else:
        # Each generated level stacks patterns (levelgen --parts names them) and gets the sum of
        # their budgets: choose the patterns' budgets so that the sums come near what each level
        # wants (the rule of levels 1-200 with the share of level 200 falling on to 300), never
        # below what the best of seeds 1 to 5 needs, by integer steps on one pattern's budget at a time.
        parts = {}
        for line in open(a.parts):
            f = [int(x) for x in line.split()]
            parts[f[0]] = f[1:]
        ks = range(21, 41)
        bubbles = {}
        for k in ks:
            text = open(os.path.join(a.patterns_dir, 'Pattern%d.xml' % k)).read()
            bubbles[k] = text.count('<Tile>')
        if a.generous:
            generous = read_raw(a.generous)
            want, floor = {}, {}
            for level, games in generous.items():
                if level not in parts or not [g for g in games if g['won'] and g['seed'] <= 5]:
                    print('level %d: not won on seeds 1-5 even with a generous budget' % level, file=sys.stderr)
                    continue
                used = sorted(g['budget'] - g['left'] for g in games if g['won'])
                first = min(g['budget'] - g['left'] for g in games if g['won'] and g['seed'] <= 5)
                floor[level] = first
                want[level] = max(budget_for(level, games), floor[level])
            per_row = statistics.median(want[l] / len(parts[l]) for l in want)
            x = {k: max(1, round(per_row)) for k in ks}

            def cost(x):
                c = 0
                for level in want:
                    b = sum(x[p] for p in parts[level])
                    c += 1000 * (floor[level] - b) if b < floor[level] else (b - want[level]) ** 2
                return c
            best = cost(x)
            improved = True
            while improved:
                improved = False
                for k in ks:
                    for step in (1, -1):
                        if x[k] + step < 1:
                            continue
                        x[k] += step
                        c = cost(x)
                        if c < best:
                            best, improved = c, True
                        else:
                            x[k] -= step
                if improved:
                    continue
                # One ball moved from one pattern to another: steps that a single change cannot make.
                for up in ks:
                    for down in ks:
                        if up == down or x[down] < 2:
                            continue
                        x[up] += 1
                        x[down] -= 1
                        c = cost(x)
                        if c < best:
                            best, improved = c, True
                        else:
                            x[up] -= 1
                            x[down] += 1
            short = [l for l in want if sum(x[p] for p in parts[l]) < floor[l]]
            print('levels short of what seeds 1-5 need:', short, file=sys.stderr)
            for k in ks:
                patterns[k] = (x[k], patterns.get(k, (0, 50))[1])
        if a.final and a.fix:
            # A generated level that the budgets left without a win on seeds 1-5: one ball more for
            # the pattern of its stack whose other levels have the fewest balls to spare; measure again.
            final = read_raw(a.final)
            spare = {}
            for level, games in final.items():
                left = [g['left'] for g in games if g['won']]
                spare[level] = statistics.median(left) if left else 0
            extra = {k: sum(spare.get(l, 0) * p.count(k) for l, p in parts.items()) for k in ks}
            for level, games in sorted(final.items()):
                if level in parts and not [g for g in games if g['won'] and g['seed'] <= 5]:
                    k = min(set(parts[level]), key=lambda k: (extra[k], k))
                    patterns[k] = (patterns[k][0] + 1, patterns[k][1])
                    print(level, k, end=' ')
            print()
        elif a.final:
            # Star scores: a pattern's share of the median winning score, by its bubbles, with the
            # budgets set; no generated level's one-star score above its lowest winning score.
            scores, lowest = {}, {}
            for level, games in read_raw(a.final).items():
                wins = [g['score'] for g in games if g['won']]
                if wins and level in parts:
                    scores[level] = statistics.median(wins)
                    lowest[level] = min(wins)
            ratio = statistics.median(scores[l] / sum(bubbles[p] for p in parts[l]) for l in scores)
            while True:
                three = {k: max(50, int(bubbles[k] * ratio) // 50 * 50) for k in ks}
                over = [l for l in lowest if 0.35 * sum(three[p] for p in parts[l]) > lowest[l]]
                if not over or ratio < 1:
                    break
                ratio *= 0.97
            for k in ks:
                patterns[k] = (patterns[k][0], three[k])
    write_tuning(levels, patterns)


if __name__ == '__main__':
    main()
