// Everything the layer remembers between calls, in one record with a part
// per concept; each part is read and written by the files named beside it
// and by no others, but the tests' library (testing/), which reads the
// counters, arms the faults and has the scale read again. No part is in
// Xlib's terms but x11/'s own. The record is made on first use and never
// destroyed: an exit on a lost display connection runs static destructors
// while windows, dialogs and the X error handlers may still be in use, and
// whatever it holds stays reachable to a leak checker at exit.
//
// The layer runs on the program's one thread (the GL driver's threads never
// call it), so the message queue, the thread's own on the original, is a
// part like the others.
#ifndef PLATFORM_LAYER_STATE_H
#define PLATFORM_LAYER_STATE_H

#include "platform/winapi.h"

#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Fl_Window;
struct ClassRecord; // window/window.h, as the window record
struct DialogState;
struct GlContextRecord;
struct MenuItemRecord;
struct MenuRecord;
struct MenuSession;
struct ModalLoop;
struct PixelFormatRecord;
struct WindowRecord;
struct X11State;

// --- windows and classes (window/window.cpp) ---
struct WindowState {
    int started;                              // PlatformInit has run
    std::vector<ClassRecord> classes;         // RegisterClassEx, in order: the atom is 0xC000 + index
    std::map<uintptr_t, WindowRecord *> live; // every window by handle serial: creation order
    uintptr_t nextSerial = 1;                 // of the next window's handle; never reused
    char module;                              // its address is the program's instance handle
};

// --- the message queue (queue.cpp) ---
struct QueueState {
    struct Queued {
        MSG msg;            // as GetMessage will hand it out
        unsigned character; // what a key press types (TranslateMessage), 0 for none
        UINT modifiers;     // FSHIFT | FCONTROL | FALT held once its event was through
        int input;          // made from FLTK input, not posted by the program
    };
    std::deque<Queued> posted; // input and posted messages, oldest first
    int quit = 0;              // PostQuitMessage was called; WM_QUIT not yet taken
    int quitCode = 0;          // its exit code
    // The key state as of the input message last taken (GetKeyState): by
    // virtual key, 0x80 down and 0x01 toggled.
    BYTE keys[256] = {};
    // What each key's last press taken types: TranslateMessage's keyboard
    // layout.
    unsigned typed[256] = {};
    unsigned long waits = 0; // times FLTK was let wait or look for events (EventWaits)
};

// --- keyboard input (input.cpp) ---
struct InputState {
    std::set<unsigned> keysDown; // virtual keys pressed and not yet released: a press of one is a repeat
    // Alt or F10 while it is down with no other key pressed since: released,
    // it selects the menu bar. A chord (Alt+F4, Alt+/, Alt+letter) does not.
    unsigned menuKeyDown;
};

// --- timers (messages/timer.cpp) ---
struct TimerState {
    struct Timer;            // one set timer: messages/timer.cpp
    std::list<Timer *> live; // every timer set and not killed
    unsigned long ticks;     // ticks of any timer since the start, due or not (for tests)
};

// --- modality and focus (messages/modal.cpp) ---
struct ModalState {
    std::vector<ModalLoop *> loops; // the modal loops running now, innermost last
    HWND active;                    // the window last sent WM_ACTIVATE(WA_ACTIVE), if still active
    int updating;                   // UpdateActivation is sending; its messages may pump again
};

// --- menus (menu/menu_records.cpp, menu_bar.cpp, menu_labels.cpp,
// menu_reports.cpp, menu_session.cpp; menu/menu.h says which file does what) ---
struct MenuState {
    std::map<uintptr_t, MenuRecord *> all; // every menu and popup by handle serial
    uintptr_t nextSerial = 1;              // of the next menu's handle; never reused
    // The label texts handed to FLTK are the records' own strings; the label
    // drawing finds its item through them.
    std::unordered_map<const char *, const MenuItemRecord *> labelOwners;
    int labelTypeSet;                       // the label drawing is FLTK's menuLabel type
    MenuSession *openSession;               // the menu open now (one at a time), or null
    int (*outerDispatch)(int, Fl_Window *); // FLTK's dispatch (Fl_Event_Dispatch) to hand events on to while it is open
};

