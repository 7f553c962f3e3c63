#pragma once
// The game's read-only content (content/ in the source tree), by name.
//
// Names are relative, use '/' and carry no extension: "Levels/Level1" is
// content/Levels/Level1.xml (else .txt), "Pictures/bubble_red" is
// content/Pictures/bubble_red.png. Names with "..", a backslash, or an
// absolute path are refused (logged, nothing returned). Textures are loaded
// once and cached. The content root is HEXPOP_CONTENT_DIR when that folder
// exists, else "content" next to the executable; `setRoot` overrides both.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hp {

class Texture;

class Resources {
public:
    static void setRoot(const std::filesystem::path& root);
    static std::filesystem::path root();

    // Text of "<name>.xml" or "<name>.txt"; nothing when missing or refused.
    static std::optional<std::string> loadText(std::string_view name);
    // The PNG "<name>.png", cached; null (and a log line) when missing or unreadable. Only its
    // header is read here: the pixels are decoded when it is first drawn or read.
    // Large pictures (see Texture::kDeferredDecodeBytes) stay cached only while in use.
    static std::shared_ptr<Texture> loadTexture(std::string_view name);
    // The first existing "<name><ext>" for the given extensions (e.g. {".wav", ".ogg"}).
    static std::optional<std::filesystem::path> findFile(std::string_view name,
                                                         std::initializer_list<std::string_view> exts);
    // A relative name without "..", backslashes or a drive / root.
    static bool isSafeName(std::string_view name);
    // Drops the texture cache.
    static void clearCache();
};

}  // namespace hp
