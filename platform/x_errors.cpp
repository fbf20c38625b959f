// The X error and I/O error handlers. Xlib's own ones end the program at
// the first refused request, and most refusals an X client meets come
// from windows that other clients destroyed under it.
#include "platform/x_errors.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

struct Span {
    unsigned long first, last;
};
const unsigned long openEnd = ~0ul;

// The X errors' state. Never destroyed: the lost-connection exit runs
// static destructors while it may still be in use.
struct XErrorState {
    std::set<unsigned long> vanished;  // X ids of windows destroyed under us
    std::vector<Span> spans;           // request serials issued while a vanished window's leftovers went
    std::vector<XErrorEvent> pending;  // errors nothing explains yet, waiting for the events before them
    std::set<unsigned long> reported;  // kinds of unexplained error already reported once
};
XErrorState &xErrors = *new XErrorState();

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

int Explained(const XErrorEvent &e)
{
    if (xErrors.vanished.count(e.resourceid))
        return 1;
    if (!AboutMissingResource(e))
        return 0;
    for (const Span &s : xErrors.spans)
        if (e.serial >= s.first && e.serial <= s.last)
            return 1;
    return 0;
}

void Report(Display *display, const XErrorEvent &e)
{
    if (!xErrors.reported.insert(Kind(e)).second)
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
    if (!Explained(*e) && !xErrors.reported.count(Kind(*e)) && xErrors.pending.size() < 256)
        xErrors.pending.push_back(*e);
    return 0;
}

int OnLostConnection(Display *)
{
    static int ending;
    if (ending++)
        _exit(1); // the exit below met the dead connection again
    std::fputs("kurenopi: lost the connection to the X display\n", stderr);
    std::exit(1);
}

// From the event loop, between two waits.
void Settle(void *)
{
    if (!fl_display)
        return;
    for (const Span &s : xErrors.spans)
        if (s.last == openEnd) {
            EndTidyingUp();
            break;
        }
    if (xErrors.pending.empty() || XEventsQueued(fl_display, QueuedAlready))
        return; // the events that may explain them are handled first
    std::vector<XErrorEvent> errors;
    errors.swap(xErrors.pending);
    for (const XErrorEvent &e : errors)
        if (!Explained(e))
            Report(fl_display, e);
}

} // namespace

void InstallXErrorHandlers()
{
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnLostConnection);
    // A write to a connection the server has closed would otherwise end the
    // program by SIGPIPE, silently, before Xlib sees the error: ignored, the
    // write fails and the lost connection is reported as such.
    std::signal(SIGPIPE, SIG_IGN);
    Fl::add_check(Settle);
}

void ExpectErrorsOn(unsigned long id)
{
    if (id)
        xErrors.vanished.insert(id);
}

void BeginTidyingUp(unsigned long first)
{
    // Old spans are long past; a few are kept for errors still in flight.
    if (xErrors.spans.size() >= 32)
        xErrors.spans.erase(xErrors.spans.begin());
    xErrors.spans.push_back(Span{first, openEnd});
}

void EndTidyingUp()
{
    if (!fl_display)
        return;
    XSync(fl_display, False);
    unsigned long last = NextRequest(fl_display) - 1;
    for (Span &s : xErrors.spans)
        if (s.last == openEnd)
            s.last = last;
}
