// Texts and pictures: the glyph cache is not refilled by changing numbers, the
// layout of lines, and the fill shapes of pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "UiFixture.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/Image.h"
#include "common/TempFolder.h"
#include "platform/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/PanelCache.h"
#include "platform/ui/Text.h"

namespace hp::test {

namespace {

class DrawingUiTest : public UiTest {
protected:
    bool alwaysDraw() const override { return true; }
};

float meshArea(const UiMesh& m) {
    float a = 0;
    const auto& p = m.points();
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
        const Vec2 u = p[i + 1] - p[i], v = p[i + 2] - p[i];
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

}  // namespace

TEST_F(DrawingUiTest, ALabelChangingEveryFrameMakesNoNewTextures) {
    Text* score = UiFactory::text(root, "Score", RectSpec::at(Anchor::Center, {0, 0}, {600, 100}), "0", 48);
    Text* other = UiFactory::text(root, "Other", RectSpec::at(Anchor::Top, {0, -100}, {600, 100}), "-", 48);
    // A turned label of the score's face draws from the atlas textures (upright ones are composited pictures).
    Text* turned = UiFactory::text(root, "Turned", RectSpec::at(Anchor::Bottom, {0, 200}, {600, 100}), "0", 48);
    score->bold = true;
    turned->bold = true;
    turned->transform()->setLocalRotation(30);
    // Warm-up: every glyph a counter can show.
    score->setText("0123456789.-");
    other->setText("0123456789.-");
    turned->setText("0123456789.-");
    step(2);
    const int created = GlyphCache::texturesCreated();
    const int updates = GlyphCache::textureUpdates();
    const int pictures = Text::picturesMade();
    EXPECT_GE(created, 1);
    EXPECT_GE(pictures, 2);  // both labels are drawn as composited pictures
    for (int i = 0; i < 300; ++i) {
        score->setText(FormatN0(static_cast<long long>(i) * 7919 - 1000000));
        other->setText(FormatN0(static_cast<long long>(i)));
        step();
    }
    EXPECT_EQ(GlyphCache::texturesCreated(), created);
    EXPECT_EQ(GlyphCache::textureUpdates(), updates);
    // Each label's composited picture is re-made in place: only a label growing
    // past its picture (or shrinking far below it) makes a new one.
    EXPECT_LE(Text::picturesMade() - pictures, 8);
    // A glyph not seen before updates the atlas instead of making a texture.
    score->setText("Wéll dóne!");
    step();
    EXPECT_EQ(GlyphCache::texturesCreated(), created);
    EXPECT_GT(GlyphCache::textureUpdates(), updates);
}

// Upright text is composited on the CPU from the atlas pages' coverage: its
// face makes no atlas texture (a copy of every page that nothing would draw).
// Turned text draws from the page's texture, white with the coverage as alpha.
TEST_F(DrawingUiTest, AtlasTexturesAreMadeOnlyForTextDrawnFromThem) {
    Text* upright = UiFactory::text(root, "Upright", RectSpec::at(Anchor::Center, {0, 0}, {600, 100}), "Level 12", 37);
    const int created = GlyphCache::texturesCreated();
    const int pictures = Text::picturesMade();
    step(2);
    EXPECT_GT(Text::picturesMade(), pictures);
    EXPECT_EQ(GlyphCache::texturesCreated(), created);

    Text* turned = UiFactory::text(root, "Turned", RectSpec::at(Anchor::Bottom, {0, 200}, {600, 100}), "Level 12", 37);
    turned->transform()->setLocalRotation(-20);
    step(2);
    EXPECT_EQ(GlyphCache::texturesCreated(), created + 1);
    GlyphCache* cache = GlyphCache::get(upright->bold, 37);
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->pageCount(), 1);
    const uint8_t* alpha = cache->pageAlpha(0);
    const std::vector<uint8_t>& rgba = cache->page(0)->pixels();
    const size_t n = static_cast<size_t>(cache->pageSize()) * static_cast<size_t>(cache->pageSize());
    ASSERT_EQ(rgba.size(), n * 4);
    size_t inked = 0;
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(rgba[i * 4], 255);
        ASSERT_EQ(rgba[i * 4 + 1], 255);
        ASSERT_EQ(rgba[i * 4 + 2], 255);
        ASSERT_EQ(rgba[i * 4 + 3], alpha[i]) << "pixel " << i;
        inked += alpha[i] != 0;
    }
    EXPECT_GT(inked, 100u);
}

