/*
 * Reads the save into Player at start-up, mends it, and writes it back later, while the sound
 * switches are kept in the settings store. LoadLocal has to run before SaveLocal: it alone sets
 * damagedSave_, the flag that makes the next save move an unreadable file aside instead of
 * replacing it. Level results split at PlayerData::LevelSlots: up to 300 they live in Player,
 * above that in the store. Failures collect as notices until TakeNotice hands them out.
 */
#include "player/DataController.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "player/AudioSwitches.h"
#include "player/SaveFile.h"
#include "player/SettingsKeys.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>


namespace hp {
namespace {

// Returns a reference so that the constructor and destructor can write the slot.
DataController*& instanceSlot() {
    static DataController* instance = nullptr;
    return instance;
}

// Brings a loaded record to the shape the game relies on.
void repairLoaded(PlayerData& p) {
    // A save without this member decodes as 0, so it ends up at level 1.
    if (p.CurrentLevel <= 0) p.CurrentLevel = 1;
    // A damaged or edited number (a flipped high bit) cannot stand for real play.
    if (p.CurrentLevel > DataController::MaxCurrentLevel) p.CurrentLevel = DataController::MaxCurrentLevel;
    const size_t slots = PlayerData::LevelSlots;
    if (p.LevelRatings.size() < slots) {
        // Older saves held fewer levels: keep theirs, the rest are unplayed.
        std::vector<int32_t> ratings(slots, -1);
        std::vector<int32_t> scores(slots, 0);
        // With 100 stored ratings, entries 0 to 99 are copied and 100 to 299 keep -1 and 0.
        for (size_t k = 0; k < p.LevelRatings.size(); ++k) {
            ratings[k] = p.LevelRatings[k];
            if (k < p.BestScores.size()) scores[k] = p.BestScores[k];
        }
        p.LevelRatings = std::move(ratings);
        p.BestScores = std::move(scores);
    } else if (p.BestScores.size() < slots) {
        p.BestScores.resize(slots, 0);
    }
}

// Three digits keep text order equal to number order: base-002 sorts before base-010.
std::string numbered(const std::string& base, int n) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", n);
    return base + suffix;
}

}  // namespace

DataController::DataController(const std::string& dataFolder, SettingsStore* store)
    : folder_(dataFolder),
      savePath_(dataFolder + SaveFile::FileName),
      store_(store ? store : &SettingsStore::Instance()) {
    if (!instanceSlot()) instanceSlot() = this;
}

DataController::DataController() : DataController(DataFolder::Path()) {}

DataController::~DataController() {
    if (instanceSlot() == this) instanceSlot() = nullptr;
}

DataController* DataController::Instance() { return instanceSlot(); }

void DataController::LoadLocal() {
    Log::info("-------------->" + folder_);
    PlayerData loaded;
    std::string error;
    switch (SaveFile::Read(savePath_, loaded, error)) {
        case SaveFile::ReadStatus::Loaded:
            repairLoaded(loaded);
            Player = std::move(loaded);
            Log::info("load data player local done");
            break;
        case SaveFile::ReadStatus::Failed:
            Log::error("cannot load the save file " + savePath_ + ": " + error);
            // Kept as it is until the first save moves it aside, never written over.
            damagedSave_ = true;
            damagedNotice_ = DamagedSaveNotice;
            [[fallthrough]];
        case SaveFile::ReadStatus::Missing: Player.SetFreshValues(); break;
    }
    // Stored counts are dropped: whatever the read gave, there are 24 zeros afterwards.
    Player.SpecialBullets.assign(PlayerData::SpecialBulletSlots, 0);

    if (audio_) {
        audio_->ToggleSound(store_->GetInt(SettingsKeys::SoundOn, SettingsKeys::SoundOnDefault) == 1, false);
        audio_->ToggleMusic(store_->GetInt(SettingsKeys::MusicOn, SettingsKeys::MusicOnDefault) == 1, false);
    }
}

