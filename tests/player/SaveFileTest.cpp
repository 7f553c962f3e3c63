/*
 * Checks the save format in memory, without touching the disk. Encode is compared byte for byte
 * with a stream that NrbfBytes builds record by record, and its output is fed back to Decode.
 * Streams written by hand then cover what Encode does not produce: other valid layouts, which must
 * load, and broken or misleading ones, which must not. A refused stream has to give false, an
 * error text and an unchanged output record.
 */
#include "player/SaveFile.h"
#include "platform/NrbfBytes.h"

#include <gtest/gtest.h>

#include <numeric>

namespace hp {
namespace {

using test::NrbfBytes;

// Values differ from slot to slot, so swapped or shifted entries show up. Ratings cycle from -1 to
// 3: slot 0 gets -1 and slot 4 gets 3. The negative powerup count checks that the sign survives.
PlayerData samplePlayer() {
    PlayerData p;
    for (int k = 0; k < PlayerData::LevelSlots; ++k) {
        p.BestScores[k] = k * 1000 + 7;
        p.LevelRatings[k] = k % 5 - 1;
    }
    p.CurrentLevel = 123;
    p.TotalCoin = 4567;
    p.TotalLives = 3;
    p.CharacterID = 1;
    p.TotalGuideLinePowerups = -9;
    p.SpecialBullets.assign(PlayerData::SpecialBulletSlots, 0);
    p.SpecialBullets[15] = 1;
    return p;
}

bool decode(const std::vector<uint8_t>& bytes, PlayerData& out, std::string& error) {
    return SaveFile::Decode(bytes, out, error);
}

TEST(SaveFile, WritesExactlyTheRecordsOfTheLayout) {
    PlayerData p = samplePlayer();
    NrbfBytes expected;
    expected.header(1);
    expected.library(2, SaveFile::LibraryName);
    test::playerDataClass(expected, 1, 2);
    // Values follow the member order of the class, with no names beside them. Arrays appear here
    // only as references 3, 4 and 5, and their contents come after the object in the same order.
    expected.ref(3).i32(p.CurrentLevel).ref(4).i32(p.TotalCoin).i32(p.TotalLives).i32(p.CharacterID);
    expected.i32(p.TotalGuideLinePowerups).ref(5);
    expected.intArray(3, p.BestScores).intArray(4, p.LevelRatings).intArray(5, p.SpecialBullets);
    expected.end();
    // Comparing all bytes pins ids and record order too, so any change to the written layout fails
    // here even if Decode could still read it.
    EXPECT_EQ(SaveFile::Encode(p), expected.bytes);
}

TEST(SaveFile, RoundTripsEveryField) {
    PlayerData p = samplePlayer();
    PlayerData back;
    std::string error;
    ASSERT_TRUE(decode(SaveFile::Encode(p), back, error)) << error;
    EXPECT_EQ(back, p);

    // Longer and empty arrays are kept as they are.
    p.BestScores.resize(450, 3);
    p.LevelRatings.resize(450, 2);
    p.SpecialBullets.clear();
    // back still holds the first result, so the arrays must be replaced, not added to; the emptied
    // SpecialBullets would show leftovers. Decode keeps the lengths it finds, and bringing them to
    // 300 is left to the controller's loading.
    ASSERT_TRUE(decode(SaveFile::Encode(p), back, error)) << error;
    EXPECT_EQ(back, p);
}

// The same record as another serializer may lay it out: the arrays first,
// unusual ids, the library declared between them, one array inline, a null
// array and a class name with a namespace.
TEST(SaveFile, LoadsOtherValidLayoutsOfTheClass) {
    NrbfBytes b;
    b.header(1000, 0);
    b.intArray(-7, {5, 6, 7});  // LevelRatings
    b.library(42, "Another.Library");
    b.intArray(77, {100, 200});  // BestScores
    test::playerDataClass(b, 1000, 42, "Game.Data.PlayerData");
    // Reference 77 fills BestScores and -7 fills LevelRatings, both read before the object that
    // names them. Matching has to go by id, not by position or sign.
    b.ref(77).i32(9);
    b.ref(-7).i32(11).i32(4).i32(1).i32(2);
    // A null array member loads as an empty vector.
    b.null();
    b.end();

    PlayerData p;
    std::string error;
    ASSERT_TRUE(decode(b.bytes, p, error)) << error;
    EXPECT_EQ(p.BestScores, (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(p.LevelRatings, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(p.CurrentLevel, 9);
    EXPECT_EQ(p.TotalCoin, 11);
    EXPECT_EQ(p.TotalLives, 4);
    EXPECT_EQ(p.CharacterID, 1);
    EXPECT_EQ(p.TotalGuideLinePowerups, 2);
    EXPECT_TRUE(p.SpecialBullets.empty());

    // Arrays written inline as member values instead of by reference, and
    // the member list in another order with an extra member.
    NrbfBytes c;
    c.header(1).library(2, "L");
    c.u8(5).i32(1).str("PlayerData").i32(4).str("LevelRatings").str("Extra").str("CurrentLevel").str("BestScores");
    // One type for each of the four members comes first, then the element or value type for the
    // three that need one, and last the library id. The string member has no such extra byte.
    c.u8(7).u8(1).u8(0).u8(7).u8(8).u8(8).u8(8).i32(2);
    c.intArray(3, {3, 2});
    // The unknown member must still be read in full, or the value 55 after it would be taken from
    // the wrong place.
    c.u8(6).i32(4).str("ignored");
    c.i32(55);
    c.intArray(5, {10, 20});
    c.end();
    ASSERT_TRUE(decode(c.bytes, p, error)) << error;
    EXPECT_EQ(p.LevelRatings, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(p.BestScores, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(p.CurrentLevel, 55);
    // The first stream left 4 in this same record, so 0 shows that Decode does not keep old values
    // for members a file lacks.
    EXPECT_EQ(p.TotalLives, 0);  // not in the file
}

TEST(SaveFile, RejectsEveryTruncation) {
    std::vector<uint8_t> good = SaveFile::Encode(samplePlayer());
    PlayerData p;
    std::string error;
    // The cuts run from an empty stream to one that lacks only its last byte, so a save without
    // its end record is refused too.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + n);
        ASSERT_FALSE(decode(cut, p, error)) << n;
        ASSERT_FALSE(error.empty());
    }
}

TEST(SaveFile, RejectsHostileFiles) {
    // Writes the stream up to the point where member values begin. The callback must supply the
    // values in class order and everything after them, including the end record.
    auto withClass = [](auto&& values) {
        NrbfBytes b;
        b.header(1).library(2, "L");
        test::playerDataClass(b, 1, 2);
        values(b);
        return b.bytes;
    };
    // Leaves references 3, 4 and 5 open. A case adds those arrays itself and spoils one of them,
    // usually id 3, which BestScores names.
    auto standardValues = [](NrbfBytes& b) { b.ref(3).i32(1).ref(4).i32(0).i32(5).i32(0).i32(0).ref(5); };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"not nrbf at all", NrbfBytes().str("hello, this is not a save").bytes},
        {"root is an array", NrbfBytes().header(1).intArray(1, {1, 2}).end().bytes},
        {"root is a string", NrbfBytes().header(1).u8(6).i32(1).str("PlayerData").end().bytes},
        {"root is another class",
         [] {
             NrbfBytes b;
             b.header(1).library(2, "L");
             test::playerDataClass(b, 1, 2, "EnemyData");
             // The rest of the stream is complete, so the class name alone has to cause the
             // refusal.
             b.null().i32(1).null().i32(0).i32(5).i32(0).i32(0).null().end();
             return b.bytes;
         }()},
        {"array member names a string", withClass([&](NrbfBytes& b) {
             standardValues(b);
             b.u8(6).i32(3).str("x").intArray(4, {}).intArray(5, {}).end();
         })},
        {"array member names the root", withClass([&](NrbfBytes& b) {
             b.ref(1).i32(1).ref(4).i32(0).i32(5).i32(0).i32(0).ref(5);
             b.intArray(4, {}).intArray(5, {}).end();
         })},
        {"array of the wrong primitive", withClass([&](NrbfBytes& b) {
             standardValues(b);
             // Two 64-bit entries are written for a length of 2, so the stream stays in step and
             // only the element type is wrong.
             b.u8(15).i32(3).i32(2).u8(9).i64(1).i64(2).intArray(4, {}).intArray(5, {}).end();
         })},
        {"array member names an object array", withClass([&](NrbfBytes& b) {
             standardValues(b);
             b.u8(16).i32(3).i32(1).ref(3).intArray(4, {}).intArray(5, {}).end();
         })},
        {"dangling array reference", withClass([&](NrbfBytes& b) {
             standardValues(b);
             b.intArray(4, {}).intArray(5, {}).end();
         })},
        {"integer member of another type",
         [] {
             NrbfBytes b;
             b.header(1).library(2, "L");
             // The value 3 would fit in 32 bits, but the member's declared type decides, not the
             // size of the number.
             b.u8(5).i32(1).str("PlayerData").i32(1).str("CurrentLevel").u8(0).u8(9).i32(2).i64(3).end();
             return b.bytes;
         }()},
        {"integer member as a string",
         [] {
             NrbfBytes b;
             b.header(1).library(2, "L");
             b.u8(5).i32(1).str("PlayerData").i32(1).str("CurrentLevel").u8(1).i32(2).u8(6).i32(3).str("7").end();
             return b.bytes;
         }()},
        {"absurd array length", withClass([&](NrbfBytes& b) {
             standardValues(b);
             b.u8(15).i32(3).i32(0x7fffffff).u8(8).i32(1).end();
         })},
        {"two billion entries", withClass([&](NrbfBytes& b) {
             standardValues(b);
             b.u8(15).i32(3).i32(2000000000).u8(8);
             // The length claims 2000000000 entries while 300 follow, so it must be checked
             // against the data before it is relied on.
             for (int i = 0; i < 300; ++i) b.i32(i);
             b.intArray(4, {}).intArray(5, {}).end();
         })},
        {"negative array length", withClass([&](NrbfBytes& b) {
             standardValues(b);
             // No entries are written, so a reader that took -300 for an empty array would find
             // the rest in order and accept the file.
             b.u8(15).i32(3).i32(-300).u8(8).intArray(4, {}).intArray(5, {}).end();
         })},
        {"reference cycle through objects", withClass([&](NrbfBytes& b) {
             // BestScores names an object whose only member names it back.
             b.ref(3).i32(1).ref(4).i32(0).i32(5).i32(0).i32(0).ref(5);
             // Object 3 points to 6, and 6, of the same class, points back to 3. Following
             // references without a stop would never end.
             b.u8(5).i32(3).str("Loop").i32(1).str("back").u8(2).i32(2).ref(6);
             b.u8(1).i32(6).i32(3).ref(3);
             b.intArray(4, {}).intArray(5, {}).end();
         })},
        {"member count lies", [] {
             NrbfBytes b;
             b.header(1).library(2, "L");
             b.u8(5).i32(1).str("PlayerData").i32(1000000).str("BestScores").end();
             return b.bytes;
         }()},
        {"wrong record in a member", withClass([&](NrbfBytes& b) { b.end().i32(0).i32(0).end(); })},
        {"header in the middle", withClass([&](NrbfBytes& b) { b.header(1); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData p;
        // None of the streams carries 77, so finding it afterwards shows nothing was copied into
        // the record before the failure.
        p.CurrentLevel = 77;
        std::string error;
        EXPECT_FALSE(decode(c.bytes, p, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(p.CurrentLevel, 77);  // untouched on failure
    }
}

}  // namespace
}  // namespace hp
