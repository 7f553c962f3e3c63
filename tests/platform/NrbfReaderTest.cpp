/*
 * Feeds byte streams to NrbfReader::Read and checks either the resulting document or that reading
 * fails with a message. Streams come from NrbfWriter for the round trip and otherwise from
 * NrbfBytes, so reader and writer can't agree on a shared mistake unnoticed. Reading fills an
 * NrbfDocument whose objects are found by id, and references stay as values until resolve() looks
 * them up. The rejection tests start from a small valid beginning and add one kind of damage,
 * while the last test shows that loops of references are valid input.
 */
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"
#include "NrbfBytes.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

using test::NrbfBytes;

// Uses EXPECT because a function returning a value can't use ASSERT. After a failed read the
// caller still gets the document, so tests check root() before they go through it.
NrbfDocument mustRead(const NrbfBytes& b) {
    NrbfDocument doc;
    std::string error;
    EXPECT_TRUE(NrbfReader::Read(b.bytes, doc, error)) << error;
    return doc;
}

// A failure without a message also counts as wrong here, so a new error path in the reader must
// set the error text.
std::string readError(const std::vector<uint8_t>& bytes) {
    NrbfDocument doc;
    std::string error;
    EXPECT_FALSE(NrbfReader::Read(bytes, doc, error));
    EXPECT_FALSE(error.empty());
    return error;
}

TEST(NrbfReader, ReadsWhatTheWriterWrites) {
    NrbfWriter w;
    w.header(1);
    w.library(2, "Lib");
    w.classWithMembersAndTypes(1, "Pair", {{"Count", NrbfBinaryType::Primitive}, {"Items", NrbfBinaryType::PrimitiveArray}}, 2);
    w.int32Value(-42);
    // Points forward: array 3 is written only after this object, so the reader can't demand that a
    // reference's target is already known.
    w.memberReference(3);
    // A negative number and the largest Int32 show that sign and all four bytes survive the trip.
    const int32_t items[] = {1, -2, 2147483647};
    w.int32Array(3, items);
    w.messageEnd();

    NrbfDocument doc;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(w.bytes(), doc, error)) << error;
    EXPECT_EQ(doc.headerId, -1);
    EXPECT_EQ(doc.libraries.at(2), "Lib");
    const NrbfObject* root = doc.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->className(), "Pair");
    EXPECT_EQ(root->member("Count")->asInt32(), -42);
    // An absent member is a null pointer, unlike a member that is present and holds null, which
    // answers isNull().
    EXPECT_EQ(root->member("Missing"), nullptr);
    const NrbfObject* arr = doc.resolve(*root->member("Items"));
    ASSERT_TRUE(arr);
    EXPECT_EQ(arr->int32Array(), (std::vector<int32_t>{1, -2, 2147483647}));
}

