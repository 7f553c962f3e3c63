// levelmaker: writes the level documents 1 to 200 and the patterns 1 to 40:
// levels 1 to 30 hold colour bubbles only; levels 31 to 45 bring in the special
// bubbles, one new kind a level (31-42), then mix them (43-45); levels 46 to 200
// come from recipes drawn from the level number (laterRecipe). Levels 201 to 300
// are made from patterns 21 to 40 by the level generator (tools/levelgen).
//
// Each level is a recipe: a shape (which cells of the grid hold a bubble), the
// number of colours, how strongly colours clump into patches, and how generous
// the ball budget is. The shape is always hung from the top row: cells that
// cannot reach row 0 through neighbours are left out, so nothing falls at the
// start. The two top rows are always mixed, so no single pop cuts the field
// loose. Colours come from a fixed seed per level, so the documents are the
// same every run. The ball budgets and star thresholds come from the bot's play
// (Tuning.h, made by tune.py), which overrides the values written in the
// recipes below (those are the first chapter's earlier hand-set values).
//
// Usage: levelmaker <folder> [--show] [--budget N]   (normally content/Levels; --show prints
//        every field as text, one letter per colour; --budget N gives every level N balls)
//        levelmaker --patterns <folder> [--show]     (normally content/Patterns)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "levels/LevelBullets.h"
#include "levels/LevelValidator.h"
#include "levels/XMLLevel.h"
#include "Tuning.h"

