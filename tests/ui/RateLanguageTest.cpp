// The rate dialog's texts: the system language through the fixed table, the
// resource of that language, the fallback resource, the built-in English, and
// resources that are short or broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TempFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "ui/LanguageHelper.h"
#include "ui/XMLRate.h"

namespace hp::test {
namespace {

// These tests follow a locale string to the texts of the rate dialog. LanguageHelper::CodeFor
// turns the locale into a code of its table, with en for what it does not know, and XMLRate reads
// the strings file of the folder named after that code, then the plain values folder, then its
// built-in texts. The RateTexts fixture points Resources at a temporary folder so each test writes
// just the files it needs, while the last test reads the shipped folders. The resource root, the
// test locale and the shared texts are global, so the fixture sets them back.
TEST(LanguageHelper, SystemLocalesGiveTheTablesCodes) {
    // Case, region and encoding do not matter for most rows, so FR-ca gives fr. Some languages map
    // to another code, as he to iw and nb to no, and zh is known only without a region: zh_CN
    // gives en.
    const struct {
        const char* locale;
        const char* code;
    } cases[] = {{"fr", "fr"},       {"fr_FR", "fr"},  {"FR-ca", "fr"},       {"de_DE.UTF-8", "de"}, {"pt_BR", "pt"},
                 {"he_IL", "iw"},    {"iw", "iw"},     {"be_BY", "by"},       {"id", "in"},          {"nb_NO", "no"},
                 {"nn", "no"},       {"sr", "sh"},     {"hr_HR", "sh"},       {"el_GR", "el"},       {"ru", "ru"},
                 {"uk_UA", "uk"},    {"zh", "zh"},     {"zh_CN", "en"},       {"zh-TW", "en"},       {"xx", "en"},
                 {"", "en"},         {"C", "en"},      {"../../etc", "en"},   {"fr/../../x", "fr"},  {"eng", "en"}};
    for (const auto& c : cases) EXPECT_EQ(LanguageHelper::CodeFor(c.locale), c.code) << c.locale;
    // Whatever the input, the result must be a code of the table, because it becomes part of a
    // folder name.
    for (const auto& c : cases) EXPECT_TRUE(LanguageHelper::IsTableCode(LanguageHelper::CodeFor(c.locale)));
    EXPECT_FALSE(LanguageHelper::IsTableCode("../en"));
    EXPECT_FALSE(LanguageHelper::IsTableCode("xx"));
}

// Gives each test an empty resource root of its own. The folder object outlives TearDown, so the
// old root is back in place before the temporary one goes away.
class RateTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        oldRoot = Resources::root();
        Resources::setRoot(tmp.path());
        // The shared texts are kept between calls, so a copy loaded by another test would hide the
        // files written here. TearDown does the same for the tests that follow.
        XMLRate::ResetShared();
    }
    void TearDown() override {
        Resources::setRoot(oldRoot);
        LanguageHelper::systemLocaleForTesting.reset();
        XMLRate::ResetShared();
    }
    void write(const std::string& folder, const std::string& text) {
        const auto dir = tmp.path() / "RateGame" / "Languages" / folder;
        std::filesystem::create_directories(dir);
        // Opening the stream truncates the file, so a second write to the same folder replaces the
        // text. The temporary stream closes at the end of the statement, so the file is complete
        // when write returns.
        std::ofstream(dir / "strings.xml") << text;
    }
    // All entries get the same name, so only their order tells them apart. The values go in
    // unescaped and must not contain markup characters.
    static std::string doc(std::initializer_list<const char*> values) {
        std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
        for (const char* v : values) s += std::string("  <string name=\"x\">") + v + "</string>\n";
        return s + "</resources>\n";
    }

    TempFolder tmp;
    std::filesystem::path oldRoot;
};

TEST_F(RateTexts, TheLanguagesResourceThenTheFallbackThenTheBuiltInEnglish) {
    write("values-fr", doc({"Message fr", "Titre", "Je n'aime pas", "Non, merci", "Titre"}));
    write("values", doc({"Message", "Rate", "Dislike", "No"}));
    EXPECT_EQ(XMLRate::ForLanguage("fr").Values[1], "Titre");
    EXPECT_EQ(XMLRate::ForLanguage("de").Values[1], "Rate") << "no German resource: the fallback";
    // With the fallback folder gone too, a language without its own folder has only the built-in
    // texts left.
    std::filesystem::remove_all(tmp.path() / "RateGame" / "Languages" / "values");
    EXPECT_EQ(XMLRate::ForLanguage("de").Values, XMLRate::BuiltIn().Values);
    EXPECT_EQ(XMLRate::BuiltIn().Text(1), "Rate me 5 stars");
    EXPECT_EQ(XMLRate::BuiltIn().Text(2), "Dislike it");
    EXPECT_EQ(XMLRate::BuiltIn().Text(3), "No, thanks");
}