// Every size of a font opens from the file's bytes, read once and kept: a glyph
// comes out as from the font opened on its file, also after other sizes of the
// same bytes have been opened and closed. A missing or broken file says why.
TEST(GlyphCacheFont, EverySizeOpensFromTheFileBytesAndRendersAsFromTheFile) {
    const std::string path = (std::filesystem::path(HEXPOP_CONTENT_DIR) / "Fonts" / "DejaVuSans-Bold.ttf").string();
    std::string error;
    TTF_Font* first = GlyphCache::openFont(path, 20, error);
    ASSERT_NE(first, nullptr) << error;
    TTF_CloseFont(first);  // the bytes stay for the next sizes
    for (int size : {13, 37, 120}) {
        SCOPED_TRACE(size);
        TTF_Font* fromMemory = GlyphCache::openFont(path, size, error);
        TTF_Font* fromFile = TTF_OpenFont(path.c_str(), size);
        ASSERT_NE(fromMemory, nullptr) << error;
        ASSERT_NE(fromFile, nullptr) << TTF_GetError();
        EXPECT_EQ(TTF_FontLineSkip(fromMemory), TTF_FontLineSkip(fromFile));
        EXPECT_EQ(TTF_FontAscent(fromMemory), TTF_FontAscent(fromFile));
        for (char32_t cp : {U'g', U'W', U'7', U'\u00e9'}) {
            int a[5], b[5];
            ASSERT_EQ(TTF_GlyphMetrics32(fromMemory, cp, &a[0], &a[1], &a[2], &a[3], &a[4]), 0);
            ASSERT_EQ(TTF_GlyphMetrics32(fromFile, cp, &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
            EXPECT_TRUE(std::equal(a, a + 5, b)) << "metrics of U+" << std::hex << uint32_t(cp);
            SDL_Surface* m = TTF_RenderGlyph32_Blended(fromMemory, cp, SDL_Color{255, 255, 255, 255});
            SDL_Surface* f = TTF_RenderGlyph32_Blended(fromFile, cp, SDL_Color{255, 255, 255, 255});
            ASSERT_TRUE(m && f);
            ASSERT_EQ(m->w, f->w);
            ASSERT_EQ(m->h, f->h);
            bool same = m->format->format == f->format->format;
            for (int y = 0; same && y < m->h; ++y)
                same = std::memcmp(static_cast<uint8_t*>(m->pixels) + y * m->pitch,
                                   static_cast<uint8_t*>(f->pixels) + y * f->pitch, size_t(m->w) * 4) == 0;
            EXPECT_TRUE(same) << "pixels of U+" << std::hex << uint32_t(cp);
            SDL_FreeSurface(m);
            SDL_FreeSurface(f);
        }
        TTF_CloseFont(fromMemory);
        TTF_CloseFont(fromFile);
    }

    TempFolder dir;
    EXPECT_EQ(GlyphCache::openFont(dir.file("none.ttf"), 20, error), nullptr);
    EXPECT_FALSE(error.empty()) << "a missing file says why";
    for (const std::string& bytes : {std::string(), std::string("not a font at all"), std::string(5000, '\x7f')}) {
        const std::string broken = dir.file("broken" + std::to_string(bytes.size()) + ".ttf");
        TempFolder::write(broken, bytes);
        error.clear();
        EXPECT_EQ(GlyphCache::openFont(broken, 20, error), nullptr) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty()) << bytes.size() << " bytes";
    }
}

// The caches of all sizes of a face share one open font, each setting its size
// before use: with the sizes taking turns, every glyph, advance and kerning is
// the one a font opened at that size alone gives.
TEST(GlyphCacheFont, SizesSharingOneFontGiveEachSizesOwnGlyphs) {
    const std::string path = (std::filesystem::path(HEXPOP_CONTENT_DIR) / "Fonts" / "DejaVuSans-Bold.ttf").string();
    for (int round = 0; round < 2; ++round)
        for (int size : {33, 14, 33, 97, 14, 211}) {
            SCOPED_TRACE(size);
            GlyphCache* cache = GlyphCache::get(true, size);
            ASSERT_NE(cache, nullptr);
            TTF_Font* alone = TTF_OpenFont(path.c_str(), size);
            ASSERT_NE(alone, nullptr);
            TTF_SetFontHinting(alone, TTF_HINTING_LIGHT);
            EXPECT_EQ(cache->lineHeight(), TTF_FontLineSkip(alone));
            EXPECT_EQ(cache->ascent(), TTF_FontAscent(alone));
            for (char32_t cp : {U'W', U'g', U'7', U'\u00e9', U'Q'}) {
                SCOPED_TRACE(uint32_t(cp));
                EXPECT_EQ(cache->kerning(U'A', cp), TTF_GetFontKerningSizeGlyphs32(alone, U'A', cp));
                const GlyphCache::Glyph& g = cache->glyph(cp);
                int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                ASSERT_EQ(TTF_GlyphMetrics32(alone, cp, &minx, &maxx, &miny, &maxy, &advance), 0);
                EXPECT_EQ(g.advance, advance);
                ASSERT_TRUE(g.visible);
                SDL_Surface* raw = TTF_RenderGlyph32_Blended(alone, cp, SDL_Color{255, 255, 255, 255});
                SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
                ASSERT_NE(s, nullptr);
                const int x0 = g.offsetX - std::min(minx, 0), y0 = g.offsetTop;
                ASSERT_LE(x0 + g.w, s->w);
                ASSERT_LE(y0 + g.h, s->h);
                const uint8_t* page = cache->pageAlpha(g.page);
                int differing = 0;
                for (int y = 0; y < g.h; ++y)
                    for (int x = 0; x < g.w; ++x) {
                        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                            (y0 + y) * s->pitch);
                        differing += page[size_t(g.y + y) * size_t(cache->pageSize()) + size_t(g.x + x)] !=
                                     uint8_t(row[x0 + x] >> 24);
                    }
                EXPECT_EQ(differing, 0);
                SDL_FreeSurface(s);
            }
            TTF_CloseFont(alone);
        }
}

