#pragma once
// NrbfWriter builds a stream in the MS-NRBF binary serialization format
// record by record. It writes what a plain record class of integers and
// integer arrays needs: the header, a library, a class with members and
// types, member values and references, single-dimension Int32 arrays and the
// end record. The caller decides the order of the records and the ids.
#include "platform/NrbfTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

class NrbfWriter {
public:
    // One member of a class record: its name and how it is typed.
    struct Member {
        std::string name;
        NrbfBinaryType type = NrbfBinaryType::Primitive;
        NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;  // Primitive and PrimitiveArray
    };

    void header(int32_t rootId, int32_t headerId = -1);
    void library(int32_t libraryId, std::string_view name);
    void classWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  const std::vector<Member>& members, int32_t libraryId);
    // A member value of a Primitive Int32 member (no record of its own).
    void int32Value(int32_t value);
    void memberReference(int32_t objectId);
    void objectNull();
    void int32Array(int32_t objectId, std::span<const int32_t> values);
    void messageEnd();

    const std::vector<uint8_t>& bytes() const { return out_; }

private:
    std::vector<uint8_t> out_;
    void byte(uint8_t b) { out_.push_back(b); }
    void i32(int32_t v);
    void string(std::string_view s);  // length-prefixed, 7-bit encoded length
};

}  // namespace hp
