#pragma once
// Memory for the frames of timed sequences (the `Co` coroutines).
//
// Every started sequence, every `invokeAfter` and every sequence awaited by
// another one allocates a frame and frees it when it ends: thousands per level,
// in a few sizes. Freed frames are kept on a list per size (rounded up to 16
// bytes) and handed out again, so a frame costs a pop and a push instead of a
// trip through the heap. Frames above `kLargest` bytes go to the heap as usual.
// Like the sequence runner, this is for the main thread only. Kept frames stay
// reachable from the lists until the process ends.
#include <cstddef>

namespace hp {

class CoroutineFrames {
public:
    static constexpr size_t kLargest = 2048;

    static void* allocate(size_t size);
    static void release(void* frame, size_t size) noexcept;
    // Frames kept for reuse (all sizes).
    static size_t kept();
};

}  // namespace hp
