/*
 * Draws one frame from the scene record in immediate mode. BeginFrame clears the buffers, pushes
 * the view transform and chooses lighting; DrawFrame then emits the grid's cells and, if wanted,
 * its normals, pops the transform and swaps. The push and the pop sit in different functions, so
 * another caller of BeginFrame must do its own glPopMatrix.
 */
#include "render/frame.h"

#include "platform/winapi.h"
#include "render/height_colour.h"
#include "terrain/scene.h"

#include <GL/gl.h>

// Material (for lighting) and colour (without) both follow the corner.
static inline void EmitCorner(const GridVertex &v, const GLfloat rgba[4])
{
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, rgba);
    glColor3f(rgba[0], rgba[1], rgba[2]);
    glNormal3f((GLfloat)v.nx, (GLfloat)v.ny, (GLfloat)v.nz);
    glVertex3f((GLfloat)v.x, (GLfloat)v.y, (GLfloat)v.z);
}

static inline void CornerColour(const GridVertex &v, GLfloat rgba[4])
{
    ColourRgb c = HeightColour(v.y, scene.maxHeight, scene.minHeight, scene.lowColour, scene.midColour,
                               scene.highColour);
    rgba[0] = (GLfloat)c.red;
    rgba[1] = (GLfloat)c.green;
    rgba[2] = (GLfloat)c.blue;
    rgba[3] = 1.0f;
}

// Every cell is its own primitive, so an outline draws interior edges twice.
static void DrawQuads(int n)
{
    // The same corners serve both: GL_LINE_LOOP joins the last one back to the first by itself.
    const GLenum primitive = scene.fillPolygons ? GL_POLYGON : GL_LINE_LOOP;
    // n points a side bound n - 1 cells, so n = 5 draws 4 columns of 4 quads.
    for (int c = 0; c < n - 1; ++c) {
        // Going down a column, a quad's upper corners are the last quad's lower ones.
        GLfloat upperLeft[4], upperRight[4], lowerLeft[4], lowerRight[4];
        CornerColour(scene.grid[0][c], upperLeft);
        CornerColour(scene.grid[0][c + 1], upperRight);
        for (int r = 1; r < n; ++r) {
            const GridVertex *upper = scene.grid[r - 1];
            const GridVertex *lower = scene.grid[r];
            CornerColour(lower[c], lowerLeft);
            CornerColour(lower[c + 1], lowerRight);

            glPolygonMode(GL_FRONT, GL_FILL);
            glPolygonMode(GL_BACK, GL_FILL);
            glBegin(primitive);
            // The corners run round the cell's edge; swapping two neighbours would cross the
            // outline and twist the polygon.
            EmitCorner(upper[c], upperLeft);
            EmitCorner(lower[c], lowerLeft);
            EmitCorner(lower[c + 1], lowerRight);
            EmitCorner(upper[c + 1], upperRight);
            glEnd();

            // Handing the colours down means each row's pair is worked out once per column instead
            // of twice.
            for (int k = 0; k < 4; ++k) {
                upperLeft[k] = lowerLeft[k];
                upperRight[k] = lowerRight[k];
            }
        }
    }
}

// Lines of 20 times each (unnormalised) normal; lit like the terrain.
static void DrawNormals(int n)
{
    static const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const GridVertex &v = scene.grid[r][c];
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
            glColor3f(1.0f, 1.0f, 1.0f);
            // A fixed upward normal keeps the slope being shown from changing how its line is lit.
            glNormal3f(0.0f, 1.0f, 0.0f);
            glBegin(GL_LINE_STRIP);
            glVertex3f((GLfloat)v.x, (GLfloat)v.y, (GLfloat)v.z);
            glVertex3f((GLfloat)(v.x + 20.0 * v.nx), (GLfloat)(v.y + 20.0 * v.ny),
                       (GLfloat)(v.z + 20.0 * v.nz));
            glEnd();
        }
    }
}

void BeginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (scene.fogOn)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);

    glPushMatrix();
    // GL applies these to a vertex from the last to the first: scale, turn about y, tilt about x,
    // then move away. Zoom therefore enlarges the terrain without changing its distance of 200.
    glTranslatef(0.0f, 30.0f, -200.0f);
    glRotatef((GLfloat)scene.rotX, 1.0f, 0.0f, 0.0f);
    glRotatef((GLfloat)scene.rotY, 0.0f, 1.0f, 0.0f);
    glScalef((GLfloat)scene.zoom, (GLfloat)scene.zoom, (GLfloat)scene.zoom);

    if (scene.lightingOn) {
        glEnable(GL_LIGHTING);
        const GLfloat specular[4] = {(GLfloat)scene.specular.red, (GLfloat)scene.specular.green,
                                     (GLfloat)scene.specular.blue, 1.0f};
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT, GL_SHININESS, (GLfloat)scene.shininess);
    } else {
        glDisable(GL_LIGHTING);
    }
}

void DrawFrame()
{
    BeginFrame();

    // No grid (it could not be allocated) draws just the sky.
    int n = scene.grid ? GridSide(scene.vertexCount) : 0;
    // A cell needs two points a side, while a single point can still show its normal.
    if (n > 1)
        DrawQuads(n);
    if (scene.showNormals && n > 0)
        DrawNormals(n);

    glPopMatrix();
    // The swap goes to the current context's device context, which is why one must be current
    // here.
    SwapBuffers(wglGetCurrentDC());
}
