#pragma once
// Counts the objects a list refers to, by a small hash of their address, so that
// "does any entry refer to this object?" is answered without a walk when the
// answer is no (most objects that are destroyed, switched off or returned to the
// pool own no timed sequence and are no tween's target). A non-zero count only
// says "maybe": the caller then walks its list as before, so answers never change.
// The owner of the list adds an address when an entry referring to it is listed
// and removes it when that entry leaves the list.
#include <array>
#include <cstddef>
#include <cstdint>

namespace hp {

class PointerTally {
public:
    void add(const void* p) {
        if (!p) return;
        ++counts_[slot(p)];
        ++total_;
    }
    void remove(const void* p) {
        if (!p) return;
        --counts_[slot(p)];
        --total_;
    }
    // False: no listed entry refers to p. True: some entry may.
    bool mayHold(const void* p) const { return p && counts_[slot(p)] != 0; }
    // Entries that refer to any object.
    size_t total() const { return total_; }
    void clear() {
        counts_.fill(0);
        total_ = 0;
    }

private:
    static constexpr size_t kSlots = 512;
    static size_t slot(const void* p) {
        const auto v = reinterpret_cast<uintptr_t>(p);
        return ((v >> 4) ^ (v >> 13)) & (kSlots - 1);  // heap objects are at least 16 bytes apart
    }
    std::array<uint32_t, kSlots> counts_{};
    size_t total_ = 0;
};

}  // namespace hp