namespace {

using hp::BubbleType;

constexpr int kColumns = 11;
constexpr int kColorType = 13;
constexpr int kLevels = 200;   // levels 201 to 300 come from the level generator (tools/levelgen)
constexpr int kPatterns = 40;

int rowWidth(int row) { return (row & 1) ? kColumns - 1 : kColumns; }

using Shape = std::function<bool(int row, int col, int rows)>;
// The kind of a special bubble standing in a cell of the shape, or -1 for a colour bubble.
using Specials = std::function<int(int row, int col)>;

// Kind values of the level documents.
constexpr int kTarget = 0, kMagicBrick = 1, kBrick = 2, kLightning = 3, kFlower = 4, kIce = 5, kIron = 6, kBlank = 7,
              kBomb = 8, kBigBomb = 9, kPlus3 = 10, kFire = 11;

// Horizontal position of a cell centre in cell widths, 0 = left edge of the field.
double cellX(int row, int col) { return col + ((row & 1) ? 1.0 : 0.5); }

struct Recipe {
    std::string name;
    int rows;
    int colours;
    double clump;    // chance that a cell copies a neighbour's colour (kept to the rules of the top rows)
    int balls;       // the ball budget
    int threeStars;  // the three-star score (one and two stars at 35 % and 65 % of it)
    Shape shape;
    Specials specials = nullptr;  // none: colour bubbles only
    // From level 46 (and in the patterns) the specials are drawn instead: `mixCount` cells of the
    // hung field, below the two top rows, get kinds drawn from `mix`, and `targets` cells of the
    // lowest rows get targets. The draws use a random source of their own, so the colours stay
    // the ones the recipe alone would give.
    std::vector<int> mix = {};
    int mixCount = 0;
    int targets = 0;
};

// A special of kind `kind` at each of `cells` (row, column).
Specials at(int kind, std::vector<std::pair<int, int>> cells) {
    return [kind, cells](int r, int c) {
        for (auto [cr, cc] : cells)
            if (cr == r && cc == c) return kind;
        return -1;
    };
}
// The first of several placements that puts a special in the cell.
Specials either(std::vector<Specials> parts) {
    return [parts](int r, int c) {
        for (const Specials& p : parts)
            if (int k = p(r, c); k >= 0) return k;
        return -1;
    };
}

// Centre offset of a cell in cell widths: -5 .. 5 on even rows, -4.5 .. 4.5 on odd ones.
double cx(int row, int col) { return cellX(row, col) - kColumns / 2.0; }

// The chapter rises gently: 3 colours and 7-8 rows at first, then 4, 5 and 6
// colours, taller fields (up to 14 rows), less clumping and tighter budgets.
//
// Budgets and thresholds were set by letting the autoplay bot play every level
// on seeds 1 to 10 (hexpop --headless --autoplay --level-file, a small script
// run by hand). The budget is the most shots the bot needed with balls to
// spare, times a margin that falls from 1.5 at level 1 to 1.15 at level 30, so
// a good player keeps a few balls but rarely many. The three-star score is the
// bot's median score with that budget (the bonus of the balls left included),
// rounded down to 50; on two levels in five (3, 6, 8, 11, 13 and so on) it is
// one ball's bonus higher, so there the bot's game falls just short. By score
// the bot earns three stars on about 55-65 % of the levels, and a win is always
// worth at least one. (The game itself also lights all three stars when less
// than a tenth of the field is left with two or more balls in hand.)
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        // 1-5: three colours, short fields, big patches below two mixed top rows.
        {"block", 7, 3, 0.60, 21, 9400, [](int, int, int) { return true; }},
        {"wide pyramid", 7, 3, 0.60, 20, 7200, [](int r, int c, int) { return std::abs(cx(r, c)) <= 5.6 - r * 0.6; }},
        {"two columns", 8, 3, 0.58, 17, 8350,
         [](int r, int c, int) { return r < 2 || std::abs(cx(r, c)) >= 1.4; }},
        // Full bands with a gap row every third row, held by three pillars.
        {"stripes", 8, 3, 0.56, 25, 9150,
         [](int r, int c, int) { return r % 3 != 2 || c == 0 || c == rowWidth(r) - 1 || std::abs(cx(r, c)) < 0.6; }},
        {"inverted triangle", 8, 3, 0.55, 18, 8250,
         [](int r, int c, int) { return std::abs(cx(r, c)) <= 2.6 + r * 0.45; }},
        // 6-13: four colours, 9 to 11 rows.
        {"diamond", 9, 4, 0.52, 26, 8500,
         [](int r, int c, int) { return r < 1 || std::abs(cx(r, c)) <= 5.2 - std::abs(r - 4) * 1.1; }},
        // Three bands that swing left and right by two cells every four rows.
        {"zigzag", 10, 4, 0.52, 26, 10250,
         [](int r, int c, int) {
             double swing = std::abs((r + 2) % 8 - 4) - 2.0;
             return r < 1 || std::fmod(cellX(r, c) - swing + 12.0, 4.0) < 2.8;
         }},
        {"arch", 9, 4, 0.50, 26, 8400,
         [](int r, int c, int) { return r < 3 || std::abs(cx(r, c)) >= 2.4 + (r - 3) * 0.15; }},
        {"chandelier", 10, 4, 0.50, 30, 9050,
         [](int r, int c, int) {
             double d = std::abs(cx(r, c));
             return r < 1 || std::abs(d - (r < 5 ? r * 0.9 : 4.5)) < 1.3 || d < 1.0 || (r >= 8 && d < 5.0);
         }},
        {"full wall", 9, 4, 0.48, 33, 11600, [](int, int, int) { return true; }},
        {"hourglass", 10, 4, 0.48, 31, 9700,
         [](int r, int c, int) { return std::abs(cx(r, c)) <= 1.0 + std::abs(r - 4.5) * 1.0; }},
        {"three towers", 10, 4, 0.46, 20, 7450,
         [](int r, int c, int) { return r < 2 || std::fmod(cellX(r, c), 4.0) < 2.4; }},
        {"heart", 11, 4, 0.45, 34, 12500,
         [](int r, int c, int) {
             double x = cx(r, c) / 5.2, y = 1.15 - r / 5.0;
             double a = x * x + y * y - 1.0;
             return r < 1 || a * a * a - x * x * y * y * y <= 0.0;
         }},
        // 14-22: five colours, 10 to 12 rows.
        {"checker blocks", 10, 5, 0.45, 38, 9450,
         [](int r, int c, int) { return r < 1 || ((r / 3) + int(cellX(r, c) / 3.0)) % 2 == 0 || r % 3 == 0; }},
        {"wide pyramid II", 11, 5, 0.44, 32, 9950,
         [](int r, int c, int) { return std::abs(cx(r, c)) <= 5.6 - r * 0.42; }},
        {"curtains", 11, 5, 0.43, 35, 11250,
         [](int r, int c, int) {
             double d = std::abs(cx(r, c));
             return r < 2 || d >= 3.2 - r * 0.15 || d < 0.8;
         }},
        {"honeycomb", 11, 5, 0.42, 25, 9450, [](int r, int c, int) { return r < 1 || (r + c) % 4 != 2; }},
        {"waves", 12, 5, 0.42, 46, 14200,
         [](int r, int c, int) { return r < 1 || std::sin(cellX(r, c) * 0.9) * 2.5 + 9.0 > r; }},
        {"goblet", 12, 5, 0.40, 38, 8750,
         [](int r, int c, int) {
             double d = std::abs(cx(r, c));
             return r < 6 ? d <= 5.5 - r * 0.7 : d <= (r > 9 ? 3.5 : 0.8);
         }},
        {"full wall II", 11, 5, 0.40, 49, 15400, [](int, int, int) { return true; }},
        {"cross", 12, 5, 0.38, 43, 9400,
         [](int r, int c, int) { return r < 1 || std::abs(cx(r, c)) < 1.6 || std::abs(r - 4) <= 1; }},
        {"twin diamonds", 12, 5, 0.38, 42, 10650,
         [](int r, int c, int) {
             double d1 = std::abs(cellX(r, c) - 3.0) + std::abs(r - 5.5) * 0.45;
             double d2 = std::abs(cellX(r, c) - 8.0) + std::abs(r - 5.5) * 0.45;
             return r < 1 || d1 < 3.0 || d2 < 3.0;
         }},
        // 23-30: six colours, the tallest fields.
        {"ladder", 12, 6, 0.38, 30, 9200,
         [](int r, int c, int) { return r < 1 || std::abs(cx(r, c)) >= 3.5 || r % 3 == 0; }},
        {"spiral arms", 12, 6, 0.37, 25, 7800,
         [](int r, int c, int) { return r < 1 || std::fmod(cellX(r, c) - r * 0.8 + 40.0, 5.5) < 3.2; }},
        {"big pyramid", 13, 6, 0.36, 33, 11250,
         [](int r, int c, int) { return std::abs(cx(r, c)) <= 5.6 - r * 0.35; }},
        {"castle", 13, 6, 0.35, 48, 13250,
         [](int r, int c, int) { return r < 8 || std::fmod(cellX(r, c), 3.7) < 2.0; }},
        {"rings", 13, 6, 0.35, 31, 7550,
         [](int r, int c, int) {
             double x = cx(r, c), y = (r - 6.0) * 0.87;
             double d = std::sqrt(x * x + y * y);
             return r < 1 || d < 1.6 || (d > 2.8 && d < 4.6) || (std::abs(x) < 0.6 && r <= 6);
         }},
        {"deep wall", 13, 6, 0.34, 51, 15750,
         [](int r, int c, int) { return r < 10 || std::abs(cx(r, c)) < 3.5; }},
        {"lattice", 14, 6, 0.33, 46, 11650, [](int r, int c, int) { return r < 1 || r % 2 == 0 || c % 3 == 1; }},
        {"grand finale", 14, 6, 0.32, 58, 15350,
         [](int r, int c, int) { return r < 9 || std::abs(cx(r, c)) <= 5.0 - (r - 9) * 0.9; }},
        // 31-42: one new special kind a level, on four or five colours. Budgets
        // and thresholds as for the first chapter (bot on seeds 1 to 8): the budget
        // is the most shots the bot needed times about 1.2; the three-star score is
        // its median score with that budget, rounded down to 50.
        {"soap bubbles", 9, 4, 0.50, 20, 9750, [](int, int, int) { return true; },
         [](int r, int c) { return (r == 3 || r == 6) && c % 3 == 1 ? kBlank : -1; }},
        {"ice blocks", 9, 4, 0.50, 28, 8750, [](int r, int c, int) { return std::abs(cx(r, c)) <= 5.6 - r * 0.3; },
         at(kIce, {{4, 1}, {4, 5}, {4, 9}, {7, 3}, {7, 6}})},
        {"brick wall", 10, 4, 0.48, 30, 9700, [](int r, int c, int) { return r < 2 || std::abs(cx(r, c)) >= 1.4; },
         [](int r, int c) { return r == 5 && c % 3 == 0 ? kBrick : -1; }},
        {"bombs", 10, 4, 0.48, 19, 11300, [](int, int, int) { return true; },
         at(kBomb, {{4, 2}, {4, 7}, {7, 4}, {8, 9}})},
        {"plus three", 10, 5, 0.46, 32, 9850, [](int r, int c, int) { return r < 1 || (r + c) % 5 != 2; },
         at(kPlus3, {{5, 1}, {5, 8}, {8, 4}})},
        {"iron balls", 10, 4, 0.46, 28, 10150, [](int r, int c, int) { return std::abs(cx(r, c)) <= 5.6 - r * 0.25; },
         at(kIron, {{3, 5}, {6, 2}, {6, 7}})},
        {"lightning", 11, 5, 0.45, 33, 11950, [](int, int, int) { return true; },
         at(kLightning, {{3, 5}, {6, 1}, {6, 8}, {9, 4}})},
        {"magic bricks", 11, 5, 0.45, 35, 12150, [](int r, int c, int) { return r < 3 || std::abs(cx(r, c)) >= 1.0; },
         [](int r, int c) { return r % 3 == 2 && c % 4 == 2 ? kMagicBrick : -1; }},
        {"rainbow flowers", 11, 5, 0.44, 30, 12500, [](int, int, int) { return true; },
         at(kFlower, {{5, 2}, {5, 7}, {9, 5}})},
        {"fire", 11, 5, 0.44, 36, 12050, [](int, int, int) { return true; },
         at(kFire, {{10, 2}, {10, 8}, {7, 5}})},
        {"big bombs", 12, 5, 0.43, 36, 12150, [](int r, int c, int) { return r < 8 || std::abs(cx(r, c)) <= 3.6; },
         either({at(kBigBomb, {{5, 5}, {9, 3}}), at(kBomb, {{3, 1}, {3, 9}})})},
        {"targets", 11, 5, 0.43, 20, 8850, [](int r, int c, int) { return r < 8 || std::abs(cx(r, c)) <= 4.0; },
         at(kTarget, {{9, 3}, {10, 5}, {9, 7}})},
        // 43-45: the kinds together, on five and six colours.
        {"ice and fire", 12, 5, 0.42, 58, 14650, [](int, int, int) { return true; },
         either({at(kIce, {{4, 2}, {4, 8}, {8, 5}}), at(kFire, {{11, 3}, {11, 7}}), at(kBomb, {{6, 5}}),
                 at(kBlank, {{2, 4}, {2, 6}})})},
        {"iron and lightning", 12, 5, 0.42, 29, 11400,
         [](int r, int c, int) { return r < 2 || std::abs(cx(r, c)) >= 0.9; },
         either({at(kIron, {{4, 3}, {4, 7}}), at(kLightning, {{7, 2}, {7, 7}, {10, 4}}), at(kMagicBrick, {{5, 1}, {5, 9}}),
                 at(kPlus3, {{9, 8}}), at(kBrick, {{3, 5}})})},
        {"rescue", 13, 6, 0.40, 14, 10700, [](int r, int c, int) { return r < 9 || std::abs(cx(r, c)) <= 4.6; },
         either({at(kTarget, {{11, 2}, {12, 5}, {11, 7}}), at(kFlower, {{6, 5}}), at(kBigBomb, {{8, 3}}),
                 at(kLightning, {{4, 7}}), at(kPlus3, {{9, 8}}), at(kIce, {{3, 2}, {3, 8}})})},
    };
    return list;
}

