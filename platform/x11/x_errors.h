// What the X server refuses, and losing the server altogether. Errors that a
// window of ours vanishing under the program explains are expected and
// dropped; any other error is reported on stderr, once per kind, and the
// program carries on. A lost connection ends the program with status 1.
#ifndef PLATFORM_X11_X_ERRORS_H
#define PLATFORM_X11_X_ERRORS_H

// Installs the handlers: before the display is opened (null), again with
// the display as soon as it is open, before FLTK or the GL driver speak to
// the server, and once more after FLTK has set up.
void InstallXErrorHandlers(struct _XDisplay *display);

// The GL driver loads and sets itself up for the display between
// GlDriverSettingUp(1) and (0): a connection lost meanwhile ends at once.
void GlDriverSettingUp(int settingUp);

// `id` (a window another client destroyed, or a buffer that went with it)
// is gone: errors naming it are expected from now on.
void ExpectErrorsOn(unsigned long id);

// Requests from serial `first` on may fail on something that went with a
// vanished window without naming it (a picture, a graphics context): until
// EndTidyingUp, such failures are expected. EndTidyingUp waits for the
// server's answers first; a span left open is ended from the event loop.
void BeginTidyingUp(unsigned long first);
void EndTidyingUp();

#endif
