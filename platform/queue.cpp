// The thread's message queue: posted messages in order, then the quit
// request, then paint and timer messages made up when nothing else waits.
// Input arrives through FLTK's event wait and is queued like a post.
#include "platform/window_record.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <ctime>
#include <deque>

namespace {

struct Queued {
    MSG msg;
    unsigned character; // what TranslateMessage makes of a key press
    UINT modifiers;     // FSHIFT | FCONTROL | FALT at the time of input
    int input;
};

// The key messages most recently handed out, so that TranslateMessage and
// KeyModifiersOf can find what their input carried.
struct RecentKey {
    MSG msg;
    unsigned character;
    UINT modifiers;
};

struct ThreadQueue {
    std::deque<Queued> posted;
    int quit = 0;
    int quitCode = 0;
    RecentKey recent[8] = {};
    int recentNext = 0;
    DWORD lastInputTime = 0;
};

thread_local ThreadQueue queue;

int InRange(UINT message, UINT filterMin, UINT filterMax)
{
    if (filterMin == 0 && filterMax == 0)
        return 1;
    return message >= filterMin && message <= filterMax;
}

int Matches(const MSG &m, HWND window, UINT filterMin, UINT filterMax)
{
    return (!window || m.hwnd == window) && InRange(m.message, filterMin, filterMax);
}

UINT ModifiersNow()
{
    int state = Fl::event_state();
    return ((state & FL_SHIFT) ? FSHIFT : 0) | ((state & FL_CTRL) ? FCONTROL : 0) | ((state & FL_ALT) ? FALT : 0);
}

void Remember(const Queued &q)
{
    if (q.msg.message < WM_KEYDOWN || q.msg.message > WM_SYSCHAR)
        return;
    RecentKey &k = queue.recent[queue.recentNext];
    queue.recentNext = (queue.recentNext + 1) % 8;
    k.msg = q.msg;
    k.character = q.character;
    k.modifiers = q.input ? q.modifiers : ModifiersNow();
}

const RecentKey *FindRecent(const MSG *msg)
{
    // Newest first: a message is translated right after it is taken.
    for (int n = 1; n <= 8; n++) {
        const RecentKey &k = queue.recent[(queue.recentNext + 8 - n) % 8];
        if (k.msg.message && k.msg.hwnd == msg->hwnd && k.msg.message == msg->message &&
            k.msg.wParam == msg->wParam && k.msg.lParam == msg->lParam && k.msg.time == msg->time)
            return &k;
    }
    return nullptr;
}

POINT PointerNow()
{
    POINT p = {Fl::event_x_root(), Fl::event_y_root()};
    return p;
}

void Push(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character, UINT modifiers, int input)
{
    Queued q;
    q.msg.hwnd = window;
    q.msg.message = message;
    q.msg.wParam = wParam;
    q.msg.lParam = lParam;
    q.msg.time = MessageTime();
    if (input) {
        // Input read in one go would share a time; distinct times keep each
        // key message's record apart from its twin's.
        if ((int32_t)(q.msg.time - queue.lastInputTime) <= 0)
            q.msg.time = queue.lastInputTime + 1;
        queue.lastInputTime = q.msg.time;
    }
    q.msg.pt = PointerNow();
    q.character = character;
    q.modifiers = modifiers;
    q.input = input;
    queue.posted.push_back(q);
}

struct PaintSearch {
    HWND filter;
    WindowRecord *found;
};

int FindPaintDue(WindowRecord *r, void *data)
{
    PaintSearch *s = static_cast<PaintSearch *>(data);
    if (r->paintDue && (!s->filter || s->filter == r->handle)) {
        s->found = r;
        return 0;
    }
    return 1;
}

// One message if one is there, without waiting: 1 taken, 0 none.
int Take(MSG *msg, HWND window, UINT filterMin, UINT filterMax, int remove)
{
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if (!Matches(it->msg, window, filterMin, filterMax))
            continue;
        *msg = it->msg;
        if (remove) {
            Remember(*it);
            queue.posted.erase(it);
        }
        return 1;
    }
    if (queue.quit) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = (WPARAM)queue.quitCode;
        msg->time = MessageTime();
        msg->pt = PointerNow();
        if (remove)
            queue.quit = 0;
        return 1;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        PaintSearch s = {window, nullptr};
        ForEachWindow(FindPaintDue, &s);
        if (s.found) {
            *msg = MSG{};
            msg->hwnd = s.found->handle;
            msg->message = WM_PAINT;
            msg->time = MessageTime();
            msg->pt = PointerNow();
            if (remove)
                s.found->paintDue = 0;
            return 1;
        }
    }
    if (TakeDueTimer(window, filterMin, filterMax, msg, remove)) {
        msg->time = MessageTime();
        msg->pt = PointerNow();
        return 1;
    }
    return 0;
}