// The shape (index into recipes()) of the level that brings in `bullet`.
int introShape(BubbleType bullet) {
    switch (bullet) {
        case BubbleType::Dynamite: return 27;     // deep wall: a dense block for the widest blast
        case BubbleType::Hammer: return 25;       // castle: towers that one knock drops
        case BubbleType::Bomb: return 16;         // honeycomb
        case BubbleType::Bomb3: return 14;        // wide pyramid: room for the fan of three
        case BubbleType::Rainbow: return 13;      // checker blocks
        case BubbleType::Shuriken: return 11;     // three towers, to cut up through
        case BubbleType::LightBullet: return 3;   // stripes: bands held by thin rows that one bullet clears
        default: return 0;
    }
}

// Levels 46 to 200: each takes the shape of one of the first thirty levels,
// stretched to its own height, and draws its specials from the kinds brought in
// by levels 31 to 42. The curve rises with the level number: fields grow from 11
// to 20 rows, colours from five to six, clumping falls and more specials mix.
// In every ten levels, the one ending in 0 frees targets, the one ending in 5 is
// hard (taller, six colours, more specials) and the one ending in 6 is a breather
// after it (short, four colours, one kind of special).
Recipe laterRecipe(int n) {
    static const std::vector<int> kinds = {kBlank, kIce,       kBrick,  kBomb, kPlus3,  kIron,
                                           kLightning, kMagicBrick, kFlower, kFire, kBigBomb};
    const double t = (n - 46) / 154.0;
    // A level that brings in a special bullet (levels/LevelBullets) takes a shape that suits it and
    // keeps its specials few, so the bullet is what the player learns there.
    const std::optional<hp::LevelBullet> intro = hp::LevelBullets::For(n);
    const Recipe& base = recipes()[size_t(intro ? introShape(intro->bullet) : (n * 7) % 30)];
    Recipe r;
    r.name = base.name + " " + std::to_string(n);
    r.rows = 11 + int(std::lround(t * 9.0));
    r.colours = n < 70 ? 5 : (n % 3 == 0 ? 6 : 5);
    r.clump = 0.45 - 0.10 * t;
    int kindCount = 2 + int(std::lround(t * 2.0));
    r.mixCount = 3 + int(std::lround(t * 5.0));
    if (n % 10 == 5) {  // hard
        r.rows += 2;
        r.colours = 6;
        r.mixCount += 2;
    } else if (n % 10 == 6) {  // breather
        r.rows = 9;
        r.colours = 4;
        r.clump = 0.5;
        kindCount = 1;
        r.mixCount = 3;
    }
    if (intro) {
        kindCount = 1;
        r.mixCount = 3;
        if (intro->bullet == BubbleType::Rainbow) r.colours = 6;  // small groups, for the ball that joins any colour
    }
    if (n % 10 == 0) r.targets = 3 + (n >= 120 ? 1 : 0);
    for (int i = 0; i < kindCount; ++i) r.mix.push_back(kinds[size_t((n * 5 + i * 4) % int(kinds.size()))]);
    // No iron beside a new bullet: it would swallow the shots that learn it.
    if (intro && r.mix.front() == kIron) r.mix.front() = kBlank;
    const int ref = base.rows;
    Shape shape = base.shape;
    const int rows = r.rows;
    r.shape = [shape, ref, rows](int row, int c, int) { return shape(row * ref / rows, c, ref); };
    r.balls = 40;
    r.threeStars = 10000;
    return r;
}