// Measuring and laying out a text renders none of its glyphs (many a text is
// measured to fit and never shown); drawing it renders them, and it measures
// the same before and after.
TEST_F(DrawingUiTest, GlyphsAreRenderedWhenTheirTextIsDrawnNotWhenMeasured) {
    const int size = 61;  // a face no other test uses
    GlyphCache* cache = GlyphCache::get(true, size);
    ASSERT_NE(cache, nullptr);
    const int widthAlone = cache->measure("Wavy 12");
    EXPECT_EQ(cache->pageCount(), 0) << "measured only";
    Text* t = UiFactory::text(root, "Measured", RectSpec::at(Anchor::Center, {0, 0}, {600, 100}), "Wavy 12", size);
    t->bold = true;
    t->gameObject()->setActive(false);
    const float before = t->preferredWidth();
    const int lines = t->lineCount();
    step(2);
    EXPECT_EQ(cache->pageCount(), 0) << "laid out but not drawn";
    t->gameObject()->setActive(true);
    step(2);
    ASSERT_EQ(cache->pageCount(), 1) << "drawn";
    EXPECT_TRUE(cache->glyph(U'W').visible);
    EXPECT_FLOAT_EQ(t->preferredWidth(), before);
    EXPECT_EQ(t->lineCount(), lines);
    EXPECT_EQ(cache->measure("Wavy 12"), widthAlone);
    for (char32_t c : {U'W', U'a', U' ', U'1'}) EXPECT_EQ(cache->advance(c), cache->glyph(c).advance);

    // Kerning pairs, kept once asked, are the font's own.
    const std::string path = (std::filesystem::path(HEXPOP_CONTENT_DIR) / "Fonts" / "DejaVuSans-Bold.ttf").string();
    std::string error;
    TTF_Font* font = GlyphCache::openFont(path, size, error);
    ASSERT_NE(font, nullptr) << error;
    int kerned = 0;
    for (int round = 0; round < 2; ++round)
        for (const char* pair : {"AV", "To", "Wa", "LT", "11", "ab", "y.", "P,"}) {
            const int k = TTF_GetFontKerningSizeGlyphs32(font, char32_t(pair[0]), char32_t(pair[1]));
            EXPECT_EQ(cache->kerning(char32_t(pair[0]), char32_t(pair[1])), k) << pair << " round " << round;
            kerned += k != 0;
        }
    EXPECT_GT(kerned, 0) << "some of the pairs are kerned";
    TTF_CloseFont(font);
}

