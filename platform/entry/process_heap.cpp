// Mesa takes and frees the same large blocks on every frame: buffers of
// some hundreds of kilobytes, and a main heap whose top swings by megabytes
// a frame at the finest grid. glibc's thresholds start at 128 KB and move
// with what has been freed, so whether those blocks stayed in the heap
// differed from launch to launch; where they did not, each frame faulted
// them in again and was drawn slower. Fixed thresholds keep them in every
// launch: blocks under 4 MB come from the heap, and its top is handed back
// only when over 64 MB of it is free. The price is the resident memory of
// a heap that is not trimmed after every frame (render_bench counts the
// page faults a frame).
#include "platform/entry/process_heap.h"

#include <malloc.h>

void KeepHeapAcrossFrames()
{
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