// --- dialogs (dialog/dialog_box.cpp) ---
struct DialogsState {
    std::vector<DialogState *> open; // open dialogs, the newest last
    uintptr_t lastControlSerial;     // of the newest control's handle; never reused
};

// --- resources: icons, accelerators, the stock cursor and brush
// (resources/resource_lookup.cpp, messages/accelerator.cpp) ---
struct CursorRecord {
    int shape; // an Fl_Cursor
};
struct BrushRecord {
    unsigned colour; // an Fl_Color
};
struct ResourceState {
    // One record per icon resource, in the resource table's order, made on
    // the first load. Kept for the whole run: windows and dialogs hold on
    // to the pictures.
    IconRecord *icons;
    // One record per accelerator resource, in the resource table's order,
    // made on the first load; kept as the resources they stand for.
    AccelRecord *accelerators;
    CursorRecord arrowCursor; // LoadCursor(IDC_ARROW): FL_CURSOR_DEFAULT
    BrushRecord whiteBrush;   // GetStockObject(WHITE_BRUSH): FL_WHITE
};

// --- the desktop's scale (x11/desktop_scale.cpp) ---
// What the desktop's dpi makes of the layer's sizes, all at 96 dpi.
struct DesktopScaleRecord {
    double dpi;   // the desktop's, or 96
    double fonts; // dpi / 96: text sizes
    double sizes; // the same, never below 1: the sizes of what the layer draws
};
struct ScaleState {
    DesktopScaleRecord scale; // what the layer sizes everything by: 96 dpi until read
    // Read from the display's resources, once: a program keeps the scale it
    // started with, as it keeps its window sizes (tests may forget it).
    int read;
    int forgotten; // a test had it read again: from the root window as it is now
};

// --- the GL binding (gl/wgl.cpp, gl/gl_driver_threads.cpp) ---
struct GlState {
    std::vector<PixelFormatRecord *> formats;        // ChoosePixelFormat's answers, format n at n - 1
    std::map<uintptr_t, GlContextRecord *> contexts; // every live context by handle serial
    uintptr_t nextSerial = 1;                        // of the next context's handle; never reused
    GlContextRecord *current;                        // the context made current, or null
    HDC currentDc;                                   // the device context it was made current on
    unsigned long currentDrawable;                   // the GLX drawable it is bound to: client area or stand-in
    unsigned long framesShown;                       // SwapBuffers calls that showed a picture
    int largestW, largestH;                          // what the driver draws, once a context was current
    int driverFits = -1;                             // the driver fits the address space; -1 not asked yet
};

// --- faces (fonts/fonts.cpp) ---
struct FaceState {
    // FLTK's names of its sans and fixed fonts, style code first: FLTK
    // keeps the pointers.
    std::string names[8];
};

// --- FLTK's insides (fltk/fltk_internals.cpp) ---
struct FltkState {
    // Its X window is being made, to stay unmapped (FltkMakeWindowUnmapped).
    Fl_Window *mapHeldBack;
};

// --- faults the tests arm: written by the tests' library (testing/), read
// by the calls that fail (messages/timer.cpp, gl/wgl.cpp, dialog/message_box.cpp) ---
struct FaultState {
    int timer;              // SetTimer fails
    int glContext;          // wglCreateContext fails
    // MessageBox answers through it, showing nothing (a MessageBoxHook)
    int (*boxHook)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
};

struct LayerState {
    WindowState windows;     // window classes and every live window's record
    QueueState queue;        // the messages waiting for the program
    InputState input;        // keys held down, the menu key
    TimerState timers;       // every timer set
    ModalState modal;        // modal loops running, the window last activated
    MenuState menus;         // menu records and the menu open now
    DialogsState dialogs;    // open dialogs and their controls' handles
    ResourceState resources; // icons, accelerator tables, the stock cursor and brush
    ScaleState scale;        // the desktop's scale, once read
    GlState gl;              // pixel formats, GL contexts, the current one
    FaceState faces;         // the fonts' face names
    FltkState fltk;          // what FLTK's insides are being made to do
    FaultState faults;       // faults the tests have armed
    // The X connection's side, in Xlib's terms (x11/x11_internal.h): atoms,
    // the window manager's handlers, X errors, watched windows, selection
    // replies, held keys. Made by x11/ on first use (X11()).
    X11State *x11;
};

// The layer's state, made on first use.
LayerState &Layer();

#endif
