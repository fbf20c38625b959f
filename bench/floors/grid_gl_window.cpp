// A floor for shell_bench, not part of the program: an FLTK GL window that
// draws what the program draws at rest, the 3 x 3 outline grid through the
// renderer's own DrawFrame, on every 10 ms timer tick
// (bench/floors/floor_window.h). What the program costs above it is its
// window layer, loop and shell.
//   grid_gl_window [width height [x y]]   the drawing area's size (640 x 455)
// It includes FLTK directly because it stands beside the program, not in it.
#include "bench/floors/floor_window.h"
#include "platform/winapi.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "terrain/scene.h"

#include <FL/Fl_Gl_Window.H>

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

} // namespace

int main(int argc, char **argv)
{
    StartModel();
    return RunFloorWindow(argc, argv, "grid GL window", [](int x, int y, int w, int h) -> Fl_Gl_Window * {
        clientWidth = w;
        clientHeight = h;
        return new Grid(x, y, w, h);
    });
}