int PostedWaiting(HWND window, UINT filterMin, UINT filterMax)
{
    for (const Queued &q : queue.posted)
        if (Matches(q.msg, window, filterMin, filterMax))
            return 1;
    return 0;
}

// Lets FLTK read what the X server has for us (input, exposes, timeouts)
// without waiting, or waiting until something happens.
void Pump(double seconds)
{
    Fl::wait(seconds);
    UpdateActivation();
}

// The shared retrieval of GetMessage, PeekMessage and the modal loops.
// Returns 1 with a message, 0 when none (only when not blocking) and -1
// when *done became non-zero while waiting.
int Next(MSG *msg, HWND window, UINT filterMin, UINT filterMax, int remove, int block, const int *done)
{
    for (;;) {
        if (done && *done)
            return -1;
        // Input that arrived meanwhile goes ahead of made-up messages.
        if (!PostedWaiting(window, filterMin, filterMax))
            Pump(0);
        if (done && *done)
            return -1;
        if (Take(msg, window, filterMin, filterMax, remove))
            return 1;
        if (!block)
            return 0;
        Pump(1e20);
    }
}

} // namespace

void GiveInputFocus(Fl_Window *w)
{
    if (!w->shown())
        return;
    XSync(fl_display, False);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    if (!(focus == None || focus == PointerRoot || focus == RootWindow(fl_display, fl_screen) || fl_find(focus)))
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(fl_display, fl_xid(w), &attributes) || attributes.map_state != IsViewable)
        return; // not mapped yet: the window manager gives it the focus
    XSetInputFocus(fl_display, fl_xid(w), RevertToParent, CurrentTime);
}

namespace {

int IsInput(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) || (message >= WM_MOUSEMOVE && message <= 0x020E);
}

} // namespace

DWORD MessageTime()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (DWORD)((uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u);
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || r->disabled)
        return;
    Push(window, message, wParam, lParam, character, ModifiersNow(), 1);
}

void ForgetQueuedMessages(HWND window)
{
    for (auto it = queue.posted.begin(); it != queue.posted.end();) {
        if (it->msg.hwnd == window)
            it = queue.posted.erase(it);
        else
            ++it;
    }
}

UINT KeyModifiersOf(const MSG *msg)
{
    const RecentKey *k = msg ? FindRecent(msg) : nullptr;
    return k ? k->modifiers : ModifiersNow();
}

BOOL GetMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (window && !FindWindowRecord(window))
        return -1;
    Next(msg, window, filterMin, filterMax, 1, 1, nullptr);
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    return Next(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, 0, nullptr) == 1;
}

BOOL TranslateMessage(const MSG *msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    const RecentKey *k = FindRecent(msg);
    if (!k || !k->character)
        return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The character follows its key press at once, ahead of later input.
    Queued q;
    q.msg = *msg;
    q.msg.message = charMessage;
    q.msg.wParam = k->character;
    q.character = 0;
    q.modifiers = k->modifiers;
    q.input = 1;
    queue.posted.push_front(q);
    return TRUE;
}

LRESULT DispatchMessage(const MSG *msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    WindowRecord *r = FindWindowRecord(msg->hwnd);
    if (!r || !r->proc)
        return 0;
    if (msg->message == WM_PAINT)
        r->paintDue = 0;
    return r->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !FindWindowRecord(window))
        return FALSE;
    Push(window, message, wParam, lParam, 0, 0, 0);
    return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || !r->proc)
        return 0;
    return r->proc(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    queue.quit = 1;
    queue.quitCode = exitCode;
}

// --- modal loops ---

void RunModalLoop(HWND modal, const int *done)
{
    // Every window up the owner chain stops taking input.
    std::deque<HWND> blocked;
    WindowRecord *m = FindWindowRecord(modal);
    for (HWND h = m ? m->owner : nullptr; h;) {
        WindowRecord *r = FindWindowRecord(h);
        if (!r)
            break;
        r->disabled++;
        blocked.push_back(h);
        h = r->owner;
    }
    if (m && m->native)
        GiveInputFocus(m->native);
    int quit = 0, quitCode = 0;
    while (done && !*done) {
        MSG msg;
        if (Next(&msg, nullptr, 0, 0, 1, 1, done) != 1)
            break;
        if (msg.message == WM_QUIT) {
            // Leave the loop; the quit stays for the outer loop.
            quit = 1;
            quitCode = (int)msg.wParam;
            break;
        }
        WindowRecord *target = FindWindowRecord(msg.hwnd);
        if (IsInput(msg.message) && target && target->disabled)
            continue; // queued before the modal window opened
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    for (HWND h : blocked) {
        WindowRecord *r = FindWindowRecord(h);
        if (r && r->disabled > 0)
            r->disabled--;
    }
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
            GiveInputFocus(owner->native);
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
