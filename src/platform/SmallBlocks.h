#pragma once
// Memory for the small objects that play makes and drops by the thousand: the
// frames of timed sequences (every started sequence, every `invokeAfter`, every
// sequence awaited by another), tweens and their drivers. Each comes in one of
// a few sizes; a freed block is kept on a list per size (rounded up to 16 bytes)
// and handed out again, so a block costs a pop and a push instead of a trip
// through the heap. Blocks above `kLargest` bytes go to the heap as usual. Like
// the sequence runner and the tweens, this is for the main thread only. Kept
// blocks stay reachable from the lists until the process ends. In a build with
// AddressSanitizer every block goes to the heap and back, so that a use after
// free is still caught there.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HEXPOP_SMALL_BLOCKS_KEPT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXPOP_SMALL_BLOCKS_KEPT 0
#endif
#endif
#ifndef HEXPOP_SMALL_BLOCKS_KEPT
#define HEXPOP_SMALL_BLOCKS_KEPT 1
#endif

namespace hp {

class SmallBlocks {
public:
    static constexpr size_t kLargest = HEXPOP_SMALL_BLOCKS_KEPT ? 2048 : 0;  // no block kept under the sanitizer

    static void* allocate(size_t size);
    static void release(void* block, size_t size) noexcept;
    // Blocks kept for reuse (all sizes).
    static size_t kept();
};

}  // namespace hp
