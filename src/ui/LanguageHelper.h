#pragma once
// LanguageHelper turns the system language into the lower-case code of the
// rate dialog's fixed language table ("fr" for French, "iw" for Hebrew, "by"
// for Belarusian, "in" for Indonesian, "sh" for Serbo-Croatian, ...). Any
// language outside the table, and Chinese reported with a region (simplified
// or traditional), gives "en". The code only ever comes from the table, so
// whatever the system reports can never name another folder.
#include <optional>
#include <string>

namespace hp {

class LanguageHelper {
public:
    // The code for the system's preferred language.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    // The code for a locale as the system reports it ("fr", "pt_BR", "zh-TW", "nb").
    static std::string CodeFor(const std::string& systemLocale);
    // `code` is one of the table's codes.
    static bool IsTableCode(const std::string& code);

    // Stands in for the system's language (tests).
    static inline std::optional<std::string> systemLocaleForTesting;
};

}  // namespace hp
