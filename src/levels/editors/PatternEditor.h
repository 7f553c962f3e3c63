#pragma once
// PatternEditor is the level editor working on pattern files (scene
// "PatternEditor"): the small documents Patterns/Pattern<N>.xml that the
// level generator stacks into levels. It starts with 6 rows, loads and saves
// pattern files instead of level documents, has no play test, and its back
// button leads to the generator.
#include "levels/editors/MapEditor.h"

namespace hp {

class PatternEditor : public MapEditor {
public:
    static constexpr const char* kSceneName = "PatternEditor";
    void OnBack() override;

protected:
    std::string SceneName() const override { return kSceneName; }
    std::string Title() const override { return "Pattern editor"; }
    std::string NumberCaption() const override { return "Pattern"; }
    std::string DocumentLabel(int number) const override { return "Pattern " + std::to_string(number); }
    int StartRows() const override { return 6; }
    int MaxNumber() const override;
    bool HasPlayTest() const override { return false; }
    std::optional<std::filesystem::path> DocumentFile(int number) const override;
};

}  // namespace hp
