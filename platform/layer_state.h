// Everything the layer remembers between calls, in one record with a part
// per concept; each part is read and written by the files named beside it
// and by no others. The record is made on first use and never destroyed: an
// exit on a lost display connection runs static destructors while windows,
// dialogs and the X error handlers may still be in use, and whatever it
// holds stays reachable to a leak checker at exit.
//
// The layer runs on the program's one thread (the GL driver's threads never
// call it), so the message queue, the thread's own on the original, is a
// part like the others.
#ifndef PLATFORM_LAYER_STATE_H
#define PLATFORM_LAYER_STATE_H

#include "platform/internal.h"
#include "platform/x11/desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef CursorShape // X.h's constant hides the function of internal.h

#include <csignal>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct ClassRecord; // window_record.h, as the window record
struct DialogState;
struct GlContextRecord;
struct MenuItemRecord;
struct MenuRecord;
struct MenuSession;
struct ModalLoop;
struct WindowRecord;

// --- windows and classes (window.cpp) ---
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
    // The server's keycode range, asked once: keys outside it are dropped.
    int lowestKeycode = -1, highestKeycode = -1;
};

// --- timers (timer.cpp) ---
struct TimerState {
    struct Timer;            // one set timer: timer.cpp
    std::list<Timer *> live; // every timer set and not killed
    unsigned long ticks;     // ticks of any timer since the start, due or not (for tests)
};

// --- modality and focus (modal.cpp) ---
struct ModalState {
    std::vector<ModalLoop *> loops; // the modal loops running now, innermost last
    HWND active;                    // the window last sent WM_ACTIVATE(WA_ACTIVE), if still active
    int updating;                   // UpdateActivation is sending; its messages may pump again
};

// --- menus (menu_records.cpp, menu_bar.cpp, menu_labels.cpp, menu_reports.cpp,
// menu_session.cpp, x11/held_keys.cpp; menu_internal.h says which file does what) ---
struct MenuState {
    std::map<uintptr_t, MenuRecord *> all; // every menu and popup by handle serial
    uintptr_t nextSerial = 1;              // of the next menu's handle; never reused
    // The label texts handed to FLTK are the records' own strings; the label
    // drawing finds its item through them.
    std::unordered_map<const char *, const MenuItemRecord *> labelOwners;
    int labelTypeSet;                       // the label drawing is FLTK's menuLabel type
    MenuSession *openSession;               // the menu open now (one at a time), or null
    int (*outerDispatch)(int, Fl_Window *); // FLTK's dispatch (Fl_Event_Dispatch) to hand events on to while it is open
    std::vector<XEvent> heldKeys;           // keys read while a menu whose popup vanished closes, in order
};

// --- dialogs (dialog_box.cpp) ---
struct DialogsState {
    std::vector<DialogState *> open; // open dialogs, the newest last
    uintptr_t lastControlSerial;     // of the newest control's handle; never reused
};

// --- resources: icons, accelerators, the stock cursor and brush
// (resource_lookup.cpp, accelerator.cpp) ---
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

// --- the desktop's scale (desktop_scale.cpp) ---
struct ScaleState {
    DesktopScaleRecord scale; // what the layer sizes everything by: 96 dpi until read
    // Read from the display's resources, once: a program keeps the scale it
    // started with, as it keeps its window sizes (tests may forget it).
    int read;
    int forgotten; // a test had it read again: from the root window as it is now
};

// --- the X connection, atoms and window manager (x11/connection.cpp,
// x11/wm_hints.cpp, x11/frame_extents.cpp, x11/event_time.cpp,
// x11/fltk_internals.cpp) ---
struct DesktopState {
    DesktopAtoms atoms;   // valid once `interned`
    int interned;         // for fl_display
    int answeringPings;   // the ping handler is in FLTK's event loop
    int watchingFrames;   // the frame-extents handler is in FLTK's event loop
    Time userTime;        // of the user's newest key or button event; 0 before the first
    // Its X window is being made, to stay unmapped (FltkMakeWindowUnmapped).
    Fl_Window *mapHeldBack;
};

