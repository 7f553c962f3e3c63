/*
 * Checks the level and pattern documents of a content folder, then, when a game program is given,
 * has it play the levels by itself and reports how hard they turned out. Run drives it:
 * CheckDocuments comes first, and a problem there ends the run before a game starts. play then
 * spawns one headless process per level and seed from a pool of threads, and ParseResult turns
 * each process's text into a Game. Run folds the games into one Row per level, which feeds the
 * printed table, the bands and the optional plot.
 */
#include "LevelCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "common/BubbleTypes.h"
#include "levels/LevelValidator.h"

// Handed to posix_spawn so the game inherits this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace hp {

namespace {

std::filesystem::path levelPath(const std::filesystem::path& content, int level) {
    return content / "Levels" / ("Level" + std::to_string(level) + ".xml");
}

std::filesystem::path patternPath(const std::filesystem::path& content, int pattern) {
    return content / "Patterns" / ("Pattern" + std::to_string(pattern) + ".xml");
}

// Reads a document; a message naming `what` when it is missing or cannot be read.
std::optional<XMLLevel> read(const std::filesystem::path& path, const std::string& what,
                             std::vector<std::string>& problems) {
    // A load fails in two ways, an empty result or an exception. Both end as one line in
    // `problems` and an empty return, so the caller can go on to the next document.
    try {
        std::optional<XMLLevel> level = XMLLevel::Load(path);
        if (!level) problems.push_back(what + ": there is no document " + path.string());
        return level;
    } catch (const std::exception& e) {
        problems.push_back(what + ": " + e.what());
        return std::nullopt;
    }
}

// Runs `argv` with stdout read back and stderr dropped; the text written, or nothing if it could not start.
std::optional<std::string> runCaptured(const std::vector<std::string>& args, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added: the pipe's write end must become
    // stdout before both original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn
    // returns. The list has to end in a null pointer, and posix_spawn does not search PATH, so the
    // first entry must be a usable path.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end before reading: while it stays open, the read loop
    // below never sees the end of the pipe.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    // Zero means the write side is closed. A read broken off by a signal is tried again; another
    // error ends the loop and keeps the text so far.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buf, size_t(n));
    }
    close(fds[0]);
    // Waiting comes after the pipe is drained: a child that filled the pipe would block on writing
    // and never exit if the wait came first.
    waitpid(pid, &status, 0);
    return text;
}

// Takes its own copy because it sorts. An even count averages the middle two: 3, 8, 5, 4 sorts to
// 3, 4, 5, 8 and gives 4.5. An empty list gives 0.
template <class T>
double median(std::vector<T> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? double(v[n / 2]) : (double(v[n / 2 - 1]) + double(v[n / 2])) / 2.0;
}

// Whole numbers lose their decimal: 12 prints as "12", 4.5 as "4.5". The value must fit an int for
// the comparison to hold.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v == int(v) ? "%.0f" : "%.1f", v);
    return buf;
}

// One level's games summed up. Run counts `played` first and fills the rest in a second pass over
// the games.
struct Row {
    int level = 0;
    // `played` leaves out games that ended in an error, so those do not lower the win rate.
    int played = 0, wins = 0, threeStars = 0;
    // winRate is a fraction from 0 to 1; shots and left are medians over won games only, 0 when
    // there was no win.
    double winRate = 0, shots = 0, left = 0;
    std::vector<int> stars;  // per seed, 0 for a loss
    std::vector<std::string> kinds;
    std::string error;
    bool failed = false;
};

