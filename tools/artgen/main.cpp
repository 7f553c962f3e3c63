// artgen: draws every picture of the game into content/Pictures/.
//   artgen [--out DIR] [--only NAME]... [--preview FILE.png]
//   artgen --sheet FILE.png [--background N]
// --preview also writes one overview picture of everything on a background;
// --sheet draws a level-like scene from the pictures in content/Pictures
// through the engine (sprites, guide line, particles, the hamster).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Showcase.h"
#include "platform/world/PngWriter.h"

using namespace hp;
using namespace hp::art;

int main(int argc, char** argv) {
    std::string outDir = std::string(HEXPOP_CONTENT_DIR) + "/Pictures";
    std::string preview;
    std::vector<std::string> only;
    std::string sheet;
    int background = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only.push_back(argv[++i]);
        else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
        else if (a == "--sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--background" && i + 1 < argc) background = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: artgen [--out DIR] [--only NAME]... [--preview FILE.png]\n"
                                 "       artgen --sheet FILE.png [--background N]\n");
            return 2;
        }
    }
    if (!sheet.empty()) {
        std::string error;
        if (!Showcase::render(sheet, background, &error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", sheet.c_str());
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    const auto entries = Catalogue::all();
    std::vector<std::pair<std::string, Canvas>> drawn;
    int failures = 0;
    for (const auto& e : entries) {
        if (!only.empty() && std::find(only.begin(), only.end(), e.name) == only.end()) continue;
        Canvas c = e.draw();
        const std::string path = outDir + "/" + e.name + ".png";
        if (!PngWriter::save(path, c.width(), c.height(), c.toRgba8(), e.alpha)) ++failures;
        else std::printf("%s (%dx%d)\n", path.c_str(), c.width(), c.height());
        if (!preview.empty()) drawn.emplace_back(e.name, std::move(c));
    }
    if (!preview.empty()) {
        // Everything small on the first background, in rows of six cells of 150 px.
        Canvas sheet(960, 1400);
        for (auto& [name, c] : drawn)
            if (name == "background_1") sheet.draw(c, {0, 0}, 1400.0f / 1280.0f);
        int k = 0;
        for (auto& [name, c] : drawn) {
            if (name.rfind("background_", 0) == 0) continue;
            const float cell = 150.0f;
            const float s = std::min(1.0f, 140.0f / std::max(c.width(), c.height()));
            const Vec2 at{(k % 6) * cell + (cell - c.width() * s) * 0.5f + 30, (k / 6) * cell + (cell - c.height() * s) * 0.5f + 20};
            sheet.draw(c, at, s);
            ++k;
        }
        if (!PngWriter::save(preview, sheet.width(), sheet.height(), sheet.toRgba8(), false)) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
