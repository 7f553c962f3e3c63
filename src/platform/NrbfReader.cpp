/*
 * Decodes an MS-NRBF byte stream into an NrbfDocument in one forward pass. The top-level loop
 * hands each object record to a reader for its kind, and member values or array elements that are
 * themselves objects recurse back into the same path, each object being filed flat under its id.
 * Class layouts are remembered so that later records can reuse them, and references are only
 * collected on the way and checked once the whole stream is read. Any malformed input throws an
 * internal error carrying a byte position, which the public entry point turns into a message.
 */
#include "platform/NrbfReader.h"

#include <limits>
#include <new>
#include <set>
#include <stdexcept>

namespace hp {
namespace {

// Thrown for malformed input only, so that Read can tell it from the allocation failures it
// catches separately.
struct NrbfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Guards the cast to the enum: codes 1 to 16 except 4 pass, so 0, 4 and 17 are refused.
bool validPrimitive(uint8_t t) {
    return t >= 1 && t <= 16 && t != 4;
}

// Good for one run: it borrows the caller's bytes, which must stay alive until run() returns, and
// gives its document away at the end.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

    // Reads the header, then records until MessageEnd; bytes after that record are not looked at.
    // A stream that stops without MessageEnd fails in u8().
    NrbfDocument run() {
        if (size_ == 0) fail("the stream is empty");
        if (u8() != uint8_t(NrbfRecordType::SerializedStreamHeader))
            failAt(0, "the stream does not start with a serialization header");
        doc_.rootId = i32();
        doc_.headerId = i32();
        int32_t major = i32();
        int32_t minor = i32();
        if (major != 1 || minor != 0)
            fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            size_t at = pos_;
            auto rt = u8();
            if (rt == uint8_t(NrbfRecordType::MessageEnd)) break;
            if (rt == uint8_t(NrbfRecordType::BinaryLibrary)) {
                readLibrary();
            } else if (isObjectRecord(rt)) {
                readObject(rt, at);
            } else {
                failAt(at, "record type " + std::to_string(rt) + " cannot stand at the top level");
            }
        }
        // Checked only now because a reference may name an object that comes later in the stream.
        for (int32_t id : references_)
            if (!ids_.count(id)) fail("a member reference names object " + std::to_string(id) + ", which the stream does not hold");
        if (!ids_.count(doc_.rootId)) fail("the root object " + std::to_string(doc_.rootId) + " is missing");
        // doc_ is a member, so without the explicit move the whole graph would be copied.
        return std::move(doc_);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    int depth_ = 0;
    NrbfDocument doc_;
    // Ids claimed so far. An id enters here before the object's contents are read, while
    // doc_.objects gets the object only once it is complete.
    std::set<int32_t> ids_;
    // Class layouts by the id of the object whose record declared them; ClassWithId records look
    // them up here.
    std::map<int32_t, std::shared_ptr<const NrbfClassInfo>> classes_;
    std::vector<int32_t> references_;

    [[noreturn]] void failAt(size_t at, const std::string& what) {
        throw NrbfError(what + " (at byte " + std::to_string(at) + ")");
    }
    [[noreturn]] void fail(const std::string& what) { failAt(pos_, what); }

    size_t left() const { return size_ - pos_; }
    // Every read checks here or against left() before moving on, which keeps pos_ <= size_.
    // Comparing with what is left, instead of adding n to pos_, cannot overflow.
    void need(size_t n) {
        if (n > left()) fail("the stream ends early");
    }
    uint8_t u8() {
        need(1);
        return data_[pos_++];
    }
    // Reads n bytes (at most 8), lowest first: 2c 01 gives 0x2c + (0x01 << 8) = 300.
    uint64_t le(int n) {
        need(size_t(n));
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= uint64_t(data_[pos_ + i]) << (8 * i);
        pos_ += size_t(n);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(static_cast<uint32_t>(le(4))); }

    // A count or length that must not be negative.
    int32_t count(const char* what) {
        size_t at = pos_;
        int32_t n = i32();
        if (n < 0) failAt(at, std::string("negative ") + what + " " + std::to_string(n));
        return n;
    }

