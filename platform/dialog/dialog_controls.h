// The FLTK widgets a dialog template's controls become.
#ifndef PLATFORM_DIALOG_DIALOG_CONTROLS_H
#define PLATFORM_DIALOG_DIALOG_CONTROLS_H

#include "platform/dialog/dialog_layout.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>

struct DialogState;

// A push button. It shows the default frame while it has the focus, or,
// while no push button has it, when the template makes it the default.
class DialogButton : public Fl_Button {
public:
    DialogButton(int x, int y, int w, int h, DialogState *dialog, int templateDefault);
    int handle(int event) override;
    void draw() override;

private:
    DialogState *dialog_;
    int templateDefault_;
};

// A single-line edit field with a border; scrolls horizontally. A paste
// or a drop puts in well-formed text only (see pasted_text.h).
class DialogEdit : public Fl_Input {
public:
    DialogEdit(int x, int y, int w, int h, DialogState *dialog);
    int handle(int event) override;

private:
    DialogState *dialog_;
};

// A text label, left aligned at the top or vertically centred.
class DialogLabel : public Fl_Box {
public:
    DialogLabel(int x, int y, int w, int h, int centred);
    void draw() override;

private:
    int centred_;
};

// A group box: an etched frame with its title at the top left.
class DialogGroupBox : public Fl_Box {
public:
    DialogGroupBox(int x, int y, int w, int h, int inset);
    void draw() override;

private:
    int inset_;
};

// Pixels of a large icon, as the icon control shows it.
const int largeIconSize = 32;

// An icon at its own size, centred in the control's rectangle.
class DialogIcon : public Fl_Box {
public:
    DialogIcon(int x, int y, int w, int h);
    void draw() override;
};

#endif
