#include "levels/LevelLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "levels/LevelDocumentError.h"
#include "levels/LevelDocuments.h"
#include "levels/LevelResources.h"
#include "levels/LevelValidator.h"
#include "platform/Log.h"

namespace hp {

namespace {

// "line 3, column 7: <what is wrong>" from a document error (the file name left out).
std::string describe(const LevelDocumentError& e) {
    std::string text = e.what();
    if (text.rfind(e.source(), 0) == 0) text = text.substr(e.source().size());
    if (e.line() > 0) {
        const std::string place = ":" + std::to_string(e.line()) + ":" + std::to_string(e.column()) + ": ";
        if (text.rfind(place, 0) == 0) text = text.substr(place.size());
        if (size_t o = text.rfind(" (offset "); o != std::string::npos) text = text.substr(0, o);
        return "line " + std::to_string(e.line()) + ", column " + std::to_string(e.column()) + ": " + text;
    }
    if (text.rfind(": ", 0) == 0) text = text.substr(2);
    return text;
}

}  // namespace

std::string LevelLoader::Check(const XMLLevel& level, const std::string& what) {
    const std::vector<std::string> problems = LevelValidator::Validate(level);
    if (problems.empty()) return {};
    std::string msg = what + " cannot be played: " + problems.front();
    if (problems.size() > 1)
        msg += " (and " + std::to_string(problems.size() - 1) + " more problem" + (problems.size() > 2 ? "s" : "") + ")";
    return msg;
}

LevelLoader::Result LevelLoader::ForLevel(int level) {
    Result r;
    const std::string what = "Level " + std::to_string(level);
    if (level < 1) {
        r.error = what + " does not exist.";
        return r;
    }
    const std::string name = LevelDocuments::LevelResourceName(level);
    try {
        std::optional<XMLLevel> doc = XMLLevel::LoadFromResources(name);
        if (!doc) {
            r.error = what + " is not available yet: there is no level document \"" + name + "\".";
            return r;
        }
        r.error = Check(*doc, what);
        if (r.error.empty()) r.level = std::move(doc);
    } catch (const LevelDocumentError& e) {
        r.error = what + " cannot be played: its level document is damaged (" + describe(e) + ").";
    } catch (const std::exception& e) {
        r.error = what + " cannot be played: " + e.what();
    }
    if (!r.ok()) Log::warn("level start: " + r.error);
    return r;
}

LevelLoader::Result LevelLoader::FromFile(const std::string& path) {
    Result r;
    const std::string what = "The level file \"" + path + "\"";
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            r.error = what + " is a folder, not a level document.";
            return r;
        }
        std::optional<XMLLevel> doc = XMLLevel::Load(path);
        if (!doc) {
            r.error = what + " does not exist.";
            return r;
        }
        r.error = Check(*doc, what);
        if (r.error.empty()) r.level = std::move(doc);
    } catch (const LevelDocumentError& e) {
        r.error = what + " is not a level document that can be read (" + describe(e) + ").";
    } catch (const std::exception& e) {
        r.error = what + " cannot be played: " + e.what();
    }
    if (!r.ok()) Log::warn("level start: " + r.error);
    return r;
}

bool LevelLoader::HasDocument(int level) {
    if (level < 1) return false;
    // Only whether it is there: a damaged one is still there, and the level screen says what is wrong with it.
    const LevelResources::Store& store = LevelResources::CurrentStore();
    return store && store(LevelDocuments::LevelResourceName(level)).has_value();
}

int LevelLoader::PlayableLevel(int level) {
    if (level < 1) return 1;
    if (HasDocument(level)) return level;
    // Above the last document the levels run through 200 shared documents, so
    // the 200 levels below `level` try each of them once; when none is there,
    // go on from the last level with a document of its own. At most 500 looks,
    // whatever the number.
    const int limit = LevelDocuments::LevelLimit;
    if (level > limit) {
        const int lowest = std::max(limit + 1, level - 199);
        for (int l = level - 1; l >= lowest; --l)
            if (HasDocument(l)) return l;
    }
    for (int l = std::min(level - 1, limit); l >= 1; --l)
        if (HasDocument(l)) return l;
    return 1;
}

}  // namespace hp
