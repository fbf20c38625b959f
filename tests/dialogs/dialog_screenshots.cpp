// Opens each dialog over a main window and saves a picture of it:
//   dialog_screenshots <folder> [<suffix>]
// writes <folder>/dialog-<id><suffix>.png
#include "dialogs/dialog_procs.h"
#include "platform/testing/testing.h"
#include "resources/resource_ids.h"
#include "terrain/scene.h"
#include "tests/dialogs/dialog_harness.h"
#include "tests/support/x11_probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Plays a short session with each dialog: wait for it to be drawn, hand its X window to
// ImageMagick's import, then close it. main needs the model started and the harness's main window
// open before the first RunDialog. A failed picture is reported and counted without stopping the
// others, and the exit status is 1 if there was one, 2 for wrong arguments.
static bool Capture(HWND dialog, const std::string &path)
{
    unsigned long id = FrameWindowId(dialog);
    if (!id)
        return false;
    // -frame takes the window manager's frame (title bar) along when there is one.
    return RunProgram({"import", "-frame", "-window", std::to_string(id), "png:" + path}).status == 0;
}

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<suffix>]\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    std::string suffix = argc == 3 ? argv[2] : "";
    StartModel();
    if (!HarnessMainWindow()) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    struct {
        int id;
        // The command that ends the session; the settings dialogs are cancelled, so taking
        // pictures stores no values.
        int close;
    } dialogs[] = {
        {IDD_ABOUT, IDOK},         {IDD_DIVISION, IDCANCEL},
        {IDD_COLOUR, IDCANCEL},   {IDD_MATERIAL, IDCANCEL},
        {IDD_HEIGHTS, IDCANCEL},
    };
    int failures = 0;
    for (auto &d : dialogs) {
        std::string path = folder + "/dialog-" + std::to_string(d.id) + suffix + ".png";
        bool saved = false;
        RunDialog(d.id,
                  {Wait(30), [&](HWND dialog) {
                       saved = Capture(dialog, path);
                       // Ends the step whether or not the picture was saved, so that the closing
                       // command still follows.
                       return true;
                   },
                   Post(d.close)});
        std::printf("%s %s\n", saved ? "saved" : "FAILED", path.c_str());
        failures += !saved;
    }
    CloseHarnessMainWindow();
    return failures ? 1 : 0;
}
