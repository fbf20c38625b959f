// Modal dialogs built from templates, the program's and those the layer makes
// in memory (message boxes): DialogBoxParam and the calls a dialog procedure
// makes on its dialog and controls.
#include "platform/dialog/dialog.h"

#include "platform/dialog/dialog_controls.h"
#include "platform/layer_state.h"
#include "platform/messages/messages.h"
#include "platform/resources/resources.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>

#include <algorithm>

enum { BN_CLICKED = 0 };

// --- open dialogs ---

static DialogState *FindDialog(HWND dialog)
{
    if (!dialog)
        return nullptr;
    for (DialogState *s : Layer().dialogs.open)
        if (s->handle == dialog)
            return s;
    return nullptr;
}

static DialogControl *FindControl(DialogState *s, int id)
{
    if (!s)
        return nullptr;
    for (DialogControl &c : s->controls)
        if (c.item->id == id)
            return &c;
    return nullptr;
}

static DialogControl *ControlOfWidget(DialogState *s, const Fl_Widget *widget)
{
    for (DialogControl &c : s->controls)
        if (c.widget == widget)
            return &c;
    return nullptr;
}

// Controls have handles of their own kind: no window call takes one.
static HWND NewControlHandle()
{
    return MakeHandle<HWND>(HANDLE_CONTROL, ++Layer().dialogs.lastControlSerial);
}

// --- messages to the procedure ---

static LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

static void SendCommand(DialogState *s, int id)
{
    DialogControl *c = FindControl(s, id);
    DialogWindowProc(s->handle, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)(c ? c->handle : nullptr));
}

// The dialog's window procedure: the dialog procedure sees every message
// first; what it leaves (returns FALSE for) gets the default handling.
static LRESULT CALLBACK DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState *s = FindDialog(dialog);
    if (!s)
        return DefWindowProc(dialog, message, wParam, lParam);
    INT_PTR handled = s->proc ? s->proc(dialog, message, wParam, lParam) : FALSE;
    if (handled)
        return handled;
    switch (message) {
    case WM_CLOSE:
        // The close box is the Cancel button.
        SendCommand(s, IDCANCEL);
        return 0;
    case WM_INITDIALOG:
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

// --- keyboard ---

static int IsTabStop(const DialogControl &c) { return (c.item->style & WS_TABSTOP) != 0; }

static DialogControl *FirstTabStop(DialogState *s)
{
    for (DialogControl &c : s->controls)
        if (IsTabStop(c))
            return &c;
    return nullptr;
}

static void FocusControl(DialogControl *c)
{
    if (!c)
        return;
    c->widget->take_focus();
    if (c->item->kind == CONTROL_EDIT)
        static_cast<DialogEdit *>(c->widget)->position(static_cast<DialogEdit *>(c->widget)->size(), 0);
}

// Tab and Shift+Tab: the next tab stop in template order, round the end.
static void MoveFocus(DialogState *s, int backwards)
{
    int n = (int)s->controls.size();
    int current = -1;
    for (int k = 0; k < n; ++k)
        if (s->controls[k].widget == Fl::focus())
            current = k;
    for (int step = 1; step <= n; ++step) {
        int k = current < 0 ? (backwards ? n - step : step - 1)
                            : ((current + (backwards ? -step : step)) % n + n) % n;
        if (IsTabStop(s->controls[k])) {
            FocusControl(&s->controls[k]);
            return;
        }
    }
}

// The button Enter presses: the focused push button, else the template's
// default push button, else OK.
static int EnterCommand(DialogState *s)
{
    DialogControl *focused = ControlOfWidget(s, Fl::focus());
    if (focused && focused->item->kind == CONTROL_BUTTON && dynamic_cast<Fl_Button *>(focused->widget))
        return focused->item->id;
    for (DialogControl &c : s->controls)
        if (c.item->kind == CONTROL_BUTTON && (c.item->style & 0xF) == BS_DEFPUSHBUTTON)
            return c.item->id;
    return IDOK;
}

// While a window it owns is modal above it (a message box), the dialog
// takes no input.
static int Blocked(DialogState *s);

class DialogWindow : public Fl_Double_Window {
public:
    DialogWindow(int w, int h, DialogState *s) : Fl_Double_Window(w, h), state_(s) {}

    int handle(int event) override
    {
        switch (event) {
        case FL_PUSH:
        case FL_RELEASE:
        case FL_DRAG:
        case FL_MOUSEWHEEL:
        case FL_KEYBOARD:
        case FL_KEYUP:
        case FL_SHORTCUT:
            if (Blocked(state_))
                return 1;
            break;
        }
        int plain = !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META));
        if (event == FL_KEYBOARD && (plain || state_->anyModifiers)) {
            switch (Fl::event_key()) {
            case FL_Tab:
                if (!plain)
                    break;
                MoveFocus(state_, (Fl::event_state() & FL_SHIFT) != 0);
                return 1;
            case FL_Enter:
            case FL_KP_Enter:
                SendCommand(state_, EnterCommand(state_));
                return 1;
            case FL_Escape:
                SendCommand(state_, IDCANCEL);
                return 1;
            }
        }
        return Fl_Double_Window::handle(event);
    }

