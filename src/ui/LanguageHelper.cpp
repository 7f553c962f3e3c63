/*
 * Reduces a locale string to one code of a fixed table. CodeFor cuts out the leading letters,
 * singles out Chinese with a region, then tries the aliases and the table, and falls back to "en".
 * The system's language takes the same path as the test override, which wins when set.
 */
#include "ui/LanguageHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/AppServices.h"

namespace hp {

namespace {

// The table's codes.
constexpr std::array<std::string_view, 40> kCodes{
    "af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de", "el", "iw", "hu", "is",
    "in", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

// Languages the system names by another code than the table does.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kAliases{{{"he", "iw"},
                                                                                  {"be", "by"},
                                                                                  {"id", "in"},
                                                                                  {"nb", "no"},
                                                                                  {"nn", "no"},
                                                                                  {"hr", "sh"},
                                                                                  {"sr", "sh"},
                                                                                  {"bs", "sh"},
                                                                                  {"ji", "en"}}};

}  // namespace

// The match is exact and case-sensitive: "fr" is found, "FR" is not, so CodeFor lowers the letters
// first.
bool LanguageHelper::IsTableCode(const std::string& code) {
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

std::string LanguageHelper::CodeFor(const std::string& systemLocale) {
    // The language part, lower case: letters up to the first '_', '-', '.' or '@'.
    std::string lang;
    size_t i = 0;
    for (; i < systemLocale.size() && lang.size() < 8; ++i) {
        // std::isalpha is undefined for negative values, which bytes above 127 would be where char
        // is signed.
        const unsigned char c = static_cast<unsigned char>(systemLocale[i]);
        if (!std::isalpha(c)) break;
        lang += char(std::tolower(c));
    }
    // For "zh-TW" i stops at 2, on the '-', so a region is seen; plain "zh" runs to the end and
    // goes on to the table.
    const bool hasRegion = i < systemLocale.size() && (systemLocale[i] == '_' || systemLocale[i] == '-');
    // Chinese with a region is reported as simplified or traditional Chinese, which the table lacks.
    if (lang == "zh" && hasRegion) return "en";
    // "nb_NO" leaves "nb", which becomes "no" here; the table lacks "nb", so without this pass it
    // would end as "en".
    for (const auto& [from, to] : kAliases)
        if (lang == from) return std::string(to);
    if (lang.size() == 2 && IsTableCode(lang)) return lang;
    // Empty input, "C" and unlisted languages all end here.
    return "en";
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage() {
    if (systemLocaleForTesting) return CodeFor(*systemLocaleForTesting);
    return CodeFor(AppServices::SystemLanguage());
}

}  // namespace hp
