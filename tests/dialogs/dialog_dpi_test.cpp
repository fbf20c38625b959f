// Every dialog template laid out on desktops of 96, 144 and 192 dpi, one
// after another in one process: the font at the real dpi, the texts at
// about that size, every control inside the dialog. Between desktops the
// layer forgets the scale it read, as a program started anew would.
#include "platform/dialog/dialog_layout.h"
#include "platform/window/window.h"
#include "platform/testing/testing.h"
#include "tests/support/test_desktop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The font's size in pixels, worked out by hand for the templates' sizes (a
// point is 1/72 inch); 0 for a size not worked out.
int FontPixelsByHand(int points, int dpi)
{
    static const struct {
        int points, dpi, pixels;
    } sizes[] = {
        {9, 96, 12}, {9, 144, 18}, {9, 192, 24}, {12, 96, 16}, {12, 144, 24}, {12, 192, 32},
    };
    for (const auto &s : sizes)
        if (s.points == points && s.dpi == dpi)
            return s.pixels;
    return 0;
}

// Lays out every template at `dpi`: nonfatal failures, each with the
// dialog and control it is about.
void CheckEveryDialogAt(int dpi)
{
    ASSERT_GT(programResources.dialogCount, 0);
    for (int i = 0; i < programResources.dialogCount; i++) {
        const DialogResource *dialog = &programResources.dialogs[i];
        SCOPED_TRACE(dialog->caption);
        DialogMetrics m;
        MeasureDialog(dialog, &m);
        const int byHand = FontPixelsByHand(dialog->pointSize, dpi);
        ASSERT_GT(byHand, 0) << dialog->pointSize << " points: no size worked out for it here";
        EXPECT_EQ(m.fontPixels, byHand) << "points at the real dpi";
        // The text size is the largest at which every text fits its control;
        // the face's texts are a little wider than the system's, no more.
        EXPECT_GE(m.textPixels, 0.9 * m.fontPixels) << "texts made much smaller to fit their controls";
        int dx, dy, width, height;
        TemplatePixels(&m, 0, 0, dialog->cx, dialog->cy, &dx, &dy, &width, &height);
        for (int k = 0; k < dialog->count; k++) {
            const DialogItemResource *item = &dialog->items[k];
            SCOPED_TRACE(item->text ? item->text : "(no text)");
            int x, y, w, h;
            TemplatePixels(&m, item->x, item->y, item->cx, item->cy, &x, &y, &w, &h);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LE(x + w, width) << "cut off on the right";
            EXPECT_LE(y + h, height) << "cut off at the bottom";
        }
    }
}

TEST(DialogsAtDpi, TextsAtFullSizeAndControlsInsideOnEachDesktopInTurn)
{
    // The server ends with the process: the layer's connection stays open.
    static TestDesktop desktop;
    ASSERT_TRUE(desktop.Start()) << desktop.failure;
    // Down as well as up, so that a scale kept from the desktop before shows.
    for (int dpi : {144, 96, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        ASSERT_TRUE(desktop.resources.SetDpi(dpi));
        ForgetDesktopScale();
        ASSERT_TRUE(PlatformInit());
        CheckEveryDialogAt(dpi);
    }
    desktop.resources.Release();
}

} // namespace
