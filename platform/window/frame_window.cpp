// Windows made by CreateWindowEx: a top-level FLTK window holding the
// class's menu bar and, below it, the client area in the GL visual; their
// showing, sizes and show states.
#include "platform/window/window.h"

#include "platform/fltk/fltk_internals.h"
#include "platform/gl/gl.h"
#include "platform/menu/menu.h"
#include "platform/messages/messages.h"
#include "platform/resources/resources.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cerrno>

// Whether the window manager shows the window maximised.
static int NetWmMaximized(Fl_Window *w) { return w->shown() && ShownMaximized(XWindowOf(w)); }

static void RequestNetWmMaximized(Fl_Window *w, int on)
{
    if (w->shown())
        AskMaximized(XWindowOf(w), on);
}

class FrameWindow : public Fl_Window {
public:
    HWND hwnd = nullptr;
    FrameWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}
    FrameWindow(int w, int h) : Fl_Window(w, h) {}

    // FLTK makes the X window where it guesses a caption and the contents
    // fit on the screen (1, 20 for 0, 0; the screen's corner for a window
    // larger than the screen), and managers frame it where it was made.
    // Moved where it was put, before the manager has framed it, the frame
    // starts where the program asked.
    void KeepAskedPosition()
    {
        if (shown() && force_position())
            MoveXWindow(this, x(), y());
    }

    int handle(int event) override
    {
        switch (event) {
        case FL_KEYBOARD:
        case FL_KEYUP:
        case FL_SHORTCUT:
            // Every key goes to the program's queue: FLTK's own navigation and
            // Escape-closes-the-window never see them.
            return HandleKeyEvent(hwnd, event);
        case FL_HIDE: {
            int r = Fl_Window::handle(event);
            WindowRecord *rec = FindWindowRecord(hwnd);
            if (rec && shown() && !rec->destroying) { // unmapped by the window manager: iconified
                rec->minimized = 1;
                NotifyClientSize(hwnd);
            }
            return r;
        }
        case FL_SHOW: {
            int r = Fl_Window::handle(event);
            WindowRecord *rec = FindWindowRecord(hwnd);
            // Mapped while its manager still calls it minimised: the
            // properties tell when it is restored.
            if (rec && rec->minimized && !(shown() && ShownIconic(XWindowOf(this)))) {
                rec->minimized = 0;
                NotifyClientSize(hwnd);
            }
            return r;
        }
        default:
            return Fl_Window::handle(event);
        }
    }

    void resize(int x, int y, int w, int h) override
    {
        // Whoever asks, the client area stays within what the GL driver
        // draws; a window the server made larger is sized back.
        WindowRecord *rec = FindWindowRecord(hwnd);
        int largestW, largestH, cut = 0;
        if (rec && LargestDrawable(&largestW, &largestH)) {
            largestH += rec->menuHeight;
            cut = w > largestW || h > largestH;
            w = w < largestW ? w : largestW;
            h = h < largestH ? h : largestH;
        }
        Fl_Window::resize(x, y, w, h);
        if (cut && shown())
            ResizeXWindow(this, w, h);
        if (!rec)
            return;
        if (rec->maximized != NetWmMaximized(this) && shown() && FltkSeesEwmh())
            rec->maximized = NetWmMaximized(this);
        NotifyClientSize(hwnd);
    }
};

// The client area: an X window of the GL visual chosen by SetPixelFormat.
// FLTK never paints it; the program draws it from its timer.
class ClientWindow : public Fl_Window {
public:
    HWND hwnd = nullptr;
    ClientWindow(int x, int y, int w, int h) : Fl_Window(x, y, w, h) { box(FL_NO_BOX); }

    void show() override
    {
        if (!shown()) {
            void *visual = nullptr;
            unsigned long colormap = 0;
            if (parent() && window() && window()->shown() && ClientVisual(hwnd, &visual, &colormap)) {
                FltkMakeWindowIn(this, visual, colormap);
                ClientWindowMade(hwnd);
            }
        }
        Fl_Window::show();
        if (shown()) {
            ClientWindowMade(hwnd);
            PaintClassBackground(hwnd);
        }
    }

    void hide() override
    {
        DropFrozenPicture(hwnd);
        if (shown())
            ClientWindowGoing(hwnd);
        Fl_Window::hide();
    }

    void flush() override
    {
        // Nothing from FLTK: an expose is repainted by the next frame, or
        // while a menu keeps the picture still, by the picture kept then.
        clear_damage();
        PutBackFrozenPicture(hwnd);
        WindowRecord *rec = FindWindowRecord(hwnd);
        if (rec)
            rec->paintDue = 1;
    }
    void draw() override {}

