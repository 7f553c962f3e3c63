#include "platform/ui/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace hp {

namespace {
int gCreated = 0;
int gUpdates = 0;

struct FreeWithSdl {
    void operator()(void* p) const { SDL_free(p); }
};
struct FontFile {
    std::unique_ptr<void, FreeWithSdl> bytes;
    size_t size = 0;
};

}  // namespace

// One open font per face, shared by the caches of all its sizes, each setting
// its own size before it asks the font anything (glyphs come out exactly as
// from a font opened at that size): FreeType's hinter studies a font's glyphs
// once per open font, which is most of the cost of a first glyph.
struct GlyphCache::Face {
    TTF_Font* font = nullptr;
    int size = 0;  // the size the font is set to
};

namespace {

struct Faces {
    std::map<std::string, GlyphCache::Face> byPath;
    ~Faces() {
        for (auto& [path, face] : byPath)
            if (face.font && TTF_WasInit()) TTF_CloseFont(face.font);
    }
};

// A font file is read once and its face is opened from its bytes in memory:
// FreeType reads a font in many small pieces, each a seek and a read when it
// comes from the file. The bytes are declared before the faces, and the faces
// before the caches, so each outlives what uses it.
struct Store {
    std::map<std::string, FontFile> files;  // by path
    Faces faces;
    std::map<std::pair<bool, int>, std::unique_ptr<GlyphCache>> caches;
};
Store& store() {
    static Store s;
    return s;
}
std::map<std::pair<bool, int>, std::unique_ptr<GlyphCache>>& caches() { return store().caches; }

// The font file's bytes, read at the first call; null and `error` when it cannot be read.
const FontFile* fontFile(const std::string& path, std::string& error) {
    auto& files = store().files;
    if (auto it = files.find(path); it != files.end()) return &it->second;
    FontFile f;
    f.bytes.reset(SDL_LoadFile(path.c_str(), &f.size));
    if (!f.bytes) {
        error = SDL_GetError();
        return nullptr;
    }
    return &files.emplace(path, std::move(f)).first->second;
}
}  // namespace

TTF_Font* GlyphCache::openFont(const std::string& path, int pixelSize, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    const FontFile* file = fontFile(path, error);
    if (!file) return nullptr;
    // The font owns the memory stream (freesrc), not the bytes it reads from.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(file->bytes.get(), int(file->size)), 1, pixelSize);
    if (!f) error = TTF_GetError();
    return f;
}

int GlyphCache::texturesCreated() { return gCreated; }
int GlyphCache::textureUpdates() { return gUpdates; }

GlyphCache* GlyphCache::get(bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_pair(bold, pixelSize);
    auto& m = caches();
    if (auto it = m.find(key); it != m.end()) return it->second.get();
    if (!TTF_WasInit() && TTF_Init() != 0) {
        static bool warned = false;
        if (!warned) Log::error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
        warned = true;
        return nullptr;
    }
    const auto path = Resources::root() / "Fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    auto& faces = store().faces.byPath;
    auto face = faces.find(path.string());
    if (face == faces.end()) {
        std::string error;
        TTF_Font* f = openFont(path.string(), pixelSize, error);
        if (!f) {
            static bool warned = false;
            if (!warned) Log::error("Text: cannot open the font " + path.string() + ": " + error);
            warned = true;
            return nullptr;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        face = faces.emplace(path.string(), Face{f, pixelSize}).first;
    }
    auto* cache = new GlyphCache(&face->second, pixelSize);
    m[key].reset(cache);
    return cache;
}

namespace {
uint64_t gGeneration = 0;
}  // namespace

void GlyphCache::clearAll() {
    caches().clear();
    ++gGeneration;
}

uint64_t GlyphCache::generation() { return gGeneration; }

GlyphCache::GlyphCache(Face* face, int size) : face_(face), size_(size) {
    lineHeight_ = TTF_FontLineSkip(font());
    ascent_ = TTF_FontAscent(font());
}

GlyphCache::~GlyphCache() = default;

TTF_Font* GlyphCache::font() const {
    if (face_->size != size_) {
        TTF_SetFontSize(face_->font, size_);
        face_->size = size_;
    }
    return face_->font;
}

char32_t GlyphCache::decodeUtf8(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return 0xFFFD; }
    if (i + static_cast<size_t>(extra) >= s.size()) { i = s.size(); return 0xFFFD; }  // cut short
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + static_cast<size_t>(k));
        if ((cc & 0xC0) != 0x80) { i += static_cast<size_t>(k); return 0xFFFD; }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool GlyphCache::place(int w, int h, int& pageIndex, int& x, int& y) {
    if (w > pageSize() - 2 || h > pageSize() - 2) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelfX + w + 1 > pageSize()) {  // next shelf
                p.shelfY += p.shelfH + 1;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h + 1 <= pageSize()) {
                x = p.shelfX + 1;
                y = p.shelfY + 1;
                p.shelfX += w + 1;
                p.shelfH = std::max(p.shelfH, h + 1);
                pageIndex = static_cast<int>(pages_.size()) - 1;
                return true;
            }
        }
        Page fresh;
        fresh.alpha.assign(static_cast<size_t>(pageSize()) * static_cast<size_t>(pageSize()), 0);
        pages_.push_back(std::move(fresh));
    }
    return false;
}

