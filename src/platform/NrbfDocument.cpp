/*
 * Turns the raw contents of a decoded object graph into typed answers. A value keeps its stream
 * bytes zero-extended in one 64-bit word, and the conversions use its primitive type to
 * reinterpret that word, answering nullopt on a mismatch. Member and document lookups return
 * pointers into the graph's own storage, so these must not outlive the document.
 */
#include "platform/NrbfDocument.h"

#include <cstring>

namespace hp {

// Parser takes any nonzero size as "read this many bytes into NrbfValue::bits", so a size given
// here must not exceed 8; 0 sends it to the Char and Decimal path.
int nrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte: return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

std::optional<int32_t> NrbfValue::asInt32() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Int32) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

std::optional<int64_t> NrbfValue::asInt64() const {
    if (kind != Kind::Primitive) return std::nullopt;
    switch (type) {
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::UInt32: return static_cast<int64_t>(bits);
        // The narrowing cast restores the sign lost by zero-extension: an SByte byte 0xff is
        // stored as 255 and comes out as -1. UInt64 goes to nullopt below, since its upper half
        // does not fit.
        case NrbfPrimitiveType::SByte: return static_cast<int8_t>(bits);
        case NrbfPrimitiveType::Int16: return static_cast<int16_t>(bits);
        case NrbfPrimitiveType::Int32: return static_cast<int32_t>(bits);
        case NrbfPrimitiveType::Int64: return static_cast<int64_t>(bits);
        default: return std::nullopt;
    }
}

std::optional<double> NrbfValue::asDouble() const {
    if (kind != Kind::Primitive) return std::nullopt;
    if (type == NrbfPrimitiveType::Double) {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    if (type == NrbfPrimitiveType::Single) {
        uint32_t b = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        return f;
    }
    // Integers share asInt64's choice of types, so UInt64 and Boolean give nullopt here too;
    // magnitudes above 2^53 may be rounded.
    if (auto i = asInt64()) return static_cast<double>(*i);
    return std::nullopt;
}

std::optional<bool> NrbfValue::asBool() const {
    if (kind != Kind::Primitive || type != NrbfPrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

const std::string& NrbfObject::className() const {
    static const std::string none;
    return classInfo ? classInfo->name : none;
}

const NrbfValue* NrbfObject::member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    // With duplicate names the first one wins.
    for (size_t i = 0; i < classInfo->memberNames.size() && i < members.size(); ++i)
        if (classInfo->memberNames[i] == name) return &members[i];
    return nullptr;
}

std::optional<std::vector<int32_t>> NrbfObject::int32Array() const {
    if (kind != Kind::PrimitiveArray || primitive != NrbfPrimitiveType::Int32) return std::nullopt;
    if (lengths.size() != 1 || (!lowerBounds.empty() && lowerBounds[0] != 0)) return std::nullopt;
    if (shape != NrbfArrayShape::Single && shape != NrbfArrayShape::SingleOffset) return std::nullopt;
    std::vector<int32_t> out(static_cast<size_t>(elementCount));
    for (size_t i = 0; i < out.size(); ++i) {
        // Relies on raw holding four bytes for each counted element, which the reader checks
        // before filling it. An empty array gives an empty vector, not nullopt.
        const uint8_t* p = raw.data() + 4 * i;
        out[i] = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                      uint32_t(p[3]) << 24);
    }
    return out;
}

const NrbfObject* NrbfDocument::find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfDocument::resolve(const NrbfValue& value) const {
    return value.isReference() ? find(value.ref) : nullptr;
}

}  // namespace hp
