// A floor for shell_bench, not part of the program: an FLTK GL window that
// draws what the program draws at rest, the 3 x 3 outline grid through the
// renderer's own DrawFrame, on every 10 ms timer tick, from FLTK's own loop.
// What the program costs above it is its window layer, loop and shell.
//   grid_gl_window [width height [x y]]   the drawing area's size (640 x 455)
// It includes FLTK directly because it stands beside the program, not in it.
#include "platform/winapi.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "terrain/scene.h"

#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>

#include <cstdlib>

// The three window-system calls the renderer makes. FLTK swaps the buffers
// itself once draw() returns, with the same GLX call the program's swap makes.
static int clientWidth = 640, clientHeight = 455, token;
BOOL GetClientRect(HWND, RECT *rect)
{
    *rect = {0, 0, clientWidth, clientHeight};
    return TRUE;
}
HDC wglGetCurrentDC() { return (HDC)&token; }
BOOL SwapBuffers(HDC) { return TRUE; }

namespace {

class Grid : public Fl_Gl_Window {
public:
    Grid(int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h) { mode(FL_RGB | FL_DOUBLE | FL_DEPTH); }
    void draw() override
    {
        if (!valid()) {
            ResetGlState();
            SetupProjection((HWND)&token);
        }
        DrawFrame();
    }
};

Grid *grid;

void Tick(void *)
{
    grid->redraw();
    Fl::repeat_timeout(0.01, Tick);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3) {
        clientWidth = std::atoi(argv[1]);
        clientHeight = std::atoi(argv[2]);
    }
    StartModel();
    Fl_Window window(clientWidth, clientHeight + 25, "grid GL window");
    grid = new Grid(0, 25, clientWidth, clientHeight);
    if (argc == 5)
        window.position(std::atoi(argv[3]), std::atoi(argv[4]));
    window.end();
    window.show();
    Fl::add_timeout(0.01, Tick);
    return Fl::run();
}
