#pragma once
// Registers the three editor scenes, "MapEditor" (level editor),
// "PatternEditor" and "GenLevelEditor" (level generator), which read and
// write the documents of `contentRoot` (see EditorFiles).
#include <filesystem>
#include <string>

namespace hp {

class EditorScenes {
public:
    static void Register(const std::filesystem::path& contentRoot);
    // The scene of an --editor choice ("level", "pattern", "generator"); empty for another word.
    static std::string SceneFor(const std::string& choice);
};

}  // namespace hp