const GlyphCache::Glyph& GlyphCache::glyph(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font(), cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Surface* raw = (cp == ' ' || cp == '\t') ? nullptr
                                                  : TTF_RenderGlyph32_Blended(font(), cp, SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s) {
        SDL_LockSurface(s);
        const auto alphaAt = [s](int x, int y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
        };
        // Trim the surface to its inked box.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y)) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
        int page = 0, ax = 0, ay = 0;
        if (x1 >= x0 && place(x1 - x0 + 1, y1 - y0 + 1, page, ax, ay)) {
            g.visible = true;
            g.page = page;
            g.x = ax; g.y = ay; g.w = x1 - x0 + 1; g.h = y1 - y0 + 1;
            // The rendered box starts at the pen, or at minx when the glyph reaches left of it.
            g.offsetX = x0 + std::min(minx, 0);
            g.offsetTop = y0;
            Page& p = pages_[static_cast<size_t>(page)];
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x)
                    p.alpha[static_cast<size_t>(ay + y) * static_cast<size_t>(pageSize()) + static_cast<size_t>(ax + x)] = alphaAt(x0 + x, y0 + y);
            p.dirty = true;
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return glyphs_.emplace(cp, g).first->second;
}

int GlyphCache::advance(char32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(cp); it != advances_.end()) return it->second;
    // As glyph() takes it, without rendering the glyph.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    const int a = TTF_GlyphMetrics32(font(), cp, &minx, &maxx, &miny, &maxy, &adv) == 0 ? adv : 0;
    advances_.emplace(cp, a);
    return a;
}

int GlyphCache::kerning(char32_t left, char32_t right) const {
    if (!left) return 0;
    // A font's kerning never changes: each pair is asked of the font once.
    const uint64_t key = (uint64_t(left) << 32) | uint64_t(right);
    if (auto it = kernings_.find(key); it != kernings_.end()) return it->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(font(), left, right);
    kernings_.emplace(key, k);
    return k;
}

int GlyphCache::measure(const std::string& utf8) {
    int w = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        w += kerning(prev, cp) + advance(cp);
        prev = cp;
    }
    return w;
}

std::vector<uint8_t> GlyphCache::pageRgba(const Page& p) const {
    // White with the coverage as alpha (zero outside the glyphs), so smooth scaling does not darken the edges.
    std::vector<uint8_t> rgba(p.alpha.size() * 4, 255);
    for (size_t i = 0; i < p.alpha.size(); ++i) rgba[i * 4 + 3] = p.alpha[i];
    return rgba;
}

Texture* GlyphCache::page(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    Page& p = pages_[static_cast<size_t>(index)];
    if (!p.texture) {
        p.texture = Texture::fromPixels(pageSize(), pageSize(), pageRgba(p));
        p.texture->setSmooth(true);
        ++gCreated;
        p.dirty = false;
    } else if (p.dirty) {
        p.texture->update(pageRgba(p).data());
        ++gUpdates;
        p.dirty = false;
    }
    return p.texture.get();
}

}  // namespace hp
