#pragma once
// DataController owns the player's progress for the whole run: it creates
// the one PlayerData record, fills it from the save file at start-up, writes
// it back when a level ends or the player leaves or restarts a level, and
// applies the result of a finished level (levels above 300 keep theirs in the
// settings store). Other parts reach it through DataController::Instance().
#include "player/PlayerData.h"

#include <cstdint>
#include <string>
#include <string_view>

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

    // The highest CurrentLevel a loaded save keeps (higher ones are clamped to
    // it): a million levels is years of play, far below where a level number
    // plus one would overflow.
    static constexpr int32_t MaxCurrentLevel = 1000000;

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

    // What the player should be told once about the save file, then empty: a
    // damaged save found at start-up (kept aside as plok.gd.damaged-<time> at
    // the first save, never written over), and the first failed save of the
    // run (each later save tries again without a word).
    std::string TakeNotice();
    static constexpr const char* DamagedSaveNotice =
        "Damaged save kept aside: a new game begins.";
    static constexpr const char* SaveFailedNotice = "Progress could not be saved";
    static constexpr std::string_view DamagedSuffix = ".damaged-";
    static constexpr size_t DamagedFilesKept = 3;

    const std::string& SavePath() const { return savePath_; }
    const std::string& DataFolderPath() const { return folder_; }
    SettingsStore& Store() const { return *store_; }

private:
    std::string folder_;
    std::string savePath_;
    SettingsStore* store_;
    AudioSwitches* audio_ = nullptr;
    bool damagedSave_ = false;  // the file at savePath_ could not be read and is not yet kept aside
    bool saveFailureShown_ = false;
    std::string damagedNotice_, saveFailureNotice_;

    // Moves the damaged save to a name of its own beside it; false (with
    // `error`) when it cannot, and then nothing may be written over it.
    bool keepDamagedSave(std::string& error);
    // The first failed save or settings flush of the run leaves a notice.
    void noteSaveFailure();
};

}  // namespace hp
