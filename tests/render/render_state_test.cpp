// Fixed GL state and the size-dependent projection, read back from GL.
#include "tests/render/render_gl_fixture.h"

#include <GL/gl.h>

#include <cmath>

namespace {

class GlStateTest : public GlTest {};

// gluPerspective's matrix (column-major) for 60 degrees, near 1, far 600.
void Perspective(double aspect, double m[16])
{
    // Cotangent of half the 60 degree view angle, about 1.732.
    double f = 1.0 / std::tan(30.0 * 3.14159265358979323846 / 180.0);
    for (int k = 0; k < 16; ++k)
        m[k] = 0;
    // Only the x scale depends on the window: at 300 x 500 the aspect is 0.6 and this entry is
    // about 2.887, while the y scale stays 1.732.
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (600.0 + 1.0) / (1.0 - 600.0);
    m[11] = -1;
    m[14] = 2 * 600.0 * 1.0 / (1.0 - 600.0);
}

struct SizeCase {
    long width, height;
    double expectedAspect; // 0: only finiteness is required
};

} // namespace

TEST_F(GlStateTest, ProjectionFollowsClientSize)
{
    const SizeCase cases[] = {
        {640, 480, 640.0 / 480.0},
        {300, 500, 0.6},
        {640, 0, 640.0}, // minimised: height taken as 1
        {0, 0, 0},
    };
    for (const SizeCase &t : cases) {
        SCOPED_TRACE(testing::Message() << t.width << " x " << t.height);
        // A turned model-view beforehand must not reach the light position.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // GL transforms a light position by the model-view matrix current when it is set. Under
        // this turn a light at (200, 200, -200) would be stored as (-200, 200, -200), and the x
        // check below would fail.
        glRotatef(90, 0, 1, 0);
        // The offset origin tells a size from a corner: for 640 x 480 the right edge is 650, so
        // taking it as the width would show up in the viewport.
        capture.clientRect = {10, 20, 10 + t.width, 20 + t.height};
        SetupProjection(TestWindow());

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], t.width);
        // The viewport keeps the true height: 640 x 0 must give 0 here, although the projection is
        // computed with height 1.
        EXPECT_EQ(viewport[3], t.height);

        GLdouble projection[16], modelView[16], expected[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        for (int k = 0; k < 16; ++k) {
            EXPECT_TRUE(std::isfinite(projection[k])) << "entry " << k;
            // Entries 0, 5, 10 and 15 are the diagonal, so this asks for the identity matrix.
            EXPECT_EQ(modelView[k], k % 5 == 0 ? 1.0 : 0.0) << "entry " << k;
        }
        if (t.expectedAspect > 0) {
            Perspective(t.expectedAspect, expected);
            for (int k = 0; k < 16; ++k)
                EXPECT_NEAR(projection[k], expected[k], 1e-6) << "entry " << k;
        }
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << "frames draw on the model-view matrix";

        GLfloat position[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, position);
        EXPECT_FLOAT_EQ(position[0], 200);
        EXPECT_FLOAT_EQ(position[1], 200);
        EXPECT_FLOAT_EQ(position[2], -200);
        EXPECT_FLOAT_EQ(position[3], 1);
        GLfloat cutoff;
        // 180 is GL's special value for light spread in all directions; a real cone lies between 0
        // and 90.
        glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
        EXPECT_FLOAT_EQ(cutoff, 180) << "not a spotlight";
    }
}

// What the frames do not show by themselves: culling off, smooth shading,
// depth testing, and the light and fog switches a frame leaves alone.
TEST_F(GlStateTest, ResetLeavesTheFixedState)
{
    // SetUp has already run ResetGlState, so these settings are first turned the wrong way;
    // otherwise the checks on them would pass on what SetUp left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHT0);
    glShadeModel(GL_FLAT);
    glFrontFace(GL_CW);
    ResetGlState();

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    GLint value;
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    glGetIntegerv(GL_FRONT_FACE, &value);
    EXPECT_EQ(value, GL_CCW);
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    glGetIntegerv(GL_FOG_MODE, &value);
    EXPECT_EQ(value, GL_LINEAR);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.5f);
    EXPECT_FLOAT_EQ(clear[1], 0.5f);
    EXPECT_FLOAT_EQ(clear[2], 1.0f);
    // GL holds an error flag until it is read, so a rejected call earlier in the test would
    // surface here.
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
