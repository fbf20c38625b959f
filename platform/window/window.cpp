// Window classes, window records, destruction and the default window
// procedure.
#include "platform/window/window.h"

#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/layer_state.h"
#include "platform/menu/menu.h"
#include "platform/messages/messages.h"
#include "platform/resources/resources.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

// --- start-up ---

int PlatformInit()
{
    // The flag is set only at the end, so a call that finds no display returns 0 and the next call
    // tries the whole start-up again.
    if (Layer().windows.started)
        return 1;
    struct _XDisplay *display = OpenDesktop();
    if (!display)
        return 0;
    // Again: FLTK's start-up may have set handlers of its own.
    InstallXErrorHandlers(display);
    InstallDestroyWatch();
    InstallIconicWatch();
    InstallUserTimeWatch();
    // Held keys repeat as presses only, as the program expects of a keyboard.
    RepeatKeysAsPresses();
    Fl::add_system_handler(HandleRawMotion, nullptr);
    Fl::add_system_handler(DropImpossibleKeys, nullptr);
    SetUpFaces();
    // FLTK's own text size (menus, check boxes) follows the desktop's scale.
    FL_NORMAL_SIZE = ScaledFont(FL_NORMAL_SIZE);
    Layer().windows.started = 1;
    return 1;
}

// The address of a field serves as the one module handle: unique and never null. Asking for a
// module by name finds nothing.
HINSTANCE GetModuleHandle(LPCSTR name)
{
    return name ? nullptr : reinterpret_cast<HINSTANCE>(&Layer().windows.module);
}

// --- classes ---

const ClassRecord *FindClass(LPCSTR name)
{
    // A small integer in place of a string must not be read as a pointer, so classes are found by
    // name only, not by the atom RegisterClassEx returns. The comparison is case-sensitive.
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    for (const ClassRecord &c : Layer().windows.classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

ATOM RegisterClassEx(const WNDCLASSEX *windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || !windowClass->lpszClassName ||
        IS_INTRESOURCE(windowClass->lpszClassName) || !*windowClass->lpszClassName ||
        FindClass(windowClass->lpszClassName))
        return 0;
    // The name and a menu name given as a string are copied, because the caller's strings may be
    // gone by the time a window is created. A menu given as an integer resource stays in
    // wc.lpszMenuName, where ClassMenuName falls back to it.
    ClassRecord c;
    c.name = windowClass->lpszClassName;
    c.wc = *windowClass;
    c.wc.lpszClassName = nullptr;
    if (windowClass->lpszMenuName && !IS_INTRESOURCE(windowClass->lpszMenuName))
        c.menuName = windowClass->lpszMenuName;
    Layer().windows.classes.push_back(c);
    // Atoms follow the order of registration: the first class gets 0xC000, the third 0xC002. 0 is
    // left to mean failure.
    return (ATOM)(0xC000 + Layer().windows.classes.size() - 1);
}

LPCSTR ClassMenuName(const ClassRecord &c)
{
    return c.menuName.empty() ? c.wc.lpszMenuName : c.menuName.c_str();
}

// --- records ---

WindowRecord *FindWindowRecord(HWND window)
{
    // Serials only count up, so the handle of a destroyed window finds nothing instead of a newer
    // window's record.
    auto it = Layer().windows.live.find(HandleSerial(window, HANDLE_WINDOW));
    return it == Layer().windows.live.end() ? nullptr : it->second;
}

WindowRecord *FindRecordOfNative(const Fl_Window *native)
{
    if (!native)
        return nullptr;
    for (auto &entry : Layer().windows.live)
        if (entry.second->native == native || entry.second->client == native)
            return entry.second;
    return nullptr;
}

// A visit that returns 0 ends the walk.
void ForEachWindow(int (*visit)(WindowRecord *, void *), void *data)
{
    // By serial, so that a visit may destroy windows (this one too); windows
    // made meanwhile are not visited. Nothing is allocated: the queue calls
    // this for every message it makes up.
    const uintptr_t last = Layer().windows.nextSerial - 1;
    for (auto it = Layer().windows.live.begin(); it != Layer().windows.live.end() && it->first <= last;) {
        const uintptr_t serial = it->first;
        if (!visit(it->second, data))
            return;
        // The visit may have erased this entry and made the iterator invalid, so the walk goes on
        // from the saved serial: after 4, with 5 destroyed meanwhile, it goes to 6.
        it = Layer().windows.live.upper_bound(serial);
    }
}

WindowRecord *AddRecord(Fl_Window *native, WNDPROC proc, HWND owner)
{
    WindowRecord *r = new WindowRecord();
    uintptr_t serial = Layer().windows.nextSerial++;
    r->handle = MakeHandle<HWND>(HANDLE_WINDOW, serial);
    r->proc = proc;
    // An owner that is no longer live is recorded as none.
    r->owner = FindWindowRecord(owner) ? owner : nullptr;
    r->native = native;
    Layer().windows.live[serial] = r;
    return r;
}

HWND NewWindowRecord(Fl_Window *native, WNDPROC proc, HWND owner)
{
    if (!native)
        return nullptr;
    // ownsNative is left unset here; CreateWindowEx sets it for the frames it makes. It decides
    // whether DestroyWindow deletes the FLTK window and whether DeleteWindowRecord may act.
    return AddRecord(native, proc ? proc : DefWindowProc, owner)->handle;
}

// Timers, queued messages and GL state are found by handle, so they go while the record is still
// live. The pointer is dead afterwards; the FLTK window is not touched.
static void DropRecord(WindowRecord *r)
{
    KillWindowTimers(r->handle);
    ForgetQueuedMessages(r->handle);
    ReleaseWindowGl(r->handle);
    DropFrozenPicture(r->handle);
    Layer().windows.live.erase(HandleSerial(r->handle, HANDLE_WINDOW));
    delete r;
}

void DeleteWindowRecord(HWND window)
{
    // Drops the record without sending WM_DESTROY. A window that owns its FLTK frame has to go
    // through DestroyWindow.
    WindowRecord *r = FindWindowRecord(window);
    if (r && !r->ownsNative)
        DropRecord(r);
}

Fl_Window *NativeWindow(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    return r ? r->native : nullptr;
}


BOOL DestroyWindow(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || r->destroying)
        return FALSE;
    // Set before any message is sent: a window procedure that calls DestroyWindow again gets FALSE
    // instead of recursing, and NotifyClientSize sends no more sizes.
    r->destroying = 1;
    // Windows it owns go first, as they would with the system's own windows.
    std::vector<HWND> owned;
    // Collected first, since each DestroyWindow below erases entries from the map being walked.
    for (auto &entry : Layer().windows.live)
        if (entry.second->owner == window)
            owned.push_back(entry.second->handle);
    for (HWND h : owned)
        DestroyWindow(h);

    if (r->native && r->native->visible())
        SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
    SendMessage(window, WM_DESTROY, 0, 0);
    // The window procedure may have dropped the record while handling WM_DESTROY, so the old
    // pointer can't be used unchecked.
    r = FindWindowRecord(window);
    if (!r)
        return TRUE;
    // Must come before hide(), with which FLTK destroys the X window. DropRecord calls it once
    // more, so it has to bear a second call.
    ReleaseWindowGl(window);
    if (r->ownsNative) {
        ReleaseWindowMenu(window);
        Fl_Window *native = r->native;
        native->hide();
        // It may be deleting itself from its own callback (the close box).
        Fl::delete_widget(native);
    } else if (r->native) {
        // This FLTK window belongs to whoever made it, so it is hidden but not deleted.
        r->native->hide();
    }
    DropRecord(r);
    return TRUE;
}