    int handle(int event) override
    {
        switch (event) {
        case FL_FOCUS:
        case FL_UNFOCUS:
            return 1;
        case FL_KEYBOARD:
        case FL_KEYUP:
        case FL_SHORTCUT:
            return HandleKeyEvent(hwnd, event);
        case FL_ENTER:
        case FL_LEAVE:
        case FL_MOVE:
        case FL_PUSH:
        case FL_DRAG:
        case FL_RELEASE:
        case FL_MOUSEWHEEL:
            return HandleClientMouseEvent(hwnd, this, event);
        default:
            return Fl_Window::handle(event);
        }
    }
};

static void FrameClosed(Fl_Widget *widget, void *)
{
    WindowRecord *rec = FindRecordOfNative(static_cast<Fl_Window *>(widget));
    // Escape reaches FLTK's window callback too; only the close box counts.
    if (Fl::event() == FL_SHORTCUT || Fl::event() == FL_KEYBOARD)
        return;
    if (rec && !Disabled(rec))
        SendMessage(rec->handle, WM_CLOSE, 0, 0);
}

void ClientSize(const WindowRecord *r, int *width, int *height)
{
    *width = *height = 0;
    if (!r || r->minimized)
        return;
    const Fl_Window *area = r->client ? r->client : r->native;
    if (area) {
        *width = area->w();
        *height = area->h();
    }
}

void NotifyClientSize(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || r->destroying)
        return;
    int w, h;
    ClientSize(r, &w, &h);
    int kind = r->minimized ? SIZE_MINIMIZED : r->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    if (r->sizeSent && r->sizeKind == kind && r->sizeW == w && r->sizeH == h)
        return;
    r->sizeSent = 1;
    r->sizeKind = kind;
    r->sizeW = w;
    r->sizeH = h;
    SendMessage(window, WM_SIZE, (WPARAM)kind, MAKELPARAM(w, h));
}

// The window manager hears the largest size too, as the client area's
// largest plus the menu bar, once a rendering context has told it.
static void SetSizeRange(Fl_Window *frame, int barHeight)
{
    int largestW = 0, largestH = 0;
    if (LargestDrawable(&largestW, &largestH))
        largestH += barHeight;
    frame->size_range(ScaledSize(100), barHeight + ScaledSize(20), largestW, largestH);
}

HWND CreateWindowEx(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                    HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    const ClassRecord *c = FindClass(className);
    if (!c || (style & WS_CHILD) || (parent && !FindWindowRecord(parent)))
        return nullptr;
    if (!PlatformInit())
        return nullptr;
    if (width == CW_USEDEFAULT || width <= 0)
        width = 640;
    if (height == CW_USEDEFAULT || height <= 0)
        height = 480;
    // The size is in device pixels, as for a program that is aware of the
    // desktop's dpi: the program scales its own sizes (GetDpiForSystem).
    // The size asked for is the outer one: the manager's frame comes off it,
    // and the position is the frame's.
    const int outerW = width, outerH = height;
    const FrameExtents extents = ExpectedFrameExtents();
    InnerSizeOfOuter(extents, outerW, outerH, &width, &height);

    Fl_Group::current(nullptr);
    FrameWindow *frame = (x == CW_USEDEFAULT) ? new FrameWindow(width, height)
                                              : new FrameWindow(x + extents.left, y + extents.top, width, height);
    frame->end();
    frame->copy_label(title ? title : "");
    frame->callback(FrameClosed);
    // WM_CLASS after the program, so that desktops match it with its entry.
    frame->xclass(program_invocation_short_name);
    GiveWindowIcons(frame, c->wc.hIconSm, c->wc.hIcon);
    if (c->wc.hCursor)
        frame->default_cursor((Fl_Cursor)CursorShape(c->wc.hCursor));

    WindowRecord *r = AddRecord(frame, c->wc.lpfnWndProc, parent);
    r->ownsNative = 1;
    r->className = c->name;
    r->style = style;
    frame->hwnd = r->handle;
    HWND hwnd = r->handle;

    if (!menu && ClassMenuName(*c))
        menu = LoadMenu(instance, ClassMenuName(*c));
    int barHeight = menu ? AttachMenuBar(hwnd, menu, frame) : 0;
    if (barHeight < 0 || barHeight >= height)
        barHeight = 0;
    r->menuHeight = barHeight;
    Fl_Group::current(nullptr);

    ClientWindow *client = new ClientWindow(0, barHeight, width, height - barHeight);
    client->end();
    client->hwnd = hwnd;
    frame->add(client);
    frame->resizable(client);
    SetSizeRange(frame, barHeight);
    r->client = client;

    WatchFrameExtents(hwnd, outerW, outerH, extents, x != CW_USEDEFAULT);

    CREATESTRUCT cs = {param, instance, menu, parent, outerH, outerW, y, x, (LONG)style, title, className, 0};
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!FindWindowRecord(hwnd))
        return nullptr; // destroyed during its own creation
    SetSizeRange(frame, barHeight); // the GL driver's largest is known now
    NotifyClientSize(hwnd);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return FindWindowRecord(hwnd) ? hwnd : nullptr;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native || r->owner)
        return FALSE;
    Fl_Window *w = r->native;
    // The rectangle is the outer one, as GetWindowRect gives it.
    FrameExtents e;
    if (!KnownFrameExtents(r, &e))
        e = ExpectedFrameExtents();
    int innerX = (flags & SWP_NOMOVE) ? w->x() : x + e.left;
    int innerY = (flags & SWP_NOMOVE) ? w->y() : y + e.top;
    int innerW = w->w(), innerH = w->h();
    if (!(flags & SWP_NOSIZE)) {
        if (width < 1 || height < 1)
            return FALSE;
        InnerSizeOfOuter(e, width, height, &innerW, &innerH);
    }
    w->resize(innerX, innerY, innerW, innerH);
    // A frame still to come is made up for at the new size.
    if (r->frameWatch.watching && !(flags & SWP_NOSIZE))
        WatchFrameExtents(window, width, height, e, 1);
    return TRUE;
}

