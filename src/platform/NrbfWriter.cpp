/*
 * Appends records to one growing byte buffer, multi-byte integers low byte first. Each public call
 * writes a whole record, except the one for a bare integer value, whose four bytes belong to the
 * class record before them. The caller therefore has to follow a class record with its member
 * values in member order, since nothing here checks order or ids.
 */
#include "platform/NrbfWriter.h"

namespace hp {

void NrbfWriter::i32(int32_t v) {
    // Unsigned, so the shifts below work on the plain bit pattern: -2 is written as FE FF FF FF.
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) byte(uint8_t(u >> (8 * i)));
}

// The length counts bytes, not characters, and goes out seven bits at a time, low bits first, with
// the top bit set while more follow. A length of 300 becomes AC 02; an empty string still writes
// one zero byte, which is why the loop tests at its end.
void NrbfWriter::string(std::string_view s) {
    uint32_t len = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = len & 0x7f;
        len >>= 7;
        byte(len ? b | 0x80 : b);
    } while (len);
    out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::header(int32_t rootId, int32_t headerId) {
    byte(uint8_t(NrbfRecordType::SerializedStreamHeader));
    i32(rootId);
    i32(headerId);
    i32(1);  // major version
    i32(0);  // minor version
}

void NrbfWriter::library(int32_t libraryId, std::string_view name) {
    byte(uint8_t(NrbfRecordType::BinaryLibrary));
    i32(libraryId);
    string(name);
}

void NrbfWriter::classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          const std::vector<Member>& members, int32_t libraryId) {
    byte(uint8_t(NrbfRecordType::ClassWithMembersAndTypes));
    i32(objectId);
    string(className);
    i32(static_cast<int32_t>(members.size()));
    // The format stores all names, then all type bytes, then the extra type details, so the three
    // loops can't be merged into one.
    for (const Member& m : members) string(m.name);
    for (const Member& m : members) byte(uint8_t(m.type));
    for (const Member& m : members)
        if (m.type == NrbfBinaryType::Primitive || m.type == NrbfBinaryType::PrimitiveArray) byte(uint8_t(m.primitive));
    i32(libraryId);
}

void NrbfWriter::int32Value(int32_t value) { i32(value); }

void NrbfWriter::memberReference(int32_t objectId) {
    byte(uint8_t(NrbfRecordType::MemberReference));
    i32(objectId);
}

void NrbfWriter::objectNull() { byte(uint8_t(NrbfRecordType::ObjectNull)); }

void NrbfWriter::int32Array(int32_t objectId, std::span<const int32_t> values) {
    byte(uint8_t(NrbfRecordType::ArraySinglePrimitive));
    i32(objectId);
    i32(static_cast<int32_t>(values.size()));
    byte(uint8_t(NrbfPrimitiveType::Int32));
    out_.reserve(out_.size() + values.size() * 4);
    for (int32_t v : values) i32(v);
}

void NrbfWriter::messageEnd() { byte(uint8_t(NrbfRecordType::MessageEnd)); }

}  // namespace hp
