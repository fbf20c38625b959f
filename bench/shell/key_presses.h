// Key presses from a second X connection through XTEST, at a chosen moment,
// as a user's would come: a thread of its own sends them, and notes when
// they went out and when the server had made them.
#ifndef BENCH_SHELL_KEY_PRESSES_H
#define BENCH_SHELL_KEY_PRESSES_H

#include <chrono>
#include <vector>

typedef std::chrono::steady_clock::time_point KeyTime;

// 0 without a display with the XTEST extension.
int OpenKeyPresses();
void CloseKeyPresses();
// The connection's display, for what the bench asks the server itself.
struct _XDisplay *KeyDisplay();
// The key code of a key symbol on the display.
unsigned char KeyCodeOf(unsigned long keysym);

// Presses `keys` in order at `at`, then, once released, lets them go in
// reverse order.
void PressKeys(const std::vector<unsigned char> &keys, KeyTime at);
void ReleaseKeys();
// Whether the last press has gone out, and when: PressTime() just before the
// flush that sent it, ServerTime() when the server answered a sync after it.
bool KeysPressed();
KeyTime PressTime();
KeyTime ServerTime();
bool KeysReleased();

#endif