void writePlot(const std::string& file, const std::vector<Row>& rows) {
    // Win rate (blue, 0-100 %) and median balls left at a win (orange, 0-10) against the level number.
    const int w = 1200, h = 400, m = 40;
    const int n = std::max<int>(1, int(rows.size()));
    std::ofstream svg(file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Five grid lines serve both axes: g = 1 lies at y = 40 + 320 / 4 = 120 and is labelled 75% on
    // the left and 7.5 on the right.
    for (int g = 0; g <= 4; ++g) {
        const int y = m + (h - 2 * m) * g / 4;
        svg << "<line x1=\"" << m << "\" y1=\"" << y << "\" x2=\"" << w - m << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/><text x=\"4\" y=\"" << y + 4 << "\" font-size=\"11\">" << 100 - 25 * g
            << "%</text><text x=\"" << w - m + 4 << "\" y=\"" << y + 4 << "\" font-size=\"11\" fill=\"#d60\">"
            << 10 - 2.5 * g << "</text>\n";
    }
    // Each level thin and pale; the mean of the ten levels around it bold, for the trend.
    auto line = [&](const char* colour, auto value, int span, const char* width, const char* opacity) {
        svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width
            << "\" stroke-opacity=\"" << opacity << "\" points=\"";
        for (int i = 0; i < int(rows.size()); ++i) {
            // With span 1 the window is the level itself; with span 10, index 20 averages indexes
            // 15 to 24. Near the start it stays on the first ten rows, near the end it shrinks. It
            // always holds row i, so the division below is never by zero.
            const int from = std::max(0, i - span / 2), to = std::min(int(rows.size()), from + span);
            double sum = 0;
            for (int j = from; j < to; ++j) sum += value(rows[size_t(j)]);
            const double x = m + double(w - 2 * m) * i / std::max(1, n - 1);
            // SVG's y grows downwards, hence 1 minus the value. The clamp keeps a level with more
            // than ten balls left on the top line.
            const double y = m + (h - 2 * m) * (1.0 - std::clamp(sum / (to - from), 0.0, 1.0));
            svg << x << "," << y << " ";
        }
        svg << "\"/>\n";
    };
    auto win = [](const Row& r) { return r.winRate; };
    // Scaled to 0-1 so that ten balls left reach the top of the right-hand axis.
    auto left = [](const Row& r) { return r.left / 10.0; };
    line("#26c", win, 1, "1", "0.3");
    line("#d60", left, 1, "1", "0.3");
    line("#26c", win, 10, "2.5", "1");
    line("#d60", left, 10, "2.5", "1");
    for (int i = 0; i < int(rows.size()); i += 25) {
        const double x = m + double(w - 2 * m) * i / std::max(1, n - 1);
        svg << "<text x=\"" << x << "\" y=\"" << h - 12 << "\" font-size=\"11\">" << rows[i].level << "</text>\n";
    }
    svg << "<text x=\"" << m << "\" y=\"20\" font-size=\"13\"><tspan fill=\"#26c\">bot win rate</tspan>  "
        << "<tspan fill=\"#d60\">median balls left at a win</tspan>  (bold: mean of ten levels)</text>\n</svg>\n";
}

// The curve by bands: twenty levels a band up to level 200, the generated levels 201-300 as one.
void writeBands(std::ostream& out, const std::vector<Row>& rows) {
    std::map<int, std::vector<const Row*>> bands;
    // Integer division finds the band's first level: level 20 gives 19 / 20 * 20 + 1 = 1, level 21
    // gives 21, level 200 gives 181.
    for (const Row& r : rows) bands[r.level > 200 ? 201 : (r.level - 1) / 20 * 20 + 1].push_back(&r);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-9s %6s %6s %8s\n", "levels", "win%", "left", "miss3*");
    out << buf;
    for (const auto& [first, band] : bands) {
        double win = 0, left = 0;
        int won = 0, miss = 0;
        for (const Row* r : band) {
            win += r->winRate;
            // Levels without a win have no balls-left figure, so they stay out of this mean,
            // though they still count in the win rate.
            if (r->wins > 0) left += r->left, ++won;
            // Some seed without three stars (a loss counts).
            if (std::any_of(r->stars.begin(), r->stars.end(), [](int s) { return s < 3; })) ++miss;
        }
        // Rows arrive in level order, so the last one is the highest level played in the band. The
        // lower label is the band's start instead: playing 5-7 prints 1-7.
        const int last = band.back()->level;
        std::snprintf(buf, sizeof buf, "%4d-%-4d %5.0f%% %6.1f %7.0f%%\n", first, last, 100.0 * win / double(band.size()),
                      won ? left / won : 0.0, 100.0 * miss / double(band.size()));
        out << buf;
    }
}

}  // namespace

// The set drops repeats and orders the names by id. An id outside the known bubble types still
// shows up, as "kind" and its number.
std::vector<std::string> LevelCheck::KindsOf(const XMLLevel& level) {
    std::set<int> ids;
    for (const XMLTile& t : level.Tiles) ids.insert(t.ID);
    std::vector<std::string> out;
    for (int id : ids)
        out.emplace_back(IsBubbleTypeValue(id) ? std::string(BubbleTypeName(static_cast<BubbleType>(id)))
                                               : "kind" + std::to_string(id));
    return out;
}

