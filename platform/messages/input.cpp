// FLTK keyboard and mouse events turned into the program's key and mouse
// messages.
//
// Key translation: each FLTK key press or release becomes one WM_KEYDOWN /
// WM_KEYUP (WM_SYSKEY* with Alt, and for F10 and Alt itself) carrying the
// virtual-key code of a US layout and an lParam of repeat count 1, the scan
// code, the extended-key, Alt, previous-state and released bits. The
// character the press types is worked out now, while FLTK still holds the
// event's text, and travels with the queued message: TranslateMessage
// (queue.cpp) turns it into WM_CHAR / WM_SYSCHAR later. So do the modifiers
// the event leaves held, which become the key state (GetKeyState) when the
// message is taken.
#include "platform/messages/messages.h"

#include "platform/layer_state.h"
#include "platform/window/window.h"
#include "platform/x11/desktop.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <set>

namespace {

unsigned KeypadKey(int c)
{
    if (c >= '0' && c <= '9')
        return VK_NUMPAD0 + (c - '0');
    switch (c) {
    case '*': return VK_MULTIPLY;
    case '+': return VK_ADD;
    case '-': return VK_SUBTRACT;
    case '.': return VK_DECIMAL;
    case '/': return VK_DIVIDE;
    case '\r': return VK_RETURN;
    default: return 0;
    }
}

// FLTK key (the unshifted key symbol) to the virtual-key code of a US layout.
unsigned VirtualKey(int key)
{
    if (key >= 'a' && key <= 'z')
        return (unsigned)(key - 'a' + 'A');
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return (unsigned)key;
    if (key >= FL_F + 1 && key <= FL_F + 24)
        return (unsigned)(VK_F1 + key - FL_F - 1);
    if (key == FL_KP_Enter)
        return VK_RETURN;
    if (key > FL_KP && key <= FL_KP_Last)
        return KeypadKey(key - FL_KP);
    switch (key) {
    case ' ': return VK_SPACE;
    case ';': return VK_OEM_1;
    case '=': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    case FL_BackSpace: return VK_BACK;
    case FL_Tab: return VK_TAB;
    case FL_Enter: return VK_RETURN;
    case FL_Escape: return VK_ESCAPE;
    case FL_Pause: return VK_PAUSE;
    case FL_Print: return VK_SNAPSHOT;
    case FL_Scroll_Lock: return VK_SCROLL;
    case FL_Caps_Lock: return VK_CAPITAL;
    case FL_Num_Lock: return VK_NUMLOCK;
    case FL_Insert: return VK_INSERT;
    case FL_Delete: return VK_DELETE;
    case FL_Home: return VK_HOME;
    case FL_End: return VK_END;
    case FL_Page_Up: return VK_PRIOR;
    case FL_Page_Down: return VK_NEXT;
    case FL_Left: return VK_LEFT;
    case FL_Up: return VK_UP;
    case FL_Right: return VK_RIGHT;
    case FL_Down: return VK_DOWN;
    case FL_Shift_L:
    case FL_Shift_R: return VK_SHIFT;
    case FL_Control_L:
    case FL_Control_R: return VK_CONTROL;
    case FL_Alt_L:
    case FL_Alt_R: return VK_MENU;
    case FL_Meta_L: return VK_LWIN;
    case FL_Meta_R: return VK_RWIN;
    case FL_Menu: return VK_APPS;
    default: return 0;
    }
}

int IsExtendedKey(int key)
{
    switch (key) {
    case FL_Insert: case FL_Delete: case FL_Home: case FL_End: case FL_Page_Up: case FL_Page_Down:
    case FL_Left: case FL_Up: case FL_Right: case FL_Down: case FL_Control_R: case FL_Alt_R:
    case FL_KP_Enter: case FL_KP + '/': case FL_Num_Lock: case FL_Print:
        return 1;
    default:
        return 0;
    }
}

unsigned FirstCodePoint(const char *text, int length)
{
    if (!text || length <= 0)
        return 0;
    int n = 0;
    unsigned c = fl_utf8decode(text, text + length, &n);
    return n > 0 ? c : 0;
}

// The character a key press types, as TranslateMessage reports it: Ctrl
// with a letter or one of a few keys gives the control code, Enter, Esc,
// Backspace, Tab and Space their fixed codes, anything else the first code
// point of the event's text; keys that type nothing give 0.
unsigned CharacterOf(unsigned vk, int key, int ctrl, int alt, int shift)
{
    if (ctrl && !alt) {
        if (vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\n';
        case VK_BACK: return 0x7F;
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        default: return 0;
        }
    }
    switch (vk) {
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    case VK_TAB: return '\t';
    case VK_SPACE: return ' ';
    case 0: return 0;
    default: break;
    }
    unsigned c = FirstCodePoint(Fl::event_text(), Fl::event_length());
    if (!c && key > ' ' && key < 0x7F) // no text (Alt held under some input methods)
        c = (shift && key >= 'a' && key <= 'z') ? (unsigned)(key - 'a' + 'A') : (unsigned)key;
    if (c < 0x20 || c == 0x7F)
        return 0;
    return c;
}

// FSHIFT | FCONTROL | FALT of an FLTK event state.
UINT ModifiersOfFltk(int state)
{
    return ((state & FL_SHIFT) ? FSHIFT : 0) | ((state & FL_CTRL) ? FCONTROL : 0) | ((state & FL_ALT) ? FALT : 0);
}

// The modifier a virtual key is, as an accelerator bit; 0 for other keys.
UINT ModifierOfKey(unsigned vk)
{
    return vk == VK_SHIFT ? FSHIFT : vk == VK_CONTROL ? FCONTROL : vk == VK_MENU ? FALT : 0;
}

unsigned ScanCode()
{
    // X key codes are the PC scan codes plus 8 on evdev servers.
    unsigned keycode = KeycodeOfCurrentEvent();
    return keycode >= 8 ? (keycode - 8) & 0xFF : 0;
}

} // namespace

