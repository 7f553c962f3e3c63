/*
 * Builds the paths of level and pattern documents from their numbers and writes records to them.
 * The path functions start from Root, which uses the folder given to SetRoot or else the resource
 * root. Write is WriteAll with one document, and WriteAll has two passes: temporary files first,
 * then renames. Failures come back as text, with an empty string for success.
 */
#include "levels/editors/EditorFiles.h"

#include <cctype>
#include <fstream>
#include <system_error>

#include "levels/LevelDocumentError.h"
#include "levels/LevelDocuments.h"
#include "levels/editors/EditorLayout.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace hp {

namespace {

// Holds the one root shared by all calls; it is empty until SetRoot is called.
fs::path& rootSlot() {
    static fs::path root;
    return root;
}

// The temporary name a document is written under before the rename.
fs::path tempFor(const fs::path& path) {
    fs::path t = path;
    t += ".saving";
    return t;
}

// On success the temporary file stays behind for the caller to rename or remove; a failed write
// removes it here.
std::string writeTemp(const fs::path& path, const std::string& text) {
    std::error_code ec;
    const fs::path folder = path.parent_path();
    fs::create_directories(folder, ec);
    // The folder test decides, not the result of create_directories, so a folder that was already
    // there is fine.
    if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " cannot be made";
    const fs::path temp = tempFor(path);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "the folder " + folder.string() + " cannot be written to";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        out.close();
        fs::remove(temp, ec);
        return "writing " + temp.filename().string() + " failed (is the disk full?)";
    }
    return {};
}

}  // namespace

void EditorFiles::SetRoot(const fs::path& root) { rootSlot() = root; }

fs::path EditorFiles::Root() { return rootSlot().empty() ? Resources::root() : rootSlot(); }

std::optional<fs::path> EditorFiles::LevelFile(int level) {
    if (level < EditorLayout::minLevel || level > EditorLayout::maxLevel) return std::nullopt;
    return Root() / (LevelDocuments::DocumentName(level) + ".xml");
}

std::optional<fs::path> EditorFiles::PatternFile(int pattern) {
    if (pattern < 1 || pattern > EditorLayout::maxPattern) return std::nullopt;
    return Root() / (LevelDocuments::PatternResourceName(pattern) + ".xml");
}

// Counts files and does not look for the highest number: Pattern1.xml and Pattern5.xml give 2.
int EditorFiles::CountPatterns() {
    std::error_code ec;
    const fs::path folder = Root() / "Patterns";
    if (!fs::is_directory(folder, ec)) return 0;
    int count = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string prefix = "Pattern", suffix = ".xml";
        // Prefix and suffix take 7 + 4 = 11 characters, so "Pattern.xml" is skipped and
        // "Pattern7.xml" with 12 goes on to the digit test.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool allDigits = !digits.empty();
        for (char ch : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(ch));
        if (allDigits && it->is_regular_file(ec)) ++count;
    }
    return count;
}

std::string EditorFiles::Write(const fs::path& path, const XMLLevel& level) { return WriteAll({{path, level}}); }

std::string EditorFiles::WriteAll(const std::vector<std::pair<fs::path, XMLLevel>>& documents) {
    std::error_code ec;
    auto dropTemps = [&](size_t upTo) {
        for (size_t i = 0; i < upTo; ++i) fs::remove(tempFor(documents[i].first), ec);
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        const std::string why = writeTemp(documents[i].first, documents[i].second.ToXml());
        if (!why.empty()) {
            // Removes the files of documents 0 to i - 1; writeTemp has dealt with its own failure
            // at i.
            dropTemps(i);
            return why;
        }
    }
    for (size_t i = 0; i < documents.size(); ++i) {
        fs::rename(tempFor(documents[i].first), documents[i].first, ec);
        if (ec) {
            // Only a rename of a file next to its own temporary copy can fail here (a folder in the way).
            const std::string why = documents[i].first.filename().string() + " cannot be replaced: " + ec.message();
            std::error_code ignored;
            // Temporaries before i have already become documents, so only those from i on are left
            // to remove.
            for (size_t j = i; j < documents.size(); ++j) fs::remove(tempFor(documents[j].first), ignored);
            return why + (i > 0 ? " (" + std::to_string(i) + " documents were already written)" : "");
        }
    }
    return {};
}

}  // namespace hp