// Patterns 1 to 40: eleven columns, four or six rows, a full top row (so a
// pattern stacked under another hangs from the last row of the one above) and a
// bottom row that is never empty (so the next one hangs from it). Patterns 1 to
// 20 are fields alone, for the generator's own draws; 21 to 40 carry the ball
// budget and star thresholds that a generated level adds up.
using PatternShape = std::function<bool(int row, int col)>;
struct PatternForm {
    const char* name;
    PatternShape shape;
};
const std::vector<PatternForm>& patternForms() {
    static const std::vector<PatternForm> list = {
        {"block", [](int, int) { return true; }},
        {"pillars", [](int r, int c) { return r < 1 || std::fmod(cellX(r, c), 4.0) < 2.2; }},
        {"gap band", [](int r, int c) { return r % 3 != 2 || c == 0 || c == rowWidth(r) - 1 || std::abs(cx(r, c)) < 0.6; }},
        {"honeycomb", [](int r, int c) { return r < 1 || (r + c) % 4 != 2; }},
        {"funnel", [](int r, int c) { return std::abs(cx(r, c)) <= 5.6 - r * 0.8 || r == 0; }},
        {"two columns", [](int r, int c) { return r < 1 || std::abs(cx(r, c)) >= 1.4; }},
        {"zigzag", [](int r, int c) { return r < 1 || std::fmod(cellX(r, c) - r * 1.0 + 12.0, 4.0) < 2.6; }},
        {"checker", [](int r, int c) { return r < 1 || ((r / 2) + int(cellX(r, c) / 2.0)) % 2 == 0 || r % 2 == 0; }},
        {"middle", [](int r, int c) { return r < 2 || std::abs(cx(r, c)) <= 3.2; }},
        {"edges", [](int r, int c) { return r < 1 || std::abs(cx(r, c)) >= 2.0 || r % 2 == 1; }},
    };
    return list;
}

