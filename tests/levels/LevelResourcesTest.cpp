// Looking level documents up as resources, and the cache of level records.
#include <gtest/gtest.h>

#include <fstream>

#include "common/TempFolder.h"
#include "levels/LevelDataController.h"
#include "levels/LevelDocumentError.h"
#include "levels/LevelResources.h"
#include "platform/Log.h"

namespace hp::test {
namespace {

// Gives each test a temporary folder holding documents 7 and 300. Their sizes differ, 8 x 5 and 9
// x 6, so the row count tells which record came back.
class ResourceTest : public ::testing::Test {
protected:
    ResourceTest() {
        std::filesystem::create_directories(tmp.path() / "Levels");
        Write(7, 8, 5);
        Write(300, 9, 6);
    }
    // The root and the store are static and outlive a test. They are cleared here, before the tmp
    // member is destroyed, so that no later test looks into this folder.
    ~ResourceTest() override {
        LevelResources::SetStore({});
        LevelResources::SetRoot({});
    }

    void Write(int number, int rows, int columns) {
        XMLLevel l;
        l.Rows = rows;
        l.Columns = columns;
        l.Save(tmp.path() / "Levels" / ("Level" + std::to_string(number) + ".xml"));
    }

    TempFolder tmp;
};

TEST_F(ResourceTest, ResourcesAreFilesBelowTheRoot) {
    const auto text = LevelResources::Read(tmp.path(), "Levels/Level7");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("<Rows>8</Rows>"), std::string::npos);
    // A missing document and a missing root both give an empty result, not an exception.
    EXPECT_FALSE(LevelResources::Read(tmp.path(), "Levels/Level8"));
    EXPECT_FALSE(LevelResources::Read(tmp.path() / "nowhere", "Levels/Level7"));
}

TEST_F(ResourceTest, NamesThatLeaveTheRootAreRefused) {
    // A document that a climbing name would reach.
    std::filesystem::create_directories(tmp.path() / "root");
    // The file lies beside the root folder, not in it, so "../secret" read from the root would
    // point exactly here.
    XMLLevel().Save(tmp.path() / "secret.xml");
    // The name with a zero character needs its explicit length of 3; built from the bare literal,
    // the string would end after "a".
    for (const std::string& name : std::vector<std::string>{"../secret", "Levels/../../secret", (tmp.path() / "secret").string(), "",
                                   "Levels//Level7", "./Levels/Level7", "Levels\\Level7", std::string("a\0b", 3),
                                   "C:/Levels/Level7"}) {
        EXPECT_FALSE(LevelResources::IsSafeName(name)) << name;
        EXPECT_FALSE(LevelResources::Read(tmp.path() / "root", name)) << name;
    }
    EXPECT_TRUE(LevelResources::IsSafeName("Levels/Level7"));
    EXPECT_TRUE(LevelResources::IsSafeName("RateGame/Languages/values-en/strings"));
}

TEST_F(ResourceTest, LoadFromResourcesLogsTheTextAndParsesIt) {
    LevelResources::SetRoot(tmp.path());
    const auto level = XMLLevel::LoadFromResources("Levels/Level7");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Rows, 8);
    const std::string log = Log::recent(10);
    EXPECT_NE(log.find("CheckXml: Levels/Level7: <?xml"), std::string::npos) << log;
    EXPECT_FALSE(XMLLevel::LoadFromResources("Levels/Level8"));

    // The engine's store plugs in the same way.
    LevelResources::SetStore([](std::string_view name) -> std::optional<std::string> {
        if (name == "Levels/Level1") return "<Level><Rows>4</Rows></Level>";
        if (name == "Levels/Level2") return "<Level><Rows>4</Rows>";
        return std::nullopt;
    });
    EXPECT_EQ(XMLLevel::LoadFromResources("Levels/Level1")->Rows, 4);
    EXPECT_FALSE(XMLLevel::LoadFromResources("Levels/Level7"));
    try {
        XMLLevel::LoadFromResources("Levels/Level2");
        ADD_FAILURE();
    } catch (const LevelDocumentError& e) {
        // For a broken resource the error's source is the resource name, as no file path is
        // involved.
        EXPECT_EQ(e.source(), "Levels/Level2");
    }
    // Without a root or a store nothing is found.
    LevelResources::SetStore({});
    LevelResources::SetRoot({});
    EXPECT_FALSE(XMLLevel::LoadFromResources("Levels/Level7"));
}

TEST_F(ResourceTest, TheCacheGivesLevelsAbove300TheRecordOf300) {
    // The store is handed to each load directly, so this test sets neither the shared root nor the
    // shared store.
    const LevelResources::Store store = [this](std::string_view name) { return LevelResources::Read(tmp.path(), name); };
    {
        // The inner block ends the cache's life before the last check: Instance points to the
        // cache while it exists and is null after its destruction.
        LevelDataController cache;
        EXPECT_EQ(LevelDataController::Instance, &cache);
        EXPECT_EQ(cache.GetLevelData(7), nullptr);  // never loads by itself
        cache.LoadLevelData(7, store);
        cache.LoadLevelData(300, store);
        cache.LoadLevelData(301, store);  // no slot: ignored
        cache.LoadLevelData(0, store);
        ASSERT_NE(cache.GetLevelData(7), nullptr);
        EXPECT_EQ(cache.GetLevelData(7)->Rows, 8);
        // Level 350 is looked up in the slot of 300, so it has 9 rows. The document mapping would
        // instead give 100 + 50 = 150, so the cache must not be filled or read through that
        // mapping.
        ASSERT_NE(cache.GetLevelData(350), nullptr);
        EXPECT_EQ(cache.GetLevelData(350)->Rows, 9);  // level 300's record, not document 150's
        EXPECT_EQ(cache.GetLevelData(0), nullptr);
        EXPECT_EQ(cache.GetLevelData(-4), nullptr);
        EXPECT_EQ(cache.GetLevelData(8), nullptr);
        cache.LoadLevelData(8, store);  // no document: the slot stays empty
        EXPECT_EQ(cache.GetLevelData(8), nullptr);
    }
    EXPECT_EQ(LevelDataController::Instance, nullptr);
}

}  // namespace
}  // namespace hp::test
