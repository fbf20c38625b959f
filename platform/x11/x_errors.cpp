// The X error and I/O error handlers. Xlib's own ones end the program at
// the first refused request, and most refusals an X client meets come
// from windows that other clients destroyed under it.
// Xmd.h's BOOL is not the layer's: X_SetInputFocus is all we need of it.
#define BOOL XMD_BOOL
#include <X11/Xproto.h>
#undef BOOL

#include "platform/x11/x11_internal.h"

#include "platform/fltk/fltk_internals.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Span = XErrorState::Span;
const unsigned long openEnd = ~0ul;

// Errors about a resource that no longer exists.
int AboutMissingResource(const XErrorEvent &e)
{
    switch (e.error_code) {
    case BadWindow:
    case BadPixmap:
    case BadDrawable:
    case BadGC:
    case BadMatch:
        return 1;
    default:
        // Extensions' own resources: pictures, back buffers, GLX drawables.
        return e.error_code >= FirstExtensionError;
    }
}

unsigned long Kind(const XErrorEvent &e)
{
    return ((unsigned long)e.error_code << 16) | ((unsigned long)e.request_code << 8) | e.minor_code;
}

// A window of FLTK's own (a menu, a tooltip) that another client destroyed
// is still drawn into until FLTK lets it go: its text drawing names a
// picture that went with it.
int NotVanished(Fl_Window *, unsigned long xid, unsigned long, void *) { return !X11().xErrors.vanished.count(xid); }

int FltkHoldsVanishedWindow() { return !ForEachFltkXWindow(NotVanished, nullptr); }

int Explained(const XErrorEvent &e)
{
    if (X11().xErrors.vanished.count(e.resourceid))
        return 1;
    // The focus given to a window that someone unmapped just before.
    if (e.error_code == BadMatch && e.request_code == X_SetInputFocus)
        return 1;
    if (!AboutMissingResource(e))
        return 0;
    if (FltkHoldsVanishedWindow())
        return 1;
    // A window's pictures go with it: FLTK frees its text picture when it
    // next draws elsewhere, long after the window it was made for vanished.
    const int freePicture = 7;
    if (!X11().xErrors.vanished.empty() && e.request_code == X11().xErrors.render && e.minor_code == freePicture)
        return 1;
    for (const Span &s : X11().xErrors.spans)
        if (e.serial >= s.first && e.serial <= s.last)
            return 1;
    return 0;
}

void Report(Display *display, const XErrorEvent &e)
{
    if (!X11().xErrors.reported.insert(Kind(e)).second)
        return;
    char name[160] = "", number[16], request[160] = "";
    XGetErrorText(display, e.error_code, name, sizeof name);
    std::snprintf(number, sizeof number, "%d", e.request_code);
    XGetErrorDatabaseText(display, "XRequest", number, "", request, sizeof request);
    std::fprintf(stderr, "kurenopi: X error %s on request %d.%d%s%s, resource 0x%lx\n", name, e.request_code,
                 e.minor_code, *request ? " " : "", request, e.resourceid);
}

// Called by Xlib as each error arrives; it may make no request. An error
// that nothing explains yet may be explained by an event read before it
// and not yet handled (the window's DestroyNotify): it waits for that.
int OnError(Display *, XErrorEvent *e)
{
    if (!Explained(*e) && !X11().xErrors.reported.count(Kind(*e)) && X11().xErrors.pending.size() < 256)
        X11().xErrors.pending.push_back(*e);
    return 0;
}

const char lostLine[] = "kurenopi: lost the connection to the X display\n";

int OnLostConnection(Display *)
{
    if (X11().xErrors.ending++)
        _exit(1); // the exit below met the dead connection again
    std::fputs(lostLine, stderr);
    if (X11().xErrors.driverSettingUp) {
        // What the driver had built for the display is linked nowhere yet:
        // nothing to take down, and a leak to any checker at exit.
        std::fflush(stderr);
        _exit(1);
    }
    std::exit(1);
}