Recipe patternRecipe(int k) {
    // No iron: in the tall generated levels a pattern's iron at the bottom of the field swallowed
    // every ball the bot fired at it.
    static const std::vector<int> kinds = {kIce,  kBrick, kBomb,      kPlus3,  kBomb,   kLightning,
                                           kBlank, kFire, kMagicBrick, kFlower, kBigBomb};
    const PatternForm& form = patternForms()[size_t((k - 1) % int(patternForms().size()))];
    Recipe r;
    r.name = std::string("pattern ") + form.name;
    r.rows = (k % 3 == 0) ? 6 : 4;
    r.colours = k <= 20 ? 4 + (k % 2) : 5;
    r.clump = 0.45;
    PatternShape shape = form.shape;
    r.shape = [shape](int row, int c, int) { return shape(row, c); };
    // The first ten of each twenty are colour fields; the others hold one or two kinds of special.
    if ((k - 1) % 20 >= 10) {
        r.mix = {kinds[size_t(k % int(kinds.size()))]};
        if (k % 2 == 0) r.mix.push_back(kinds[size_t((k + 5) % int(kinds.size()))]);
        r.mixCount = 2 + k % 2;
    }
    r.balls = 0;
    r.threeStars = 0;
    return r;
}

// Neighbours of a cell in offset rows: odd rows are shifted right by half a cell.
std::vector<std::pair<int, int>> neighbours(int r, int c) {
    std::vector<std::pair<int, int>> n = {{r, c - 1}, {r, c + 1}};
    int a = (r & 1) ? c : c - 1;  // left one of the two touching cells in the rows above and below
    for (int dr : {-1, 1}) {
        n.push_back({r + dr, a});
        n.push_back({r + dr, a + 1});
    }
    return n;
}

