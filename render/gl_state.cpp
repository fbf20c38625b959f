#include "render/gl_state.h"

#include "terrain/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

void ResetGlState()
{
    glClearColor(0.5f, 0.5f, 1.0f, 1.0f);
    // Culling stays off: both faces of every quad are drawn.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);

    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat specular[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);

    // The grid's normals are not unit length.
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);

    // Fog fades to the sky colour; each frame switches it on or off.
    const GLfloat fogColour[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 200.0f);
    glFogf(GL_FOG_END, 300.0f);
    glFogfv(GL_FOG_COLOR, fogColour);
}

void SetupProjection(HWND window)
{
    RECT rect = {0, 0, 0, 0};
    GetClientRect(window, &rect);
    int width = (int)(rect.right - rect.left);
    int height = (int)(rect.bottom - rect.top);

    glViewport(0, 0, width, height);

    // A minimised window has no height; an aspect of w / 1 keeps the matrix finite.
    double aspectHeight = height > 0 ? (double)height : 1.0;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(scene.fovY, (double)width / aspectHeight, scene.zNear, scene.zFar);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Given under the identity model-view, so the light stays put relative to the eye.
    const GLfloat position[4] = {200.0f, 200.0f, -200.0f, 1.0f};
    const GLfloat direction[3] = {0.0f, 0.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
}