// Gathers the problems of the whole range instead of stopping at the first, so one run lists them
// together.
std::vector<std::string> LevelCheck::CheckDocuments(const Options& o) {
    std::vector<std::string> problems;
    for (int level = o.from; level <= o.to; ++level) {
        const std::string what = "Level " + std::to_string(level);
        std::optional<XMLLevel> doc = read(levelPath(o.content, level), what, problems);
        if (!doc) continue;
        for (const std::string& p : LevelValidator::Validate(*doc)) problems.push_back(what + ": " + p);
    }
    for (int pattern = 1; pattern <= o.patterns; ++pattern) {
        const std::string what = "Pattern " + std::to_string(pattern);
        std::optional<XMLLevel> doc = read(patternPath(o.content, pattern), what, problems);
        if (!doc) continue;
        // Patterns 21 to 40 make the generated levels: they carry a ball budget and thresholds of their own.
        const bool playable = pattern >= 21;
        for (const std::string& p : playable ? LevelValidator::Validate(*doc) : LevelValidator::ValidateField(*doc))
            problems.push_back(what + ": " + p);
        if (doc->Rows % 2 != 0)
            problems.push_back(what + ": Rows is " + std::to_string(doc->Rows) +
                               "; a pattern has an even number of rows, so the patterns under it keep their rows");
        if (doc->Columns != 11)
            problems.push_back(what + ": Columns is " + std::to_string(doc->Columns) + "; a pattern has 11 columns");
    }
    return problems;
}

bool LevelCheck::ParseResult(const std::string& line, Game& g) {
    char verdict[8] = {};
    double seconds = 0;
    // Matches a line such as "level 12: won, score 4200, stars 2, balls left 5, shots 18, 31.5 s
    // budget 23", which fills all eight fields. The width 7 leaves room in `verdict` for the
    // terminating zero; the seconds are read only to get past them.
    if (std::sscanf(line.c_str(), "level %d: %7[a-z], score %d, stars %d, balls left %d, shots %d, %lf s budget %d",
                    &g.level, verdict, &g.score, &g.stars, &g.ballsLeft, &g.shots, &seconds, &g.budget) == 8) {
        g.won = std::string(verdict) == "won";
        return g.won || std::string(verdict) == "lost";
    }
    const std::string errorMark = ": error: ";
    // The other accepted form, "level 12: error: some reason", keeps the text after the mark. A
    // refused line may leave `g` partly filled, so callers should pass a fresh Game.
    if (std::sscanf(line.c_str(), "level %d:", &g.level) == 1 && line.find(errorMark) != std::string::npos) {
        g.error = line.substr(line.find(errorMark) + errorMark.size());
        return true;
    }
    return false;
}

