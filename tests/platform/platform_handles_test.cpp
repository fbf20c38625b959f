// Handles of one kind are refused where another kind is expected: windows,
// device contexts, dialog controls, menus and GL contexts each have their
// own numbers, and every call checks the kind it is given.
#include "platform/winapi.h"
#include "resources/resource_ids.h"
#include "tests/platform/platform_fixture.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum Kind { WINDOW, DEVICE_CONTEXT, CONTROL, MENU, GL_CONTEXT, KIND_COUNT };
const char *const kindNames[KIND_COUNT] = {"window", "device context", "control", "menu", "GL context"};

const PIXELFORMATDESCRIPTOR glFormat = {
    sizeof(PIXELFORMATDESCRIPTOR), 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

// The controls of the division dialog, in template order; taken while it
// initialises, then it ends at once.
std::vector<HWND> controls;

INT_PTR CALLBACK TakeControls(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_SIGMA, (int)IDC_SMOOTHNESS, (int)IDC_DEFAULTS})
        controls.push_back(GetDlgItem(dialog, id));
    EndDialog(dialog, IDOK);
    return FALSE;
}

TestDesktop *const desktop = UseTestDesktop();

class Handles : public ::testing::Test {};

// A call of the layer that takes a handle of one kind; true when it took `h`.
struct Use {
    const char *call;
    Kind expects;
    std::function<bool(void *h)> accepts;
};

TEST_F(Handles, EachKindIsTakenOnlyWhereItsKindIsExpected)
{
    ASSERT_FALSE(desktop->display.name.empty()) << "no private X server";
    // The window comes first, so that its number and the first control's
    // are the same serial in a fresh process.
    HWND window = OpenWindow(MenuClass());
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &glFormat), &glFormat));
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    controls.clear();
    ASSERT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_DIVISION), window, TakeControls, 0), IDOK);
    ASSERT_EQ(controls.size(), 5u);
    for (HWND c : controls)
        ASSERT_NE(c, nullptr);

    const std::vector<Use> uses = {
        {"IsWindow", WINDOW, [](void *h) { return IsWindow((HWND)h) != FALSE; }},
        {"GetClientRect", WINDOW, [](void *h) { RECT r; return GetClientRect((HWND)h, &r) != FALSE; }},
        {"GetDC", WINDOW, [](void *h) { return GetDC((HWND)h) != nullptr; }},
        {"GetMenu", WINDOW, [](void *h) { return GetMenu((HWND)h) != nullptr; }},
        {"SetTimer", WINDOW, [](void *h) { return SetTimer((HWND)h, 7, 1000, nullptr) && KillTimer((HWND)h, 7); }},
        {"SwapBuffers", DEVICE_CONTEXT, [](void *h) { return SwapBuffers((HDC)h) != FALSE; }},
        {"ChoosePixelFormat", DEVICE_CONTEXT, [](void *h) { return ChoosePixelFormat((HDC)h, &glFormat) != 0; }},
        {"ReleaseDC", DEVICE_CONTEXT, [window](void *h) { return ReleaseDC(window, (HDC)h) != 0; }},
        {"wglMakeCurrent(dc)", DEVICE_CONTEXT,
         [context](void *h) { return wglMakeCurrent((HDC)h, context) != FALSE; }},
        {"GetMenuItemCount", MENU, [](void *h) { return GetMenuItemCount((HMENU)h) >= 0; }},
        {"GetSubMenu", MENU, [](void *h) { return GetSubMenu((HMENU)h, 0) != nullptr; }},
        {"GetMenuState", MENU, [](void *h) { return GetMenuState((HMENU)h, 0, MF_BYPOSITION) != (UINT)-1; }},
        {"wglMakeCurrent(context)", GL_CONTEXT,
         [dc](void *h) { return wglMakeCurrent(dc, (HGLRC)h) != FALSE; }},
    };

    std::vector<std::pair<Kind, void *>> handles = {
        {WINDOW, window}, {DEVICE_CONTEXT, dc}, {MENU, menu}, {GL_CONTEXT, context}};
    for (HWND c : controls)
        handles.push_back({CONTROL, c});

    for (const Use &use : uses)
        for (const auto &handle : handles) {
            bool own = handle.first == use.expects;
            EXPECT_EQ(use.accepts(handle.second), own)
                << use.call << " given a " << kindNames[handle.first] << " handle";
        }

    // No two handles of different kinds share a number.
    for (size_t i = 0; i < handles.size(); i++)
        for (size_t j = i + 1; j < handles.size(); j++)
            if (handles[i].first != handles[j].first) {
                EXPECT_NE(handles[i].second, handles[j].second)
                    << kindNames[handles[i].first] << " and " << kindNames[handles[j].first];
            }

    wglMakeCurrent(nullptr, nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_FALSE(wglDeleteContext(context)) << "a deleted context is no context";
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window)) << "a destroyed window is no window";
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the window's menu went with it";
    EXPECT_FALSE(SwapBuffers(dc)) << "nor is its device context usable";
}

} // namespace
