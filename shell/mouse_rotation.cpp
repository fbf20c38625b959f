#include "shell/shell.h"
#include "terrain/scene.h"

double WrapAngle(double degrees)
{
    if (degrees >= 360.0)
        degrees -= 360.0;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

void RotateFromDrag(HWND window, WPARAM keys, LPARAM position)
{
    // Only a plain left-button drag rotates: no other button, Shift or Ctrl.
    if (keys != MK_LBUTTON)
        return;
    double x = LOWORD(position);
    double y = HIWORD(position);
    // 3 pixels a degree at 96 dpi; the positions are device pixels, so on a
    // larger scale the same hand movement is more of them.
    UINT dpi = GetDpiForWindow(window);
    double scale = dpi > 0 ? dpi / 96.0 : 1.0;
    const double degreesPerPixel = 0.3333333333333333 / scale;
    scene.rotX = WrapAngle(shell.dragStart.rotX - (shell.dragStart.y - y) * degreesPerPixel);
    scene.rotY = WrapAngle(shell.dragStart.rotY - (shell.dragStart.x - x) * degreesPerPixel);
}