// The GL driver speaks to the server on the connection's XCB side, where a
// lost server is a missing reply that Mesa does not always check: it
// crashes instead of reaching the handler above. A fault while the
// server's end of the socket is closed is that, and ends as a lost
// connection does; any other fault goes on to the handler it had.
const int faults[2] = {SIGSEGV, SIGBUS};

int ServerGone()
{
    // Its end closed, whether or not what it sent before is all read.
    struct pollfd end = {X11().xErrors.connection, POLLRDHUP, 0};
    if (poll(&end, 1, 0) == 1 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR)))
        return 1;
    char byte;
    ssize_t n = recv(X11().xErrors.connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0)
        return 1;
    return n < 0 && (errno == ECONNRESET || errno == EPIPE || errno == ENOTCONN);
}

void OnFault(int signal, siginfo_t *info, void *)
{
    int saved = errno;
    // Sent by another process (kill): no fault of ours, and none comes
    // again on return.
    int sent = info && info->si_code <= 0;
    if (!sent && X11().xErrors.connection >= 0 && ServerGone()) {
        ssize_t written = write(2, lostLine, sizeof lostLine - 1);
        (void)written;
        _exit(1);
    }
    errno = saved;
    // A fault happens again on return and meets the handler it had; a sent
    // signal is handed to that handler now.
    for (int i = 0; i < 2; i++)
        if (faults[i] == signal)
            sigaction(signal, &X11().xErrors.faultBefore[i], nullptr);
    if (sent)
        raise(signal);
}

void CatchFaultsOfALostServer(Display *display)
{
    if (X11().xErrors.connection >= 0 || !display)
        return;
    X11().xErrors.connection = ConnectionNumber(display);
    struct sigaction a = {};
    a.sa_sigaction = OnFault;
    sigemptyset(&a.sa_mask);
    // On the sanitizer's own signal stack where there is one: a fault of a
    // full stack still reaches the handler it had, and is reported there.
    // Not reset on entry: the driver's threads fault together, and a second
    // fault meeting the default action would end the program unreported.
    a.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    for (int i = 0; i < 2; i++)
        sigaction(faults[i], &a, &X11().xErrors.faultBefore[i]);
}

// From the event loop, between two waits.
void Settle(void *)
{
    if (!fl_display)
        return;
    for (const Span &s : X11().xErrors.spans)
        if (s.last == openEnd) {
            EndTidyingUp();
            break;
        }
    if (X11().xErrors.pending.empty() || XEventsQueued(fl_display, QueuedAlready))
        return; // the events that may explain them are handled first
    std::vector<XErrorEvent> errors;
    errors.swap(X11().xErrors.pending);
    for (const XErrorEvent &e : errors)
        if (!Explained(e))
            Report(fl_display, e);
}

} // namespace

void InstallXErrorHandlers(Display *display)
{
    // A request written to a server that has just gone would end the
    // program by SIGPIPE, silently; ignored, the write fails and Xlib
    // reports the loss to the handler below.
    struct sigaction pipe;
    if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);
    CatchFaultsOfALostServer(display);
    FindLibX11Geometry();
    int opcode, event, error;
    if (display && X11().xErrors.render < 0 && XQueryExtension(display, "RENDER", &opcode, &event, &error))
        X11().xErrors.render = opcode;
    // Again after FLTK has opened the display: it may set its own.
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnLostConnection);
    if (!X11().xErrors.settling++)
        Fl::add_check(Settle);
}

void GlDriverSettingUp(int settingUp) { X11().xErrors.driverSettingUp = settingUp; }

void ExpectErrorsOn(unsigned long id)
{
    if (id)
        X11().xErrors.vanished.insert(id);
}

void BeginTidyingUp(unsigned long first)
{
    // Old spans are long past; a few are kept for errors still in flight.
    if (X11().xErrors.spans.size() >= 32)
        X11().xErrors.spans.erase(X11().xErrors.spans.begin());
    X11().xErrors.spans.push_back(Span{first, openEnd});
}

void EndTidyingUp()
{
    if (!fl_display)
        return;
    XSync(fl_display, False);
    unsigned long last = NextRequest(fl_display) - 1;
    for (Span &s : X11().xErrors.spans)
        if (s.last == openEnd)
            s.last = last;
}
