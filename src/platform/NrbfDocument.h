#pragma once
// NrbfDocument is the object graph read from an MS-NRBF stream: every object
// of the stream by its object id, the libraries, and the id of the root.
// Members and array elements that are objects hold the id of the object they
// name (inline objects are filed under their own id too), so a caller walks
// the graph one step at a time through resolve() and can never loop.
#include "platform/NrbfTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hp {

// One member value or array element.
struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    NrbfPrimitiveType type = NrbfPrimitiveType::Invalid;  // Primitive only
    uint64_t bits = 0;  // Primitive: the value's little-endian bytes, zero-extended
    std::string text;   // Primitive Char (UTF-8), Decimal and String: the text
    int32_t ref = 0;    // Reference: the object id

    bool isNull() const { return kind == Kind::Null; }
    bool isReference() const { return kind == Kind::Reference; }
    // The value when it is a primitive of exactly this kind.
    std::optional<int32_t> asInt32() const;
    std::optional<int64_t> asInt64() const;
    std::optional<double> asDouble() const;
    std::optional<bool> asBool() const;
};

// The member list of a class as one class record declares it; later objects
// of the same class (ClassWithId records) share it.
struct NrbfClassInfo {
    std::string name;
    int32_t libraryId = -1;  // -1 for a system class
    bool hasTypes = false;   // false: every member value is a record of its own
    std::vector<std::string> memberNames;
    std::vector<NrbfBinaryType> memberTypes;           // when hasTypes
    std::vector<NrbfPrimitiveType> memberPrimitives;   // Primitive / PrimitiveArray members
    std::vector<std::string> memberClassNames;         // SystemClass / Class members
};

struct NrbfObject {
    enum class Kind : uint8_t { Class, PrimitiveArray, ObjectArray, String };
    Kind kind = Kind::Class;
    int32_t id = 0;

    // Class
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::vector<NrbfValue> members;  // in the order of classInfo->memberNames

    // Arrays (every shape: single, jagged, rectangular, with or without offsets)
    NrbfArrayShape shape = NrbfArrayShape::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // one per dimension (0 unless given)
    int64_t elementCount = 0;
    NrbfBinaryType elementType = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Invalid;  // PrimitiveArray
    std::vector<uint8_t> raw;          // PrimitiveArray of fixed-size values: the bytes
    std::vector<std::string> texts;    // PrimitiveArray of Char or Decimal: one text each
    // ObjectArray: the elements that are not null, by index (nulls are not stored).
    std::vector<std::pair<int64_t, NrbfValue>> elements;

    // String
    std::string text;

    const std::string& className() const;
    // The value of the named member, or null when the class has no such member.
    const NrbfValue* member(std::string_view name) const;
    // A one-dimensional, zero-based Int32 array's entries.
    std::optional<std::vector<int32_t>> int32Array() const;
};

struct NrbfDocument {
    int32_t rootId = 0;
    int32_t headerId = 0;
    std::map<int32_t, NrbfObject> objects;
    std::map<int32_t, std::string> libraries;

    const NrbfObject* find(int32_t id) const;
    const NrbfObject* root() const { return find(rootId); }
    // The object a value names, or null for a null value, a primitive or an unknown id.
    const NrbfObject* resolve(const NrbfValue& value) const;
};

// The size in bytes of a fixed-size primitive, or 0 for the variable-size
// ones (Char, Decimal, String) and the invalid kinds.
int nrbfPrimitiveSize(NrbfPrimitiveType type);

}  // namespace hp
