#pragma once
// Finds a thing by its 64-bit id: the engine's table of living objects.
//
// Objects come and go by the thousand at every scene switch and pool build,
// and a node-based hash map allocates (and frees) one node for each. This table
// keeps its entries in one array instead: open addressing with linear probing,
// at most half full, and removal by shifting the following entries of the run
// back (no tombstones, so lookups never slow down). Ids are never 0 (0 marks an
// empty place). It does not own what it points to and is not iterated in any
// order the program relies on.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hp {

template <class T>
class IdTable {
public:
    // Adds or replaces the entry for `id` (not 0).
    void insert(uint64_t id, T* value) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(id);
        while (slots_[i].id != 0 && slots_[i].id != id) i = (i + 1) & mask_;
        if (slots_[i].id == 0) ++count_;
        slots_[i] = {id, value};
    }
    // The entry for `id`, or null.
    T* find(uint64_t id) const {
        if (count_ == 0 || id == 0) return nullptr;
        for (size_t i = home(id);; i = (i + 1) & mask_) {
            if (slots_[i].id == id) return slots_[i].value;
            if (slots_[i].id == 0) return nullptr;
        }
    }
    // Removes the entry for `id`; false if there was none.
    bool erase(uint64_t id) {
        if (count_ == 0 || id == 0) return false;
        size_t i = home(id);
        while (slots_[i].id != id) {
            if (slots_[i].id == 0) return false;
            i = (i + 1) & mask_;
        }
        // Close the gap: an entry further on in the run moves back into it unless its
        // home lies cyclically after the gap and up to itself (then it must stay put).
        for (size_t j = (i + 1) & mask_; slots_[j].id != 0; j = (j + 1) & mask_) {
            const size_t h = home(slots_[j].id);
            const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        --count_;
        return true;
    }
    size_t size() const { return count_; }
    // Calls fn(value) for every entry, in no particular order (the table must not change meanwhile).
    template <class F>
    void forEach(F&& fn) const {
        for (const Slot& s : slots_)
            if (s.id != 0) fn(s.value);
    }

private:
    struct Slot {
        uint64_t id = 0;
        T* value = nullptr;
    };
    // Fibonacci hashing: consecutive ids spread over the whole table.
    size_t home(uint64_t id) const { return size_t((id * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t n = old.empty() ? 64 : old.size() * 2;
        slots_.assign(n, Slot{});
        mask_ = n - 1;
        shift_ = 64;
        for (size_t k = n; k > 1; k >>= 1) --shift_;
        count_ = 0;
        for (const Slot& s : old)
            if (s.id != 0) insert(s.id, s.value);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t count_ = 0;
};

}  // namespace hp