hp::XMLLevel make(int number, const Recipe& recipe) {
    const int rows = recipe.rows;
    std::vector<std::vector<int>> grid(rows, std::vector<int>(kColumns, 0));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c) grid[r][c] = recipe.shape(r, c, rows) ? 1 : 0;

    // Keep only the cells hanging from the top row.
    std::vector<std::vector<bool>> hung(rows, std::vector<bool>(kColumns, false));
    std::queue<std::pair<int, int>> open;
    for (int c = 0; c < rowWidth(0); ++c)
        if (grid[0][c]) {
            hung[0][c] = true;
            open.push({0, c});
        }
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop();
        for (auto [nr, nc] : neighbours(r, c)) {
            if (nr < 0 || nr >= rows || nc < 0 || nc >= rowWidth(nr)) continue;
            if (grid[nr][nc] && !hung[nr][nc]) {
                hung[nr][nc] = true;
                open.push({nr, nc});
            }
        }
    }

    std::mt19937 rng(uint32_t(1000 + number * 7919));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::vector<int>> colours(rows, std::vector<int>(kColumns, 0));
    auto at = [&](int r, int c) { return (r >= 0 && r < rows && c >= 0 && c < rowWidth(r)) ? colours[r][c] : 0; };

    // The drawn specials (see Recipe::mix).
    std::vector<std::vector<int>> drawn(rows, std::vector<int>(kColumns, -1));
    if (recipe.mixCount > 0 || recipe.targets > 0) {
        std::mt19937 pick(uint32_t(5000 + number * 104729));
        std::vector<std::pair<int, int>> cells, low;
        int lowest = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < rowWidth(r); ++c)
                if (hung[r][c]) lowest = r;
        // Targets go deep into the lower half, with bubbles on every side: one in the open
        // would be freed by the first shot flying through it.
        auto buried = [&](int r, int c) {
            for (auto [nr, nc] : neighbours(r, c))
                if (nr < 0 || nr >= rows || nc < 0 || nc >= rowWidth(nr) || !hung[nr][nc]) return false;
            return true;
        };
        for (int r = 2; r < rows; ++r)
            for (int c = 0; c < rowWidth(r); ++c) {
                if (!hung[r][c]) continue;
                const bool deep = r >= lowest * 11 / 20 && r <= lowest - 2 && buried(r, c);
                (deep && recipe.targets > 0 ? low : cells).push_back({r, c});
            }
        std::shuffle(low.begin(), low.end(), pick);
        for (int i = 0; i < recipe.targets && i < int(low.size()); ++i) drawn[low[i].first][low[i].second] = kTarget;
        std::shuffle(cells.begin(), cells.end(), pick);
        for (int i = 0; i < recipe.mixCount && i < int(cells.size()) && !recipe.mix.empty(); ++i)
            drawn[cells[i].first][cells[i].second] = recipe.mix[size_t(i) % recipe.mix.size()];
    }

    hp::XMLLevel level;
    level.Rows = rows;
    level.Columns = kColumns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c) {
            if (!hung[r][c]) continue;
            // The two top rows are mixed, so that no single pop cuts the field loose:
            // no run of three of one colour along a row, and no cell of row 1 the
            // colour of a cell above it. Where three colours cannot satisfy both,
            // the colour above wins.
            std::vector<bool> banned(recipe.colours + 1, false);
            if (r < 2) {
                if (r == 1)
                    for (auto [nr, nc] : neighbours(r, c))
                        if (nr == 0) banned[at(nr, nc)] = true;
                const int run = at(r, c - 1) == at(r, c - 2) ? at(r, c - 1) : 0;
                int free = 0;
                for (int k = 1; k <= recipe.colours; ++k) free += (!banned[k] && k != run) ? 1 : 0;
                if (run && free > 0) banned[run] = true;
            }
            std::vector<int> allowed;
            for (int k = 1; k <= recipe.colours; ++k)
                if (!banned[k]) allowed.push_back(k);
            int col = allowed[std::uniform_int_distribution<size_t>(0, allowed.size() - 1)(rng)];
            if (unit(rng) < recipe.clump) {
                // Copy the colour of the left or an upper neighbour already coloured.
                std::vector<int> seen;
                for (auto [nr, nc] : neighbours(r, c))
                    if (nr <= r && (nr < r || nc < c) && at(nr, nc) && !banned[at(nr, nc)])
                        seen.push_back(at(nr, nc));
                if (!seen.empty()) col = seen[std::uniform_int_distribution<size_t>(0, seen.size() - 1)(rng)];
            }
            colours[r][c] = col;
            const int special = recipe.specials ? recipe.specials(r, c) : drawn[r][c];
            if (special >= 0)
                level.Tiles.push_back(hp::XMLTile{special, 0, r, c});
            else
                level.Tiles.push_back(hp::XMLTile{kColorType, col, r, c});
        }

    level.TotalBalls = recipe.balls;
    auto round50 = [](double v) { return int(std::round(v / 50.0)) * 50; };
    level.RatingScores =
        std::vector<int>{round50(recipe.threeStars * 0.35), round50(recipe.threeStars * 0.65), recipe.threeStars};
    return level;
}

