// The frame of shell_bench's floors: an FLTK window of the program's shape,
// a 25-pixel strip where the menu bar would be above a GL area, redrawn on
// every 10 ms timer tick as the program redraws, from FLTK's own loop.
// Arguments: [width height [x y]], the GL area's size (640 x 455) and the
// window's place. It includes FLTK directly because the floors stand
// beside the program, not in it.
#ifndef BENCH_FLOORS_FLOOR_WINDOW_H
#define BENCH_FLOORS_FLOOR_WINDOW_H

class Fl_Gl_Window;

// Makes the GL area (`make` gets its size and place in the window) and
// runs FLTK's loop; returns what Fl::run returns.
int RunFloorWindow(int argc, char **argv, const char *title, Fl_Gl_Window *(*make)(int x, int y, int w, int h));

#endif