TEST_F(UiTest, TextBreaksLinesAndWrapsWords) {
    Text* t = UiFactory::text(root, "T", RectSpec::at(Anchor::Center, {0, 0}, {300, 300}), "Combo\nx3", 40);
    canvas->updateLayout();
    EXPECT_EQ(t->lineCount(), 2);
    const float oneLine = [&] { t->setText("Combo"); return t->preferredHeight(); }();
    t->setText("Combo\nx3");
    EXPECT_GT(t->preferredHeight(), oneLine * 1.8f);
    t->setText("a rather long sentence that cannot fit in three hundred pixels");
    EXPECT_EQ(t->lineCount(), 1);
    t->wrap = true;
    EXPECT_GE(t->lineCount(), 3);
    EXPECT_LE(t->preferredWidth(), 300.5f);
    t->setText("");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0);
}

// Wrapped lines are the greedy fit of whole words, measured with the face's advances and kernings: the
// same lines, widest width and height as the lines set out by hand with line breaks.
TEST_F(UiTest, WrappedLinesAreTheGreedyFitOfWholeWords) {
    const std::string texts[] = {
        "a rather long sentence that cannot fit in three hundred pixels",
        "Rate us five stars if you enjoy popping bubbles with the hamster!",
        "AVAVAV To Ty Wa  double  spaces and a verylongwordthatdoesnotfitanywhere at all",
    };
    const float widths[] = {120, 300, 455};
    const float size = 40;
    canvas->updateLayout();
    const int px = std::max(1, static_cast<int>(std::lround(size * canvas->scale())));
    GlyphCache* cache = GlyphCache::get(false, px);
    ASSERT_NE(cache, nullptr);
    const float k = size / static_cast<float>(cache->pixelSize());
    for (const std::string& text : texts)
        for (float width : widths) {
            // Words keep their leading spaces; a word that does not fit opens a line without them.
            std::vector<std::string> words;
            for (size_t i = 0; i < text.size();) {
                size_t j = i;
                while (j < text.size() && text[j] == ' ') ++j;
                while (j < text.size() && text[j] != ' ') ++j;
                words.push_back(text.substr(i, j - i));
                i = j;
            }
            std::vector<std::string> lines(1);
            for (const std::string& w : words) {
                if (!lines.back().empty() && static_cast<float>(cache->measure(lines.back() + w)) > width / k) {
                    while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
                    lines.push_back(w.substr(w.find_first_not_of(' ')));
                } else {
                    lines.back() += w;
                }
            }
            std::string byHand;
            for (const std::string& l : lines) byHand += (byHand.empty() ? "" : "\n") + l;

            Text* wrapped = UiFactory::text(root, "W", RectSpec::at(Anchor::Center, {0, 0}, {width, 900}), text, size);
            wrapped->wrap = true;
            Text* set = UiFactory::text(root, "S", RectSpec::at(Anchor::Center, {0, 0}, {width, 900}), byHand, size);
            canvas->updateLayout();
            SCOPED_TRACE(text + " in " + std::to_string(width));
            EXPECT_EQ(wrapped->lineCount(), static_cast<int>(lines.size()));
            EXPECT_EQ(wrapped->lineCount(), set->lineCount());
            EXPECT_EQ(wrapped->preferredWidth(), set->preferredWidth());
            EXPECT_EQ(wrapped->preferredHeight(), set->preferredHeight());
        }
}

// Sizes measured once are given again for the same text, size, face and wrap width, by any label; a label
// moved back to sizes it was laid out for does not keep the sizes it was last told.
TEST_F(UiTest, MeasuredSizesComeBackOnlyForTheSameInputs) {
    const std::string text = "a rather long sentence that cannot fit in three hundred pixels";
    struct Sizes {
        float w, h;
        int lines;
        bool operator==(const Sizes&) const = default;
    };
    auto sizesOf = [](Text* t, float size) {
        t->fontSize = size;
        return Sizes{t->preferredWidth(), t->preferredHeight(), t->lineCount()};
    };
    Text* first = UiFactory::text(root, "First", RectSpec::at(Anchor::Center, {0, 0}, {300, 600}), text, 40);
    first->wrap = true;
    canvas->updateLayout();
    const float sizes[] = {40, 30, 24};
    std::vector<Sizes> fresh;
    for (float size : sizes) fresh.push_back(sizesOf(first, size));
    ASSERT_GT(fresh[0].lines, fresh[2].lines);

    Text* again = UiFactory::text(root, "Again", RectSpec::at(Anchor::Center, {0, 0}, {300, 600}), text, 40);
    again->wrap = true;
    canvas->updateLayout();
    for (int i : {2, 0, 1, 0, 2}) EXPECT_EQ(sizesOf(again, sizes[i]), fresh[size_t(i)]) << sizes[i];
    // Back and forth between a layout and sizes told from the table.
    Text* back = UiFactory::text(root, "Back", RectSpec::at(Anchor::Center, {0, 0}, {300, 600}), text, 33);
    back->wrap = true;
    canvas->updateLayout();
    const Sizes own = sizesOf(back, 33);
    EXPECT_EQ(sizesOf(back, 24), fresh[2]);
    EXPECT_EQ(sizesOf(back, 33), own);
    EXPECT_EQ(sizesOf(back, 40), fresh[0]);

    // Another wrap width, no wrap, bold and another text are other inputs.
    Text* narrow = UiFactory::text(root, "Narrow", RectSpec::at(Anchor::Center, {0, 0}, {200, 600}), text, 40);
    narrow->wrap = true;
    canvas->updateLayout();
    EXPECT_GT(sizesOf(narrow, 40).lines, fresh[0].lines);
    again->wrap = false;
    EXPECT_EQ(sizesOf(again, 40).lines, 1);
    again->wrap = true;
    again->bold = true;
    EXPECT_GT(sizesOf(again, 40).w, 0);
    EXPECT_NE(sizesOf(again, 40), fresh[0]);
    again->bold = false;
    again->setText(text + " and more");
    EXPECT_GE(sizesOf(again, 40).lines, fresh[0].lines);
    EXPECT_NE(sizesOf(again, 40).w, 0);
    again->setText(text);
    EXPECT_EQ(sizesOf(again, 40), fresh[0]);
}

