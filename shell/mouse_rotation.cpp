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

void RotateFromDrag(WPARAM keys, LPARAM position)
{
    // Only a plain left-button drag rotates: no other button, Shift or Ctrl.
    if (keys != MK_LBUTTON)
        return;
    double x = LOWORD(position);
    double y = HIWORD(position);
    const double degreesPerPixel = 0.3333333333333333;
    scene.rotX = WrapAngle(shell.dragStart.rotX - (shell.dragStart.y - y) * degreesPerPixel);
    scene.rotY = WrapAngle(shell.dragStart.rotY - (shell.dragStart.x - x) * degreesPerPixel);
}