bool DataController::keepDamagedSave(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(savePath_, ec)) {
        damagedSave_ = false;  // gone meanwhile: nothing left to keep
        return true;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // A name of its own that sorts after every damaged file kept before (a
    // second one within the same second gets -002, -003, ...).
    const std::string base = savePath_ + std::string(DamagedSuffix) + stamp;
    std::string kept = base;
    // The check looks one number ahead: if base was pruned but base-002 remains, base is free yet
    // would sort before it, so the loop goes on to base-003. With only base taken, it stops at
    // base-002.
    for (int n = 2; fs::exists(kept, ec) || fs::exists(numbered(base, n), ec); ++n) kept = numbered(base, n);
    // On failure damagedSave_ stays set, so the file is not written over and the next save tries
    // again.
    fs::rename(savePath_, kept, ec);
    if (ec) {
        error = "cannot keep the damaged save file aside as " + kept + ": " + ec.message();
        return false;
    }
    damagedSave_ = false;
    Log::warn("the damaged save file is kept as " + kept);

    // Only the newest few are kept.
    std::vector<std::string> damaged;
    const std::string prefix = fs::path(savePath_).filename().string() + std::string(DamagedSuffix);
    for (const auto& entry : fs::directory_iterator(fs::path(savePath_).parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) damaged.push_back(entry.path().string());
    std::sort(damaged.begin(), damaged.end());
    // Five files with three to keep: i = 0 and 1 pass, but 2 + 3 is not below 5, so the two oldest
    // go. Subtracting from size() instead would wrap around with fewer than three files.
    for (size_t i = 0; i + DamagedFilesKept < damaged.size(); ++i) {
        fs::remove(damaged[i], ec);
        Log::info("removed the old damaged save file " + damaged[i]);
    }
    return true;
}

bool DataController::SaveLocal() {
    std::string error;
    // The order matters: the folder must exist, then the damaged file must be out of the way, and
    // only then is the path written. The first step that fails stops the rest and leaves its
    // error.
    bool ok = DataFolder::CreateFolder(folder_, &error) && (!damagedSave_ || keepDamagedSave(error)) &&
              SaveFile::Write(savePath_, Player, &error);
    if (!ok) {
        Log::warn("cannot write the save file " + savePath_ + ": " + error);
        noteSaveFailure();
    }
    if (audio_) {
        store_->SetInt(SettingsKeys::SoundOn, audio_->IsSoundOn() ? 1 : 0);
        store_->SetInt(SettingsKeys::MusicOn, audio_->IsMusicOn() ? 1 : 0);
    }
    return ok;
}

void DataController::ApplyLevelResult(int level, int score, int rating, int bestScore) {
    if (level > PlayerData::LevelSlots) {
        if (score > bestScore) {
            store_->SetInt(SettingsKeys::ScoreLevel(level), score);
            if (!store_->Save()) noteSaveFailure();
        }
        // The stored rating is read again here, while the score is measured against the caller's
        // bestScore. A loss (0) replaces -1 but never lowers earned stars.
        if (store_->GetInt(SettingsKeys::RateLevel(level), SettingsKeys::RateLevelDefault) < rating) {
            store_->SetInt(SettingsKeys::RateLevel(level), rating);
            if (!store_->Save()) noteSaveFailure();
        }
    } else if (level >= 1) {
        size_t k = size_t(level - 1);
        if (score > bestScore && k < Player.BestScores.size()) Player.BestScores[k] = score;
        if (k < Player.LevelRatings.size() && Player.LevelRatings[k] < rating) Player.LevelRatings[k] = rating;
    } else {
        Log::warn("level result for level " + std::to_string(level) + " ignored");
    }
    SaveLocal();
}

void DataController::noteSaveFailure() {
    // The flag is never reset, so taking the notice does not let a later failure raise it again.
    if (saveFailureShown_) return;
    saveFailureShown_ = true;
    saveFailureNotice_ = SaveFailedNotice;
}

std::string DataController::TakeNotice() {
    std::string notice = std::move(damagedNotice_);
    // A moved-from string has an unspecified value, so it is cleared to make the next call return
    // nothing.
    damagedNotice_.clear();
    if (notice.empty()) {
        notice = std::move(saveFailureNotice_);
        saveFailureNotice_.clear();
    } else if (!saveFailureNotice_.empty()) {
        notice += "\n" + saveFailureNotice_;
        saveFailureNotice_.clear();
    }
    return notice;
}

int DataController::BestScoreOf(int level) const {
    if (level > PlayerData::LevelSlots) return store_->GetInt(SettingsKeys::ScoreLevel(level), SettingsKeys::ScoreLevelDefault);
    // For level 0 this wraps to a huge value, but level >= 1 is tested before k is used.
    size_t k = size_t(level - 1);
    return level >= 1 && k < Player.BestScores.size() ? Player.BestScores[k] : 0;
}

int DataController::RatingOf(int level) const {
    if (level > PlayerData::LevelSlots) return store_->GetInt(SettingsKeys::RateLevel(level), SettingsKeys::RateLevelDefault);
    size_t k = size_t(level - 1);
    return level >= 1 && k < Player.LevelRatings.size() ? Player.LevelRatings[k] : -1;
}

}  // namespace hp