// Kerning is kept per pair once asked: the answers do not depend on the order the pairs were asked in, and
// a pair and its mirror are told apart.
TEST(GlyphCacheText, KerningPairsAreKeptApart) {
    const std::pair<char32_t, char32_t> pairs[] = {{'A', 'V'}, {'V', 'A'}, {'T', 'o'}, {'o', 'T'}, {'W', 'a'}, {'a', 'a'}};
    std::vector<int> first, second;
    GlyphCache::clearAll();
    GlyphCache* cache = GlyphCache::get(false, 40);
    if (!cache) GTEST_SKIP() << "no font";
    for (auto [l, r] : pairs) first.push_back(cache->kerning(l, r));
    GlyphCache::clearAll();
    cache = GlyphCache::get(false, 40);
    ASSERT_NE(cache, nullptr);
    for (size_t i = std::size(pairs); i-- > 0;) second.insert(second.begin(), cache->kerning(pairs[i].first, pairs[i].second));
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], 0) << "DejaVu Sans kerns A and V";
    EXPECT_NE(first[2], first[3]) << "T before o kerns, o before T does not";
    EXPECT_EQ(cache->measure("AV"), cache->glyph('A').advance + cache->glyph('V').advance + first[0]);
    GlyphCache::clearAll();
}

TEST(GlyphCacheText, Utf8DecodingCopesWithBrokenBytes) {
    const struct { std::string s; std::u32string cps; } cases[] = {
        {"A", U"A"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},         // cut short
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // bad continuation
        {"\xFF" "a", U"\uFFFDa"},
    };
    for (const auto& c : cases) {
        std::u32string got;
        for (size_t i = 0; i < c.s.size();) got.push_back(GlyphCache::decodeUtf8(c.s, i));
        EXPECT_EQ(got, c.cps) << c.s;
    }
}

TEST_F(UiTest, FillAmountsCoverTheirShareOfThePicture) {
    Image* img = UiFactory::image(root, "I", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), Color::white());
    const float full = 200 * 100;
    const struct { Image::FillMethod m; Image::FillOrigin o; bool cw; float amount; } cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.3f},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.75f},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, true, 0.5f},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, true, 0.1f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.25f},   // a quarter of a rectangle
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, false, 0.5f},   // from the centre: half the area
        {Image::FillMethod::Radial360, Image::FillOrigin::Right, true, 1.0f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, true, 0.0f},
    };
    for (const auto& c : cases) {
        img->fillMethod = c.m;
        img->fillOrigin = c.o;
        img->fillClockwise = c.cw;
        img->setFillAmount(c.amount);
        EXPECT_NEAR(meshArea(img->buildMesh()) / full, c.amount, 1e-3) << int(c.m) << " " << c.amount;
    }
    // A quarter sweep clockwise from the top covers the top-right quarter only.
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::FillOrigin::Top;
    img->fillClockwise = true;
    img->setFillAmount(0.25f);
    for (Vec2 p : img->buildMesh().points()) {
        EXPECT_GE(p.x, -1e-3);
        EXPECT_GE(p.y, -1e-3);
    }
    // Shapes: an ellipse covers about pi/4 of its box.
    img->fillMethod = Image::FillMethod::None;
    img->shape = Image::Shape::Ellipse;
    EXPECT_NEAR(meshArea(img->buildMesh()) / full, kPi / 4, 0.01);
}

}  // namespace hp::test

