/*
 * Maps content names to files under one root folder and keeps loaded pictures by name. Text,
 * picture and general lookups all go through locate, which checks the name before touching the
 * disk and then tries the extensions in order. The root and both picture maps share one
 * function-local state; the root is picked on first use unless setRoot came earlier.
 */
#include "platform/Resources.h"

#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/Log.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;

namespace hp {
namespace {
struct State {
    fs::path root;
    bool rootSet = false;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    // Large pictures (backgrounds) are held only while something shows them.
    std::map<std::string, std::weak_ptr<Texture>, std::less<>> large;
};
State& st() {
    static State s;
    return s;
}

// The compiled-in folder is taken only if it exists. The folder beside the executable is returned
// without that check, and a path relative to the working directory remains for when SDL gives no
// base path.
fs::path defaultRoot() {
#ifdef HEXPOP_CONTENT_DIR
    {
        std::error_code ec;
        fs::path p(HEXPOP_CONTENT_DIR);
        if (fs::is_directory(p, ec)) return p;
    }
#endif
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "content";
        // SDL hands over ownership of this string; the path above already holds its own copy.
        SDL_free(base);
        return p;
    }
    return fs::path("content");
}

std::optional<fs::path> locate(std::string_view name, std::initializer_list<std::string_view> exts) {
    if (!Resources::isSafeName(name)) {
        Log::warn("resources: refused the name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    fs::path base = Resources::root() / fs::path(std::string(name));
    for (std::string_view ext : exts) {
        fs::path p = base;
        // Appends to the last component, so "Levels/Level1" becomes "Levels/Level1.xml"; the /
        // operator would make the extension a separate component.
        p += std::string(ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}
}  // namespace

void Resources::setRoot(const fs::path& root) {
    st().root = root;
    st().rootSet = true;
    // Pictures are keyed by name alone, so without this a name would still return the picture from
    // the previous root.
    clearCache();
}

fs::path Resources::root() {
    State& s = st();
    if (!s.rootSet) {
        s.root = defaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is seen: for "a/" the second round starts
    // at 2, finds an empty part and refuses the name.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part == "." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> Resources::findFile(std::string_view name, std::initializer_list<std::string_view> exts) {
    return locate(name, exts);
}

std::optional<std::string> Resources::loadText(std::string_view name) {
    auto p = locate(name, {".xml", ".txt"});
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        Log::warn("resources: cannot read " + p->string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<Texture> Resources::loadTexture(std::string_view name) {
    State& s = st();
    auto it = s.textures.find(name);
    if (it != s.textures.end()) return it->second;
    if (auto l = s.large.find(name); l != s.large.end()) {
        if (auto held = l->second.lock()) return held;
        // An expired entry has to go, because emplace below does not replace an existing key and
        // the reloaded picture would never be found again.
        s.large.erase(l);
    }
    auto p = locate(name, {".png"});
    if (!p) {
        Log::warn("resources: no picture \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::string err;
    auto tex = Texture::loadPng(p->string(), &err, /*decodeAtFirstUse=*/true);
    if (!tex) {
        Log::warn("resources: " + err);
        return nullptr;
    }
    // A picture that keeps its pixels in memory is owned by the cache until clearCache; for the
    // others the cache holds a weak reference, and the caller's pointer keeps them alive. Failed
    // loads are not remembered, so the next request tries the disk again.
    if (tex->pixelsInMemory())
        s.textures.emplace(std::string(name), tex);
    else
        s.large.emplace(std::string(name), tex);
    return tex;
}

void Resources::clearCache() {
    st().textures.clear();
    st().large.clear();
}

}  // namespace hp
