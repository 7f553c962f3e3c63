// levelmaker: writes the level documents of the first chapter (levels 1 to 30).
//
// Each level is a recipe: a shape (which cells of the grid hold a bubble), the
// number of colours, how strongly colours clump into patches, and how generous
// the ball budget is. The shape is always hung from the top row: cells that
// cannot reach row 0 through neighbours are left out, so nothing falls at the
// start. Colours come from a fixed seed per level, so the documents are the
// same every run. The ball budgets and star thresholds were tuned by letting the
// autoplay bot play every level on several seeds (hexpop --headless --autoplay).
//
// Usage: levelmaker <folder>   (normally content/Levels)
#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "levels/LevelValidator.h"
#include "levels/XMLLevel.h"

namespace {

constexpr int kColumns = 11;
constexpr int kColorType = 13;

int rowWidth(int row) { return (row & 1) ? kColumns - 1 : kColumns; }

using Shape = std::function<bool(int row, int col, int rows)>;

// Horizontal position of a cell centre in cell widths, 0 = left edge of the field.
double cellX(int row, int col) { return col + ((row & 1) ? 1.0 : 0.5); }
double centreDist(int row, int col) { return std::abs(cellX(row, col) - kColumns / 2.0); }

struct Recipe {
    const char* name;
    int rows;
    int colours;
    double clump;    // chance that a cell copies a neighbour's colour
    // The ball budget: what the autoplay bot needed on most seeds, with a margin
    // that shrinks from double at level 1 to 1.3 times at level 30.
    int balls;
    // The three-star score: about what a clean clear scores before the bonus of
    // the balls left (one and two stars at 35 % and 65 % of it).
    int threeStars;
    Shape shape;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> list = {
        // 1-5: three or four colours, short fields, big patches.
        {"block", 5, 3, 0.70, 12, 4700, [](int, int, int) { return true; }},
        {"wide pyramid", 6, 3, 0.65, 12, 4150, [](int r, int c, int) { return centreDist(r, c) <= 5.6 - r * 0.45; }},
        {"two columns", 7, 3, 0.65, 12, 4450,
         [](int r, int c, int) { return r < 2 || centreDist(r, c) >= 1.6; }},
        {"stripes", 6, 4, 0.60, 22, 3050, [](int r, int, int) { return r != 3; }},
        {"inverted triangle", 7, 4, 0.60, 16, 4050, [](int r, int c, int) { return centreDist(r, c) <= 1.2 + r * 0.75; }},
        // 6-12: four colours, taller and more shapes.
        {"diamond", 9, 4, 0.55, 17, 4700,
         [](int r, int c, int) { return r < 1 || centreDist(r, c) <= 5.2 - std::abs(r - 4) * 1.1; }},
        {"zigzag", 8, 4, 0.55, 17, 2750,
         [](int r, int c, int) { return r < 1 || std::fmod(cellX(r, c) + r * 1.5, 6.0) < 3.6; }},
        {"arch", 8, 4, 0.55, 13, 4650,
         [](int r, int c, int) { return r < 3 || centreDist(r, c) >= 2.6; }},
        {"chandelier", 9, 4, 0.50, 15, 4050,
         [](int r, int c, int) { return r < 1 || std::abs(centreDist(r, c) - (r < 5 ? r * 0.9 : 4.5)) < 1.3 || centreDist(r, c) < 1.0; }},
        {"full wall", 8, 4, 0.50, 27, 7400, [](int, int, int) { return true; }},
        {"hourglass", 10, 4, 0.50, 20, 5800,
         [](int r, int c, int) { return centreDist(r, c) <= 1.0 + std::abs(r - 4.5) * 1.0; }},
        {"three towers", 10, 4, 0.50, 13, 6150,
         [](int r, int c, int) { return r < 2 || std::fmod(cellX(r, c), 4.0) < 2.4; }},
        // 13-20: five colours.
        {"heart", 10, 5, 0.50, 31, 7400,
         [](int r, int c, int) {
             double x = (cellX(r, c) - kColumns / 2.0) / 5.0, y = 1.1 - r / 5.0;
             double a = x * x + y * y - 1.0;
             return r < 1 || a * a * a - x * x * y * y * y <= 0.0;
         }},
        {"checker blocks", 9, 5, 0.45, 39, 5600,
         [](int r, int c, int) { return r < 1 || ((r / 3) + int(cellX(r, c) / 3.0)) % 2 == 0 || r % 3 == 0; }},
        {"wide pyramid II", 10, 5, 0.45, 12, 4500, [](int r, int c, int) { return centreDist(r, c) <= 5.6 - r * 0.4; }},
        {"curtains", 10, 5, 0.45, 27, 6300,
         [](int r, int c, int) { return r < 2 || centreDist(r, c) >= 3.2 - r * 0.15 || centreDist(r, c) < 0.8; }},
        {"honeycomb", 10, 5, 0.45, 25, 6800, [](int r, int c, int) { return r < 1 || (r + c) % 4 != 2; }},
        {"waves", 11, 5, 0.45, 26, 7400,
         [](int r, int c, int) { return r < 1 || std::sin(cellX(r, c) * 0.9) * 2.5 + 7.5 > r; }},
        {"goblet", 11, 5, 0.40, 40, 6000,
         [](int r, int c, int) { return r < 6 ? centreDist(r, c) <= 5.5 - r * 0.7 : centreDist(r, c) <= (r > 8 ? 3.5 : 0.8); }},
        {"full wall II", 10, 5, 0.40, 21, 8050, [](int, int, int) { return true; }},
        // 21-30: five and six colours, the tallest fields.
        {"cross", 11, 5, 0.40, 23, 5450,
         [](int r, int c, int) { return r < 1 || centreDist(r, c) < 1.6 || std::abs(r - 4) <= 1; }},
        {"twin diamonds", 11, 5, 0.40, 35, 6900,
         [](int r, int c, int) {
             double d1 = std::abs(cellX(r, c) - 3.0) + std::abs(r - 4.0) * 0.55;
             double d2 = std::abs(cellX(r, c) - 8.0) + std::abs(r - 4.0) * 0.55;
             return r < 1 || d1 < 3.0 || d2 < 3.0;
         }},
        {"ladder", 12, 5, 0.40, 30, 6200,
         [](int r, int c, int) { return r < 1 || centreDist(r, c) >= 3.5 || r % 3 == 0; }},
        {"spiral arms", 12, 6, 0.45, 27, 5250,
         [](int r, int c, int) { return r < 1 || std::fmod(cellX(r, c) - r * 0.8 + 40.0, 5.5) < 3.2; }},
        {"big pyramid", 12, 6, 0.45, 45, 8100, [](int r, int c, int) { return centreDist(r, c) <= 5.6 - r * 0.35; }},
        {"castle", 12, 6, 0.40, 59, 9450,
         [](int r, int c, int) { return r < 7 || std::fmod(cellX(r, c), 3.7) < 2.0; }},
        {"rings", 12, 6, 0.40, 20, 4300,
         [](int r, int c, int) {
             double x = cellX(r, c) - kColumns / 2.0, y = (r - 5.5) * 0.87;
             double d = std::sqrt(x * x + y * y);
             return r < 1 || d < 1.6 || (d > 2.8 && d < 4.6);
         }},
        {"deep wall", 13, 6, 0.40, 29, 9900, [](int r, int c, int) { return r < 10 || centreDist(r, c) < 3.5; }},
        {"lattice", 13, 6, 0.35, 44, 8150, [](int r, int c, int) { return r < 1 || r % 2 == 0 || c % 3 == 1; }},
        {"grand finale", 14, 6, 0.35, 60, 11400,
         [](int r, int c, int) { return r < 9 || centreDist(r, c) <= 5.0 - (r - 9) * 0.9; }},
    };
    return list;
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
    std::uniform_int_distribution<int> colour(1, recipe.colours);
    std::vector<std::vector<int>> colours(rows, std::vector<int>(kColumns, 0));

