/*
 * Turns the main window's messages into scene setup, redraws, drag rotation and teardown. Creation
 * makes the context, then the model, then the timer whose ticks draw the frames. A tick draws only
 * while shell.drawingEnabled is 1 and a rendering context exists. Handled commands and menu
 * browsing clear that flag; messages that fall to the default branch set it again.
 */
#include "render/frame.h"
#include "render/gl_state.h"
#include "shell/shell.h"
#include "terrain/scene.h"

static void StartScene(HWND window)
{
    CreateGlContext(window);
    StartModel();
    // Without a context the model is still built and the timer still started; only the GL setup is
    // skipped.
    if (HaveRenderingContext())
        ResetGlState();
    shell.drawingEnabled = 1;
    shell.timerId = SetTimer(window, 0, 10, nullptr);
    if (shell.timerId == 0)
        MessageBox(window, "タイマの作成に失敗しました", "Error", MB_OK | MB_ICONWARNING);
}

static void FollowDpiChange(HWND window, const RECT *suggested)
{
    if (suggested)
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

static void EndScene(HWND window)
{
    DestroyGlContext(window);
    KillTimer(window, shell.timerId);
    ReleaseMainDeviceContext(window);
    PostQuitMessage(0);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        StartScene(window);
        return 0;
    case WM_DESTROY:
        EndScene(window);
        return 0;
    case WM_SIZE:
        if (HaveRenderingContext())
            SetupProjection(window);
        return 0;
    case WM_COMMAND:
        if (HandleCommand(window, LOWORD(wParam))) {
            // Stays 0 until a message reaches the default branch, the scale changes or a menu
            // closes.
            shell.drawingEnabled = 0;
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_TIMER:
        if (shell.drawingEnabled && HaveRenderingContext())
            DrawFrame();
        return 0;
    case WM_MENUSELECT:
        shell.drawingEnabled = 0;
        // A closing menu reports flags 0xFFFF and a null handle, which lets drawing resume.
        if (lParam == 0 || HIWORD(wParam) == 0xFFFF)
            shell.drawingEnabled = 1;
        return 0;
    case WM_LBUTTONDOWN:
        shell.dragStart.x = LOWORD(lParam);
        shell.dragStart.y = HIWORD(lParam);
        // RotateFromDrag measures from this snapshot, not from the previous move, so rounding does
        // not build up: at 96 dpi, 30 pixels right of the press adds 10 degrees to rotY.
        shell.dragStart.rotX = scene.rotX;
        shell.dragStart.rotY = scene.rotY;
        return 0;
    case WM_MOUSEMOVE:
        RotateFromDrag(window, wParam, lParam);
        return 0;
    case WM_DPICHANGED:
        // Moved to a screen of another scale: the size the system suggests
        // keeps the window as large to the eye. The gate as for any message
        // the procedure leaves to the default.
        shell.drawingEnabled = 1;
        FollowDpiChange(window, reinterpret_cast<const RECT *>(lParam));
        return 0;
    default:
        shell.drawingEnabled = 1;
        return DefWindowProc(window, message, wParam, lParam);
    }
}
