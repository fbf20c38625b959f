// The renderer, compiled against <windows.h>, calls GetClientRect,
// wglGetCurrentDC and SwapBuffers through import pointers (__imp_<name>).
// Defining those pointers here, aimed at the stand-in's functions
// (tests/render/render_platform_stand_in.cpp), keeps the linker from taking the
// system's entries for them; every other call still goes to the system.
// <windows.h> stays out: it would declare the three as imported, and their
// addresses would then be read through these very pointers.
extern "C" {
int GetClientRect(void *window, void *rect);
void *wglGetCurrentDC();
int SwapBuffers(void *dc);

extern void *const __imp_GetClientRect;
extern void *const __imp_wglGetCurrentDC;
extern void *const __imp_SwapBuffers;
void *const __imp_GetClientRect = (void *)&GetClientRect;
void *const __imp_wglGetCurrentDC = (void *)&wglGetCurrentDC;
void *const __imp_SwapBuffers = (void *)&SwapBuffers;
}
