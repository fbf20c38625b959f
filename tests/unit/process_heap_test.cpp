// The heap keeps Mesa's per-frame blocks: a block of a frame's size comes
// from the heap rather than from its own mapping, and freeing a large top
// of the heap does not hand it back to the kernel. glibc's defaults do
// both (a 128 KB threshold for each), which is what the settings are for.
#include "platform/entry/process_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_IS_GLIBCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_IS_GLIBCS 0
#endif
#endif
#ifndef HEAP_IS_GLIBCS
#define HEAP_IS_GLIBCS 1
#endif

TEST(ProcessHeap, FrameSizedBlocksStayInTheHeapAndItsTopIsKept)
{
    if (!HEAP_IS_GLIBCS)
        GTEST_SKIP() << "the sanitizer's allocator has no glibc thresholds";
    KeepHeapAcrossFrames();
    // Blocks as large as Mesa's per-frame buffers, and up to under 4 MB.
    for (size_t size : {(size_t)532480, (size_t)(3 << 20)}) {
        const size_t mapped = mallinfo2().hblks;
        void *p = std::malloc(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(mallinfo2().hblks, mapped) << size << " bytes were given a mapping of their own";
        std::free(p);
    }
    // Some 20 MB taken in frame-sized blocks and freed again: the heap
    // stays as large, ready for the next frame.
    std::vector<void *> blocks;
    for (int i = 0; i < 40; i++)
        blocks.push_back(std::malloc(532480));
    const size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        std::free(*it);
    EXPECT_GE(mallinfo2().arena, grown) << "the freed top of the heap was handed back";
}

} // namespace