    // Reads a string behind its length, which is stored seven bits a byte, lowest group first,
    // with the high bit set while more follow: ac 02 gives 44 + (2 << 7) = 300. Five bytes can
    // carry 35 bits, hence the 64-bit sum and the range check after it.
    std::string lps() {
        size_t at = pos_;
        uint64_t len = 0;
        for (int i = 0;; ++i) {
            if (i == 5) failAt(at, "a string length takes more than five bytes");
            uint8_t b = u8();
            len |= uint64_t(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > uint64_t(std::numeric_limits<int32_t>::max())) failAt(at, "a string length is out of range");
        // Tested before the string is built, so a false length fails without allocating for it.
        if (len > left()) failAt(at, "a string of " + std::to_string(len) + " bytes is longer than the rest of the stream");
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_t(len));
        pos_ += size_t(len);
        return s;
    }

    NrbfPrimitiveType primitiveType() {
        size_t at = pos_;
        uint8_t t = u8();
        if (!validPrimitive(t)) failAt(at, "invalid primitive type " + std::to_string(t));
        return NrbfPrimitiveType(t);
    }

    NrbfBinaryType binaryType() {
        size_t at = pos_;
        uint8_t t = u8();
        if (t > 7) failAt(at, "invalid member type " + std::to_string(t));
        return NrbfBinaryType(t);
    }

    // One UTF-8 encoded character; returns its bytes, sets its code point.
    std::string utf8Char(uint64_t& codePoint) {
        size_t at = pos_;
        uint8_t b = u8();
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // lead. For c3 a9, extra is 1 and the code point is (3 << 6) | 0x29 = 233.
        int extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
        if (extra < 0) failAt(at, "invalid UTF-8 character");
        uint64_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        for (int i = 0; i < extra; ++i) {
            uint8_t c = u8();
            if ((c & 0xc0) != 0x80) failAt(at, "invalid UTF-8 character");
            cp = cp << 6 | (c & 0x3f);
        }
        codePoint = cp;
        return std::string(reinterpret_cast<const char*>(data_ + at), pos_ - at);
    }

    // Reads a bare value whose type is already known. Fixed-size values land in bits, Decimal in
    // text, and Char in both: its UTF-8 bytes as text, its code point as bits.
    NrbfValue primitive(NrbfPrimitiveType type) {
        NrbfValue v;
        v.kind = NrbfValue::Kind::Primitive;
        v.type = type;
        if (int n = nrbfPrimitiveSize(type)) {
            v.bits = le(n);
        } else if (type == NrbfPrimitiveType::Char) {
            v.text = utf8Char(v.bits);
        } else if (type == NrbfPrimitiveType::Decimal) {
            v.text = lps();
        } else {
            fail("invalid primitive type " + std::to_string(int(type)));
        }
        return v;
    }

