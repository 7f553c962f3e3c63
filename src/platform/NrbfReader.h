#pragma once
// NrbfReader decodes a stream in the MS-NRBF binary serialization format
// into an NrbfDocument. It follows the format in general: records in any
// valid order, libraries wherever they may stand, inline objects and member
// references, class records with and without member types, every array
// record and primitive kind. Remoting method records are not supported.
//
// The input is untrusted: every length is checked against the bytes left
// before anything is allocated, nesting is bounded, and a damaged stream
// gives an error text instead of a document, never a crash.
#include "platform/NrbfDocument.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace hp {

class NrbfReader {
public:
    // Decodes `bytes`. On success fills `out` and returns true; otherwise
    // returns false and sets `error` to what is wrong and where.
    static bool Read(std::span<const uint8_t> bytes, NrbfDocument& out, std::string& error);

    // How deeply inline objects may nest inside each other.
    static constexpr int MaxNesting = 64;
};

}  // namespace hp