private:
    DialogState *state_;
};

static int Blocked(DialogState *s) { return BlockedByModal(s->window); }

static void CloseBoxPressed(Fl_Widget *, void *data)
{
    DialogState *s = static_cast<DialogState *>(data);
    // Escape was handled as a key; what comes here is the close box.
    if (Fl::event() == FL_KEYBOARD || Fl::event() == FL_SHORTCUT || Blocked(s))
        return;
    DialogWindowProc(s->handle, WM_CLOSE, 0, 0);
}

static void ButtonPressed(Fl_Widget *widget, void *data)
{
    DialogState *s = static_cast<DialogState *>(data);
    DialogControl *c = ControlOfWidget(s, widget);
    if (c && !Blocked(s))
        SendCommand(s, c->item->id);
}

// --- building ---

static int IsPushButton(const DialogItemResource *item)
{
    return item->kind == CONTROL_BUTTON && (item->style & 0xF) != BS_GROUPBOX;
}

// A rectangle of the template in pixels: as it stands where the template
// is in pixels (a message box), else from dialog units.
static void RectPixels(const DialogState *s, int x, int y, int cx, int cy, int *px, int *py, int *pw, int *ph)
{
    if (!s->inPixels) {
        TemplatePixels(&s->metrics, x, y, cx, cy, px, py, pw, ph);
        return;
    }
    *px = x;
    *py = y;
    *pw = cx;
    *ph = cy;
}

static Fl_Widget *MakeControl(DialogState *s, HINSTANCE instance, const DialogItemResource *item,
                              const DialogLook *look)
{
    int x, y, w, h;
    RectPixels(s, item->x, item->y, item->cx, item->cy, &x, &y, &w, &h);
    const DialogMetrics &m = s->metrics;
    if (look && look->makeControl) {
        Fl_Widget *widget = look->makeControl(item, x, y, w, h, &m);
        if (widget && IsPushButton(item))
            widget->callback(ButtonPressed, s);
        return widget;
    }
    Fl_Widget *widget = nullptr;
    switch (item->kind) {
    case CONTROL_BUTTON:
        if (!IsPushButton(item)) {
            widget = new DialogGroupBox(x, y, w, h, GroupTextInset(&m));
        } else {
            DialogButton *b = new DialogButton(x, y, w, h, s, (item->style & 0xF) == BS_DEFPUSHBUTTON);
            b->callback(ButtonPressed, s);
            widget = b;
        }
        break;
    case CONTROL_EDIT: {
        DialogEdit *e = new DialogEdit(x, y, w, h, s);
        e->textfont(m.font);
        e->textsize(m.textPixels);
        widget = e;
        break;
    }
    case CONTROL_STATIC:
        if ((item->style & 0xF) == SS_ICON) {
            DialogIcon *icon = new DialogIcon(x, y, w, h);
            HICON handle = LoadIcon(instance, MAKEINTRESOURCE(item->iconId));
            // The large icon at the system's large-icon size on this desktop.
            if (Fl_RGB_Image *picture = IconImageOfSize(handle, ScaledSize(largeIconSize)))
                icon->image(picture);
            widget = icon;
        } else {
            widget = new DialogLabel(x, y, w, h, (item->style & SS_CENTERIMAGE) != 0);
        }
        break;
    }
    if (!widget)
        return nullptr;
    widget->labelfont(m.font);
    widget->labelsize(m.textPixels);
    if (item->text)
        widget->copy_label(item->text);
    if (!(item->style & WS_TABSTOP))
        widget->clear_visible_focus();
    return widget;
}

// Screen position of the owner's client area: the FLTK window below its
// menu bar, or the owner window itself.
static void OwnerClientOrigin(HWND owner, int *x, int *y)
{
    *x = *y = 0;
    Fl_Window *native = owner ? NativeWindow(owner) : nullptr;
    if (!native)
        return;
    *x = native->x_root();
    *y = native->y_root();
    for (int k = 0; k < native->children(); ++k) {
        Fl_Window *sub = native->child(k)->as_window();
        if (sub) {
            *x += sub->x();
            *y += sub->y();
            return;
        }
    }
}

