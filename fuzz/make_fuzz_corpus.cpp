// Writes small seed corpora for the fuzz targets with the game's own
// writers: save files of a first start, of a long game, with short and long
// arrays, and a few settings files.
#include "platform/SettingsStore.h"
#include "player/SaveFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Binary mode keeps every byte as given, so a 0x0A inside a save file is not expanded on platforms
// that translate line ends. Truncating lets a second run replace the seeds of the first.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Built from the iterator range, so zero bytes inside the save data are kept and do not end the
// string.
std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_corpus OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(root / "savefile", ec);
    std::filesystem::create_directories(root / "settings", ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }

    hp::PlayerData fresh;
    fresh.SetFreshValues();
    // The played save below starts as a copy of this one and writes slot 15, so the array needs
    // its full length here.
    fresh.SpecialBullets.assign(hp::PlayerData::SpecialBulletSlots, 0);
    writeFile(root / "savefile" / "fresh.gd", text(hp::SaveFile::Encode(fresh)));

    hp::PlayerData played = fresh;
    // Scores run from 17 (k = 0) to 119017 (k = 119), and ratings cycle through 0, 1, 2, 3. Both
    // arrays must already hold at least 120 entries, since indexing does not grow them.
    for (int k = 0; k < 120; ++k) {
        played.BestScores[k] = 1000 * k + 17;
        played.LevelRatings[k] = k % 4;
    }
    played.CurrentLevel = 121;
    played.TotalCoin = 123456;
    played.SpecialBullets[15] = 1;
    writeFile(root / "savefile" / "played.gd", text(hp::SaveFile::Encode(played)));

    // Three arrays of lengths 2, 3 and 0, so the lengths stored in one file disagree with each
    // other.
    hp::PlayerData small;
    small.BestScores = {5, 6};
    small.LevelRatings = {1, 2, 3};
    small.SpecialBullets = {};
    small.CurrentLevel = 0;
    writeFile(root / "savefile" / "small.gd", text(hp::SaveFile::Encode(small)));

    hp::PlayerData empty;
    empty.BestScores.clear();
    empty.LevelRatings.clear();
    writeFile(root / "savefile" / "empty-arrays.gd", text(hp::SaveFile::Encode(empty)));

    hp::SettingsStore store;
    store.SetInt("SoundOn", 1);
    store.SetInt("count_open_games", 3);
    store.SetInt("scorelevel301", 12000);
    store.SetFloat("volume", 0.75f);
    // A negative value under a key holding a space, a backslash and a line break: characters a
    // text format has to carry through without splitting the entry.
    store.SetInt("with space\\and\nnewline", -5);
    writeFile(root / "settings" / "typical.txt", store.Serialize());
    writeFile(root / "settings" / "empty.txt", hp::SettingsStore().Serialize());

    std::printf("seed corpora written to %s\n", root.c_str());
    return 0;
}