    hp::XMLLevel level;
    level.Rows = rows;
    level.Columns = kColumns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < rowWidth(r); ++c) {
            if (!hung[r][c]) continue;
            int col = colour(rng);
            if (unit(rng) < recipe.clump) {
                // Copy the colour of the left or an upper neighbour already coloured.
                std::vector<int> seen;
                for (auto [nr, nc] : neighbours(r, c))
                    if (nr >= 0 && nr <= r && nc >= 0 && nc < rowWidth(nr) && colours[nr][nc] &&
                        (nr < r || nc < c))
                        seen.push_back(colours[nr][nc]);
                if (!seen.empty()) col = seen[std::uniform_int_distribution<size_t>(0, seen.size() - 1)(rng)];
            }
            colours[r][c] = col;
            level.Tiles.push_back(hp::XMLTile{kColorType, col, r, c});
        }

    level.TotalBalls = recipe.balls;
    auto round50 = [](double v) { return int(std::round(v / 50.0)) * 50; };
    level.RatingScores =
        std::vector<int>{round50(recipe.threeStars * 0.35), round50(recipe.threeStars * 0.65), recipe.threeStars};
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelmaker <folder for LevelN.xml>\n");
        return 2;
    }
    const std::string folder = argv[1];
    int number = 0;
    for (const Recipe& recipe : recipes()) {
        ++number;
        hp::XMLLevel level = make(number, recipe);
        auto problems = hp::LevelValidator::Validate(level);
        if (!problems.empty()) {
            std::fprintf(stderr, "level %d (%s): %s\n", number, recipe.name, problems.front().c_str());
            return 1;
        }
        std::string path = folder + "/Level" + std::to_string(number) + ".xml";
        try {
            level.Save(path);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "levelmaker: %s\n", e.what());
            return 1;
        }
        std::printf("level %2d  %-18s %3zu bubbles  %d colours  %3d balls  stars %d/%d/%d\n", number, recipe.name,
                    level.Tiles.size(), recipe.colours, level.TotalBalls, (*level.RatingScores)[0],
                    (*level.RatingScores)[1], (*level.RatingScores)[2]);
    }
    return 0;
}
