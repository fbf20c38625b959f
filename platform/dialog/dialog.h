// Dialogs from templates (dialog_box.cpp): an open dialog, its template,
// procedure, window and controls, and the calls the rest of the layer makes
// on dialogs; message boxes are dialogs from templates made in memory
// (message_box.cpp). The controls (dialog_controls.h) and the layout
// (dialog_layout.h) are the dialog files' own.
#ifndef PLATFORM_DIALOG_DIALOG_H
#define PLATFORM_DIALOG_DIALOG_H

#include "platform/dialog/dialog_layout.h"

#include <vector>

class Fl_Widget;
class Fl_Window;

struct DialogControl {
    const DialogItemResource *item;
    Fl_Widget *widget;
    HWND handle; // what GetDlgItem gives; not a window of the queue
};

struct DialogState {
    HWND handle;
    HWND owner;
    const DialogResource *resource;
    DLGPROC proc;
    Fl_Window *window;
    std::vector<DialogControl> controls; // template order
    DialogMetrics metrics;
    int inPixels;     // the template's measures are pixels, not dialog units
    int anyModifiers; // Enter and Escape count whatever modifiers are held
    int done;
    INT_PTR result;
};

// How a template the layer makes in memory (a message box) is laid out and
// drawn: in metrics its maker measured, with controls its maker builds.
struct DialogLook {
    DialogMetrics metrics;
    int inPixels;     // the template's measures are pixels on this desktop, not dialog units
    int anyModifiers; // Enter and Escape count whatever modifiers are held
    // The widget of `item` at (x, y, w, h) in pixels, labelled and styled.
    Fl_Widget *(*makeControl)(const DialogItemResource *item, int x, int y, int w, int h,
                              const DialogMetrics *metrics);
};

// DialogBoxParam (winapi.h) with the template itself; `look` is null for
// the template's own font and the dialog controls.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogResource *dialog, HWND owner, DLGPROC proc,
                               LPARAM param, const DialogLook *look);
// The dialog procedure of every message box (message_box.cpp): a dialog
// with it is a message box.
INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
// The window of a dialog or of a message box (a dialog too) is gone: its
// modal loop ends with the answer its close box gives, through its
// procedure's Cancel path. Returns 0 when `window` is no dialog's.
int EndVanishedDialog(HWND window);

#endif
