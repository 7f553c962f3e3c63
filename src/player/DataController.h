#pragma once
// DataController owns the player's progress for the whole run: it creates
// the one PlayerData record, fills it from the save file at start-up, writes
// it back when a level ends or the player leaves or restarts a level, and
// applies the result of a finished level (levels above 300 keep theirs in the
// settings store). Other parts reach it through DataController::Instance().
#include "player/PlayerData.h"

#include <string>

namespace hp {

class AudioSwitches;
class SettingsStore;

class DataController {
public:
    // A controller on the save file in `dataFolder` and on `store` (the
    // process-wide settings store when null). Becomes Instance() unless one
    // exists already.
    explicit DataController(const std::string& dataFolder, SettingsStore* store = nullptr);
    // On the data folder of the program and the process-wide store.
    DataController();
    ~DataController();
    DataController(const DataController&) = delete;
    DataController& operator=(const DataController&) = delete;

    // The controller of this run, or null before one is created.
    static DataController* Instance();

    PlayerData Player;

    // The audio controller whose switches are applied after loading and
    // stored after saving (none: the switches are left alone).
    void SetAudio(AudioSwitches* audio) { audio_ = audio; }

    // Fills Player from the save file, or with the first-start values when
    // there is none or it cannot be read; then applies the sound switches.
    void LoadLocal();
    // Writes Player to the save file and stores the two switches. False when
    // the file could not be written (the record keeps the progress).
    bool SaveLocal();
    bool Save() { return SaveLocal(); }

    // The result of a finished level: `score` and `rating` of this play (0
    // for a loss) against `bestScore`, the best known when the level started.
    // Keeps the higher score and rating, then saves.
    void ApplyLevelResult(int level, int score, int rating, int bestScore);
    // The best score and rating of any level, wherever they are kept.
    int BestScoreOf(int level) const;
    int RatingOf(int level) const;

    const std::string& SavePath() const { return savePath_; }
    const std::string& DataFolderPath() const { return folder_; }
    SettingsStore& Store() const { return *store_; }

private:
    std::string folder_;
    std::string savePath_;
    SettingsStore* store_;
    AudioSwitches* audio_ = nullptr;
};

}  // namespace hp