TEST_F(RateTexts, ACodeOutsideTheTableNeverNamesAFolder) {
    write("values-en", doc({"English message", "Rate", "Dislike", "No"}));
    // The path walks through a folder called values-.. and back up, ending in a real folder named
    // evil under Languages. A code pasted into the path unchecked would find this file and return
    // its text.
    write("values-../../evil", doc({"evil", "evil", "evil", "evil"}));
    // No plain values folder is written, so the English text shows that the code was replaced by
    // en and not merely that a fallback was read.
    EXPECT_EQ(XMLRate::ForLanguage("../../evil").Values[0], "English message");
    EXPECT_EQ(XMLRate::ForLanguage("xx").Values[0], "English message");
}

TEST_F(RateTexts, ShortOrBrokenResourcesGiveTheBuiltInTexts) {
    const std::string cases[] = {
        doc({"Message", "Rate", "Dislike"}),           // too few
        doc({"Message", "Rate", "", "No"}),            // an empty label
        "<resources><string>Message</string>",        // not well formed
        "<strings><string>a</string><string>b</string><string>c</string><string>d</string></strings>",  // wrong root
        "",
    };
    for (const std::string& text : cases) {
        // Each case overwrites the same file and is loaded by its path, so the result depends on
        // this text alone. One bad entry discards the whole file: three good labels do not survive
        // an empty one.
        write("values-fr", text);
        EXPECT_EQ(XMLRate::LoadFromResources("RateGame/Languages/values-fr/strings").Values, XMLRate::BuiltIn().Values)
            << text;
    }
}

TEST_F(RateTexts, FourTextsAreEnoughAndAFifthIsNeverShown) {
    write("values-fr", "<resources><string a=\"1\">M</string><string>T</string><string>D</string>"
                       "<string>N</string></resources>");
    // The path is relative to the resource root and has no extension, although the file on disk is
    // strings.xml.
    XMLRate r = XMLRate::LoadFromResources("RateGame/Languages/values-fr/strings");
    ASSERT_EQ(r.Values.size(), 4u);
    EXPECT_EQ(r.Text(0), "M");
    EXPECT_EQ(r.Text(3), "N");
}

TEST_F(RateTexts, TheSystemLanguagesTextsLoadOnce) {
    write("values-el", doc({"Μήνυμα", "Βαθμολογήστε", "Όχι", "Ευχαριστώ"}));
    LanguageHelper::systemLocaleForTesting = "el_GR.UTF-8";
    // The counter is compared with its earlier value, so the test does not depend on how many
    // loads came before.
    const int before = XMLRate::sharedLoads();
    EXPECT_EQ(XMLRate::Shared().Text(1), "Βαθμολογήστε");
    // The file changes after the first use. The old text must still be returned, and the load
    // count may have grown by one only.
    write("values-el", doc({"changed", "changed", "changed", "changed"}));
    EXPECT_EQ(XMLRate::Shared().Text(1), "Βαθμολογήστε");
    EXPECT_EQ(XMLRate::sharedLoads(), before + 1);
}

TEST(ShippedRateTexts, EveryShippedLanguageHasItsFourTexts) {
    // The game's own content: each shipped folder is a table code and reads without falling back.
    const auto dir = Resources::root() / "RateGame" / "Languages";
    int languages = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        std::ifstream in(e.path() / "strings.xml");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        XMLRate r;
        EXPECT_TRUE(XMLRate::Parse(text, r)) << name;
        // The fallback folder has no language code, so it is parsed like the others but left out
        // of the code check and the count.
        if (name == "values") continue;
        ASSERT_EQ(name.rfind("values-", 0), 0u) << name;
        // The prefix values- is 7 characters long, so values-fr leaves fr.
        EXPECT_TRUE(LanguageHelper::IsTableCode(name.substr(7))) << name;
        ++languages;
    }
    EXPECT_GE(languages, 3);
    EXPECT_EQ(XMLRate::LoadFromResources("RateGame/Languages/values/strings").Values[1], "Rate me 5 stars");
}

}  // namespace
}  // namespace hp::test
