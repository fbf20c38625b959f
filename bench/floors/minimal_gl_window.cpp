// A floor for shell_bench, not part of the program: the least an FLTK GL
// window can do in the program's place. A 640 x 480 window whose GL area
// (640 x 455, below where the menu bar would be) is cleared to the sky
// colour and swapped on every 10 ms timer tick, as the program redraws.
//   minimal_gl_window [width height [x y]]   the GL area's size (640 x 455)
// It includes FLTK directly because it stands beside the program, not in it.
#include "bench/floors/floor_window.h"

#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

namespace {

class Sky : public Fl_Gl_Window {
public:
    Sky(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h) { mode(FL_RGB | FL_DOUBLE | FL_DEPTH); }
    void draw() override
    {
        glClearColor(0.5f, 0.5f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

} // namespace

int main(int argc, char **argv)
{
    return RunFloorWindow(argc, argv, "minimal GL window",
                          [](int x, int y, int w, int h) -> Fl_Gl_Window * { return new Sky(x, y, w, h); });
}
