// levelcheck: checks the level and pattern documents of a content folder and
// lets the bot play every level (see LevelCheck).
//
// Usage: levelcheck --content DIR [--game PATH] [--levels A-B] [--patterns N]
//                   [--seeds N | --seed-list a,b,c] [--quick] [--jobs N] [--plot FILE.svg] [--raw FILE]
// --quick: each level's seeds in turn only until the bot wins (see LevelCheck::Options::quick).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "LevelCheck.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: levelcheck --content DIR [--game PATH] [--levels A-B] [--patterns N] [--seeds N | "
                 "--seed-list a,b] [--quick] [--jobs N] [--plot FILE.svg] [--raw FILE]\n");
    return 2;
}

bool number(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    hp::LevelCheck::Options o;
    o.jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            o.quick = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        long long n = 0;
        if (a == "--content") {
            o.content = v;
        } else if (a == "--game") {
            o.game = v;
        } else if (a == "--levels") {
            long long from = 0, to = 0;
            const size_t dash = v.find('-');
            if (dash == std::string::npos || !number(v.substr(0, dash), from) || !number(v.substr(dash + 1), to) ||
                from < 1 || to < from || to > 300)
                return usage();
            o.from = int(from);
            o.to = int(to);
        } else if (a == "--patterns" && number(v, n) && n >= 0 && n <= 999) {
            o.patterns = int(n);
        } else if (a == "--seeds" && number(v, n) && n >= 1 && n <= 1000) {
            o.seeds.clear();
            for (long long s = 1; s <= n; ++s) o.seeds.push_back(uint64_t(s));
        } else if (a == "--seed-list") {
            o.seeds.clear();
            std::istringstream in(v);
            for (std::string s; std::getline(in, s, ',');) {
                if (!number(s, n) || n < 0) return usage();
                o.seeds.push_back(uint64_t(n));
            }
            if (o.seeds.empty()) return usage();
        } else if (a == "--jobs" && number(v, n) && n >= 1 && n <= 256) {
            o.jobs = int(n);
        } else if (a == "--plot") {
            o.plot = v;
        } else if (a == "--raw") {
            o.raw = v;
        } else {
            return usage();
        }
    }
    if (o.content.empty()) return usage();
    return hp::LevelCheck::Run(o, std::cout);
}