BOOL IsWindow(HWND window) { return FindWindowRecord(window) != nullptr; }

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r)
        return 0;
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam tells that Alt is held. WM_CLOSE is sent rather than the window
        // destroyed, so that the program's own procedure can still refuse.
        if (wParam == VK_F1 + 3 && (lParam & (1 << 29))) // Alt+F4
            SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSCHAR:
        if (GetMenu(window) && wParam != ' ')
            OpenMenuByMnemonic(window, (unsigned)wParam);
        return 0;
    // The low four bits of wParam are the system's own and are masked off: 0xF102 still counts as
    // SC_KEYMENU, 0xF100.
    case WM_SYSCOMMAND:
        // A lone Alt or F10 (lParam 0): the bar alone, then the keyboard.
        if ((wParam & 0xFFF0) == SC_KEYMENU && GetMenu(window) && lParam == 0)
            OpenMenuBarByKeyboard(window);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && r->native) {
            const ClassRecord *c = FindClass(r->className.c_str());
            Fl_Cursor shape = (c && c->wc.hCursor) ? (Fl_Cursor)CursorShape(c->wc.hCursor) : FL_CURSOR_DEFAULT;
            r->native->cursor(shape);
            return TRUE;
        }
        return FALSE;
    // Reaching the default counts as painted; otherwise paintDue would stay set and UpdateWindow
    // would send WM_PAINT again.
    case WM_PAINT:
        r->paintDue = 0;
        return 0;
    // Reported as erased, because the X server paints the class brush itself
    // (PaintClassBackground).
    case WM_ERASEBKGND:
        return 1;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || index != GWLP_WNDPROC || !value)
        return 0;
    // The old procedure is returned so that the new one can pass messages on to it through
    // CallWindowProc.
    const WNDPROC replaced = r->proc;
    r->proc = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(replaced);
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL GetClientRect(HWND window, RECT *rect)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !rect)
        return FALSE;
    int w, h;
    // A minimised window gives an empty rectangle, as ClientSize reports 0 by 0 for it.
    ClientSize(r, &w, &h);
    rect->left = rect->top = 0;
    rect->right = w;
    rect->bottom = h;
    return TRUE;
}

UINT GetDpiForSystem()
{
    // Asked before any window: the desktop's scale is read from the display.
    PlatformInit();
    // Windows's scales start at 100 %: a desktop set below 96 dpi has
    // smaller text but windows of the standard size.
    const double dpi = DesktopScale().dpi;
    // Rounded to the nearest whole number: 143.7 gives 144, while 72 gives 96.
    return dpi > 96 ? (UINT)std::lround(dpi) : 96;
}

UINT GetDpiForWindow(HWND window) { return FindWindowRecord(window) ? GetDpiForSystem() : 0; }

BOOL SetWindowText(HWND window, LPCSTR text)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native)
        return FALSE;
    r->native->copy_label(text ? text : "");
    WriteWindowTitle(r->native);
    return TRUE;
}
