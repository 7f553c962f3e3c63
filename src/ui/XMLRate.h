#pragma once
// XMLRate holds the five texts of the rate dialog: 0 the message, 1 the title
// and the rate button's label, 2 the dislike label, 3 the no-thanks label, 4
// unused. They come from a small XML resource ("resources" with one "string"
// per text, in that order) chosen by the system language, and English is
// built in for when there is none.
//
// A resource that is missing, is not XML of that form, or holds fewer than
// four non-empty texts gives the built-in texts, so the dialog never shows a
// blank button. The texts are loaded once per run, wherever first needed
// (`Shared`), and kept for the map, the home screen and the level screen.
#include <string>
#include <vector>

namespace hp {

class XMLRate {
public:
    std::vector<std::string> Values;

    static constexpr const char* kFolder = "RateGame/Languages/values";
    static constexpr int kShownTexts = 4;

    // The built-in English texts.
    static XMLRate BuiltIn();
    // The texts of resource `path`, or the built-in texts when it is missing or unusable.
    static XMLRate LoadFromResources(const std::string& path);
    // Reads a document's text; false when it is not a usable set of texts.
    static bool Parse(const std::string& xml, XMLRate& out);
    // The resource name for a language code of the fixed table ("fr" gives
    // "RateGame/Languages/values-fr/strings"); the fallback "values/strings" for an empty code.
    static std::string ResourceFor(const std::string& code);
    // The texts for the language `code`: its resource, else the fallback resource, else the built-in texts.
    static XMLRate ForLanguage(const std::string& code);

    // The texts for the system language, loaded on the first call.
    static const XMLRate& Shared();
    // Forgets the loaded texts (tests; the next Shared() loads again).
    static void ResetShared();
    // How many times Shared() has read resources this run.
    static int sharedLoads();

    // Entry i, or the built-in entry when out of range.
    const std::string& Text(int i) const;
};

}  // namespace hp
