// Modality and focus: the modal loops of message boxes and dialogs, the
// owners they disable, the input focus (the program's and the X server's),
// activation messages as the focus moves, and the cursor message that goes
// out when a modal window closes.
#include "platform/messages/messages.h"

#include "platform/layer_state.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <deque>
#include <vector>

// --- disabled windows ---

// A modal loop running now: the windows it keeps from input.
struct ModalLoop {
    const int *done;
    std::deque<HWND> blocked;
    int released; // its owners take input again
};

namespace {

void Release(ModalLoop *loop)
{
    if (loop->released)
        return;
    loop->released = 1;
    for (HWND h : loop->blocked) {
        WindowRecord *r = FindWindowRecord(h);
        if (r && r->disabled > 0)
            r->disabled--;
    }
}

// A loop whose window has its answer, or is gone, blocks nothing more,
// though it has not unwound yet: input read together with its end (a busy
// program reads a burst in one go) goes to the owner, as typed after it.
void ReleaseEndedLoops()
{
    for (ModalLoop *loop : Layer().modal.loops)
        if (loop->done && *loop->done)
            Release(loop);
}

} // namespace

int Disabled(const WindowRecord *record)
{
    if (record->disabled > 0)
        ReleaseEndedLoops();
    return record->disabled > 0;
}

int BlockedByModal(const Fl_Window *window)
{
    // Message boxes and dialogs are FLTK modal windows; the newest has the input.
    return Fl::modal() && Fl::modal() != window;
}

namespace {

int IsInput(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) || (message >= WM_MOUSEMOVE && message <= 0x020E);
}

} // namespace

// --- modal loops ---

void RunModalLoop(HWND modal, const int *done)
{
    // Every window up the owner chain stops taking input.
    ModalLoop loop = {done, {}, 0};
    std::deque<HWND> &blocked = loop.blocked;
    WindowRecord *m = FindWindowRecord(modal);
    for (HWND h = m ? m->owner : nullptr; h;) {
        WindowRecord *r = FindWindowRecord(h);
        if (!r)
            break;
        r->disabled++;
        blocked.push_back(h);
        h = r->owner;
    }
    Layer().modal.loops.push_back(&loop);
    if (m && m->native) {
        // Where a manager maps it, it is not mapped yet: it takes the focus
        // once it is, should the manager's own change lose to an older one.
        FocusOnceMapped(m->native);
        GiveInputFocus(m->native, UserEventTime());
    }
    int quit = 0, quitCode = 0;
    while (done && !*done) {
        MSG msg;
        if (NextMessage(&msg, nullptr, 0, 0, 1, 1, done) != 1)
            break;
        if (msg.message == WM_QUIT) {
            // Leave the loop; the quit stays for the outer loop.
            quit = 1;
            quitCode = (int)msg.wParam;
            break;
        }
        WindowRecord *target = FindWindowRecord(msg.hwnd);
        if (IsInput(msg.message) && target && Disabled(target))
            continue; // queued before the modal window opened
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    std::vector<ModalLoop *> &loops = Layer().modal.loops;
    loops.erase(std::find(loops.begin(), loops.end(), &loop));
    Release(&loop);
    if (quit)
        PostQuitMessage(quitCode);
    // The modal window goes and its owner is active again, as with the
    // system's own modal windows.
    m = FindWindowRecord(modal);
    if (m && m->native)
        m->native->hide();
    if (!blocked.empty()) {
        WindowRecord *owner = FindWindowRecord(blocked.front());
        if (owner && owner->native && owner->native->shown() && owner->native->visible()) {
            GiveInputFocus(owner->native, UserEventTime());
            if (owner->client && owner->client->shown())
                Fl::focus(owner->client);
        }
    }
    PostCursorMessageUnderPointer();
}

void PostCursorMessageUnderPointer()
{
    int x = 0, y = 0;
    Fl::get_mouse(x, y);
    WindowRecord *found = nullptr;
    int hit = HTNOWHERE;
    for (Fl_Window *w = Fl::first_window(); w && !found; w = Fl::next_window(w)) {
        if (!w->shown() || !w->visible() || x < w->x() || y < w->y() || x >= w->x() + w->w() ||
            y >= w->y() + w->h())
            continue;
        WindowRecord *r = FindRecordOfNative(w);
        if (!r || r->native != w)
            continue;
        found = r;
        hit = HTCLIENT;
        if (r->client) {
            int cx = x - w->x() - r->client->x(), cy = y - w->y() - r->client->y();
            if (cx < 0 || cy < 0 || cx >= r->client->w() || cy >= r->client->h())
                hit = cy < 0 ? HTMENU : HTNOWHERE;
        }
    }
    if (!found) {
        // Nothing of ours under the pointer: the active window of ours still
        // hears of it, so a paused picture resumes.
        HWND focus = GetFocus();
        found = FindWindowRecord(focus);
        for (Fl_Window *w = Fl::first_window(); w && !found; w = Fl::next_window(w)) {
            WindowRecord *r = FindRecordOfNative(w);
            if (r && r->native == w && w->shown())
                found = r;
        }
        hit = HTNOWHERE;
    }
    if (found)
        PostMessage(found->handle, WM_SETCURSOR, (WPARAM)found->handle, MAKELPARAM(hit, WM_MOUSEMOVE));
}

// --- focus ---

HWND GetFocus()
{
    Fl_Widget *f = Fl::focus();
    if (!f)
        return nullptr;
    Fl_Window *top = f->as_window() ? f->as_window() : f->window();
    while (top && !FindRecordOfNative(top) && top->window())
        top = top->window();
    WindowRecord *r = FindRecordOfNative(top);
    if (!r && top)
        r = FindRecordOfNative(top->top_window());
    return r ? r->handle : nullptr;
}

HWND SetFocus(HWND window)
{
    HWND previous = GetFocus();
    WindowRecord *r = FindWindowRecord(window);
    if (!r || Disabled(r))
        return nullptr;
    if (r->client && r->client->shown())
        Fl::focus(r->client);
    else if (r->native && r->native->shown() && !r->native->take_focus())
        Fl::focus(r->native);
    return previous;
}

// --- activation ---

namespace {

HWND FocusedWindow()
{
    Fl_Widget *f = Fl::focus();
    if (!f)
        return nullptr;
    Fl_Window *top = f->as_window() ? f->as_window()->top_window() : f->top_window();
    WindowRecord *r = FindRecordOfNative(top);
    return r && r->native == top ? r->handle : nullptr;
}

} // namespace

void UpdateActivation()
{
    if (Layer().modal.updating)
        return;
    HWND now = FocusedWindow();
    if (now == Layer().modal.active)
        return;
    Layer().modal.updating = 1;
    HWND old = Layer().modal.active;
    Layer().modal.active = now;
    WindowRecord *o = FindWindowRecord(old);
    if (o && o->active) {
        o->active = 0;
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->minimized), (LPARAM)now);
        if (FindWindowRecord(old))
            SendMessage(old, WM_KILLFOCUS, (WPARAM)now, 0);
    }
    WindowRecord *n = FindWindowRecord(now);
    if (n && !n->active) {
        n->active = 1;
        SendMessage(now, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, n->minimized), (LPARAM)(o ? old : nullptr));
        if (FindWindowRecord(now))
            SendMessage(now, WM_SETFOCUS, (WPARAM)(o ? old : nullptr), 0);
    }
    Layer().modal.updating = 0;
}
