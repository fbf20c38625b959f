// Mesa takes and frees the same blocks for every frame: buffers of about
// 520 KB, and a main heap whose top swings by up to some 18 MB a frame at
// 129 x 129 with the normals shown. glibc's thresholds start at 128 KB and
// move with what has been freed, so whether those blocks stayed in the
// heap differed from launch to launch; where they did not, each frame
// faulted them in again (hundreds of page faults a frame) and was drawn up
// to some 15 % slower. Fixed thresholds keep them in every launch: blocks
// under 4 MB come from the heap, and the heap's top is handed back only when
// over 64 MB of it is free. It costs some 12 to 17 MB of resident memory at
// 129 x 129 over a heap that is trimmed after every frame.
#include "platform/entry/process_heap.h"

#include <malloc.h>

void KeepHeapAcrossFrames()
{
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