// --- X errors and the lost connection (x11/x_errors.cpp) ---
struct XErrorState {
    struct Span {
        unsigned long first, last; // request serials, last ~0 while the span is open
    };
    std::set<unsigned long> vanished;  // X ids of windows destroyed under us
    std::vector<Span> spans;           // request serials issued while a vanished window's leftovers went
    std::vector<XErrorEvent> pending;  // errors nothing explains yet, waiting for the events before them
    std::set<unsigned long> reported;  // kinds of unexplained error already reported once
    int render = -1;                   // the Render extension's request code
    int settling;                      // the check that settles pending errors is in FLTK's loop
    int driverSettingUp;               // inside the GL driver's loading and set-up
    int ending;                        // the lost-connection exit has begun
    int connection = -1;               // the display's socket, once the fault handlers are in
    struct sigaction faultBefore[2];   // the SIGSEGV and SIGBUS handlers we replaced
};

// --- windows other clients destroy or unmap (x11/destroy_watch.cpp) ---
struct WatchState {
    std::set<Window> watched;  // top-level windows whose children are watched too
    std::set<Window> remapped; // modal windows mapped again, to get the focus back once they show
    std::set<Window> opening;  // modal windows shown and not yet mapped, to take the focus once they are
};

// --- the GL binding (wgl.cpp, gl_driver_threads.cpp) ---
struct GlState {
    std::vector<XVisualInfo *> formats;              // ChoosePixelFormat's answers, format n at n - 1
    std::map<uintptr_t, GlContextRecord *> contexts; // every live context by handle serial
    uintptr_t nextSerial = 1;                        // of the next context's handle; never reused
    GlContextRecord *current;                        // the context made current, or null
    HDC currentDc;                                   // the device context it was made current on
    XID currentDrawable;                             // the GLX drawable it is bound to: client area or stand-in
    unsigned long framesShown;                       // SwapBuffers calls that showed a picture
    int largestW, largestH;                          // what the driver draws, once a context was current
    int driverFits = -1;                             // the driver fits the address space; -1 not asked yet
};

// --- faces (fonts.cpp) ---
struct FaceState {
    // FLTK's names of its sans and fixed fonts, style code first: FLTK
    // keeps the pointers.
    std::string names[8];
};

// --- selection replies, for pastes (x11/selection_reply.cpp) ---
struct PasteState {
    int watching;          // the reply handler is in FLTK's event loop
    Atom incr;             // INCR, once interned
    unsigned long serial;  // of the newest SelectionNotify with data
    Window requestor;      // its window
    Atom property;         // and property
    Atom type;             // the type its data came as
};

// --- faults the tests arm (testing.cpp) ---
struct FaultState {
    int timer;              // SetTimer fails
    int glContext;          // wglCreateContext fails
    // MessageBox answers through it, showing nothing (a MessageBoxHook)
    int (*boxHook)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
};

struct LayerState {
    WindowState windows;     // window classes and every live window's record
    QueueState queue;        // the messages waiting for the program
    InputState input;        // keys held down, the menu key, the keycode range
    TimerState timers;       // every timer set
    ModalState modal;        // modal loops running, the window last activated
    MenuState menus;         // menu records and the menu open now
    DialogsState dialogs;    // open dialogs and their controls' handles
    ResourceState resources; // icons, accelerator tables, the stock cursor and brush
    ScaleState scale;        // the desktop's scale, once read
    DesktopState desktop;    // the X connection's atoms, the window manager's handlers
    XErrorState xErrors;     // X errors expected, waiting or reported; the lost connection
    WatchState watch;        // our windows that other clients may destroy or unmap
    GlState gl;              // pixel formats, GL contexts, the current one
    FaceState faces;         // the fonts' face names
    PasteState paste;        // the type of the newest selection reply
    FaultState faults;       // faults the tests have armed
};

// The layer's state, made on first use.
LayerState &Layer();

#endif
