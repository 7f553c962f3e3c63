#include "platform/CoroutineFrames.h"

#include <new>

namespace hp {
namespace {
constexpr size_t kGrain = 16;
constexpr size_t kClasses = CoroutineFrames::kLargest / kGrain;

struct FreeFrame {
    FreeFrame* next;
};

// Plain data with no destructor, so frames freed while the program exits still find their list.
struct FrameLists {
    FreeFrame* head[kClasses];
    size_t kept;
};
constinit FrameLists lists{};

size_t classOf(size_t size) { return (size + kGrain - 1) / kGrain - 1; }  // size 1..16 -> 0, 17..32 -> 1, ...
}  // namespace

void* CoroutineFrames::allocate(size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const size_t c = classOf(size);
    if (FreeFrame* f = lists.head[c]) {
        lists.head[c] = f->next;
        --lists.kept;
        return f;
    }
    return ::operator new((c + 1) * kGrain);  // the class's full size, so any frame of the class fits later
}

void CoroutineFrames::release(void* frame, size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const size_t c = classOf(size);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.head[c];
    lists.head[c] = f;
    ++lists.kept;
}

size_t CoroutineFrames::kept() { return lists.kept; }

}  // namespace hp
