// The window-system calls the program makes, under their customary names and
// values, implemented on FLTK 1.3, X11 and GLX. Everything the layer keeps
// between calls is one record with a part per concept (layer_state.h,
// reached through Layer()). What the layer offers, a folder each, whose
// header declares what its files offer the rest of the layer:
// - entry/: main() opens the display and calls the program's WinMain; how
//   the process keeps its heap;
// - resources/: the program's table (programResources, resource.h, linked
//   in by the program's executable) looked up by number: strings, icons, the
//   arrow cursor, the white brush;
// - window/: classes, top-level windows with a menu bar and a GL client
//   area, show states, sizes, titles; a window's data, its GL surface, kept
//   picture and frame watch among it, is its record's (window/window.h);
// - messages/: the queue, key, character and mouse input, the key state,
//   accelerators, timers; modality and focus: the modal loops of message
//   boxes and dialogs;
// - menu/: menus from the table, the menu bar and the open menu;
// - dialog/: dialogs from templates, and message boxes, dialogs from
//   templates the layer makes;
// - gl/: device contexts, pixel formats and GL contexts: the GLX binding;
// - fonts/: the faces that give FLTK's fonts Japanese glyphs;
// - fltk/: FLTK's internals the layer relies on, and why each is needed;
// - x11/: the X11 desktop, asked through x11/desktop.h, and the only folder
//   that speaks Xlib: the connection and the atoms, the window manager's
//   state of a window (WM_STATE, _NET_WM_STATE), titles, icons, dialog hints
//   (Motif hints, transient-for) and pings, frames, property reading, X
//   errors and windows other clients destroy, selection replies, raw input,
//   the desktop's scale, the picture under an open menu, kept across exposes;
// - windows/: on Windows, where this header is the system's
//   (windows/windows_api.h), the mends that make a call mean the same there;
// - testing/: the tests' hooks, a library only the tests link.
// Where a call behaves otherwise than the original:
// - all text is UTF-8, in place of the Japanese code page;
// - SetWindowLongPtr knows only GWLP_WNDPROC;
// - LoadCursor knows only IDC_ARROW, GetStockObject only WHITE_BRUSH; icons,
//   menus, accelerators and dialogs come only from the program's own table,
//   by number;
// - CreateWindowEx makes top-level windows only; their size is the outer
//   size, frame included;
// - the program is one that is aware of the desktop's dpi, as a Windows
//   program that declares itself per-monitor aware: sizes and mouse
//   positions are device pixels, GetDpiForSystem and GetDpiForWindow give
//   the desktop's dpi (Xft.dpi, rounded, never below 96), and the program
//   scales its own sizes by it; the layer scales what it draws itself
//   (menus, dialogs, boxes), as Windows does; WM_DPICHANGED never comes:
//   the desktop's scale is read once;
// - a window is minimised (SIZE_MINIMIZED, a 0 x 0 client area) while it is
//   unmapped or the window manager says so (WM_STATE Iconic,
//   _NET_WM_STATE_HIDDEN), and its timers wait until it is shown again;
// - SetTimer(window, 0, ...) returns 1 and its WM_TIMER carries 0;
//   KillTimer takes either;
// - a Yes/No MessageBox that the program's quitting ends answers IDNO;
// - when a menu or a modal window closes, WM_SETCURSOR goes to the window
//   under the pointer, or to our active window when none of ours is there;
// - WM_MENUSELECT follows FLTK's drawing of the highlight; keys read in one
//   burst report only the last highlight;
// - every X motion event is its own WM_MOUSEMOVE, in order with the buttons;
// - GetAsyncKeyState tells the mouse buttons as of the newest event read
//   (the keyboard's keys as they are now);
// - dialog controls are no windows of the queue (GetDlgItem's handles serve
//   WM_COMMAND only) and GetFocus names the dialog; a template's text that
//   would not fit in the IPA faces makes the dialog's text smaller;
// - where the window manager does not maximise (no _NET_WM_STATE), the
//   maximised window is resized to the screen's work area.
#ifndef PLATFORM_WINAPI_H
#define PLATFORM_WINAPI_H

