#pragma once
// The player's progress as text for the command line (--progress): current
// level, coins, lives, then one line per finished level with its stars and
// best score, levels above 300 taken from the settings store.
#include <string>

namespace hp {

class PlayerData;
class SettingsStore;

std::string FormatProgress(const PlayerData& player, const SettingsStore& store);

}  // namespace hp
