// An open dialog: its template, procedure, window and controls.
#ifndef PLATFORM_DIALOG_STATE_H
#define PLATFORM_DIALOG_STATE_H

#include "platform/dialog_layout.h"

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
    int done;
    INT_PTR result;
};

#endif