#ifdef _WIN32
// On Windows the calls are the system's own (windows/windows_api.h); what
// follows is the layer's.
#include "platform/windows/windows_api.h"
#else

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef short SHORT;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef long LONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef WORD ATOM;
typedef char *LPSTR;
typedef const char *LPCSTR;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Handles are opaque. Windows (dialog controls too), menus, device contexts
// and GL contexts are numbers checked on every call; the others point at a
// record of their resource.
typedef struct WindowHandle *HWND;
typedef struct InstanceRecord *HINSTANCE;
typedef struct MenuHandle *HMENU;
typedef struct AccelRecord *HACCEL;
typedef struct IconRecord *HICON;
typedef struct CursorRecord *HCURSOR;
typedef struct BrushRecord *HBRUSH;
typedef void *HGDIOBJ;
typedef struct DeviceContextHandle *HDC;
typedef struct GlContextHandle *HGLRC;

#define LOWORD(l) ((WORD)(((UINT_PTR)(l)) & 0xFFFF))
#define HIWORD(l) ((WORD)((((UINT_PTR)(l)) >> 16) & 0xFFFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))

// Integer resource identifiers travel in string-pointer arguments.
#define MAKEINTRESOURCE(i) ((LPCSTR)(UINT_PTR)(WORD)(i))
#define IS_INTRESOURCE(p) ((((UINT_PTR)(p)) >> 16) == 0)

