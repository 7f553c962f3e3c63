// The game's command line: accepted forms and clear errors.
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace hp {
namespace {

// Mixes both spellings, a value as the next argument and one joined with '=', in a single list.
// --headless and --frames have to stay in it: the table below expects --headless to be refused
// without --frames, and --fps without --headless.
TEST(CommandLine, ReadsEveryOption) {
    auto r = CommandLine::parse({"--headless", "--frames", "120", "--screenshot=/tmp/a.PNG", "--seed", "18446744073709551615",
                                 "--data-dir", "/tmp/d", "--level", "7", "--fps=50", "--window", "800x600"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    // The capital extension passes the .png check, and the path comes back with its case
    // unchanged.
    EXPECT_EQ(o.screenshot, "/tmp/a.PNG");
    // The largest unsigned 64-bit value, 2^64 - 1: a signed or floating-point step in the parser
    // would lose it.
    EXPECT_EQ(o.seed.value(), 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.level.value(), 7);
    EXPECT_EQ(o.fps, 50.0);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(CommandLine::parse({}).ok);
    EXPECT_TRUE(CommandLine::parse({"--help"}).options.help);
    EXPECT_TRUE(CommandLine::parse({"--headless", "--help"}).ok) << "help wins over other checks";
}

struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveAClearMessage) {
    const BadCase& c = GetParam();
    auto r = CommandLine::parse(c.args);
    EXPECT_FALSE(r.ok);
    // Looks for a fragment only, so the wording around it may change without breaking the row.
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
}

// Test names come from the row's index, so a row put in the middle renumbers those after it. The
// --frames value made of nines exceeds 2^64 - 1 and must be reported, not wrapped or clamped. The
// --fps 0 row brings --headless and --frames along so that the range is its only error.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option --bogus"}, BadCase{{"level"}, "unexpected argument"},
                      BadCase{{"--frames"}, "needs a value"}, BadCase{{"--frames", "abc"}, "whole number"},
                      BadCase{{"--frames", "0"}, "from 1"}, BadCase{{"--frames", "12x"}, "whole number"},
                      BadCase{{"--frames", "99999999999999999999"}, "whole number"},
                      BadCase{{"--seed", "-4"}, "--seed"}, BadCase{{"--level", "-1"}, "from 1"},
                      BadCase{{"--fps", "0", "--headless", "--frames", "1"}, "from 1"},
                      BadCase{{"--window", "800"}, "720x1280"}, BadCase{{"--window", "10x10"}, "from 64"},
                      BadCase{{"--screenshot", "out.jpg"}, ".png"}, BadCase{{"--headless=1"}, "takes no value"},
                      BadCase{{"--headless"}, "needs --frames"}, BadCase{{"--fps", "30"}, "with --headless"},
                      BadCase{{"--autoplay"}, "not available"}, BadCase{{"--levels", "1-5"}, "not available"},
                      BadCase{{"--data-dir="}, "needs a folder"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, UsageListsTheOptions) {
    std::string u = CommandLine::usage();
    for (const char* o : {"--headless", "--frames N", "--screenshot FILE.png", "--seed S", "--data-dir DIR", "--level N",
                          "--fps N", "--window WxH"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace hp