static void FreeDialog(DialogState *s)
{
    std::vector<DialogState *> &open = Layer().dialogs.open;
    open.erase(std::remove(open.begin(), open.end(), s), open.end());
    if (s->handle)
        DeleteWindowRecord(s->handle);
    if (s->window) {
        s->window->hide();
        delete s->window;
    }
    delete s;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    return DialogBoxIndirectParam(instance, FindDialogResource(templateName), owner, proc, param, nullptr);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogResource *resource, HWND owner, DLGPROC proc,
                               LPARAM param, const DialogLook *look)
{
    if (!resource || !proc)
        return -1;
    if (owner && !IsWindow(owner))
        return 0;
    if (!PlatformInit())
        return -1;

    DialogState *s = new DialogState();
    s->owner = owner;
    s->resource = resource;
    s->proc = proc;
    if (look) {
        s->metrics = look->metrics;
        s->inPixels = look->inPixels;
        s->anyModifiers = look->anyModifiers;
    } else
        MeasureDialog(resource, &s->metrics);

    int x, y, w, h;
    RectPixels(s, resource->x, resource->y, resource->cx, resource->cy, &x, &y, &w, &h);
    int ox = 0, oy = 0;
    if (!(resource->style & DS_ABSALIGN))
        OwnerClientOrigin(owner, &ox, &oy);

    Fl_Group::current(nullptr);
    DialogWindow *window = new DialogWindow(w, h, s);
    s->window = window;
    for (int k = 0; k < resource->count; ++k) {
        Fl_Widget *widget = MakeControl(s, instance, &resource->items[k], look);
        if (widget)
            s->controls.push_back({&resource->items[k], widget, NewControlHandle()});
    }
    window->end();
    window->copy_label(resource->caption ? resource->caption : "");
    window->callback(CloseBoxPressed, s);
    window->position(ox + x, oy + y);
    window->size_range(w, h, w, h); // a modal frame: no resizing
    // Modal for FLTK too: input goes to the dialog (and the message boxes it
    // opens above it), and window managers frame it as a dialog.
    window->set_modal();

    s->handle = NewWindowRecord(window, DialogWindowProc, owner);
    if (!s->handle) {
        FreeDialog(s);
        return -1;
    }
    Layer().dialogs.open.push_back(s);

    DialogControl *first = FirstTabStop(s);
    HWND dialog = s->handle;
    LRESULT focusDefault =
        DialogWindowProc(dialog, WM_INITDIALOG, (WPARAM)(first ? first->handle : nullptr), param);
    if (!s->done) {
        // An owner still to be shown (a box during its creation) is given
        // its X window now, for the dialog to be marked as its own.
        if (owner)
            MakeUnshownWindow(owner);
        window->show();
        // A modal frame, with a close box where the template has one.
        WriteWindowTitle(window);
        MarkAsDialogOf(window, owner, (resource->style & WS_SYSMENU) != 0);
        if (focusDefault)
            FocusControl(first);
        RunModalLoop(dialog, &s->done);
    }
    INT_PTR result = s->result;
    FreeDialog(s);
    if (owner && IsWindow(owner))
        SetFocus(owner);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState *s = FindDialog(dialog);
    if (!s)
        return FALSE;
    s->result = result;
    s->done = 1;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    DialogControl *c = FindControl(FindDialog(dialog), id);
    return c ? c->handle : nullptr;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int bufferMax)
{
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    DialogControl *c = FindControl(FindDialog(dialog), id);
    if (!c)
        return 0;
    const char *text = c->item->kind == CONTROL_EDIT ? static_cast<DialogEdit *>(c->widget)->value()
                                                     : c->widget->label();
    return (UINT)CopyTruncatedText(text, buffer, bufferMax);
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    DialogControl *c = FindControl(FindDialog(dialog), id);
    if (!c)
        return FALSE;
    if (c->item->kind == CONTROL_EDIT) {
        DialogEdit *e = static_cast<DialogEdit *>(c->widget);
        e->value(text ? text : "");
        e->position(0); // caret at the start, nothing selected, as set text is shown
    } else {
        c->widget->copy_label(text ? text : "");
    }
    c->widget->redraw();
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, RECT *rect)
{
    DialogState *s = FindDialog(dialog);
    if (!s || !rect)
        return FALSE;
    rect->left = DialogUnitsToPixels(&s->metrics, rect->left, 0);
    rect->right = DialogUnitsToPixels(&s->metrics, rect->right, 0);
    rect->top = DialogUnitsToPixels(&s->metrics, rect->top, 1);
    rect->bottom = DialogUnitsToPixels(&s->metrics, rect->bottom, 1);
    return TRUE;
}

int EndVanishedDialog(HWND dialog)
{
    DialogState *s = FindDialog(dialog);
    if (!s)
        return 0;
    // As the close box: the procedure's Cancel path puts back what it found.
    if (!s->done)
        DialogWindowProc(dialog, WM_CLOSE, 0, 0);
    if (!s->done) { // a procedure that refuses to close has no window left to close
        s->result = IDCANCEL;
        s->done = 1;
    }
    return 1;
}
