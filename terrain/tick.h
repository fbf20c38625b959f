#ifndef TERRAIN_TICK_H
#define TERRAIN_TICK_H

// Milliseconds since system start, wrapping at 32 bits (monotonic clock).
unsigned SystemTickCount();

#endif
