#pragma once
// Rendered glyphs of one font face at one pixel size, packed into atlas
// pages, so that text of any content draws from a few pictures that are
// made once: a glyph is rendered by SDL_ttf the first time it is drawn and
// then reused (measuring a text takes the glyphs' advances only). A page keeps one coverage byte per pixel (the glyphs are white);
// a page's texture, made only for text drawn through it (turned text), is white
// with the coverage in alpha. New glyphs are copied into the page; its texture
// is refreshed (not remade) before the next draw. A full page opens a new one.
//
// Caches are shared: `GlyphCache::get(bold, size)` returns the same cache for
// the same face and size for the whole run. The shipped fonts are
// content/Fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf; each file is read
// once, its face opened once from the bytes in memory, and every size is
// drawn from that one font.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace hp {

class Texture;

class GlyphCache {
public:
    // The one open font of a font file, shared by the caches of its sizes.
    struct Face;
    struct Glyph {
        bool visible = false;   // has pixels (a space has none)
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;  // place in the atlas page, pixels from its top-left
        int offsetX = 0;        // left edge relative to the pen position
        int offsetTop = 0;      // top edge below the line's top
        int advance = 0;
    };

    // Atlas pages are square: small faces (nearly every text on screen) use small pages, so a
    // face with a few dozen glyphs holds a quarter of the memory; faces above kSmallFaceLimit
    // pixels use large pages (a glyph must fit one page).
    static constexpr int kPageSize = 512;
    static constexpr int kSmallPageSize = 256;
    static constexpr int kSmallFaceLimit = 120;
    int pageSize() const { return size_ <= kSmallFaceLimit ? kSmallPageSize : kPageSize; }

    // The cache for a face and pixel size (clamped to 4 ... 256); null when the
    // font cannot be opened (one log line).
    static GlyphCache* get(bool bold, int pixelSize);
    // A font file opened at a pixel size from its bytes, which are read once per
    // file and kept for the run; null and `error` when the file cannot be read or
    // is no font. Close the font with TTF_CloseFont.
    static TTF_Font* openFont(const std::string& path, int pixelSize, std::string& error);
    // Drops every cache (tests; textures in use stay alive with their users).
    static void clearAll();
    // Counts the clearAll calls: what was worked out from the caches before a change of it is stale.
    static uint64_t generation();
    // Atlas textures made so far, and pixel uploads of existing ones, over the run.
    static int texturesCreated();
    static int textureUpdates();

    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The glyph, rendered into the atlas at the first call.
    const Glyph& glyph(char32_t codepoint);
    // The glyph's advance only (the pen's step): measuring text renders nothing.
    int advance(char32_t codepoint);
    // The face's kerning for a pair, asked of SDL_ttf once per pair and then kept (a pure
    // function of face and size; every text layout asks it for every pair of letters).
    int kerning(char32_t left, char32_t right) const;
    int lineHeight() const { return lineHeight_; }
    int ascent() const { return ascent_; }
    int pixelSize() const { return size_; }
    // Pixel width of a line of text (UTF-8), kerning included.
    int measure(const std::string& utf8);

    // The atlas page's texture (made on first use), with any new glyphs copied in.
    Texture* page(int index);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The atlas page's coverage in memory (one byte a pixel, pageSize() x pageSize(), rows top to bottom).
    const uint8_t* pageAlpha(int index) const {
        return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)].alpha.data() : nullptr;
    }

    // Decodes one UTF-8 sequence at s[i] (advancing i); bad bytes give U+FFFD.
    static char32_t decodeUtf8(const std::string& s, size_t& i);

private:
    GlyphCache(Face* face, int size);
    // The face's font, set to this cache's size.
    TTF_Font* font() const;
    struct Page {
        std::vector<uint8_t> alpha;  // coverage, one byte a pixel
        std::shared_ptr<Texture> texture;
        bool dirty = false;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    // The page as the texture's pixels: white, the coverage in alpha.
    std::vector<uint8_t> pageRgba(const Page& p) const;

    Face* face_;  // shared with the other sizes of the face
    int size_;
    int lineHeight_ = 0, ascent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<char32_t, int> advances_;  // of glyphs measured but not rendered yet
    mutable std::unordered_map<uint64_t, int> kernings_;  // by (left << 32 | right)
    std::vector<Page> pages_;
};

}  // namespace hp