static void FocusClient(WindowRecord *r)
{
    if (r->client && r->client->shown())
        Fl::focus(r->client);
}

static void Maximize(WindowRecord *r)
{
    Fl_Window *w = r->native;
    if (!r->maximized) {
        r->normalX = w->x();
        r->normalY = w->y();
        r->normalW = w->w();
        r->normalH = w->h();
    }
    r->maximized = 1;
    r->minimized = 0;
    if (FltkSeesEwmh()) {
        RequestNetWmMaximized(w, 1);
    } else {
        int X, Y, W, H;
        Fl::screen_work_area(X, Y, W, H, w->x() + w->w() / 2, w->y() + w->h() / 2);
        w->resize(X, Y, W, H);
    }
}

// A window manager iconifies the window when it agrees to, and unmaps it
// (FL_HIDE) or marks it (x11/wm_state.cpp). With none, an iconified window
// is an unmapped one.
static void Minimize(WindowRecord *r)
{
    if (WindowManagerPresent()) {
        r->native->iconize();
        return;
    }
    r->minimized = 1;
    UnmapXWindow(r->native);
}

static void Restore(WindowRecord *r)
{
    Fl_Window *w = r->native;
    if (r->maximized) {
        r->maximized = 0;
        if (FltkSeesEwmh())
            RequestNetWmMaximized(w, 0);
        else if (r->normalW > 0)
            w->resize(r->normalX, r->normalY, r->normalW, r->normalH);
    }
}

BOOL ShowWindow(HWND window, int command)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native)
        return FALSE;
    Fl_Window *w = r->native;
    BOOL wasVisible = w->visible() || r->minimized;
    const int wasShown = w->shown();
    if (command != SW_HIDE && !r->shownOnce)
        SendMessage(window, WM_SHOWWINDOW, TRUE, 0);
    switch (command) {
    case SW_HIDE:
        if (wasVisible)
            SendMessage(window, WM_SHOWWINDOW, FALSE, 0);
        w->hide();
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        if (!w->shown())
            w->show();
        r->shownOnce = 1;
        Minimize(r);
        break;
    case SW_SHOWMAXIMIZED:
        w->show();
        r->shownOnce = 1;
        Maximize(r);
        r->minimized = 0;
        break;
    case SW_RESTORE:
        r->minimized = 0;
        w->show();
        r->shownOnce = 1;
        Restore(r);
        break;
    default: // SW_SHOWNORMAL, SW_SHOW, SW_SHOWDEFAULT and the rest
        r->minimized = 0;
        w->show();
        r->shownOnce = 1;
        break;
    }
    if (!FindWindowRecord(window))
        return wasVisible;
    if (!wasShown && w->shown() && r->ownsNative)
        static_cast<FrameWindow *>(w)->KeepAskedPosition();
    WriteWindowTitle(w);
    AnswerPings(w);
    FocusClient(r);
    SyncDesktop();
    NotifyClientSize(window);
    return wasVisible;
}

void MakeUnshownWindow(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->native || !r->ownsNative || r->native->shown())
        return;
    FltkMakeWindowUnmapped(r->native);
    if (!r->native->shown())
        return;
    static_cast<FrameWindow *>(r->native)->KeepAskedPosition();
    WriteWindowTitle(r->native);
    AnswerPings(r->native);
}

BOOL UpdateWindow(HWND window)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r)
        return FALSE;
    Fl::flush();
    if (r->paintDue) {
        r->paintDue = 0;
        SendMessage(window, WM_PAINT, 0, 0);
    }
    return TRUE;
}

