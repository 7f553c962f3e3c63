// The renderer's own blending and stretching loops against SDL's: every copy and fill the
// loops take over (scaled up and down, faded, tinted, reaching past the
// surface or the clip, a large see-through cover) is drawn over a busy
// background once by our loops and once by SDL, and the two pictures must
// agree within two levels per channel, with the loops seen to run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/LinearStretch.h"
#include "platform/Log.h"
#include "platform/PixelBlend.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace hp {
namespace {

// A picture with smooth ramps, hard edges, clear and opaque areas and every alpha between.
std::shared_ptr<Texture> busyPicture(int w, int h, unsigned seed, bool opaque) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    unsigned v = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            v = v * 1103515245u + 12345u;
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = uint8_t((x / 5 + y / 3) % 2 ? 230 : 20);
            p[2] = uint8_t(v >> 24);
            const int band = x * 4 / w;  // clear, see-through ramp, noise, opaque
            p[3] = opaque || band == 3 ? 255 : band == 0 ? 0 : band == 1 ? uint8_t(y * 255 / std::max(1, h - 1)) : uint8_t(v >> 16);
        }
    return Texture::fromPixels(w, h, std::move(px));
}

class CpuBlendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        std::string error;
        ASSERT_TRUE(r.init(Renderer::Backend::Headless, 720, 1280, "blend", false, &error)) << error;
        background = busyPicture(720, 1280, 7, true);
        picture = busyPicture(90, 70, 3, false);
    }
    // The frame `draw` makes over the background, read back as ARGB words.
    std::vector<uint32_t> frame(const std::function<void()>& draw) {
        r.beginFrame(Color::black());
        const Vec2 all[4] = {{0, 0}, {720, 0}, {720, 1280}, {0, 1280}};
        r.drawQuad(background.get(), all, Color::white());
        draw();
        std::vector<uint32_t> out(size_t(720) * 1280);
        EXPECT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 720 * 4), 0);
        r.endFrame();
        return out;
    }
    // Draws `draw` through our loops and through SDL; checks that the loops ran and agree with SDL.
    void compare(const std::string& what, const std::function<void()>& draw, bool loopsRun = true) {
        SCOPED_TRACE(what);
        r.setCpuBlending(true);
        const uint64_t before = r.cpuBlendCount();
        const std::vector<uint32_t> ours = frame(draw);
        EXPECT_EQ(r.cpuBlendCount() > before, loopsRun) << "which draws our own loops take";
        r.setCpuBlending(false);
        const std::vector<uint32_t> sdl = frame(draw);
        r.setCpuBlending(true);
        int largest = 0;
        long differing = 0, changed = 0;
        const std::vector<uint32_t> plain = frame([] {});
        for (size_t i = 0; i < ours.size(); ++i) {
            int d = 0;
            for (int k = 0; k < 32; k += 8) d = std::max(d, std::abs(int(ours[i] >> k & 255) - int(sdl[i] >> k & 255)));
            largest = std::max(largest, d);
            differing += d > 0;
            changed += sdl[i] != plain[i];
        }
        EXPECT_LE(largest, 2) << differing << " pixels differ";
        EXPECT_GT(changed, 1000) << "the draw shows";
    }
    void quad(float x, float y, float w, float h, Color tint) {
        const Vec2 c[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        r.drawQuad(picture.get(), c, tint);
    }
    Renderer r;
    std::shared_ptr<Texture> background, picture;
};

TEST_F(CpuBlendTest, ScaledFadedAndTintedCopiesLookAsSdlDrawsThem) {
    compare("scaled up, faded", [&] { quad(100, 200, 333, 251, Color(1, 1, 1, 0.6f)); });
    compare("scaled down, tinted", [&] { quad(400, 900, 61, 47, Color(1, 0.5f, 0.2f, 1)); });
    compare("scaled, tinted and faded", [&] { quad(50, 700, 181, 93, Color(0.3f, 0.9f, 1, 0.35f)); });
    compare("scaled, as it is", [&] { quad(300, 300, 127, 160, Color::white()); });
    compare("unscaled, as it is", [&] { quad(600, 500, 90, 70, Color::white()); });
    compare("unscaled, faded", [&] { quad(500, 100, 90, 70, Color(1, 1, 1, 0.5f)); });
    compare("unscaled, tinted", [&] { quad(20, 1100, 90, 70, Color(0.8f, 0.8f, 0.1f, 1)); });
    compare("scaled, past the surface's corner", [&] { quad(-40, 1230, 300, 200, Color(1, 1, 1, 0.7f)); });
    compare("scaled, inside a clip", [&] {
        r.pushClip({80, 180, 400, 300});
        quad(100, 200, 333, 251, Color(1, 1, 1, 0.6f));
        r.popClip();
    });
    compare("unscaled, faded, across a clip", [&] {
        r.pushClip({520, 110, 60, 60});
        for (int i = 0; i < 8; ++i) quad(480 + float(i) * 10, 90 + float(i) * 5, 90, 70, Color(1, 1, 1, 0.5f));
        r.popClip();
    });
    // SDL cuts a scaled copy's source to the clip: that copy stays SDL's.
    compare("scaled, across a clip", [&] {
        r.pushClip({150, 250, 100, 100});
        quad(100, 200, 333, 251, Color(1, 1, 1, 0.6f));
        r.popClip();
    }, false);
}