    static bool isObjectRecord(uint8_t rt) {
        switch (NrbfRecordType(rt)) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    void readLibrary() {
        size_t at = pos_;
        int32_t id = i32();
        std::string name = lps();
        if (!doc_.libraries.emplace(id, std::move(name)).second)
            failAt(at, "library " + std::to_string(id) + " is declared twice");
    }

    // `at` is where the object's record begins, so the message points at the second use of the id.
    void claimId(int32_t id, size_t at) {
        if (!ids_.insert(id).second) failAt(at, "object id " + std::to_string(id) + " is used twice");
    }

    // A record in the place of a member value or an array element. For the
    // null runs of arrays, sets *nullRun to the number of nulls.
    NrbfValue value(int64_t* nullRun) {
        // Loops because a library declaration may stand before the value; it is filed and the next
        // record is tried.
        for (;;) {
            size_t at = pos_;
            uint8_t rt = u8();
            switch (NrbfRecordType(rt)) {
                case NrbfRecordType::BinaryLibrary: readLibrary(); continue;
                case NrbfRecordType::MemberPrimitiveTyped: return primitive(primitiveType());
                case NrbfRecordType::MemberReference: {
                    NrbfValue v;
                    v.kind = NrbfValue::Kind::Reference;
                    v.ref = i32();
                    // Kept for the check at the end of run(), as the target may not have been read
                    // yet.
                    references_.push_back(v.ref);
                    return v;
                }
                case NrbfRecordType::ObjectNull: return NrbfValue{};
                case NrbfRecordType::ObjectNullMultiple256:
                case NrbfRecordType::ObjectNullMultiple: {
                    if (!nullRun) failAt(at, "a run of nulls outside an array");
                    int64_t n = rt == uint8_t(NrbfRecordType::ObjectNullMultiple256) ? u8() : i32();
                    // A run of zero must fail here: readObjectElements knows a run by a count
                    // above 0 and would take it for a single null.
                    if (n < 1) failAt(at, "a run of " + std::to_string(n) + " nulls");
                    *nullRun = n;
                    return NrbfValue{};
                }
                default:
                    if (!isObjectRecord(rt)) failAt(at, "record type " + std::to_string(rt) + " cannot stand in a member value");
                    // An inline object is filed under its own id and its holder keeps just a
                    // reference. That id is already claimed, so it needs no entry in references_.
                    NrbfValue v;
                    v.kind = NrbfValue::Kind::Reference;
                    v.ref = readObject(rt, at);
                    return v;
            }
        }
    }

    // Counts the objects open at the moment. An inline object recurses through readObject,
    // readMembers or readObjectElements, and value(), so without this limit the input would decide
    // how deep the call stack grows. A top-level object is at depth 1, and depth MaxNesting itself
    // is still allowed.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser, size_t at) : p(parser) {
            if (++p.depth_ > NrbfReader::MaxNesting) p.failAt(at, "objects nest too deeply");
        }
        ~DepthGuard() { --p.depth_; }
    };

    // Reads the rest of an object record whose type byte `rt`, at position `at`, is already
    // consumed, and returns the object's id. Inline objects inside it finish first, so they are
    // filed before their holder.
    int32_t readObject(uint8_t rt, size_t at) {
        DepthGuard guard(*this, at);
        NrbfObject obj;
        switch (NrbfRecordType(rt)) {
            case NrbfRecordType::ClassWithId: {
                obj.id = i32();
                size_t metaAt = pos_;
                int32_t metadataId = i32();
                auto it = classes_.find(metadataId);
                if (it == classes_.end())
                    failAt(metaAt, "a class record refers to class metadata " + std::to_string(metadataId) + ", which precedes it nowhere");
                // Claimed ahead of the members, so that an object nested in them cannot take the
                // same id.
                claimId(obj.id, at);
                readMembers(obj, it->second);
                break;
            }
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: {
                auto info = std::make_shared<NrbfClassInfo>();
                obj.id = i32();
                info->name = lps();
                int32_t n = count("member count");
                // Each name takes at least its one length byte, so a count above the bytes left
                // cannot be true. This bounds the reserve that follows.
                if (size_t(n) > left()) fail("a class of " + std::to_string(n) + " members is longer than the rest of the stream");
                info->memberNames.reserve(size_t(n));
                for (int32_t i = 0; i < n; ++i) info->memberNames.push_back(lps());
                bool typed = rt == uint8_t(NrbfRecordType::SystemClassWithMembersAndTypes) ||
                             rt == uint8_t(NrbfRecordType::ClassWithMembersAndTypes);
                if (typed) readMemberTypes(*info);
                if (rt == uint8_t(NrbfRecordType::ClassWithMembers) || rt == uint8_t(NrbfRecordType::ClassWithMembersAndTypes)) {
                    size_t libAt = pos_;
                    info->libraryId = i32();
                    // Libraries must come before the classes that use them; system classes carry
                    // no library id and keep -1.
                    if (!doc_.libraries.count(info->libraryId))
                        failAt(libAt, "class " + info->name + " names library " + std::to_string(info->libraryId) + ", which is not declared before it");
                }
                claimId(obj.id, at);
                // Registered before the members are read, because an inline member may be of this
                // same class and refer to this layout, as in a chain of nodes.
                classes_[obj.id] = info;
                readMembers(obj, info);
                break;
            }
            case NrbfRecordType::BinaryObjectString:
                obj.kind = NrbfObject::Kind::String;
                obj.id = i32();
                obj.text = lps();
                claimId(obj.id, at);
                break;
            case NrbfRecordType::BinaryArray: readBinaryArray(obj, at); break;
            case NrbfRecordType::ArraySinglePrimitive:
                obj.kind = NrbfObject::Kind::PrimitiveArray;
                obj.id = i32();
                obj.elementCount = count("array length");
                // The single-dimension records have no rank or bounds, so these are filled in to
                // match what readBinaryArray produces.
                obj.lengths = {int32_t(obj.elementCount)};
                obj.lowerBounds = {0};
                obj.primitive = primitiveType();
                claimId(obj.id, at);
                readPrimitiveElements(obj);
                break;
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                obj.kind = NrbfObject::Kind::ObjectArray;
                obj.elementType = rt == uint8_t(NrbfRecordType::ArraySingleObject) ? NrbfBinaryType::Object : NrbfBinaryType::String;
                obj.id = i32();
                obj.elementCount = count("array length");
                obj.lengths = {int32_t(obj.elementCount)};
                obj.lowerBounds = {0};
                claimId(obj.id, at);
                readObjectElements(obj);
                break;
            default: failAt(at, "record type " + std::to_string(rt) + " is not an object");
        }
        // The emplace finds no older entry under this id, since claimId has refused duplicates.
        int32_t id = obj.id;
        doc_.objects.emplace(id, std::move(obj));
        return id;
    }

