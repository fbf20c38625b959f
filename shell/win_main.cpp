/*
 * Starts the program, creates its one main window and pumps messages until the window's
 * destruction posts the quit message. Registration comes first because it loads the title and
 * class name that CreateMainWindow reads from the shared shell record. A window that cannot be
 * created ends the program with status 0, as a normal exit does.
 */
#include "resources/resource_ids.h"
#include "shell/shell.h"

ShellState shell;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    RegisterMainWindowClass(instance);
    if (!CreateMainWindow(instance, showCommand))
        return 0;
    HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(IDA_MAIN_ACCELERATORS));
    return RunMessageLoop(accelerators);
}

ATOM RegisterMainWindowClass(HINSTANCE instance)
{
    LoadString(instance, IDS_APP_TITLE, shell.title, sizeof shell.title);
    LoadString(instance, IDS_CLASS_NAME, shell.className, sizeof shell.className);

    WNDCLASSEX windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_LARGE));
    windowClass.hIconSm = LoadIcon(instance, MAKEINTRESOURCE(IDI_SMALL));
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    windowClass.lpszMenuName = MAKEINTRESOURCE(IDM_MAIN_MENU);
    windowClass.lpszClassName = shell.className;
    return RegisterClassEx(&windowClass);
}

// All drawing comes from the timer: the loop itself does no idle work.
int RunMessageLoop(HACCEL accelerators)
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // A key press that matches an accelerator has already been sent to the main window as a
        // command, so dispatching it too would handle it twice.
        if (!TranslateAccelerator(shell.mainWindow, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam is the status EndScene gave to
    // PostQuitMessage.
    return (int)msg.wParam;
}

int CreateMainWindow(HINSTANCE instance, int showCommand)
{
    shell.instance = instance;
    // 640 x 480 at 96 dpi; sizes are device pixels, so as large to the eye
    // on a screen of any scale.
    const int dpi = (int)GetDpiForSystem();
    // At 144 dpi this asks for 960 x 720. WM_CREATE is handled inside this call, so the context,
    // model and timer exist once it returns.
    HWND window = CreateWindowEx(0, shell.className, shell.title, WS_OVERLAPPEDWINDOW, 0, 0, MulDiv(640, dpi, 96),
                                 MulDiv(480, dpi, 96), nullptr, nullptr, instance, nullptr);
    if (!window)
        return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    // Still null while WM_CREATE runs, so code reached from there must use the window handle it is
    // passed.
    shell.mainWindow = window;
    return 1;
}