int FltkKeyOfVirtualKey(unsigned virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return (int)(virtualKey - 'A' + 'a'); // FLTK's key of a letter is the unshifted one
    // The keys' symbols lie in the printable range and in FLTK's 0xFFxx
    // range, the main keyboard's ahead of the keypad's.
    for (int key = ' '; key <= 0xFFFF; key++)
        if (VirtualKey(key) == virtualKey)
            return key;
    return 0;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    if (!DesktopDisplay())
        return 0;
    int down = 0;
    switch (virtualKey) {
    case VK_LBUTTON: down = Fl::event_state(FL_BUTTON1) != 0; break;
    case VK_MBUTTON: down = Fl::event_state(FL_BUTTON2) != 0; break;
    case VK_RBUTTON: down = Fl::event_state(FL_BUTTON3) != 0; break;
    case VK_SHIFT: down = Fl::get_key(FL_Shift_L) || Fl::get_key(FL_Shift_R); break;
    case VK_CONTROL: down = Fl::get_key(FL_Control_L) || Fl::get_key(FL_Control_R); break;
    case VK_MENU: down = Fl::get_key(FL_Alt_L) || Fl::get_key(FL_Alt_R); break;
    default: {
        int key = FltkKeyOfVirtualKey((unsigned)virtualKey);
        down = key && Fl::get_key(key);
    }
    }
    return (SHORT)(down ? 0x8000 : 0);
}

int HandleKeyEvent(HWND window, int event)
{
    WindowRecord *r = FindWindowRecord(window);
    // A window under a modal one lets FLTK pass the key on to it.
    if (!r || Disabled(r))
        return 0;
    int key = Fl::event_key();
    unsigned vk = VirtualKey(key);
    if (!vk)
        return 1;
    int state = Fl::event_state();
    int ctrl = (state & FL_CTRL) != 0, alt = (state & FL_ALT) != 0, shift = (state & FL_SHIFT) != 0;
    int system = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU && !ctrl);
    LPARAM lParam = 1 | (LPARAM)(ScanCode() << 16) | (IsExtendedKey(key) ? (1 << 24) : 0) | (alt ? (1 << 29) : 0);
    // The event's state is the one before it: a modifier's own press or
    // release changes it.
    UINT held = ModifiersOfFltk(state);
    if (event == FL_KEYUP) {
        held &= ~ModifierOfKey(vk);
        Layer().input.keysDown.erase(vk);
        lParam |= (LPARAM)(1u << 30) | (LPARAM)(1u << 31);
        PostInputMessage(window, system ? WM_SYSKEYUP : WM_KEYUP, vk, (LPARAM)(DWORD)lParam, 0, held);
        if (vk == Layer().input.menuKeyDown) {
            Layer().input.menuKeyDown = 0;
            PostInputMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0, 0, held);
        }
        return 1;
    }
    held |= ModifierOfKey(vk);
    Layer().input.menuKeyDown = (vk == VK_MENU || vk == VK_F10) && !ctrl && !shift ? vk : 0;
    if (Layer().input.keysDown.count(vk))
        lParam |= 1 << 30;
    Layer().input.keysDown.insert(vk);
    PostInputMessage(window, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lParam,
                     CharacterOf(vk, key, ctrl, alt, shift), held);
    return 1;
}

int HandleClientMouseEvent(HWND window, Fl_Window *client, int event)
{
    if (event == FL_ENTER || event == FL_LEAVE)
        return 1;
    if (event == FL_MOUSEWHEEL)
        return 0;
    WindowRecord *r = FindWindowRecord(window);
    if (!r)
        return 1;
    int state = Fl::event_state();
    WPARAM keys = ((state & FL_SHIFT) ? MK_SHIFT : 0) | ((state & FL_CTRL) ? MK_CONTROL : 0) |
                  ((state & FL_BUTTON1) ? MK_LBUTTON : 0) | ((state & FL_BUTTON2) ? MK_MBUTTON : 0) |
                  ((state & FL_BUTTON3) ? MK_RBUTTON : 0);
    static const WPARAM buttonFlag[4] = {0, MK_LBUTTON, MK_MBUTTON, MK_RBUTTON};
    static const UINT downMessage[4] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT upMessage[4] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    int button = Fl::event_button();
    if (button < 1 || button > 3)
        button = 0;
    UINT message;
    switch (event) {
    case FL_PUSH:
        if (!button)
            return 1;
        keys |= buttonFlag[button];
        message = downMessage[button];
        if (!Disabled(r))
            Fl::focus(client);
        break;
    case FL_RELEASE:
        if (!button)
            return 1;
        keys &= ~buttonFlag[button];
        message = upMessage[button];
        break;
    case FL_MOVE:
    case FL_DRAG:
        return 1; // moves come from HandleRawMotion, one for each of the server's
    default:
        return 0;
    }
    int x = Fl::event_x(), y = Fl::event_y();
    // Uncaptured, the program hears of the mouse only over its client area.
    if (x < 0 || y < 0 || x >= client->w() || y >= client->h())
        return 1;
    UINT held = ModifiersOfFltk(state);
    PostInputMessage(window, WM_SETCURSOR, (WPARAM)window, MAKELPARAM(HTCLIENT, message), 0, held);
    PostInputMessage(window, message, keys, MAKELPARAM(x, y), 0, held);
    return 1;
}
