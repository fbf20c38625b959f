// When an X window's picture changes, as the X server reports it (XDamage):
// each request that draws into the window (a buffer swap is one) is one
// picture. A thread with its own connection stamps them on arrival.
#ifndef BENCH_SUPPORT_PICTURE_WATCH_H
#define BENCH_SUPPORT_PICTURE_WATCH_H

#include <chrono>
#include <vector>

typedef std::chrono::steady_clock::time_point PictureTime;

// Starts watching `window` (an X window id); 0 if the display has no XDamage.
int StartPictureWatch(unsigned long window);
void StopPictureWatch();
// Pictures seen since the last call (or the start), oldest first.
std::vector<PictureTime> TakePictures();

#endif
