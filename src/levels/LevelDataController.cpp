/*
 * Loading fills one slot through a resource store, and reading hands out a pointer into that slot.
 * Loading refuses a level above the limit, while reading falls back to the last slot.
 */
#include "levels/LevelDataController.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace hp {

void LevelDataController::LoadLevelData(int level) { LoadLevelData(level, LevelResources::CurrentStore()); }

void LevelDataController::LoadLevelData(int level, const LevelResources::Store& store) {
    if (level < 1 || level > LevelDocuments::LevelLimit) {
        Log::warn("LevelDataController: level " + std::to_string(level) + " has no slot (1 to " +
                  std::to_string(LevelDocuments::LevelLimit) + ")");
        return;
    }
    // The document is read before the assignment, so a throw leaves the slot's old record in
    // place.
    levelData[static_cast<size_t>(level - 1)] = XMLLevel::LoadFromResources(LevelDocuments::DocumentName(level), store);
}

const XMLLevel* LevelDataController::GetLevelData(int level) const {
    if (level < 1) return nullptr;
    const auto& slot = levelData[static_cast<size_t>(std::min(level, LevelDocuments::LevelLimit) - 1)];
    // The pointer leads into the slot itself, so loading that level again changes or ends the
    // record behind it.
    return slot ? &*slot : nullptr;
}

}  // namespace hp
