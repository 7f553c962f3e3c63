// pngdiff A.png B.png [tolerance [DIFF.png]]: compares two pictures of the same size
// channel by channel and prints how many pixels differ at all, how many by more
// than `tolerance` (0 to 255, default 2) in some channel, and the largest
// difference; DIFF.png shows the differing pixels (red beyond the tolerance,
// yellow within it) over a faded copy of A. Exit code 0 when no pixel differs by more than the tolerance, 1
// when some do, 2 when a picture cannot be read or the sizes differ. Used to
// check that a change of the drawing code keeps every picture
// (`bench_play --shots DIR` saves the benchmarks' frames).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

SDL_Surface* load(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: pngdiff A.png B.png [tolerance [DIFF.png]]\n");
        return 2;
    }
    const int tolerance = argc >= 4 ? std::clamp(std::atoi(argv[3]), 0, 255) : 2;
    SDL_Surface* a = load(argv[1]);
    SDL_Surface* b = load(argv[2]);
    int rc = 2;
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", a->w, a->h, b->w, b->h);
    } else if (a && b) {
        SDL_Surface* shown = argc == 5 ? SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        long differing = 0, beyond = 0;
        int largest = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                int d = 0;
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(pa[x * 4 + c]) - int(pb[x * 4 + c])));
                if (d > 0) ++differing;
                if (d > tolerance) ++beyond;
                if (shown) {
                    auto* p = static_cast<Uint8*>(shown->pixels) + y * shown->pitch + x * 4;
                    const Uint8 faded[4] = {Uint8(p[0] / 4), Uint8(p[1] / 4), Uint8(p[2] / 4), 255};
                    const Uint8 red[4] = {255, 0, 0, 255}, yellow[4] = {255, 255, 0, 255};
                    const Uint8* c = d > tolerance ? red : d > 0 ? yellow : faded;
                    for (int k = 0; k < 4; ++k) p[k] = c[k];
                }
                largest = std::max(largest, d);
            }
        }
        const double total = double(a->w) * double(a->h);
        std::printf("%s: %ld pixels differ (%.3f %%), %ld by more than %d (%.3f %%), largest difference %d\n", argv[2],
                    differing, 100.0 * double(differing) / total, beyond, tolerance, 100.0 * double(beyond) / total,
                    largest);
        rc = beyond > 0 ? 1 : 0;
        if (shown) {
            if (IMG_SavePNG(shown, argv[4]) != 0) std::fprintf(stderr, "cannot write %s\n", argv[4]);
            SDL_FreeSurface(shown);
        }
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return rc;
}
