/*
 * Picks, reads and caches the texts of the rate dialog. Shared fills one cache for the whole
 * program through ForLanguage, which turns the language code into a resource path;
 * LoadFromResources then hands that resource's text to Parse. When this yields no usable set,
 * BuiltIn steps in, so callers need no error check. References from Shared, or from Text on the
 * shared set, end with ResetShared.
 */
#include "ui/XMLRate.h"

#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "ui/LanguageHelper.h"

namespace hp {

namespace {
std::optional<XMLRate>& shared() {
    static std::optional<XMLRate> s;
    return s;
}
int& loads() {
    static int n = 0;
    return n;
}
}  // namespace

XMLRate XMLRate::BuiltIn() {
    XMLRate r;
    r.Values = {
        "I am a programmer working very hard to give you the best free application. Your 5-star review is worth "
        "more than all money. Please write a nice review in Google Play to encourage me to improve the app in next "
        "versions",
        "Rate me 5 stars", "Dislike it", "No, thanks", "Rate me 5 stars"};
    return r;
}

bool XMLRate::Parse(const std::string& xml, XMLRate& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "resources") return false;
    // Collected in a local, so `out` keeps its old content whenever false is returned.
    XMLRate r;
    for (pugi::xml_node s : root.children("string")) r.Values.push_back(s.text().as_string());
    if (int(r.Values.size()) < kShownTexts) return false;
    // A text of blanks alone counts as empty. Entries past the fourth are not looked at.
    for (int i = 0; i < kShownTexts; ++i)
        if (r.Values[size_t(i)].find_first_not_of(" \t\r\n") == std::string::npos) return false;
    out = std::move(r);
    return true;
}

XMLRate XMLRate::LoadFromResources(const std::string& path) {
    std::optional<std::string> text = Resources::loadText(path);
    if (!text) return BuiltIn();
    XMLRate r;
    if (!Parse(*text, r)) {
        Log::warn("rate dialog texts: " + path + " is not a usable set of texts; the built-in English is used");
        return BuiltIn();
    }
    return r;
}

std::string XMLRate::ResourceFor(const std::string& code) {
    if (code.empty()) return std::string(kFolder) + "/strings";
    return std::string(kFolder) + "-" + code + "/strings";
}

XMLRate XMLRate::ForLanguage(const std::string& code) {
    // Only a code of the fixed table can name a folder.
    const std::string known = LanguageHelper::IsTableCode(code) ? code : std::string("en");
    std::string path = ResourceFor(known);
    // This read only tests that the resource exists. One that exists but fails to parse leads to
    // the built-in English, not to the fallback folder.
    if (!Resources::loadText(path)) path = ResourceFor("");
    Log::info("rate dialog texts: " + path);
    return LoadFromResources(path);
}

const XMLRate& XMLRate::Shared() {
    if (!shared()) {
        ++loads();
        shared() = ForLanguage(LanguageHelper::Get2LetterISOCodeFromSystemLanguage());
    }
    return *shared();
}

void XMLRate::ResetShared() { shared().reset(); }

int XMLRate::sharedLoads() { return loads(); }

const std::string& XMLRate::Text(int i) const {
    if (i >= 0 && size_t(i) < Values.size()) return Values[size_t(i)];
    static const XMLRate builtIn = BuiltIn();
    // With four loaded texts, index 4 gives built-in entry 4; -1 is clamped to entry 0.
    return builtIn.Values[size_t(std::clamp(i, 0, int(builtIn.Values.size()) - 1))];
}

}  // namespace hp
