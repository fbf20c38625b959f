// How the process keeps its heap. Set once at start-up, before the GL
// library allocates; the benchmarks that draw as the program does set it too.
#ifndef PLATFORM_ENTRY_PROCESS_HEAP_H
#define PLATFORM_ENTRY_PROCESS_HEAP_H

void KeepHeapAcrossFrames();

#endif
