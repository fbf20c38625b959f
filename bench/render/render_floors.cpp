/*
 * Turns the terrain grid in `scene` into flat float arrays once, then draws them in three ways, so
 * that a frame spends nothing on computing colours. BuildFloorArrays must succeed before a frame
 * function runs: it finds the multi-draw entry point and fills the arrays the frames share. Fill
 * and normal lines are read from `scene` at draw time, but heights, colours and normals are frozen
 * at the build, so a changed grid needs another one.
 */
#include "bench/render/render_floors.h"

#include "render/frame.h"
#include "render/height_colour.h"
#include "terrain/grid.h"
#include "terrain/scene.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <initializer_list>
#include <vector>

namespace {

// Per corner: 4 colour, 3 normal, 3 position floats.
struct Corners {
    std::vector<GLfloat> colour, normal, position;
    // Counts by position alone, so the three vectors must grow together; Add sees to that.
    GLsizei Count() const { return (GLsizei)(position.size() / 3); }
};

Corners quads;     // 4 corners a cell, in drawing order
Corners triangles; // (1,2,0), (2,3,0) of each cell
Corners edges;     // (0,1), (1,2), (2,3), (3,0) of each cell
Corners normals;   // the two ends of each normal line
std::vector<GLint> firsts;
std::vector<GLsizei> counts;

typedef void(APIENTRY *MultiDrawArrays)(GLenum, const GLint *, const GLsizei *, GLsizei);
MultiDrawArrays multiDrawArrays;

void Push(std::vector<GLfloat> &v, std::initializer_list<double> values)
{
    for (double x : values)
        v.push_back((GLfloat)x);
}

// Filled by brace lists in the order colour, normal, position; reordering the members would
// silently mix them up.
struct Corner {
    double colour[4], normal[3], position[3];
};

void Add(Corners &to, const Corner &k)
{
    Push(to.colour, {k.colour[0], k.colour[1], k.colour[2], k.colour[3]});
    Push(to.normal, {k.normal[0], k.normal[1], k.normal[2]});
    Push(to.position, {k.position[0], k.position[1], k.position[2]});
}

void UseArrays(const Corners &c)
{
    // Stride 0 means tightly packed. GL keeps only the addresses, so the vectors must not grow
    // between this and the draw.
    glColorPointer(4, GL_FLOAT, 0, c.colour.data());
    glNormalPointer(GL_FLOAT, 0, c.normal.data());
    glVertexPointer(3, GL_FLOAT, 0, c.position.data());
}

void BeginArrays()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The mode is set before the enable, because enabling copies the current colour into the
    // tracked material at once.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
}

void EndArrays()
{
    // Drawn while the client arrays and colour material are still on, as this draw needs them too.
    if (scene.showNormals) {
        UseArrays(normals);
        glDrawArrays(GL_LINES, 0, normals.Count());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Left on, this would let the glColor calls of a later ReplayFrame write the material as well.
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

} // namespace

int BuildFloorArrays()
{
    multiDrawArrays = (MultiDrawArrays)glXGetProcAddress((const GLubyte *)"glMultiDrawArrays");
    if (!multiDrawArrays)
        return 0;
    // Emptied first, so that a second build replaces the cells instead of adding to them.
    quads = triangles = edges = normals = Corners();
    firsts.clear();
    counts.clear();
    const int n = GridSide(scene.vertexCount);
    // A side of n gives (n - 1) x (n - 1) cells: 129 gives 16384 cells and 65536 quad corners.
    for (int c = 0; c < n - 1; ++c)
        for (int r = 1; r < n; ++r) {
            const GridVertex *at[4] = {&scene.grid[r - 1][c], &scene.grid[r][c], &scene.grid[r][c + 1],
                                       &scene.grid[r - 1][c + 1]};
            Corner k[4];
            for (int i = 0; i < 4; ++i) {
                const GridVertex &v = *at[i];
                ColourRgb h = HeightColour(v.y, scene.maxHeight, scene.minHeight, scene.lowColour,
                                           scene.midColour, scene.highColour);
                k[i] = {{h.red, h.green, h.blue, 1.0}, {v.nx, v.ny, v.nz}, {v.x, v.y, v.z}};
            }
            // Taken before the corners go in: 0 for the first cell, 4 for the second.
            firsts.push_back(quads.Count());
            counts.push_back(4);
            for (int i : {0, 1, 2, 3})
                Add(quads, k[i]);
            // Corner 0 comes last because GL flat-shades a separate triangle from its last vertex
            // but a polygon from its first; the winding stays the same.
            for (int i : {1, 2, 0, 2, 3, 0})
                Add(triangles, k[i]);
            for (int i : {0, 1, 1, 2, 2, 3, 3, 0})
                Add(edges, k[i]);
        }
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const GridVertex &v = scene.grid[r][c];
            Add(normals, {{1, 1, 1, 1}, {0, 1, 0}, {v.x, v.y, v.z}});
            Add(normals, {{1, 1, 1, 1}, {0, 1, 0}, {v.x + 20.0 * v.nx, v.y + 20.0 * v.ny, v.z + 20.0 * v.nz}});
        }
    return 1;
}

void ReplayFrame()
{
    BeginFrame();
    const GLenum primitive = scene.fillPolygons ? GL_POLYGON : GL_LINE_LOOP;
    const GLfloat *colour = quads.colour.data(), *normal = quads.normal.data(), *position = quads.position.data();
    for (size_t q = 0; q < counts.size(); ++q) {
        // Set again for every cell to keep the replayed stream's call count; it is not allowed
        // between glBegin and glEnd.
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        glBegin(primitive);
        for (int k = 0; k < 4; ++k, colour += 4, normal += 3, position += 3) {
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
            glColor3f(colour[0], colour[1], colour[2]);
            glNormal3f(normal[0], normal[1], normal[2]);
            glVertex3f(position[0], position[1], position[2]);
        }
        glEnd();
    }
    if (scene.showNormals) {
        static const GLfloat white[4] = {1, 1, 1, 1};
        const GLfloat *p = normals.position.data();
        // Count() is in points, so one line is two counts and six floats.
        for (GLsizei k = 0; k < normals.Count(); k += 2, p += 6) {
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
            glColor3f(1.0f, 1.0f, 1.0f);
            glNormal3f(0.0f, 1.0f, 0.0f);
            glBegin(GL_LINE_STRIP);
            glVertex3f(p[0], p[1], p[2]);
            glVertex3f(p[3], p[4], p[5]);
            glEnd();
        }
    }
    glPopMatrix();
}

void MultiDrawFrame()
{
    BeginFrame();
    BeginArrays();
    UseArrays(quads);
    multiDrawArrays(scene.fillPolygons ? GL_POLYGON : GL_LINE_LOOP, firsts.data(), counts.data(),
                    (GLsizei)counts.size());
    EndArrays();
}

void TrianglesFrame()
{
    BeginFrame();
    BeginArrays();
    // Both choices are named arrays of one type, so the reference binds without copying them.
    const Corners &c = scene.fillPolygons ? triangles : edges;
    UseArrays(c);
    glDrawArrays(scene.fillPolygons ? GL_TRIANGLES : GL_LINES, 0, c.Count());
    EndArrays();
}
