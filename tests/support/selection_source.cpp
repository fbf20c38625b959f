// Another client's text, handed over as any X client may: the bytes on
// stdin, as they are, under the type named. It runs as a program of its
// own, on a connection of its own, and says on stdout what it did, one
// letter an event: "o" it owns the selections, "t" it answered a TARGETS
// request, "d" it sent the data, "r" it refused a request, "a" or "n" the
// drop target accepted or refused the drop, "f" the target finished.
//
//   selection_source own TYPE                 PRIMARY and CLIPBOARD
//   selection_source drop TYPE WINDOW X Y     an XDND drag onto WINDOW,
//                                             dropped at root X, Y
//
// It serves until it is killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void Say(char what)
{
    if (write(1, &what, 1) != 1)
        _exit(2);
}

std::string ReadAll(int fd)
{
    std::string all;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        all.append(chunk, (size_t)n);
    return all;
}

struct Source {
    Display *display;
    Window window;
    Atom type, targets;
    std::string bytes;
};

// Whatever the property is called, the data go in it as one 8-bit item
// list: the server takes a megabyte in one request (BIG-REQUESTS).
void Answer(const Source &s, const XSelectionRequestEvent &request)
{
    XSelectionEvent reply = {};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property != None ? request.property : request.target;
    char said;
    if (request.target == s.targets) {
        Atom offered[2] = {s.targets, s.type};
        XChangeProperty(s.display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        (unsigned char *)offered, 2);
        said = 't';
    } else if (request.target == s.type) {
        XChangeProperty(s.display, request.requestor, reply.property, s.type, 8, PropModeReplace,
                        (const unsigned char *)s.bytes.data(), (int)s.bytes.size());
        said = 'd';
    } else {
        reply.property = None;
        said = 'r';
    }
    XSendEvent(s.display, request.requestor, False, 0, (XEvent *)&reply);
    // Said only once the server has sent the reply on.
    XSync(s.display, False);
    Say(said);
}

void SendXdnd(const Source &s, Window target, Atom message, long a, long b, long c, long d)
{
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = message;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)s.window;
    e.xclient.data.l[1] = a;
    e.xclient.data.l[2] = b;
    e.xclient.data.l[3] = c;
    e.xclient.data.l[4] = d;
    XSendEvent(s.display, target, False, NoEventMask, &e);
    XFlush(s.display);
}

} // namespace

int main(int argc, char **argv)
{
    bool drop = argc == 6 && std::strcmp(argv[1], "drop") == 0;
    if (!drop && !(argc == 3 && std::strcmp(argv[1], "own") == 0)) {
        std::fprintf(stderr, "usage: selection_source own TYPE | drop TYPE WINDOW X Y\n");
        return 2;
    }
    Source s;
    s.bytes = ReadAll(0);
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        return 1;
    Window root = DefaultRootWindow(s.display);
    s.window = XCreateSimpleWindow(s.display, root, 0, 0, 1, 1, 0, 0, 0);
    s.type = XInternAtom(s.display, argv[2], False);
    s.targets = XInternAtom(s.display, "TARGETS", False);
    Atom enter = XInternAtom(s.display, "XdndEnter", False);
    Atom position = XInternAtom(s.display, "XdndPosition", False);
    Atom status = XInternAtom(s.display, "XdndStatus", False);
    Atom dropped = XInternAtom(s.display, "XdndDrop", False);
    Atom leave = XInternAtom(s.display, "XdndLeave", False);
    Atom finished = XInternAtom(s.display, "XdndFinished", False);
    Atom copy = XInternAtom(s.display, "XdndActionCopy", False);
    if (drop) {
        Window target = (Window)std::strtoul(argv[3], nullptr, 0);
        long x = std::atol(argv[4]), y = std::atol(argv[5]);
        XSetSelectionOwner(s.display, XInternAtom(s.display, "XdndSelection", False), s.window, CurrentTime);
        // Version 5, the one type in the message itself.
        SendXdnd(s, target, enter, 5L << 24, (long)s.type, None, None);
        SendXdnd(s, target, position, 0, (x << 16) | (y & 0xffff), CurrentTime, (long)copy);
        bool answered = false;
        for (;;) {
            XEvent e;
            XNextEvent(s.display, &e);
            if (e.type == SelectionRequest) {
                Answer(s, e.xselectionrequest);
            } else if (e.type == ClientMessage && e.xclient.message_type == status && !answered) {
                answered = true;
                bool accepted = (e.xclient.data.l[1] & 1) != 0;
                Say(accepted ? 'a' : 'n');
                if (accepted)
                    SendXdnd(s, target, dropped, 0, CurrentTime, 0, 0);
                else
                    SendXdnd(s, target, leave, 0, 0, 0, 0);
            } else if (e.type == ClientMessage && e.xclient.message_type == finished) {
                Say('f');
            }
        }
    }
    XSetSelectionOwner(s.display, XA_PRIMARY, s.window, CurrentTime);
    XSetSelectionOwner(s.display, XInternAtom(s.display, "CLIPBOARD", False), s.window, CurrentTime);
    XSync(s.display, False);
    Say('o');
    for (;;) {
        XEvent e;
        XNextEvent(s.display, &e);
        if (e.type == SelectionRequest)
            Answer(s, e.xselectionrequest);
    }
}
