// Test fixture: one hidden 640 x 480 GL window per test process, and the
// program's start-up state (scene defaults, fixed GL state, projection).
#ifndef TESTS_RENDER_GL_FIXTURE_H
#define TESTS_RENDER_GL_FIXTURE_H

#include "render/gl_state.h"
#include "terrain/grid.h"
#include "terrain/scene.h"
#include "tests/render/render_platform_stand_in.h"
#include "tests/render/render_glx_window.h"

#include <gtest/gtest.h>

class GlTest : public ::testing::Test {
protected:
    static constexpr int width = 640, height = 480;
    static inline bool haveWindow = false;

    // One window for the whole process, shared by every suite.
    static void SetUpTestSuite()
    {
        if (!haveWindow)
            haveWindow = OpenGlxWindow(width, height) != 0;
    }

    void SetUp() override
    {
        ASSERT_TRUE(haveWindow) << "no GLX window on the X display";
        StartModel();
        ResetGlState();
        capture = FrameCapture();
        capture.clientRect = {0, 0, width, height};
        SetupProjection(TestWindow());
    }
    void TearDown() override { ReleaseSceneGrid(); }
};

#endif