// The field as text, one letter per colour, odd rows indented by half a cell.
void show(const hp::XMLLevel& level) {
    std::vector<std::string> lines(level.Rows);
    for (int r = 0; r < level.Rows; ++r)
        lines[r] = std::string((r & 1) ? 1 : 0, ' ') + std::string(2 * rowWidth(r), ' ');
    // Colours A..F; specials by kind value: T target, m magic brick, k brick, l lightning, f flower,
    // i ice, n iron, o blank, b bomb, B big bomb, p plus three, x fire.
    const char* kinds = "Tmklfinob" "Bpx";
    for (const hp::XMLTile& t : level.Tiles)
        lines[t.X][((t.X & 1) ? 1 : 0) + 2 * t.Y] = t.ID == kColorType ? char('A' + t.Color - 1) : kinds[t.ID];
    for (const std::string& line : lines) std::printf("    |%s\n", line.c_str());
}

// The tuned ball budget and three-star score of a level or pattern, when the tables have one.
const Tuning* tuned(const std::vector<Tuning>& table, int number) {
    for (const Tuning& t : table)
        if (t.number == number) return &t;
    return nullptr;
}

std::vector<int> thresholds(int threeStars) {
    auto round50 = [](double v) { return int(std::round(v / 50.0)) * 50; };
    return {round50(threeStars * 0.35), round50(threeStars * 0.65), threeStars};
}

