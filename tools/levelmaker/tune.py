#!/usr/bin/env python3
"""Sets the ball budgets and three-star scores of levels 1-200 (and of patterns 21-40, and
the designer's values for the generated levels 201-300) from the bot's play, and writes them
into Tuning.h for levelmaker and levelgen.

The bot's games come from levelcheck's --raw file (one line a game:
level seed won|lost score stars balls-left shots budget).

  1. levelmaker DIR/Levels --budget 150, then
     levelcheck --content DIR --levels 1-200 --patterns 0 --seeds 10 --raw generous.txt
  2. tune.py levels --generous generous.txt            (budgets; the star scores kept)
  3. rebuild levelmaker, write the levels, levelcheck --levels 1-200 --seeds 10 --raw final.txt,
     tune.py levels --final final.txt --fix; again until it prints no level
  4. the same with --smooth in place of --fix
  5. the same with --trim: past level 20 a level whose median
     balls left at a win on seeds 1-5 is above 3 loses balls until it is 3 or less (the median
     less 3, more where a win with few balls left is lost), one that won none of them gets one
     back; again until it prints no level (the bot plays a seed the same way until its balls
     run out, so this lands where it aims)
  6. tune.py levels --final final.txt                   (the star scores; the budgets kept)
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
  sets their star scores (levelmaker --patterns and levelgen --as-generated again).

  The designer's pass over levels 201-300 as the generator made them:
  tune.py generated --generous generous2.txt   (a budget for each level: winning one of seeds
     1-5 or more with a median of at most 3 balls left, its share of wins nearest the curve, on
     aimed at from 53 % at level 201 to 47 % at level 300); then levelgen content, levelcheck --levels
     201-300 --seeds 10 --raw final3.txt, tune.py generated --final final3.txt --fix (the step
     of --trim above), again until it prints no level; and tune.py generated --final final3.txt
     (the star scores), levelgen content again.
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
    return out[0], out[1], (out[2] if len(out) > 2 else {})


def write_tuning(levels, patterns, generated):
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

// The designer's pass over the generated levels 201-300: levelgen writes these in place of
// the sums of the stacked patterns' values (levelgen --as-generated leaves the sums).
inline const std::vector<Tuning>& generatedTuning() {
    static const std::vector<Tuning> table = {
%s
    };
    return table;
}
''' % (table(levels), table(patterns), table(generated)))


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


def trim(budget, games):
    """One designer's step on a level from its games on seeds 1 to 5 with that budget: one ball
    more when it won none; when the bot's median balls left at a win is above 3, the largest
    lower budget that brings it to 3 or less (a median of m first takes m - 3 balls, and a win
    with fewer balls left than that is lost, which can move the median). The bot plays a seed
    the same way until its balls run out (its balls do not depend on the budget), so the step
    lands where it aims. None: keep it."""
    used = [budget - g['left'] for g in games if g['seed'] <= 5 and g['won']]
    if not used:
        return budget + 1
    b = budget
    while statistics.median([b - u for u in used if u <= b]) > 3:
        b -= 1
    return b if b != budget else None


def generated_target(level):
    # The share of wins that the generated levels aim at, from 53 % at level 201 to 47 % at 300:
    # a median of at most 3 balls left holds many of them below it, so the curve they make goes
    # on from the 50 % of levels 181-200 at about 45 %.
    return 0.53 - 0.06 * (level - 201) / 99


def generated_budget(level, games):
    """The designer's budget for a generated level from its generous games (seeds 1-10): of the
    budgets that win at least one of seeds 1 to 5 with a median of at most 3 balls left there,
    the one whose share of wins (on seeds 1-5 and on all ten) comes nearest the curve."""
    used = [(g['seed'], g['budget'] - g['left']) for g in games if g['won']]
    first = [u for s, u in used if s <= 5]
    if not first:
        return None
    best = None
    for b in range(min(first), max(u for _, u in used) + 1):
        left = [b - u for u in first if u <= b]
        if statistics.median(left) > 3:
            continue
        share5 = len(left) / 5
        share10 = len([u for _, u in used if u <= b]) / len(games)
        c = abs(share5 - generated_target(level)) + abs(share10 - generated_target(level))
        if best is None or c < best[0] - 1e-9:
            best = (c, b)
    return best[1]


def stars_from(games):
    # Three stars: the median winning score, rounded down to 50; a win is worth at least one star.
    wins = [g['score'] for g in games if g['won']]
    if not wins:
        return None
    three = int(statistics.median(wins)) // 50 * 50
    three = min(three, int(min(wins) / 0.35) // 50 * 50)
    return max(three, 150)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('what', choices=['levels', 'patterns', 'generated'])
    ap.add_argument('--generous')
    ap.add_argument('--final')
    ap.add_argument('--parts', help='levelgen --parts output')
    ap.add_argument('--patterns-dir', help='the Patterns folder')
    ap.add_argument('--fix', action='store_true', help='raise the budgets that the --final games show too tight')
    ap.add_argument('--smooth', action='store_true', help='raise the levels far below the curve in the --final games')
    ap.add_argument('--trim', action='store_true',
                    help='levels 21-200 (and --fix of generated): the median balls left at a win on seeds 1-5 down to 3')
    a = ap.parse_args()
    levels, patterns, generated = read_tuning()
    if a.what == 'generated':
        # The designer's pass over levels 201-300 as the generator made them (their patterns'
        # budgets summed): a budget of its own for each level from the bot's play, then star scores.
        if a.generous:
            for level, games in sorted(read_raw(a.generous).items()):
                b = generated_budget(level, games)
                if b is None:
                    print('level %d: not won on seeds 1-5 even with a generous budget' % level, file=sys.stderr)
                    continue
                generated[level] = (b, generated.get(level, (0, 0))[1])
        elif a.final and a.fix:
            for level, games in sorted(read_raw(a.final).items()):
                if level in generated:
                    b = trim(generated[level][0], games)
                    if b is not None:
                        generated[level] = (max(b, 1), generated[level][1])
                        print(level, end=' ')
            print()
        elif a.final:
            for level, games in sorted(read_raw(a.final).items()):
                three = stars_from(games)
                if three is not None and level in generated:
                    generated[level] = (generated[level][0], three)
    elif a.what == 'levels':
        generous = read_raw(a.generous) if a.generous and not a.fix else {}
        for level, games in sorted(generous.items()):
            b = budget_for(level, games)
            if b is None:
                print('level %d: the bot never won, even with a generous budget' % level, file=sys.stderr)
                continue
            old = levels.get(level, (0, 10000))[1]
            levels[level] = (b, old)
        if a.final and a.trim:
            # Past level 20 the median balls left at a win on seeds 1 to 5 comes down to 3, and a
            # level that won none of them gets a ball back. The levels that bring in a special
            # bullet are trimmed too: their lesson is the two bullets they hand out, and a bot that
            # fires them well has balls left over that a learner need not have.
            for level, games in sorted(read_raw(a.final).items()):
                if level <= 20 or level > 200:
                    continue
                b = trim(levels[level][0], games)
                if b is not None:
                    levels[level] = (max(b, 1), levels[level][1])
                    print(level, end=' ')
            print()
        elif a.final and a.smooth:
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
                three = stars_from(games)
                if three is not None and level in levels:
                    levels[level] = (levels[level][0], three)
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
    write_tuning(levels, patterns, generated)


if __name__ == '__main__':
    main()
