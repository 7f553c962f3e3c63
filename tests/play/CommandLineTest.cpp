// The game's command line: accepted forms and clear errors.
#include <gtest/gtest.h>

#include "play/CommandLine.h"

namespace hp {
namespace {

// One parse mixes both spellings of a value, "--frames 120" and "--fps=50", so each must end up in
// its option. The combination also has to satisfy the cross-option rules that the error table
// below checks one at a time: --fps comes with --headless, and --headless with --frames.
TEST(CommandLine, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit number: reading it through a signed
    // integer or a double would lose it. The upper-case ".PNG" must pass the extension check that
    // refuses "out.jpg".
    auto r = CommandLine::parse({"--headless", "--frames", "120", "--screenshot=/tmp/a.PNG", "--seed", "18446744073709551615",
                                 "--data-dir", "/tmp/d", "--level", "7", "--fps=50", "--window", "800x600"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "/tmp/a.PNG");
    EXPECT_EQ(o.seed.value(), 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.level.value(), 7);
    EXPECT_EQ(o.fps, 50.0);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    EXPECT_TRUE(CommandLine::parse({}).ok);
    EXPECT_FALSE(CommandLine::parse({}).options.editors);
    EXPECT_TRUE(CommandLine::parse({"--editors"}).options.editors);
    EXPECT_TRUE(CommandLine::parse({"--help"}).options.help);
    // "--headless" alone is refused with "needs --frames", so success here shows that asking for
    // help skips that check.
    EXPECT_TRUE(CommandLine::parse({"--headless", "--help"}).ok) << "help wins over other checks";
}

// One refused command line and a fragment that its error must contain. Only the fragment is
// compared, so the wording around it can change freely.
struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveAClearMessage) {
    const BadCase& c = GetParam();
    auto r = CommandLine::parse(c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
}

// Each row should break just the rule it names, because a second mistake could be reported first.
// That is why the "--fps 0" row adds --headless and --frames 1: without them the complaint could
// be "with --headless" instead of the range. "-1" after --level is read as its value and fails the
// range, and twenty nines, too big for 64 bits, are refused instead of clipped. "--boosts=" counts
// as one boost with an empty name, not as an empty list. Cases are named by position, so a row
// inserted in the middle renumbers those after it.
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
                      BadCase{{"--levels", "1-5"}, "with --autoplay"},
                      BadCase{{"--autoplay", "--levels", "5-1"}, "first <= last"},
                      BadCase{{"--autoplay", "--levels", "0-3"}, "from 1"},
                      BadCase{{"--autoplay", "--levels", "3"}, "like 1-20"},
                      BadCase{{"--autoplay", "--levels", "1-3", "--level", "2"}, "give one of them"},
                      BadCase{{"--level-file", "a.xml", "--level", "2"}, "--level-file plays one document"},
                      BadCase{{"--level-file="}, "needs a file name"},
                      BadCase{{"--data-dir="}, "needs a folder"},
                      BadCase{{"--ads", "sometimes"}, "fill, fail or slow"}, BadCase{{"--ads"}, "needs a value"},
                      BadCase{{"--boosts", "hammer,anvil"}, "unknown boost \"anvil\""},
                      BadCase{{"--boosts="}, "unknown boost \"\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CommandLine, ReadsHowTheAdNetworkAnswers) {
    EXPECT_EQ(CommandLine::parse({}).options.ads, "fill") << "filled by default";
    // These three are the accepted words; the table above holds a refused one, "sometimes".
    for (const char* mode : {"fill", "fail", "slow"}) {
        auto r = CommandLine::parse({"--ads", mode});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.ads, mode);
    }
    EXPECT_NE(CommandLine::usage().find("--ads fill|fail|slow"), std::string::npos);
}

TEST(CommandLine, ReadsTheMonkeySwitchAndTheBoosts) {
    EXPECT_FALSE(CommandLine::parse({}).options.monkey) << "the classic slots by default";
    auto r = CommandLine::parse({"--monkey", "--boosts", "fire,lightning,hammer,triplebomb,rainbow,plus3"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.monkey);
    // Comparing whole vectors checks the order and the count too: the boosts must come out as they
    // were typed, with none dropped or repeated.
    EXPECT_EQ(r.options.boosts, (std::vector<GameBoost>{GameBoost::Fire, GameBoost::Lightning, GameBoost::Hammer,
                                                        GameBoost::TripleBomb, GameBoost::Rainbow, GameBoost::Plus3}));
    EXPECT_NE(CommandLine::usage().find("--monkey"), std::string::npos);
}

TEST(CommandLine, ReadsTheStraightIntoPlayAndNoLessonSwitches) {
    const auto none = CommandLine::parse({});
    EXPECT_FALSE(none.options.play);
    EXPECT_FALSE(none.options.noTutorial);
    auto r = CommandLine::parse({"--play", "--no-tutorial"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.play);
    EXPECT_TRUE(r.options.noTutorial);
    // The value is a separate word here, unlike "--headless=1" in the table. Just the refusal is
    // checked, not its message.
    EXPECT_FALSE(CommandLine::parse({"--play", "yes"}).ok) << "a switch takes no value";
}

TEST(CommandLine, ReadsTheBotAndDesignerOptions) {
    auto r = CommandLine::parse({"--headless", "--autoplay", "--levels", "2-30", "--seed", "3"});
    ASSERT_TRUE(r.ok) << r.error << " (--autoplay ends a headless run by itself, no --frames needed)";
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.levelsFrom, 2);
    EXPECT_EQ(r.options.levelsTo, 30);
    // The space in the path must survive, since the list already holds one argument per entry.
    // --level stays out because it cannot be combined with --level-file.
    auto f = CommandLine::parse({"--level-file", "/tmp/My Level.xml"});
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(f.options.levelFile, "/tmp/My Level.xml");
}

TEST(CommandLine, ReadsTheBalancingAndLosingBotSwitches) {
    auto plain = CommandLine::parse({"--headless", "--autoplay"});
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_FALSE(plain.options.noBalance) << "balancing is on unless switched off";
    EXPECT_FALSE(plain.options.autoplayLose);

    // --autoplay itself is left out on purpose: --autoplay-lose has to switch it on before the
    // cross-option checks, or --levels would be refused for lacking it and --headless for lacking
    // --frames.
    auto r = CommandLine::parse({"--headless", "--autoplay-lose", "--levels", "1-5", "--no-balance"});
    ASSERT_TRUE(r.ok) << r.error << " (--autoplay-lose is a way of --autoplay, so --levels goes with it)";
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_TRUE(r.options.autoplayLose);
    EXPECT_TRUE(r.options.noBalance);
    EXPECT_FALSE(CommandLine::parse({"--no-balance=1"}).ok);
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string u = CommandLine::usage();
    // The placeholders such as "N" and "WxH" are part of the searched text, so rewording them in
    // the usage means changing this list as well. A missing entry doesn't stop the loop, and the
    // failure prints which one it was.
    for (const char* o : {"--headless", "--frames N", "--screenshot FILE.png", "--seed S", "--data-dir DIR", "--level N",
                          "--fps N", "--window WxH", "--autoplay", "--levels A-B", "--level-file FILE",
                          "--no-balance", "--autoplay-lose"})
        EXPECT_NE(u.find(o), std::string::npos) << o;
}

}  // namespace
}  // namespace hp