TEST_F(CpuBlendTest, ALargeSeeThroughCoverLooksAsSdlDrawsIt) {
    compare("a cover over the whole frame", [&] { r.fillRect({0, 0, 720, 1280}, Color(0.1f, 0.05f, 0.2f, 0.55f)); });
    compare("a cover cut by a clip", [&] {
        r.pushClip({100, 100, 500, 700});
        r.fillRect({0, 0, 720, 1280}, Color(0.9f, 0.6f, 0.2f, 0.3f));
        r.popClip();
    });
}

// Every alpha and modulation against SDL's own blit of the same rows.
TEST(PixelBlendTest, RowsMatchSdlsBlitForEveryAlpha) {
    constexpr int kW = 256, kH = 64;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    std::vector<uint32_t> under(size_t(kW) * kH), over(size_t(kW) * kH);
    unsigned v = 99;
    for (size_t i = 0; i < under.size(); ++i) {
        v = v * 1103515245u + 12345u;
        under[i] = v;
        v = v * 1103515245u + 12345u;
        over[i] = (v & 0x00FFFFFFu) | uint32_t(i % kW) << 24;  // every alpha along a row
    }
    const uint8_t mods[][4] = {{255, 255, 255, 255}, {255, 255, 255, 128}, {200, 90, 17, 255}, {10, 250, 128, 3}};
    for (const auto& m : mods) {
        SCOPED_TRACE(std::to_string(m[0]) + " " + std::to_string(m[1]) + " " + std::to_string(m[2]) + " " + std::to_string(m[3]));
        for (int y = 0; y < kH; ++y) {
            std::copy_n(&over[size_t(y) * kW], kW, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch));
            std::copy_n(&under[size_t(y) * kW], kW, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch));
        }
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, m[0], m[1], m[2]);
        SDL_SetSurfaceAlphaMod(src, m[3]);
        ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
        std::vector<uint32_t> ours = under;
        for (int y = 0; y < kH; ++y) PixelBlend::blendRow(&ours[size_t(y) * kW], &over[size_t(y) * kW], kW, m);
        int largest = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t a = ours[size_t(y) * kW + size_t(x)];
                const uint32_t b = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch)[x];
                for (int k = 0; k < 32; k += 8) largest = std::max(largest, std::abs(int(a >> k & 255) - int(b >> k & 255)));
            }
        EXPECT_LE(largest, 1);
    }
    // A fill is a plain blend of its colour, and leaves the target alone when clear.
    std::vector<uint32_t> row(under.begin(), under.begin() + kW), expect = row;
    const uint32_t colour = 0x8040C020u;
    const std::vector<uint32_t> same(kW, colour);
    const uint8_t white[4] = {255, 255, 255, 255};
    PixelBlend::blendRow(expect.data(), same.data(), kW, white);
    PixelBlend::fillRow(row.data(), kW, colour);
    EXPECT_EQ(row, expect);
    const std::vector<uint32_t> kept = row;
    PixelBlend::fillRow(row.data(), kW, 0x00FFFFFFu);
    EXPECT_EQ(row, kept);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

// The row-at-a-time stretch against SDL's stretch of the whole part: up,
// down, nearly the same size, one source pixel, a single row, only some
// target columns wanted; the vector and the plain loop alike.
TEST(LinearStretchTest, RowsMatchSdlsLinearStretch) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{90, 70, 333, 251}, {90, 70, 61, 47},  {600, 860, 659, 946}, {600, 860, 590, 845},
                          {1, 1, 5, 7},       {2, 3, 9, 1},      {5, 5, 4, 4},         {301, 200, 300, 201}};
    unsigned v = 5;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.sw) + "x" + std::to_string(k.sh) + " to " + std::to_string(k.dw) + "x" + std::to_string(k.dh));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, k.sw + 3, k.sh + 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, k.dw, k.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s && d);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                v = v * 1103515245u + 12345u;
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = v ^ (v >> 13);
            }
        const SDL_Rect part{2, 1, k.sw, k.sh};  // a part, away from the picture's edges
        ASSERT_EQ(SDL_SoftStretchLinear(s, &part, d, nullptr), 0);
        const int x0 = k.dw / 5, x1 = k.dw - k.dw / 7;
        LinearStretch stretch(k.sw, k.sh, k.dw, k.dh, x0, x1);
        std::vector<uint32_t> fast(size_t(x1 - x0)), plain(size_t(x1 - x0));
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + part.y * s->pitch + part.x * 4;
        long differing = 0, plainDiffering = 0;
        for (int y = 0; y < k.dh; ++y) {
            stretch.row(src, s->pitch, y, fast.data());
            stretch.rowPlain(src, s->pitch, y, plain.data());
            const auto* ref = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(d->pixels) + y * d->pitch);
            for (int x = x0; x < x1; ++x) {
                differing += fast[size_t(x - x0)] != ref[x];
                plainDiffering += plain[size_t(x - x0)] != ref[x];
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(plainDiffering, 0);
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);
    }
}

}  // namespace
}  // namespace hp