std::vector<LevelCheck::Game> LevelCheck::play(const Options& o) {
    // One game process per level and seed. In the quick form one task is a whole level: its seeds
    // in turn, stopping at the first win.
    struct Task {
        int level;
        std::vector<uint64_t> seeds;
    };
    std::vector<Task> tasks;
    for (int level = o.from; level <= o.to; ++level) {
        if (o.quick)
            tasks.push_back({level, o.seeds});
        else
            for (uint64_t seed : o.seeds) tasks.push_back({level, {seed}});
    }
    // Sized before the threads start and not resized after. Each worker writes only to the entry
    // whose index it claimed, so no lock is needed, and the games come out in task order however
    // the threads interleave.
    std::vector<std::vector<Game>> results(tasks.size());
    std::atomic<size_t> next{0};
    auto playOne = [&](int level, uint64_t seed) {
        Game g;
        g.level = level;
        g.seed = seed;
        // mkdtemp overwrites the X's in place, so this must be a writable array. Each game gets
        // its own empty data folder, so games running side by side do not share one.
        char dir[] = "/tmp/levelcheck-XXXXXX";
        if (!mkdtemp(dir)) {
            g.error = "no temporary folder";
            return g;
        }
        const std::string range = std::to_string(level) + "-" + std::to_string(level);
        int status = 0;
        std::optional<std::string> text =
            runCaptured({o.game, "--headless", "--autoplay", "--no-balance", "--levels", range, "--seed",
                         std::to_string(seed), "--data-dir", dir, "--content-dir", o.content.string()},
                        status);
        // The error_code form keeps a failed removal from throwing, which would end the whole
        // program from inside a worker thread.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (!text) {
            g.error = "the game " + o.game + " could not be started";
            return g;
        }
        bool found = false;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            Game parsed;
            // Lines that are no result, or are for another level, are passed over; if several
            // match, the last one stands. The line carries no seed, so it is put back by hand.
            if (ParseResult(line, parsed) && parsed.level == level) {
                parsed.seed = seed;
                g = parsed;
                found = true;
            }
        }
        if (!found) g.error = "the game gave no result (exit status " + std::to_string(status) + ")";
        return g;
    };
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < tasks.size();) {
            for (uint64_t seed : tasks[i].seeds) {
                results[i].push_back(playOne(tasks[i].level, seed));
                // Only matters in the quick form; otherwise a task holds a single seed.
                if (results[i].back().won) break;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < std::max(1, o.jobs); ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    std::vector<Game> games;
    for (const std::vector<Game>& r : results) games.insert(games.end(), r.begin(), r.end());
    return games;
}

int LevelCheck::Run(const Options& o, std::ostream& out) {
    const std::vector<std::string> problems = CheckDocuments(o);
    for (const std::string& p : problems) out << p << "\n";
    if (!problems.empty()) {
        out << "levelcheck: " << problems.size() << " problem(s) in the documents\n";
        return 1;
    }
    out << "levelcheck: levels " << o.from << "-" << o.to << " and patterns 1-" << o.patterns << " are sound\n";
    if (o.game.empty()) return 0;

    const std::vector<Game> games = play(o);
    if (!o.raw.empty()) {
        std::ofstream raw(o.raw);
        // A game that ended in an error is written as "lost" with "error" at the end, so a reader
        // of this file must look for that word to tell it from a real loss.
        for (const Game& g : games)
            raw << g.level << " " << g.seed << " " << (g.won ? "won" : "lost") << " " << g.score << " " << g.stars
                << " " << g.ballsLeft << " " << g.shots << " " << g.budget << (g.error.empty() ? "" : " error") << "\n";
    }
    std::map<int, Row> byLevel;
    for (const Game& g : games) {
        Row& r = byLevel[g.level];
        r.level = g.level;
        if (!g.error.empty()) {
            r.error = g.error;
            continue;
        }
        ++r.played;
    }
    std::vector<Row> rows;
    int neverWon = 0;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%5s %6s %6s %5s %5s %7s %6s  %s\n", "level", "wins", "win%", "shots", "left",
                  "3stars", "budget", "kinds");
    out << buf;
    for (auto& [level, r] : byLevel) {
        std::vector<int> shots, left;
        int budget = 0;
        for (const Game& g : games) {
            if (g.level != level || !g.error.empty()) continue;
            budget = g.budget;
            r.stars.push_back(g.won ? g.stars : 0);
            if (!g.won) continue;
            ++r.wins;
            shots.push_back(g.shots);
            left.push_back(g.ballsLeft);
            if (g.stars >= 3) ++r.threeStars;
        }
        // In the quick form the seeds stop at the first win, so a level won on its third seed
        // shows 1/3 and 33%.
        r.winRate = r.played ? double(r.wins) / r.played : 0.0;
        r.shots = median(shots);
        r.left = median(left);
        // Dereferenced below without a test: this relies on CheckDocuments having loaded the same
        // document earlier in the run.
        std::optional<XMLLevel> doc = XMLLevel::Load(levelPath(o.content, level));
        std::string kinds;
        for (const std::string& k : KindsOf(*doc)) kinds += (kinds.empty() ? "" : " ") + k;
        std::snprintf(buf, sizeof buf, "%5d %3d/%-2d %5.0f%% %5s %5s %3d/%-3d %6d  %s%s\n", level, r.wins, r.played,
                      r.winRate * 100.0, fmt(r.shots).c_str(), fmt(r.left).c_str(), r.threeStars, r.played, budget,
                      kinds.c_str(), r.error.empty() ? "" : ("  [" + r.error + "]").c_str());
        out << buf;
        // Also true when every game of the level ended in an error, so such a level fails the run
        // too.
        r.failed = r.wins == 0;
        if (r.failed) ++neverWon;
        rows.push_back(r);
    }
    out << "The curve (mean win rate, mean of the median balls left at a win, share of the levels that miss "
           "three stars on some seed):\n";
    writeBands(out, rows);
    if (!o.plot.empty()) writePlot(o.plot, rows);
    if (neverWon > 0) {
        out << "levelcheck: the bot never won " << neverWon << " level(s):";
        for (const Row& r : rows)
            if (r.failed) out << " " << r.level;
        out << "\n";
        return 1;
    }
    out << "levelcheck: the bot won every level on at least one seed\n";
    return 0;
}

}  // namespace hp
