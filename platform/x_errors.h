// What the X server refuses, and losing the server altogether. Errors that a
// window of ours vanishing under the program explains are expected and
// dropped; any other error is reported on stderr, once per kind, and the
// program carries on. A lost connection ends the program with status 1.
#ifndef PLATFORM_X_ERRORS_H
#define PLATFORM_X_ERRORS_H

// Installs the handlers for `display`; called as soon as it is open, before
// FLTK or the GL driver speak to the server, and again after FLTK has set up.
void InstallXErrorHandlers(struct _XDisplay *display);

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
