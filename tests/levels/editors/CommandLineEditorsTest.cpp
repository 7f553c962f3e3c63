// The editors' options of the command line.
#include <gtest/gtest.h>

#include "levels/editors/EditorScenes.h"
#include "play/CommandLine.h"

namespace hp {
namespace {

TEST(EditorOptions, OpenAnEditorOnAContentFolder) {
    auto r = CommandLine::parse({"--editor", "generator", "--content-dir", "/tmp/c"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.editors);
    EXPECT_EQ(r.options.editor, "generator");
    EXPECT_EQ(r.options.contentDir, "/tmp/c");
    EXPECT_TRUE(CommandLine::parse({"--editors"}).options.editors);
    // SceneFor turns the word given to --editor into a scene name, so "level" becomes "MapEditor".
    // A word it does not know, such as "../x", gives an empty name instead of being passed
    // through.
    EXPECT_EQ(EditorScenes::SceneFor("level"), "MapEditor");
    EXPECT_EQ(EditorScenes::SceneFor("pattern"), "PatternEditor");
    EXPECT_EQ(EditorScenes::SceneFor("generator"), "GenLevelEditor");
    EXPECT_EQ(EditorScenes::SceneFor("../x"), "");
}

TEST(EditorOptions, RefuseWrongValues) {
    // The last two lists hold known options that are refused because of their combination: an
    // editor cannot be asked for together with --autoplay or --level.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--editor", "map"}, {"--editor"}, {"--content-dir="}, {"--editors", "--autoplay"},
             {"--editor", "level", "--level", "3"}}) {
        auto r = CommandLine::parse(args);
        EXPECT_FALSE(r.ok) << args.front();
        EXPECT_FALSE(r.error.empty());
    }
}

}  // namespace
}  // namespace hp
