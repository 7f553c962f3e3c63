#include "platform/SmallBlocks.h"

#include <new>

namespace hp {
namespace {
constexpr size_t kGrain = 16;
constexpr size_t kClasses = SmallBlocks::kLargest / kGrain + 1;  // one spare: none are used when kLargest is 0

struct FreeBlock {
    FreeBlock* next;
};

// Plain data with no destructor, so blocks freed while the program exits still find their list.
struct BlockLists {
    FreeBlock* head[kClasses];
    size_t kept;
};
constinit BlockLists lists{};

size_t classOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }  // size 1..16 -> 0, 17..32 -> 1, ...
}  // namespace

void* SmallBlocks::allocate(size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const size_t c = classOf(size);
    if (FreeBlock* f = lists.head[c]) {
        lists.head[c] = f->next;
        --lists.kept;
        return f;
    }
    return ::operator new((c + 1) * kGrain);  // the class's full size, so any block of the class fits later
}

void SmallBlocks::release(void* block, size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    const size_t c = classOf(size);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = lists.head[c];
    lists.head[c] = f;
    ++lists.kept;
}

size_t SmallBlocks::kept() { return lists.kept; }

}  // namespace hp
