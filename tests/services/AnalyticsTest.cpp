// The analytics lines kept on the device: valid JSON text for any value, the
// parameters in their order (the level flow repeats a key), one line each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/TempFolder.h"
#include "services/Analytics.h"

namespace hp::test {
namespace {

TEST(Analytics, QuotesAnyTextAsJson) {
    EXPECT_EQ(Analytics::Quote("plain"), "\"plain\"");
    EXPECT_EQ(Analytics::Quote("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(Analytics::Quote("line\nnext\ttab"), "\"line\\nnext\\ttab\"");
    EXPECT_EQ(Analytics::Quote(std::string("\x01", 1)), "\"\\u0001\"");
    EXPECT_EQ(Analytics::Quote("Level 3 ★"), "\"Level 3 ★\"") << "UTF-8 passes through";
}

TEST(Analytics, KeepsParametersInOrderAndAppendsOneLineEach) {
    test::TempFolder dir;
    const auto file = dir.path() / "analytics.jsonl";
    Analytics::SetFileForTesting(file.string());
    Analytics::LogEvent("level_finish_state", {{"level_finished", "7"}, {"level_finished", "1"}});
    Analytics::SetUserProperty("current_level", "7");
    Analytics::SetCurrentScreen("Game Screen", "GameUI");
    Analytics::SetFileForTesting("");
    std::ifstream in(file);
    std::string a, b, c, d;
    std::getline(in, a);
    std::getline(in, b);
    std::getline(in, c);
    EXPECT_FALSE(std::getline(in, d));
    EXPECT_EQ(a, R"({"t":"event","name":"level_finish_state","params":[["level_finished","7"],["level_finished","1"]]})");
    EXPECT_EQ(b, R"({"t":"user_property","name":"current_level","value":"7"})");
    EXPECT_EQ(c, R"({"t":"screen","name":"Game Screen","class":"GameUI"})");
}

}  // namespace
}  // namespace hp::test
