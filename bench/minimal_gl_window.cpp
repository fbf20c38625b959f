// A floor for shell_bench, not part of the program: the least an FLTK GL
// window can do in the program's place. A 640 x 480 window whose GL area
// (640 x 455, below where the menu bar would be) is cleared to the sky
// colour and swapped on every 10 ms timer tick, as the program redraws.
//   minimal_gl_window [width height [x y]]   the GL area's size (640 x 455)
// It includes FLTK directly because it stands beside the program, not in it.
#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>

#include <cstdlib>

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

Sky *sky;

void Tick(void *)
{
    sky->redraw();
    Fl::repeat_timeout(0.01, Tick);
}

} // namespace

int main(int argc, char **argv)
{
    int width = 640, height = 455;
    if (argc >= 3) {
        width = std::atoi(argv[1]);
        height = std::atoi(argv[2]);
    }
    Fl_Window window(width, height + 25, "minimal GL window");
    sky = new Sky(0, 25, width, height);
    if (argc == 5)
        window.position(std::atoi(argv[3]), std::atoi(argv[4]));
    window.end();
    window.show();
    Fl::add_timeout(0.01, Tick);
    return Fl::run();
}