namespace hp::test {
namespace {

// Picture-less shapes are baked once and copied: the copy shows the shape's
// colours where they belong, and a popup-like scale and fade of the shape
// makes no new pictures.
TEST_F(DrawingUiTest, PanelsAreBakedOnceAndScaledAsCopies) {
    PanelCache::instance().clear();
    Image* panel = UiFactory::panel(root, "Panel", RectSpec::at(Anchor::Center, {0, 0}, {400, 300}),
                                    Color::rgb8(200, 40, 40), 30, 8, Color::rgb8(250, 250, 250));
    step();
    ASSERT_EQ(PanelCache::instance().size(), 1u);
    TempFolder dir;
    const std::string png = dir.file("panel.png");
    ASSERT_TRUE(engine->saveScreenshot(png));
    auto img = Texture::loadPng(png);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pixel(360, 640), Color::rgb8(200, 40, 40)) << "inside";
    EXPECT_EQ(img->pixel(360, 640 - 150 + 3), Color::rgb8(250, 250, 250)) << "the top border";
    EXPECT_NE(img->pixel(360 - 200 + 2, 640 - 150 + 2), Color::rgb8(250, 250, 250)) << "the rounded corner is cut";

    CanvasGroup* group = panel->gameObject()->addComponent<CanvasGroup>();
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        panel->transform()->setLocalScale({0.5f + 0.5f * t, 0.5f + 0.5f * t});
        group->alpha = t;
        step();
    }
    EXPECT_EQ(PanelCache::instance().size(), 1u) << "scale and fade reuse the picture";
    panel->color = Color::rgb8(40, 200, 40);
    step();
    EXPECT_EQ(PanelCache::instance().size(), 2u) << "a new colour is a new picture";
}

// An outlined label is one composited picture: the glyphs over the outline,
// each where the passes would put it, with the glyph
// edges blended into the outline (never darker than either), and a scale and
// fade of the label reuse the picture.
TEST_F(DrawingUiTest, OutlinedTextIsOnePictureWithCleanEdges) {
    Image* back = UiFactory::image(root, "Back", RectSpec::stretch(), Color::rgb8(40, 90, 200));
    back->raycastTarget = false;
    Text* label = UiFactory::text(root, "Label", RectSpec::at(Anchor::Center, {0, 0}, {600, 200}), "HIH", 120,
                                  Color::rgb8(255, 255, 255));
    label->bold = true;
    label->outlineWidth = 6;
    label->outlineColor = Color::rgb8(250, 200, 40);
    step();
    const int made = Text::picturesMade();
    TempFolder dir;
    const std::string png = dir.file("label.png");
    ASSERT_TRUE(engine->saveScreenshot(png));
    auto img = Texture::loadPng(png);
    ASSERT_NE(img, nullptr);
    // Along the middle row: background, outline, glyph stem, outline, ... background.
    int glyph = 0, outline = 0, darker = 0;
    for (int x = 0; x < 720; ++x) {
        const Color c = img->pixel(x, 640);
        if (c == Color::rgb8(255, 255, 255)) ++glyph;
        if (c == Color::rgb8(250, 200, 40)) ++outline;
        // Between white and the yellow outline, blue and red never drop below the outline's;
        // over the background the blend runs from the outline to the background.
        if (c.r < 40 / 255.0f - 0.01f || c.g < 90 / 255.0f - 0.01f) ++darker;
    }
    EXPECT_GT(glyph, 30) << "the glyphs' stems";
    EXPECT_GT(outline, 12) << "the outline on both sides of each stem";
    EXPECT_EQ(darker, 0) << "no dark fringe where the glyphs meet the outline";
    EXPECT_EQ(img->pixel(10, 640), Color::rgb8(40, 90, 200)) << "the picture covers only the text";

    CanvasGroup* group = label->gameObject()->addComponent<CanvasGroup>();
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        label->transform()->setLocalScale({0.7f + 0.3f * t, 0.7f + 0.3f * t});
        group->alpha = t;
        step();
    }
    EXPECT_EQ(Text::picturesMade(), made) << "scale and fade reuse the picture";
}

}  // namespace
}  // namespace hp::test