    // The stream holds all the type bytes first and then the extra details, only for the types
    // that have them, hence two passes. For members typed Primitive, String and Class that is
    // three type bytes, one primitive type, then a class name and a library id. The lists stay as
    // long as memberNames, so one index serves them all.
    void readMemberTypes(NrbfClassInfo& info) {
        size_t n = info.memberNames.size();
        info.hasTypes = true;
        need(n);
        info.memberTypes.reserve(n);
        for (size_t i = 0; i < n; ++i) info.memberTypes.push_back(binaryType());
        info.memberPrimitives.assign(n, NrbfPrimitiveType::Invalid);
        info.memberClassNames.resize(n);
        for (size_t i = 0; i < n; ++i) {
            switch (info.memberTypes[i]) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray: info.memberPrimitives[i] = primitiveType(); break;
                case NrbfBinaryType::SystemClass: info.memberClassNames[i] = lps(); break;
                case NrbfBinaryType::Class:
                    info.memberClassNames[i] = lps();
                    i32();  // the library of the member's class
                    break;
                default: break;
            }
        }
    }

    void readMembers(NrbfObject& obj, const std::shared_ptr<const NrbfClassInfo>& info) {
        obj.kind = NrbfObject::Kind::Class;
        obj.classInfo = info;
        size_t n = info->memberNames.size();
        need(n);  // every member value takes at least one byte
        obj.members.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            // A member declared primitive is stored bare, with no record byte before it; any other
            // value is a full record. The null pointer makes value() refuse runs of nulls, which
            // have no meaning for members.
            if (info->hasTypes && info->memberTypes[i] == NrbfBinaryType::Primitive)
                obj.members.push_back(primitive(info->memberPrimitives[i]));
            else
                obj.members.push_back(value(nullptr));
        }
    }

    void readBinaryArray(NrbfObject& obj, size_t at) {
        obj.id = i32();
        size_t shapeAt = pos_;
        uint8_t shape = u8();
        if (shape > 5) failAt(shapeAt, "invalid array shape " + std::to_string(shape));
        obj.shape = NrbfArrayShape(shape);
        int32_t rank = count("array rank");
        bool single = obj.shape == NrbfArrayShape::Single || obj.shape == NrbfArrayShape::SingleOffset ||
                      obj.shape == NrbfArrayShape::Jagged || obj.shape == NrbfArrayShape::JaggedOffset;
        if (rank < 1 || (single && rank != 1)) fail("invalid array rank " + std::to_string(rank));
        // Each dimension has a four-byte length, so a larger rank cannot fit. Dividing what is
        // left avoids a product that could overflow.
        if (size_t(rank) > left() / 4) fail("an array of rank " + std::to_string(rank) + " is longer than the rest of the stream");
        int64_t total = 1;
        obj.lengths.reserve(size_t(rank));
        for (int32_t i = 0; i < rank; ++i) {
            int32_t len = count("array length");
            obj.lengths.push_back(len);
            total *= len;
            // Tested after each factor: both total and the next length then stay below 2^31, so
            // their 64-bit product cannot overflow. Lengths 65536 and 65536 give 4294967296 and
            // fail; a zero length makes the total 0.
            if (total > std::numeric_limits<int32_t>::max()) fail("an array of more than 2^31 entries");
        }
        bool offsets = obj.shape == NrbfArrayShape::SingleOffset || obj.shape == NrbfArrayShape::JaggedOffset ||
                       obj.shape == NrbfArrayShape::RectangularOffset;
        if (offsets) {
            need(size_t(rank) * 4);
            for (int32_t i = 0; i < rank; ++i) obj.lowerBounds.push_back(i32());
        } else {
            obj.lowerBounds.assign(size_t(rank), 0);
        }
        obj.elementCount = total;
        obj.elementType = binaryType();
        // The details after the element type must be consumed even where they are dropped, or the
        // elements would be read from the wrong place. Only a primitive element type is kept.
        switch (obj.elementType) {
            case NrbfBinaryType::Primitive: obj.primitive = primitiveType(); break;
            case NrbfBinaryType::PrimitiveArray: primitiveType(); break;
            case NrbfBinaryType::SystemClass: lps(); break;
            case NrbfBinaryType::Class:
                lps();
                i32();
                break;
            default: break;
        }
        claimId(obj.id, at);
        if (obj.elementType == NrbfBinaryType::Primitive) {
            obj.kind = NrbfObject::Kind::PrimitiveArray;
            readPrimitiveElements(obj);
        } else {
            obj.kind = NrbfObject::Kind::ObjectArray;
            readObjectElements(obj);
        }
    }

    // Fixed-size elements are copied as one block of stream bytes and decoded later by whoever
    // asks, as int32Array does. Ten Int32 entries need 40 bytes left, tested by division so that
    // the product cannot overflow.
    void readPrimitiveElements(NrbfObject& obj) {
        size_t count = size_t(obj.elementCount);
        if (int size = nrbfPrimitiveSize(obj.primitive)) {
            if (count > left() / size_t(size))
                fail("an array of " + std::to_string(count) + " entries is longer than the rest of the stream");
            obj.raw.assign(data_ + pos_, data_ + pos_ + count * size_t(size));
            pos_ += count * size_t(size);
        } else {
            // Each Char or Decimal takes at least one byte, which bounds the reserve below.
            if (count > left())
                fail("an array of " + std::to_string(count) + " entries is longer than the rest of the stream");
            obj.texts.reserve(count);
            for (size_t i = 0; i < count; ++i) obj.texts.push_back(primitive(obj.primitive).text);
        }
    }

    // Stores only non-null elements with their index. In an array of 5, a value, a run of 3 nulls
    // and a value take index from 0 to 1, 4 and 5, leaving entries at 0 and 4. The length is not
    // held against the bytes left, since one short run record can stand for a great many nulls.
    void readObjectElements(NrbfObject& obj) {
        int64_t index = 0;
        while (index < obj.elementCount) {
            int64_t nulls = 0;
            size_t at = pos_;
            NrbfValue v = value(&nulls);
            if (nulls > 0) {
                // Compares with the room remaining, so index never passes elementCount.
                if (nulls > obj.elementCount - index) failAt(at, "a run of nulls goes past the end of its array");
                index += nulls;
                continue;
            }
            // A single null is not stored but still takes up its index.
            if (!v.isNull()) obj.elements.emplace_back(index, std::move(v));
            ++index;
        }
    }
};

}  // namespace

// Assigns `out` only after the whole stream has been accepted; when decoding fails it keeps what
// it held and `error` says why. The document owns copies of everything it needs, so `bytes` may go
// away after the call.
bool NrbfReader::Read(std::span<const uint8_t> bytes, NrbfDocument& out, std::string& error) {
    try {
        out = Parser(bytes).run();
        error.clear();
        return true;
    } catch (const NrbfError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "out of memory while decoding";
    } catch (const std::length_error&) {
        error = "out of memory while decoding";
    }
    return false;
}

}  // namespace hp