// A stream laid out differently from our writer: strings and objects inline,
// a second object of the same class through ClassWithId, a library between
// records, an untyped class whose values carry their own types, arrays of
// objects with null runs, a rectangular array, and the root declared last.
TEST(NrbfReader, FollowsTheFormatInGeneral) {
    NrbfBytes b;
    // The root is id 10, but other objects come first, so taking the first object as root would
    // fail.
    b.header(10);
    // A system class without types: its value is a typed primitive record.
    b.u8(2).i32(20).str("System.Box").i32(1).str("v").u8(8).u8(6).i64(0x400921fb54442d18LL);  // Double pi
    b.library(7, "Other");
    // Untyped class in library 7: values are records (typed primitive, string, null, reference).
    b.u8(3).i32(21).str("Loose").i32(4).str("a").str("b").str("c").str("d").i32(7);
    // The first 8 is the record kind (typed primitive), the second the value's type (Int32).
    b.u8(8).u8(8).i32(99);
    b.u8(6).i32(22).str("hello");
    b.null();
    b.ref(20);
    // Object array: inline string, run of 300 nulls, reference, run of 2 nulls.
    b.u8(16).i32(30).i32(304);
    // Entries land at index 0 (string), 1 to 300 (nulls), 301 (reference) and 302 to 303 (nulls),
    // which makes the declared 304.
    b.u8(6).i32(31).str("first");
    b.u8(14).i32(300);
    b.ref(22);
    // Record 13 stores its run length in one byte, where record 14 above uses four.
    b.u8(13).u8(2);
    // Rectangular 2x3 Int16 array with lower bounds.
    b.u8(7).i32(40).u8(5).i32(2).i32(2).i32(3).i32(1).i32(1).u8(0).u8(7);
    // Two rows of three make six values of two bytes, low byte first.
    for (int i = 0; i < 6; ++i) b.u8(uint8_t(i)).u8(0);
    // A primitive array of UTF-8 chars.
    b.u8(15).i32(41).i32(2).u8(3).u8(0xc3).u8(0xa9).u8('z');
    // The root: typed class with members inline and by ClassWithId.
    b.u8(4).i32(10).str("Root").i32(4).str("num").str("name").str("child").str("twin");
    // Member kinds: primitive, string, class, class. The extra type details follow in the same
    // order, and the string has none, so a reader that expected some for it would lose its place.
    b.u8(0).u8(1).u8(4).u8(4);
    b.u8(9);              // num: Int64
    b.str("Child").i32(7);  // child's class and library
    b.str("Child").i32(7);
    // The member values begin here, in the order of the names.
    b.i64(-5);
    b.u8(6).i32(11).str("root name");
    b.u8(5).i32(12).str("Child").i32(1).str("x").u8(0).u8(8).i32(7).i32(1);  // inline child
    // Carries only its own id, the id of the object whose layout it borrows, and the value 2. The
    // reader must therefore keep the member names and types of object 12.
    b.u8(1).i32(13).i32(12).i32(2);  // a second Child, same metadata
    b.end();

    NrbfDocument doc = mustRead(b);
    const NrbfObject* root = doc.root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->className(), "Root");
    EXPECT_EQ(root->member("num")->asInt64(), -5);
    EXPECT_EQ(doc.resolve(*root->member("name"))->text, "root name");
    const NrbfObject* child = doc.resolve(*root->member("child"));
    const NrbfObject* twin = doc.resolve(*root->member("twin"));
    ASSERT_TRUE(child && twin);
    EXPECT_EQ(child->member("x")->asInt32(), 1);
    EXPECT_EQ(twin->className(), "Child");
    EXPECT_EQ(twin->member("x")->asInt32(), 2);

    EXPECT_NEAR(*doc.find(20)->member("v")->asDouble(), 3.14159265358979, 1e-12);
    const NrbfObject* loose = doc.find(21);
    EXPECT_EQ(loose->member("a")->asInt32(), 99);
    EXPECT_EQ(doc.resolve(*loose->member("b"))->text, "hello");
    EXPECT_TRUE(loose->member("c")->isNull());
    // Compares addresses: a reference leads to the one stored object, not to a copy.
    EXPECT_EQ(doc.resolve(*loose->member("d")), doc.find(20));

    const NrbfObject* objs = doc.find(30);
    EXPECT_EQ(objs->elementCount, 304);
    // Only entries that aren't null are stored, each with its index, so a long null run costs no
    // elements while elementCount still counts it.
    ASSERT_EQ(objs->elements.size(), 2u);
    EXPECT_EQ(objs->elements[0].first, 0);
    EXPECT_EQ(objs->elements[1].first, 301);
    EXPECT_EQ(doc.resolve(objs->elements[1].second)->text, "hello");

    const NrbfObject* rect = doc.find(40);
    EXPECT_EQ(rect->lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(rect->lowerBounds, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(rect->raw.size(), 12u);
    // The typed accessor gives nothing for Int16 data instead of converting it.
    EXPECT_FALSE(rect->int32Array());

    // The array's length counts characters, not bytes: two entries here take three bytes.
    EXPECT_EQ(doc.find(41)->texts, (std::vector<std::string>{"\xc3\xa9", "z"}));
}

TEST(NrbfReader, RejectsDamagedStreams) {
    // Names object 1 as root and declares library 2. A case that isn't about the root should
    // supply object 1, or it could fail for the wrong reason.
    auto base = [] {
        NrbfBytes b;
        b.header(1).library(2, "L");
        return b;
    };
    // Stops just before the value of the single member, so the next record appended is read as
    // that value.
    auto classHead = [](NrbfBytes& b, int32_t id) -> NrbfBytes& {
        return b.u8(5).i32(id).str("C").i32(1).str("m").u8(7).u8(8).i32(2);
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not a header", NrbfBytes().u8(11).bytes});
    cases.push_back({"wrong version", NrbfBytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes});
    cases.push_back({"no message end", NrbfBytes(base()).intArray(1, {1}).bytes});
    cases.push_back({"unknown record", NrbfBytes(base()).u8(99).bytes});
    cases.push_back({"method call", NrbfBytes(base()).u8(21).bytes});
    cases.push_back({"reference at top level", NrbfBytes(base()).ref(1).end().bytes});
    cases.push_back({"root missing", NrbfBytes(base()).intArray(5, {1}).end().bytes});
    cases.push_back({"duplicate id", NrbfBytes(base()).intArray(1, {1}).intArray(1, {2}).end().bytes});
    // The empty array supplies the root, leaving the repeated library id as the only damage.
    cases.push_back({"duplicate library", NrbfBytes(base()).library(2, "again").intArray(1, {}).end().bytes});
    {
        NrbfBytes b = base();
        classHead(b, 1).ref(77).end();
        cases.push_back({"dangling reference", b.bytes});
    }
    {
        NrbfBytes b = base();
        b.u8(5).i32(1).str("C").i32(1).str("m").u8(7).u8(8).i32(3).null().end();
        cases.push_back({"undeclared library", b.bytes});
    }
    {
        NrbfBytes b = base();
        // A run of three nulls can't fill one member; runs belong in arrays.
        classHead(b, 1).u8(14).i32(3).end();
        cases.push_back({"null run in a member", b.bytes});
    }
    {
        NrbfBytes b = base();
        b.u8(16).i32(1).i32(2).u8(13).u8(3).end();
        cases.push_back({"null run past the array", b.bytes});
    }
    cases.push_back({"negative length", NrbfBytes(base()).u8(15).i32(1).i32(-1).u8(8).end().bytes});
    // Claims eight billion bytes of values and carries four.
    cases.push_back({"two billion entries", NrbfBytes(base()).u8(15).i32(1).i32(2000000000).u8(8).i32(5).end().bytes});
    cases.push_back({"two billion objects", NrbfBytes(base()).u8(16).i32(1).i32(2000000000).null().end().bytes});
    // Four bytes of seven set bits and then 7 << 28 give a length of 2147483647.
    cases.push_back({"huge string", NrbfBytes(base()).u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x07).end().bytes});
    // The length itself decodes to 0; only the sixth prefix byte is wrong, as the format allows
    // five.
    cases.push_back({"string length of six bytes", NrbfBytes(base()).u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0).end().bytes});
    cases.push_back({"huge member count", NrbfBytes(base()).u8(5).i32(1).str("C").i32(0x7fffffff).end().bytes});
    cases.push_back({"bad primitive type", NrbfBytes(base()).u8(15).i32(1).i32(1).u8(4).i32(0).end().bytes});
    cases.push_back({"string as primitive", NrbfBytes(base()).u8(15).i32(1).i32(1).u8(18).i32(0).end().bytes});
    cases.push_back({"bad member type", NrbfBytes(base()).u8(5).i32(1).str("C").i32(1).str("m").u8(8).end().bytes});
    cases.push_back({"metadata of nothing", NrbfBytes(base()).u8(1).i32(1).i32(50).end().bytes});
    cases.push_back({"rank zero", NrbfBytes(base()).u8(7).i32(1).u8(2).i32(0).u8(0).u8(8).end().bytes});
    // 70000 x 70000 is 4,900,000,000, which wraps to 605,032,704 in 32 bits, so the product needs
    // a wider type or a check before multiplying.
    cases.push_back({"lengths overflow", NrbfBytes(base()).u8(7).i32(1).u8(2).i32(2).i32(70000).i32(70000).u8(0).u8(8).end().bytes});
    cases.push_back({"huge rank", NrbfBytes(base()).u8(7).i32(1).u8(2).i32(1000000).end().bytes});
    cases.push_back({"bad utf-8 char", NrbfBytes(base()).u8(15).i32(1).i32(1).u8(3).u8(0xff).end().bytes});
    {
        // Objects nested inline deeper than the reader allows.
        NrbfBytes b = base();
        b.u8(5).i32(1).str("N").i32(1).str("next").u8(2).i32(2);
        // Each record becomes the "next" value of the one before, 200 levels below object 1. The
        // closing null completes the innermost, so depth is the only reason to refuse.
        for (int i = 0; i < 200; ++i) b.u8(1).i32(100 + i).i32(1);
        b.null().end();
        cases.push_back({"deep nesting", b.bytes});
    }
    for (const Case& c : cases) {
        // Names the case in a failure message; since readError uses EXPECT, the remaining cases
        // still run.
        SCOPED_TRACE(c.name);
        readError(c.bytes);
    }
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    NrbfBytes b;
    b.header(1).library(2, "L");
    b.u8(5).i32(1).str("C").i32(2).str("a").str("s").u8(0).u8(1).u8(8).i32(2).i32(5).u8(6).i32(3).str("text");
    b.end();
    // Proves the whole stream is valid first; otherwise the prefixes could fail for a reason other
    // than being cut.
    mustRead(b);
    // Runs from the empty stream to the one lacking only its last byte, so cuts fall inside
    // integers, names and the inline string as well as between records.
    for (size_t n = 0; n < b.bytes.size(); ++n) {
        SCOPED_TRACE(n);
        readError(std::vector<uint8_t>(b.bytes.begin(), b.bytes.begin() + n));
    }
}

TEST(NrbfReader, CyclesOfReferencesReadAndStayFinite) {
    // Two objects naming each other, and an array holding itself.
    NrbfBytes b;
    b.header(1).library(2, "L");
    // Object 1 refers forward to object 3, which borrows its layout and refers back.
    b.u8(5).i32(1).str("Node").i32(1).str("next").u8(4).str("Node").i32(2).i32(2).ref(3);
    b.u8(1).i32(3).i32(1).ref(1);
    b.u8(16).i32(4).i32(1).ref(4);
    b.end();
    NrbfDocument doc = mustRead(b);
    const NrbfObject* a = doc.root();
    const NrbfObject* next = doc.resolve(*a->member("next"));
    // Each resolve() takes one step, so the loop is followed only as far as the caller asks.
    EXPECT_EQ(doc.resolve(*next->member("next")), a);
    EXPECT_EQ(doc.resolve(doc.find(4)->elements.at(0).second), doc.find(4));
}

}  // namespace
}  // namespace hp
