// The thread's message queue: posted messages in order, then the quit
// request, then paint and timer messages made up when nothing else waits.
// Input arrives through FLTK's event wait and is queued like a post.
//
// The key state: as on the original, GetKeyState reports the keys as of
// the input message last taken, not as they are now (a burst of Space then
// Ctrl+Space is read before either is handled). Each input message carries
// the modifiers its event left held, and taking it brings the state up to
// that event; TranslateAccelerator and TranslateMessage read the state.
#include "platform/messages/messages.h"

#include "platform/layer_state.h"
#include "platform/window/window.h"

#include <FL/Fl.H>

#include <deque>
#include <vector>

namespace {

using Queued = QueueState::Queued;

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

void SetKeyDown(unsigned virtualKey, int down)
{
    BYTE &key = Layer().queue.keys[virtualKey & 0xFF];
    key = (BYTE)((key & 0x01) | (down ? 0x80 : 0));
}

// An input message leaves the queue: the key state becomes its event's.
void TakeKeyState(const Queued &q)
{
    if (!q.input)
        return; // posted messages change no key state
    SetKeyDown(VK_SHIFT, (q.modifiers & FSHIFT) != 0);
    SetKeyDown(VK_CONTROL, (q.modifiers & FCONTROL) != 0);
    SetKeyDown(VK_MENU, (q.modifiers & FALT) != 0);
    UINT m = q.msg.message;
    unsigned vk = (unsigned)(q.msg.wParam & 0xFF);
    if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
        if (!(q.msg.lParam & (1 << 30)))
            Layer().queue.keys[vk] ^= 0x01; // a press toggles, a repeat does not
        SetKeyDown(vk, 1);
        Layer().queue.typed[vk] = q.character;
    } else if (m == WM_KEYUP || m == WM_SYSKEYUP) {
        SetKeyDown(vk, 0);
    } else if (m >= WM_MOUSEMOVE && m <= WM_MBUTTONUP) {
        SetKeyDown(VK_LBUTTON, (q.msg.wParam & MK_LBUTTON) != 0);
        SetKeyDown(VK_RBUTTON, (q.msg.wParam & MK_RBUTTON) != 0);
        SetKeyDown(VK_MBUTTON, (q.msg.wParam & MK_MBUTTON) != 0);
    }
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
    q.msg.time = GetTickCount();
    q.msg.pt = PointerNow();
    q.character = character;
    q.modifiers = modifiers;
    q.input = input;
    Layer().queue.posted.push_back(q);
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
    for (auto it = Layer().queue.posted.begin(); it != Layer().queue.posted.end(); ++it) {
        if (!Matches(it->msg, window, filterMin, filterMax))
            continue;
        *msg = it->msg;
        if (remove) {
            TakeKeyState(*it);
            Layer().queue.posted.erase(it);
        }
        return 1;
    }
    if (Layer().queue.quit) {
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = (WPARAM)Layer().queue.quitCode;
        msg->time = GetTickCount();
        msg->pt = PointerNow();
        if (remove)
            Layer().queue.quit = 0;
        return 1;
    }
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        PaintSearch s = {window, nullptr};
        ForEachWindow(FindPaintDue, &s);
        if (s.found) {
            *msg = MSG{};
            msg->hwnd = s.found->handle;
            msg->message = WM_PAINT;
            msg->time = GetTickCount();
            msg->pt = PointerNow();
            if (remove)
                s.found->paintDue = 0;
            return 1;
        }
    }
    if (TakeDueTimer(window, filterMin, filterMax, msg, remove)) {
        msg->time = GetTickCount();
        msg->pt = PointerNow();
        return 1;
    }
    return 0;
}

int PostedWaiting(HWND window, UINT filterMin, UINT filterMax)
{
    for (const Queued &q : Layer().queue.posted)
        if (Matches(q.msg, window, filterMin, filterMax))
            return 1;
    return 0;
}

// Lets FLTK read what the X server has for us (input, exposes, timeouts)
// without waiting, or waiting until something happens.
void Pump(double seconds)
{
    Layer().queue.waits++;
    Fl::wait(seconds);
    UpdateActivation();
}

} // namespace

int NextMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, int remove, int block, const int *done)
{
    int waited = 0; // a wait has just read what the server had
    for (;;) {
        if (done && *done)
            return -1;
        // Input that arrived meanwhile goes ahead of made-up messages: the
        // server is asked first, unless a wait has just done so or there is
        // nothing to make up and the wait below will.
        if (!waited && !PostedWaiting(window, filterMin, filterMax) &&
            (!block || Take(msg, window, filterMin, filterMax, 0)))
            Pump(0);
        if (done && *done)
            return -1;
        if (Take(msg, window, filterMin, filterMax, remove))
            return 1;
        if (!block)
            return 0;
        // Until input or the next tick: one wait for a timer message.
        Pump(SecondsToNextTick());
        waited = 1;
    }
}

UINT ModifiersOfKeyState(SHORT (*keyState)(int virtualKey))
{
    return (keyState(VK_SHIFT) < 0 ? FSHIFT : 0) | (keyState(VK_CONTROL) < 0 ? FCONTROL : 0) |
           (keyState(VK_MENU) < 0 ? FALT : 0);
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, unsigned character, UINT modifiers)
{
    WindowRecord *r = FindWindowRecord(window);
    if (!r || Disabled(r))
        return;
    Push(window, message, wParam, lParam, character, modifiers, 1);
}

void ForgetQueuedMessages(HWND window)
{
    for (auto it = Layer().queue.posted.begin(); it != Layer().queue.posted.end();) {
        if (it->msg.hwnd == window)
            it = Layer().queue.posted.erase(it);
        else
            ++it;
    }
}

std::vector<QueuedKeyPress> TakeQueuedKeyPresses(HWND window)
{
    std::vector<QueuedKeyPress> presses;
    for (auto it = Layer().queue.posted.begin(); it != Layer().queue.posted.end();) {
        UINT m = it->msg.message;
        if (it->msg.hwnd != window || !it->input || m < WM_KEYDOWN || m > WM_SYSCHAR) {
            ++it;
            continue;
        }
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN)
            presses.push_back({(unsigned)it->msg.wParam, it->character});
        TakeKeyState(*it); // taken by the menu
        it = Layer().queue.posted.erase(it);
    }
    return presses;
}

SHORT GetKeyState(int virtualKey)
{
    BYTE key = Layer().queue.keys[virtualKey & 0xFF];
    return (SHORT)(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

BOOL GetMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg)
        return -1;
    if (window && !FindWindowRecord(window))
        return -1;
    NextMessage(msg, window, filterMin, filterMax, 1, 1, nullptr);
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(MSG *msg, HWND window, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg)
        return FALSE;
    return NextMessage(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0, 0, nullptr) == 1;
}

BOOL TranslateMessage(const MSG *msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || msg->wParam > 0xFF)
        return FALSE;
    // What the key types with the keys held as of the message last taken,
    // as the original asks its keyboard layout.
    unsigned character = Layer().queue.typed[msg->wParam];
    if (!character)
        return FALSE;
    UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // The character follows its key press at once, ahead of later input.
    Queued q;
    q.msg = *msg;
    q.msg.message = charMessage;
    q.msg.wParam = character;
    q.character = 0;
    q.modifiers = ModifiersOfKeyState(GetKeyState);
    q.input = 1;
    Layer().queue.posted.push_front(q);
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
    Layer().queue.quit = 1;
    Layer().queue.quitCode = exitCode;
}