struct POINT {
    LONG x, y;
};
struct RECT {
    LONG left, top, right, bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG *LPMSG;

// What WM_CREATE's lParam points to.
struct CREATESTRUCT {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK *TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

struct WNDCLASSEX {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift;
    BYTE cAlphaBits, cAlphaShift;
    BYTE cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask, dwVisibleMask, dwDamageMask;
};

// Messages.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_INITMENU = 0x0116,
    WM_INITMENUPOPUP = 0x0117,
    WM_MENUSELECT = 0x011F,
    WM_ENTERIDLE = 0x0121,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_ENTERMENULOOP = 0x0211,
    WM_EXITMENULOOP = 0x0212,
    WM_DPICHANGED = 0x02E0,
    WM_USER = 0x0400,
};

// WM_SYSCOMMAND wParam (the low four bits are the system's own).
enum { SC_KEYMENU = 0xF100 };

// SetWindowPos flags; z-order and activation are the window manager's.
enum { SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOACTIVATE = 0x0010 };
// SetWindowLongPtr's index of the window procedure.
enum { GWLP_WNDPROC = -4 };

// WM_SIZE wParam.
enum { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_SETCURSOR hit-test code (low word of lParam).
enum { HTCLIENT = 1 };
enum { HTNOWHERE = 0, HTCAPTION = 2, HTMENU = 5 };

// WM_ACTIVATE wParam (low word).
enum { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Mouse-message key flags.
enum { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008, MK_MBUTTON = 0x0010 };

// Virtual keys; letters and digits are their upper-case ASCII codes.
enum {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F10 = 0x79,
    VK_OEM_2 = 0xBF, // '/?' on US keyboards
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_SNAPSHOT = 0x2C,
    VK_LWIN = 0x5B,
    VK_RWIN = 0x5C,
    VK_APPS = 0x5D,
    VK_NUMPAD0 = 0x60, // to VK_NUMPAD9 = 0x69
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, // ';:'
    VK_OEM_PLUS = 0xBB,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_3 = 0xC0, // '`~'
    VK_OEM_4 = 0xDB, // '[{'
    VK_OEM_5 = 0xDC, // '\|'
    VK_OEM_6 = 0xDD, // ']}'
    VK_OEM_7 = 0xDE, // quote
};

// Accelerator flags.
enum { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

// Menu flags.
enum {
    MF_BYCOMMAND = 0x0000,
    MF_STRING = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_HILITE = 0x0080,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
    MF_MOUSESELECT = 0x8000,
};

// Message boxes.
enum { MB_OK = 0x0000, MB_YESNO = 0x0004, MB_ICONWARNING = 0x0030, MB_ICONEXCLAMATION = 0x0030 };
enum { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Window and class styles.
enum : DWORD {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};
#define CW_USEDEFAULT ((int)0x80000000)

enum { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5,
       SW_MINIMIZE = 6, SW_RESTORE = 9, SW_SHOWDEFAULT = 10 };
enum { SW_MAXIMIZE = 3 };

// Dialog-template and control styles.
enum : DWORD {
    DS_ABSALIGN = 0x01, // the template's x and y are on the screen
    DS_SETFONT = 0x40,
    DS_MODALFRAME = 0x80,
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_GROUPBOX = 0x7,
    ES_LEFT = 0x0,
    ES_AUTOHSCROLL = 0x80,
    SS_LEFT = 0x0,
    SS_ICON = 0x3,
    SS_CENTERIMAGE = 0x200,
};

// Stock objects and cursors.
enum { WHITE_BRUSH = 0 };
#define IDC_ARROW MAKEINTRESOURCE(32512)

// Pixel formats.
enum : DWORD { PFD_DOUBLEBUFFER = 0x01, PFD_DRAW_TO_WINDOW = 0x04, PFD_SUPPORT_OPENGL = 0x20 };
enum { PFD_TYPE_RGBA = 0, PFD_MAIN_PLANE = 0 };

// PeekMessage.
enum { PM_NOREMOVE = 0, PM_REMOVE = 1 };

// Entry point, written by the program; main() calls it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
HINSTANCE GetModuleHandle(LPCSTR name);

// Resources.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HGDIOBJ GetStockObject(int object);

// Windows.
ATOM RegisterClassEx(const WNDCLASSEX *windowClass);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, void *param);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Subclassing: GWLP_WNDPROC puts another procedure in front of the window's
// and returns the one it replaces, which the new one calls through
// CallWindowProc.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetClientRect(HWND window, RECT *rect);
// The outer rectangle in screen coordinates: frame, caption and menu bar included.
BOOL GetWindowRect(HWND window, RECT *rect);
// Moves and sizes a top-level window by its outer rectangle (as
// GetWindowRect gives it); `insertAfter` is not used.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The desktop's dots per inch (96 at the standard scale, never less); 0 for
// a handle that is no window.
UINT GetDpiForWindow(HWND window);
UINT GetDpiForSystem();
BOOL SetWindowText(HWND window, LPCSTR text);
HWND SetFocus(HWND window);
HWND GetFocus();

// Messages.
BOOL GetMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG *msg);
LRESULT DispatchMessage(const MSG *msg);
int TranslateAccelerator(HWND window, HACCEL table, MSG *msg);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// A key or mouse button as of the input message last taken from the queue
// (high bit: down; low bit: toggled), and as it is now.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

// Timers, and the system's millisecond tick (monotonic, wrapping at 32
// bits), which stamps every message.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
DWORD GetTickCount();

// Menus.
HMENU GetMenu(HWND window);
BOOL DestroyMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Message boxes and dialogs.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
#define DialogBox(instance, templateName, owner, proc) DialogBoxParam(instance, templateName, owner, proc, 0)
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferMax);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Dialog units to pixels, by the dialog's font.
BOOL MapDialogRect(HWND dialog, RECT *rect);

// Arithmetic: a * b / c, rounded half away from zero; -1 when c is 0 or the
// result does not fit an int.
int MulDiv(int a, int b, int c);

// Device contexts, pixel formats and GL contexts.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR *descriptor);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR *descriptor);
BOOL SwapBuffers(HDC dc);
HGLRC wglCreateContext(HDC dc);
BOOL wglMakeCurrent(HDC dc, HGLRC context);
BOOL wglDeleteContext(HGLRC context);
HDC wglGetCurrentDC();

#endif // _WIN32

#endif
