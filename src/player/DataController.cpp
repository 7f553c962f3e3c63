#include "player/DataController.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "player/AudioSwitches.h"
#include "player/SaveFile.h"
#include "player/SettingsKeys.h"


namespace hp {
namespace {

DataController*& instanceSlot() {
    static DataController* instance = nullptr;
    return instance;
}

// Brings a loaded record to the shape the game relies on.
void repairLoaded(PlayerData& p) {
    if (p.CurrentLevel <= 0) p.CurrentLevel = 1;
    const size_t slots = PlayerData::LevelSlots;
    if (p.LevelRatings.size() < slots) {
        // Older saves held fewer levels: keep theirs, the rest are unplayed.
        std::vector<int32_t> ratings(slots, -1);
        std::vector<int32_t> scores(slots, 0);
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
            [[fallthrough]];
        case SaveFile::ReadStatus::Missing: Player.SetFreshValues(); break;
    }
    Player.SpecialBullets.assign(PlayerData::SpecialBulletSlots, 0);

    if (audio_) {
        audio_->ToggleSound(store_->GetInt(SettingsKeys::SoundOn, SettingsKeys::SoundOnDefault) == 1, false);
        audio_->ToggleMusic(store_->GetInt(SettingsKeys::MusicOn, SettingsKeys::MusicOnDefault) == 1, false);
    }
}

bool DataController::SaveLocal() {
    std::string error;
    bool ok = DataFolder::CreateFolder(folder_, &error) && SaveFile::Write(savePath_, Player, &error);
    if (!ok) Log::warn("cannot write the save file " + savePath_ + ": " + error);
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
            store_->Save();
        }
        if (store_->GetInt(SettingsKeys::RateLevel(level), SettingsKeys::RateLevelDefault) < rating) {
            store_->SetInt(SettingsKeys::RateLevel(level), rating);
            store_->Save();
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

int DataController::BestScoreOf(int level) const {
    if (level > PlayerData::LevelSlots) return store_->GetInt(SettingsKeys::ScoreLevel(level), SettingsKeys::ScoreLevelDefault);
    size_t k = size_t(level - 1);
    return level >= 1 && k < Player.BestScores.size() ? Player.BestScores[k] : 0;
}

int DataController::RatingOf(int level) const {
    if (level > PlayerData::LevelSlots) return store_->GetInt(SettingsKeys::RateLevel(level), SettingsKeys::RateLevelDefault);
    size_t k = size_t(level - 1);
    return level >= 1 && k < Player.LevelRatings.size() ? Player.LevelRatings[k] : -1;
}

}  // namespace hp
