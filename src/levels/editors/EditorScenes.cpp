/*
 * Ties the editor screens to their scene names. Register sets the content root before it registers
 * the scene factories, so that an editor finds its documents when its scene is created, and
 * SceneFor returns the same kSceneName constants, so a chosen word leads to a registered scene.
 */
#include "levels/editors/EditorScenes.h"

#include "levels/editors/EditorFiles.h"
#include "levels/editors/GenLevelEditor.h"
#include "levels/editors/MapEditor.h"
#include "levels/editors/PatternEditor.h"
#include "platform/SceneManager.h"

namespace hp {

void EditorScenes::Register(const std::filesystem::path& contentRoot) {
    EditorFiles::SetRoot(contentRoot);
    SceneManager::registerScene(MapEditor::kSceneName, [] { MapEditor::Create<MapEditor>(); });
    SceneManager::registerScene(PatternEditor::kSceneName, [] { MapEditor::Create<PatternEditor>(); });
    SceneManager::registerScene(GenLevelEditor::kSceneName, [] { MapEditor::Create<GenLevelEditor>(); });
}

std::string EditorScenes::SceneFor(const std::string& choice) {
    if (choice == "level") return MapEditor::kSceneName;
    if (choice == "pattern") return PatternEditor::kSceneName;
    if (choice == "generator") return GenLevelEditor::kSceneName;
    return {};
}

}  // namespace hp