bool save(const hp::XMLLevel& level, const std::string& path) {
    try {
        level.Save(path);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelmaker: %s\n", e.what());
        return false;
    }
}

int writePatterns(const std::string& folder, bool showFields) {
    for (int k = 1; k <= kPatterns; ++k) {
        const Recipe recipe = patternRecipe(k);
        hp::XMLLevel pattern = make(1000 + k, recipe);
        int lowest = 0;
        for (const hp::XMLTile& t : pattern.Tiles) lowest = std::max(lowest, t.X);
        if (lowest != pattern.Rows - 1) {
            std::fprintf(stderr, "pattern %d (%s): its bottom row is empty\n", k, recipe.name.c_str());
            return 1;
        }
        pattern.TotalBalls = 0;
        pattern.RatingScores.reset();
        if (k > 20) {
            // What a generated level adds up for this pattern.
            const Tuning* t = tuned(patternTuning(), k);
            pattern.TotalBalls = t ? t->balls : std::max(1, int(std::lround(pattern.Tiles.size() * 0.3)));
            pattern.RatingScores = thresholds(t ? t->threeStars : int(pattern.Tiles.size()) * 30);
        }
        auto problems = k > 20 ? hp::LevelValidator::Validate(pattern) : hp::LevelValidator::ValidateField(pattern);
        if (!problems.empty()) {
            std::fprintf(stderr, "pattern %d (%s): %s\n", k, recipe.name.c_str(), problems.front().c_str());
            return 1;
        }
        if (!save(pattern, folder + "/Pattern" + std::to_string(k) + ".xml")) return 1;
        std::printf("pattern %2d  %-22s %d rows  %3zu bubbles  %d colours  %3d balls\n", k, recipe.name.c_str(),
                    pattern.Rows, pattern.Tiles.size(), recipe.colours, pattern.TotalBalls);
        if (showFields) show(pattern);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool showFields = false, patterns = false;
    int budget = 0;  // 0: the tuned budgets
    std::string folder;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--show") {
            showFields = true;
        } else if (args[i] == "--patterns") {
            patterns = true;
        } else if (args[i] == "--budget" && i + 1 < args.size()) {
            budget = std::atoi(args[++i].c_str());
            if (budget < 1 || budget > 999) folder.clear(), args.clear();
        } else if (folder.empty() && args[i].rfind("--", 0) != 0) {
            folder = args[i];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr,
                     "usage: levelmaker <folder for LevelN.xml> [--show] [--budget N]\n"
                     "       levelmaker --patterns <folder for PatternN.xml> [--show]\n");
        return 2;
    }
    if (patterns) return writePatterns(folder, showFields);
    for (int number = 1; number <= kLevels; ++number) {
        const Recipe recipe = number <= int(recipes().size()) ? recipes()[size_t(number - 1)] : laterRecipe(number);
        hp::XMLLevel level = make(number, recipe);
        if (const Tuning* t = tuned(levelTuning(), number)) {
            level.TotalBalls = t->balls;
            level.RatingScores = thresholds(t->threeStars);
        }
        // --budget: one generous budget for every level, to measure how many shots the bot needs.
        if (budget > 0) level.TotalBalls = budget;
        auto problems = hp::LevelValidator::Validate(level);
        if (!problems.empty()) {
            std::fprintf(stderr, "level %d (%s): %s\n", number, recipe.name.c_str(), problems.front().c_str());
            return 1;
        }
        if (!save(level, folder + "/Level" + std::to_string(number) + ".xml")) return 1;
        int height = 0;
        for (const hp::XMLTile& t : level.Tiles) height = std::max(height, t.X + 1);
        std::printf("level %3d  %-22s %2d rows  %3zu bubbles  %d colours  %3d balls  stars %d/%d/%d\n", number,
                    recipe.name.c_str(), height, level.Tiles.size(), recipe.colours, level.TotalBalls,
                    (*level.RatingScores)[0], (*level.RatingScores)[1], (*level.RatingScores)[2]);
        if (showFields) show(level);
    }
    return 0;
}
