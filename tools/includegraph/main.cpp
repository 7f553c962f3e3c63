// Checks that the folders of src/ include each other only downwards:
//
//   platform <- common <- levels, player, services <- board <- bubbles <- field <- shooter <- play, ui, editors
//
// The designers' editors (levels/editors) count as a folder of their own on the top floor: they are
// built from the screens' pieces, and only the program's start-up (play) registers their scenes.
// A file may include its own folder and any folder on a lower floor; folders on
// one floor do not include each other, except play, which builds the level
// screen out of the screens of ui (ui never includes play) and registers the
// editors' scenes, and the editors, which use the screens' pieces. Only platform/
// includes SDL or Box2D headers. src/main.cpp stands above everything.
//
// Usage: includegraph <src folder>. Prints every offending include as
// "file:line: folder includes folder/..." and exits 1 if there is one, 2 if the
// folder cannot be read.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The floor of each folder of src/: a folder may include folders of lower floors.
const std::map<std::string, int>& Floors() {
    static const std::map<std::string, int> floors = {
        {"platform", 0}, {"common", 1}, {"levels", 2}, {"player", 2}, {"services", 2}, {"board", 3},
        {"bubbles", 4},  {"field", 5},  {"shooter", 6}, {"play", 7},  {"ui", 7},
        {"levels/editors", 7},
    };
    return floors;
}

// Includes across one floor that the layout allows (from, to).
const std::set<std::pair<std::string, std::string>>& SideWays() {
    static const std::set<std::pair<std::string, std::string>> allowed = {{"play", "ui"}, {"play", "levels/editors"},
                                                                         {"levels/editors", "ui"}};
    return allowed;
}

// Why `from` may not include `to`; empty when it may.
std::string Offence(const std::string& from, const std::string& to) {
    if (from == to) return "";
    const auto& floors = Floors();
    const auto f = floors.find(from), t = floors.find(to);
    if (f == floors.end()) return "";  // not a layered folder (main.cpp)
    if (t == floors.end()) return "includes " + to + "/, which is no folder of the layout";
    if (t->second < f->second) return "";
    if (t->second == f->second && SideWays().count({from, to})) return "";
    return t->second > f->second ? "includes " + to + "/, a folder above it" : "includes " + to + "/, a folder beside it";
}

// The folder of the layout a path below src/ (or an include's path) belongs to.
std::string LayerOf(const std::string& path) {
    if (path.rfind("levels/editors/", 0) == 0) return "levels/editors";
    const size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool IsSource(const fs::path& p) {
    const std::string e = p.extension().string();
    return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: includegraph <src folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << "includegraph: " << root.string() << " is not a folder\n";
        return 2;
    }
    const std::regex local(R"re(^\s*#\s*include\s*"([A-Za-z0-9_]+/[^"]*)")re");
    const std::regex engine(R"(^\s*#\s*include\s*<(SDL|box2d)[^>]*>)");
    int offences = 0, files = 0;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || !IsSource(it->path())) continue;
        const fs::path rel = fs::relative(it->path(), root);
        const std::string folder = LayerOf(rel.generic_string());
        std::ifstream in(it->path());
        std::string line;
        ++files;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            std::string why;
            if (std::regex_search(line, m, local))
                why = Offence(folder, LayerOf(m[1].str()));
            else if (folder != "platform" && std::regex_search(line, m, engine))
                why = "includes <" + m[1].str() + ">, which only platform/ may";
            if (why.empty()) continue;
            std::cout << rel.string() << ":" << n << ": " << (folder.empty() ? "src" : folder) << " " << why << "\n";
            ++offences;
        }
    }
    if (ec) {
        std::cerr << "includegraph: cannot read " << root.string() << ": " << ec.message() << "\n";
        return 2;
    }
    if (files == 0) {
        std::cerr << "includegraph: no source files under " << root.string() << "\n";
        return 2;
    }
    std::cout << files << " files, " << offences << " upward or sideways includes\n";
    return offences ? 1 : 0;
}
