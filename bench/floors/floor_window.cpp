/*
 * Puts the caller's GL area in a window and redraws it from a self-renewing timer.
 */
#include "bench/floors/floor_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>

#include <cstdlib>

static Fl_Gl_Window *area;

static void Tick(void *)
{
    area->redraw();
    // Counted from the last expiry, so small delays don't add up.
    Fl::repeat_timeout(0.01, Tick);
}

int RunFloorWindow(int argc, char **argv, const char *title, Fl_Gl_Window *(*make)(int x, int y, int w, int h))
{
    int width = 640, height = 455;
    if (argc >= 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    Fl_Window window(width, height + 25, title);
    // Becomes the window's child, as the window stays FLTK's current group until end().
    area = make(0, 25, width, height);
    // An x without a y is ignored.
    if (argc == 5)
        window.position(std::atoi(argv[3]), std::atoi(argv[4]));
    window.end();
    window.show();
    Fl::add_timeout(0.01, Tick);
    return Fl::run();
}
