#pragma once
// An optional cache of level records, one slot per level document 1 to 300,
// reachable through the static Instance of the object created last. It only
// loads when asked to; the level flow reads documents directly.
#include <array>
#include <optional>

#include "levels/LevelDocuments.h"
#include "levels/LevelResources.h"
#include "levels/XMLLevel.h"

namespace hp {

class LevelDataController {
public:
    static inline LevelDataController* Instance = nullptr;

    LevelDataController() { Instance = this; }
    ~LevelDataController() {
        if (Instance == this) Instance = nullptr;
    }
    LevelDataController(const LevelDataController&) = delete;
    LevelDataController& operator=(const LevelDataController&) = delete;

    // Slot i holds level i + 1.
    std::array<std::optional<XMLLevel>, LevelDocuments::LevelLimit> levelData;

    // Reads "Levels/Level" + level into its slot (emptied when there is no such
    // document). A level outside 1 to 300 has no slot and is ignored with a
    // warning. A malformed document throws LevelDocumentError.
    void LoadLevelData(int level);
    void LoadLevelData(int level, const LevelResources::Store& store);

    // The record in slot min(level, 300) - 1, so levels above 300 get level
    // 300's record; nothing for a level below 1 or a slot never loaded.
    const XMLLevel* GetLevelData(int level) const;
};

}  // namespace hp
