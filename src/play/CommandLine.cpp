/*
 * Turns the program's arguments into CommandLineOptions and prints the help text, both from one
 * table of options. For each argument parse looks up the table row, takes the value from behind an
 * equals sign or from the next argument, and lets the row's apply function check and store it. The
 * first error ends the parse and comes back as the message in the Result. Rules that tie several
 * options together are checked after the loop, so they hold in whatever order the options were
 * typed.
 */
#include "play/CommandLine.h"

#include "platform/StdCharconv.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace hp {
namespace {
// One row of the option table. valueName does double duty: it is the placeholder shown in the
// help, and its being null tells parse to refuse a value. For such a switch apply receives an
// empty string, which the switch rows ignore.
struct Spec {
    const char* name;     // without the leading "--"
    const char* valueName;  // null: a switch without a value
    const char* help;
    bool available;       // false: a later version's option, refused for now
    // Stores the value; returns an error message, empty when fine.
    std::function<std::string(const std::string& value, CommandLineOptions& o)> apply;
};

// Accepts the text only when from_chars consumes all of it: "12x" stops at the x, so r.ptr is not
// the end and the result is false. A leading plus sign, a leading space and a number too big for
// 64 bits fail as well. After a failure out may still have been written, as with the 12 here.
bool parseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseUInt64(const std::string& s, uint64_t& out) {
    // The empty test has to come first because s[0] is read right after it. Either sign is refused
    // here, so "+5" fails just as "-5" does.
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns the error message, or an empty string when the number lies within lo and hi, both
// included. The number is written to out before the range is tested, so "0" for --frames leaves 0
// in out along with a message; callers have to pass the message on.
std::string intIn(const std::string& v, int64_t lo, int64_t hi, const char* what, int64_t& out) {
    if (!parseInt64(v, out)) return std::string(what) + " must be a whole number, not \"" + v + "\"";
    if (out < lo || out > hi)
        return std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + v;
    return {};
}

bool endsWithPng(const std::string& s) {
    // Five characters is the shortest name with something before the extension: "a.png" passes and
    // ".png" alone does not.
    if (s.size() < 5) return false;
    std::string ext = s.substr(s.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// The table is built on the first call and then lives until the program ends, so parse may keep a
// pointer to a row. The order of the rows is also their order in the help text.
const std::vector<Spec>& table() {
    static const std::vector<Spec> specs = {
        {"help", nullptr, "show this help and exit", true,
         [](const std::string&, CommandLineOptions& o) { o.help = true; return std::string(); }},
        {"headless", nullptr, "run without a window and sound, on a virtual clock (needs --frames)", true,
         [](const std::string&, CommandLineOptions& o) { o.headless = true; return std::string(); }},
        {"frames", "N", "stop after N frames", true,
         [](const std::string& v, CommandLineOptions& o) {
             int64_t n = 0;
             std::string e = intIn(v, 1, 1000000000, "--frames", n);
             // The number is stored even when e holds a message; that does no harm, as parse then
             // returns a failed Result.
             o.frames = n;
             return e;
         }},
        {"screenshot", "FILE.png", "save the last frame drawn as a PNG picture", true,
         [](const std::string& v, CommandLineOptions& o) {
             if (!endsWithPng(v)) return std::string("--screenshot needs a file name ending in .png, not \"") + v + "\"";
             o.screenshot = v;
             return std::string();
         }},
        {"seed", "S", "seed of the random numbers (a whole number from 0)", true,
         [](const std::string& v, CommandLineOptions& o) {
             uint64_t s = 0;
             if (!parseUInt64(v, s)) return std::string("--seed must be a whole number from 0, not \"") + v + "\"";
             o.seed = s;
             return std::string();
         }},
        {"data-dir", "DIR", "keep the save file, settings and logs in DIR", true,
         [](const std::string& v, CommandLineOptions& o) {
             if (v.empty()) return std::string("--data-dir needs a folder name");
             o.dataDir = v;
             return std::string();
         }},
        {"level", "N", "start straight into level N", true,
         [](const std::string& v, CommandLineOptions& o) {
             int64_t n = 0;
             std::string e = intIn(v, 1, 100000, "--level", n);
             // Narrowing to int loses nothing for an accepted level, whose limit is 100000. A
             // larger number may be cut here, but its message is already in e and fails the parse.
             o.level = int(n);
             return e;
         }},
        {"fps", "N", "frames per second of the headless clock (default 60)", true,
         [](const std::string& v, CommandLineOptions& o) {
             int64_t n = 0;
             std::string e = intIn(v, 1, 1000, "--fps", n);
             o.fps = double(n);
             // Records that the option was typed, so that an explicit "--fps 60" can be told from
             // the default of 60 when parse checks it against --headless.
             o.fpsGiven = true;
             return e;
         }},
        {"window", "WxH", "size of the window in pixels (default 720x1280)", true,
         [](const std::string& v, CommandLineOptions& o) {
             size_t x = v.find_first_of("xX");
             int64_t w = 0, h = 0;
             std::string bad = "--window must look like 720x1280, not \"" + v + "\"";
             // For "720x1280" the x is found at 3, giving "720" and "1280". The npos test must
             // stand first, since npos + 1 wraps to 0 and the second substr would then read the
             // whole text. A second x, as in "720x1280x2", stays in the height part and makes
             // parseInt64 fail.
             if (x == std::string::npos || !parseInt64(v.substr(0, x), w) || !parseInt64(v.substr(x + 1), h)) return bad;
             if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::string("--window sizes must be from 64 to 16384");
             o.windowWidth = int(w);
             o.windowHeight = int(h);
             return std::string();
         }},
        {"autoplay", nullptr, "a bot aims and fires (with --headless: as fast as it can, one result line per level)",
         true,
         [](const std::string&, CommandLineOptions& o) { o.autoplay = true; return std::string(); }},
        {"levels", "A-B", "with --autoplay: play the levels A to B in turn", true,
         [](const std::string& v, CommandLineOptions& o) {
             size_t d = v.find('-');
             int64_t a = 0, b = 0;
             // Splits at the first dash: "1-20" gives 1 and 20, and "5-5" is a valid range of one
             // level. In "-5-3" the first dash is at 0, so the part before it is empty and
             // refused.
             if (d == std::string::npos || !parseInt64(v.substr(0, d), a) || !parseInt64(v.substr(d + 1), b) || a < 1 ||
                 b < a)
                 return std::string("--levels must look like 1-20 (from 1, first <= last), not \"") + v + "\"";
             o.levelsFrom = int(a);
             o.levelsTo = int(b);
             return std::string();
         }},
        {"level-file", "FILE", "play the level document FILE (for level designers)", true,
         [](const std::string& v, CommandLineOptions& o) {
             if (v.empty()) return std::string("--level-file needs a file name");
             o.levelFile = v;
             return std::string();
         }},
        {"ads", "fill|fail|slow",
         "how the stand-in ad network answers: every advert filled (default), every load failing, or slow loads",
         true,
         [](const std::string& v, CommandLineOptions& o) {
             if (v != "fill" && v != "fail" && v != "slow")
                 return std::string("--ads must be fill, fail or slow, not \"") + v + "\"";
             o.ads = v;
             return std::string();
         }},
        {"play", nullptr, "start straight into the level screen at the first level not yet won (no splash, home or map)",
         true, [](const std::string&, CommandLineOptions& o) { o.play = true; return std::string(); }},
        {"no-tutorial", nullptr, "play without the levels' lessons (for designers and automated play)", true,
         [](const std::string&, CommandLineOptions& o) { o.noTutorial = true; return std::string(); }},
        {"progress", nullptr, "print the saved progress (level, coins, lives, stars and best scores) and exit", true,
         [](const std::string&, CommandLineOptions& o) { o.progress = true; return std::string(); }},
        {"no-balance", nullptr, "play every level with its document's ball budget (no difficulty balancing)", true,
         [](const std::string&, CommandLineOptions& o) { o.noBalance = true; return std::string(); }},
        {"autoplay-lose", nullptr, "like --autoplay, but the bot loses on purpose (it aims where nothing pops)", true,
         [](const std::string&, CommandLineOptions& o) {
             // Switching the bot on here as well lets --autoplay-lose pass the checks that ask for
             // --autoplay, such as the one for --levels.
             o.autoplay = true;
             o.autoplayLose = true;
             return std::string();
         }},
        {"editors", nullptr, "show the level editors' buttons on the home screen (for level designers)", true,
         [](const std::string&, CommandLineOptions& o) { o.editors = true; return std::string(); }},
        {"editor", "level|pattern|generator", "open the level editor, the pattern editor or the level generator", true,
         [](const std::string& v, CommandLineOptions& o) {
             if (v != "level" && v != "pattern" && v != "generator")
                 return std::string("--editor must be level, pattern or generator, not \"") + v + "\"";
             o.editor = v;
             // Setting editors too means that the one check on o.editors at the end of parse
             // covers both --editor and --editors.
             o.editors = true;
             return std::string();
         }},
        {"content-dir", "DIR", "read and write level and pattern documents in DIR (default: the game's content)", true,
         [](const std::string& v, CommandLineOptions& o) {
             if (v.empty()) return std::string("--content-dir needs a folder name");
             o.contentDir = v;
             return std::string();
         }},
        {"verbose", nullptr, "show every log line on the terminal (else only warnings and errors)", true,
         [](const std::string&, CommandLineOptions& o) { o.verbose = true; return std::string(); }},
        {"monkey", nullptr, "the power bar belongs to the monkey: a full bar offers a power ball, its bag holds five (ads pay for them)", true,
         [](const std::string&, CommandLineOptions& o) { o.monkey = true; return std::string(); }},
        {"boosts", "LIST", "start the first level with these boosts (comma-separated: plus3, fire, lightning, hammer, triplebomb, rainbow)", true,
         [](const std::string& v, CommandLineOptions& o) {
             static const std::pair<const char*, GameBoost> names[] = {
                 {"plus3", GameBoost::Plus3},   {"fire", GameBoost::Fire},
                 {"lightning", GameBoost::Lightning}, {"hammer", GameBoost::Hammer},
                 {"triplebomb", GameBoost::TripleBomb}, {"rainbow", GameBoost::Rainbow}};
             // A repeated --boosts replaces the earlier list instead of adding to it, in line with
             // the other options, where the last value wins.
             o.boosts.clear();
             size_t from = 0;
             // For "fire,rainbow" (12 characters) the first round reads from 0 to the comma at 4
             // and the second from 5 to 12; from then becomes 13 and the loop ends. The test
             // includes from == v.size() so that an empty list or a trailing comma yields one
             // empty name, which is refused as unknown.
             while (from <= v.size()) {
                 const size_t comma = std::min(v.find(',', from), v.size());
                 const std::string name = v.substr(from, comma - from);
                 bool known = false;
                 for (const auto& [n, b] : names)
                     if (name == n) {
                         // There is no test for duplicates: "fire,fire" puts the boost in the list
                         // twice.
                         o.boosts.push_back(b);
                         known = true;
                     }
                 if (!known)
                     return std::string("--boosts: unknown boost \"") + name +
                            "\" (known: plus3, fire, lightning, hammer, triplebomb, rainbow)";
                 from = comma + 1;
             }
             return std::string();
         }},
    };
    return specs;
}
}  // namespace

CommandLine::Result CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name. A null entry becomes an empty string, since a
    // std::string must not be built from null; the other parse then refuses it as an unexpected
    // argument.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result r;
    // Returns a copy of r with the error set; the options applied before the error are still in
    // it, so callers have to look at ok first.
    auto fail = [&r](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h") {
            r.options.help = true;
            continue;
        }
        // The length test refuses a bare "--", so at least one character follows the dashes.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) return fail("unexpected argument \"" + a + "\"");
        std::string name = a.substr(2), value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". The flag
        // is kept apart from the value so that "--level=" counts as an empty value, which apply
        // refuses, and does not swallow the next argument.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Spec* spec = nullptr;
        for (const Spec& s : table())
            if (name == s.name) spec = &s;
        if (!spec) return fail("unknown option --" + name);
        if (!spec->available) return fail("--" + name + " is not available in this version yet");
        if (spec->valueName) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return fail("--" + name + " needs a value (" + spec->valueName + ")");
                // Takes the next argument whatever it looks like and moves i past it, so "--seed
                // -1" hands "-1" to the seed's own check instead of treating it as an option.
                value = args[++i];
            }
        } else if (inlineValue) {
            return fail("--" + name + " takes no value");
        }
        std::string err = spec->apply(value, r.options);
        if (!err.empty()) return fail(err);
    }
    const CommandLineOptions& o = r.options;
    // With --help these checks are skipped, so a line such as "--headless --help" still succeeds.
    if (!o.help) {
        // Zero frames means the option was not given, as --frames accepts numbers from 1. In the
        // same way a levelsFrom or level of 0 stands for "not given" in the checks below.
        if (o.headless && o.frames == 0 && !o.autoplay) return fail("--headless needs --frames N (it would never end)");
        if (o.fpsGiven && !o.headless) return fail("--fps sets the headless clock; use it with --headless");
        if (o.levelsFrom > 0 && !o.autoplay) return fail("--levels is the bot's range of levels; use it with --autoplay");
        if (o.levelsFrom > 0 && o.level) return fail("--levels and --level both say where to start; give one of them");
        if (!o.levelFile.empty() && (o.level || o.levelsFrom > 0))
            return fail("--level-file plays one document; it does not go with --level or --levels");
        if (o.editors && (o.autoplay || o.level || !o.levelFile.empty()))
            return fail("--editors and --editor open the editors; they do not go with --autoplay, --level or --level-file");
    }
    return r;
}

std::string CommandLine::usage(const std::string& program) {
    std::ostringstream s;
    s << "Usage: " << program << " [options]\n\nOptions:\n";
    for (const Spec& spec : table()) {
        if (!spec.available) continue;
        std::string left = std::string("  --") + spec.name + (spec.valueName ? std::string(" ") + spec.valueName : "");
        s << left;
        // Pads the option column to 26 characters, and one more space follows: "  --level N" has
        // 11, so it gets 15 spaces and its help starts after 27. A longer option gets no padding,
        // and that single space keeps it apart from its help.
        for (size_t i = left.size(); i < 26; ++i) s << ' ';
        s << ' ' << spec.help << '\n';
    }
    s << "\nExit codes: 0 normal end, 1 the game could not start or save its screenshot, 2 a bad command line.\n";
    return s.str();
}

}  // namespace hp
