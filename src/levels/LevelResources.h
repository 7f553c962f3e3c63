#pragma once
// The text resources the level documents are read from, addressed by resource
// name without extension ("Levels/Level7"). Until the engine plugs in its own
// resource store, a resource is the file <root>/<name>.xml below a content
// root folder. Names are built from level and pattern numbers; still, a name
// that climbs out of the root ("..") or is an absolute path is refused.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hp {

class LevelResources {
public:
    // Looks a text resource up by name; nothing if there is no such resource.
    using Store = std::function<std::optional<std::string>(std::string_view name)>;

    // The text of resource `name` as the file <root>/<name>.xml; nothing if the
    // file does not exist or the name is refused (with a warning in the log).
    // Throws LevelDocumentError if the file exists but cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& root, std::string_view name);

    // A relative name of plain components: not empty, no "." or ".." component,
    // no empty component, no backslash, no NUL, not absolute.
    static bool IsSafeName(std::string_view name);

    // The store LoadFromResources uses: files below `root`.
    static void SetRoot(const std::filesystem::path& root);
    // Replaces the store (the engine's resource store); an empty store restores files below the root.
    static void SetStore(Store store);
    // The current store: the one set by SetStore, else files below the root set
    // by SetRoot, else (no root set) nothing is found.
    static Store CurrentStore();
};

}  // namespace hp
