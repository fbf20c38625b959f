// Frame cost on a 129 x 129 grid, per display mode, beside two floors that
// draw the same picture: the same immediate-mode call stream replayed from
// prebuilt arrays (what GL alone costs for it), and one glMultiDrawArrays
// from prebuilt arrays (what the GL implementation can do at best). The
// three are timed in interleaved rounds; a table of the ratios ends the run.
#include "platform/winapi.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "render/height_colour.h"
#include "terrain/grid.h"
#include "terrain/random.h"
#include "terrain/scene.h"
#include "terrain/subdivide.h"
#include "tests/render_glx_window.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The window-system calls the renderer makes: a 640 x 480 client area; the
// swap is left out, as the floors have none.
static int windowToken, dcToken;
// The size must agree with the window main opens and with the pixels ReadPicture takes.
BOOL GetClientRect(HWND, RECT *rect)
{
    *rect = {0, 0, 640, 480};
    return TRUE;
}
// The address of a static serves as a handle that is not null; nothing here reads through it.
HDC wglGetCurrentDC() { return (HDC)&dcToken; }
BOOL SwapBuffers(HDC) { return TRUE; }

namespace {

struct Mode {
    const char *name;
    int fill, light, fog, normals;
};
// The index of a row here is also its index in `results` and the argument its benchmark gets.
// Counts are taken with sizeof, so a new row needs no other change.
const Mode modes[] = {
    {"outline", 0, 0, 0, 0}, {"filled", 1, 0, 0, 0},        {"filled+lit", 1, 1, 0, 0},
    {"filled+fog", 1, 0, 1, 0}, {"outline+normals", 0, 0, 0, 1},
};

// Corners in drawing order, and the normal lines.
struct Arrays {
    std::vector<GLfloat> colour, normal, position;   // 4, 3, 3 per corner
    std::vector<GLfloat> lineColour, lineNormal, linePosition; // 2 points per vertex
    std::vector<GLint> first;
    std::vector<GLsizei> count;
    int quads = 0;
};
Arrays arrays;

typedef void(APIENTRY *MultiDrawArrays)(GLenum, const GLint *, const GLsizei *, GLsizei);
MultiDrawArrays multiDrawArrays;

void Push(std::vector<GLfloat> &v, std::initializer_list<double> values)
{
    for (double x : values)
        v.push_back((GLfloat)x);
}

// Appends without clearing, so it is meant to run once, after the terrain has its final shape.
// Colours are worked out here, which keeps HeightColour out of the floors' timed frames.
void BuildArrays()
{
    int n = GridSide(scene.vertexCount);
    for (int c = 0; c < n - 1; ++c)
        for (int r = 1; r < n; ++r) {
            const GridVertex *corners[4] = {&scene.grid[r - 1][c], &scene.grid[r][c], &scene.grid[r][c + 1],
                                            &scene.grid[r - 1][c + 1]};
            // The cell's first corner, taken before the count goes up: cell 0 starts at 0, cell 1
            // at 4, cell 2 at 8.
            arrays.first.push_back(arrays.quads * 4);
            arrays.count.push_back(4);
            ++arrays.quads;
            for (const GridVertex *v : corners) {
                ColourRgb k = HeightColour(v->y, scene.maxHeight, scene.minHeight, scene.lowColour,
                                           scene.midColour, scene.highColour);
                Push(arrays.colour, {k.red, k.green, k.blue, 1.0});
                Push(arrays.normal, {v->nx, v->ny, v->nz});
                Push(arrays.position, {v->x, v->y, v->z});
            }
        }
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            const GridVertex &v = scene.grid[r][c];
            // Two white, opaque points at a time, to match the two ends pushed to linePosition
            // below.
            Push(arrays.lineColour, {1, 1, 1, 1, 1, 1, 1, 1});
            Push(arrays.lineNormal, {0, 1, 0, 0, 1, 0});
            Push(arrays.linePosition, {v.x, v.y, v.z, v.x + 20.0 * v.nx, v.y + 20.0 * v.ny, v.z + 20.0 * v.nz});
        }
}

// Changes display flags only; the prebuilt arrays depend on none of them and so serve all modes.
void UseMode(const Mode &m)
{
    scene.fillPolygons = m.fill;
    scene.lightingOn = m.light;
    scene.fogOn = m.fog;
    scene.showNormals = m.normals;
}

// Everything the frame does around the terrain, identical for all three.
void BeginFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set both ways because GL state outlives a frame: without the disable, the fog of
    // "filled+fog" would still be on in "outline+normals", the mode after it.
    if (scene.fogOn)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    // Left pushed on return; the frame function that called this must pop it, or the stack grows
    // by one a frame.
    glPushMatrix();
    // GL applies these to a vertex from the last to the first: zoom, turn about y, turn about x,
    // then the move away from the eye.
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

void ReplayFrame()
{
    BeginFrame();
    const GLenum primitive = scene.fillPolygons ? GL_POLYGON : GL_LINE_LOOP;
    // The three pointers advance together, 4, 3 and 3 floats a corner, and run on from cell to
    // cell without being reset.
    const GLfloat *colour = arrays.colour.data(), *normal = arrays.normal.data(), *position = arrays.position.data();
    for (int q = 0; q < arrays.quads; ++q) {
        glPolygonMode(GL_FRONT, GL_FILL);
        glPolygonMode(GL_BACK, GL_FILL);
        glBegin(primitive);
        for (int k = 0; k < 4; ++k, colour += 4, normal += 3, position += 3) {
            // Material, colour and normal come before the vertex, since glVertex takes whatever
            // values are current when it is called.
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
            glColor3f(colour[0], colour[1], colour[2]);
            glNormal3f(normal[0], normal[1], normal[2]);
            glVertex3f(position[0], position[1], position[2]);
        }
        glEnd();
    }
    if (scene.showNormals) {
        static const GLfloat white[4] = {1, 1, 1, 1};
        const GLfloat *p = arrays.linePosition.data();
        // size() counts floats here, and a line has six: two points of three coordinates.
        for (size_t k = 0; k < arrays.linePosition.size(); k += 6, p += 6) {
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

// The colour array drives the material, as the per-corner material calls do.
void MultiDrawFrame()
{
    BeginFrame();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Chosen before the enable, which at once copies the current colour into the material
    // parameters being tracked.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, arrays.colour.data());
    glNormalPointer(GL_FLOAT, 0, arrays.normal.data());
    glVertexPointer(3, GL_FLOAT, 0, arrays.position.data());
    // Each first/count pair is a primitive of its own, so neighbouring cells are not joined by a
    // stray line or face.
    multiDrawArrays(scene.fillPolygons ? GL_POLYGON : GL_LINE_LOOP, arrays.first.data(), arrays.count.data(),
                    arrays.quads);
    if (scene.showNormals) {
        glColorPointer(4, GL_FLOAT, 0, arrays.lineColour.data());
        glNormalPointer(GL_FLOAT, 0, arrays.lineNormal.data());
        glVertexPointer(3, GL_FLOAT, 0, arrays.linePosition.data());
        // The count is in points: a 129 x 129 grid has 99846 floats here, so 33282 points or 16641
        // lines.
        glDrawArrays(GL_LINES, 0, (GLsizei)(arrays.linePosition.size() / 3));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // The material must stop following the colour before another kind of frame runs, as the three
    // kinds share one GL context.
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

// The numbers 0, 1 and 2 index the times, medians and pictures below in the same way, with
// DrawFrame always at 0.
void Frame(int kind)
{
    if (kind == 0)
        DrawFrame();
    else if (kind == 1)
        ReplayFrame();
    else
        MultiDrawFrame();
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct ModeResult {
    double ms[3];              // median frame time per kind
    double toReplay, toMulti;  // median of the per-round ratios
    bool done;
};
// Static, so it starts zeroed: `done` stays false for a mode whose benchmark was filtered out.
ModeResult results[sizeof modes / sizeof modes[0]];

// One round draws the three pictures back to back, each timed to glFinish,
// in a rotating order; ratios are taken within a round, so load that other
// processes put on the machine falls on all three alike.
void PairedFrames(benchmark::State &state, int mode)
{
    UseMode(modes[mode]);
    // One untimed frame of each kind, so that first-use costs in the new mode stay out of round 0.
    for (int kind = 0; kind < 3; ++kind) {
        Frame(kind);
        glFinish();
    }
    std::vector<double> times[3], toReplay, toMulti;
    int round = 0;
    for (auto _ : state) {
        double d[3];
        for (int k = 0; k < 3; ++k) {
            // Round 0 draws 0, 1, 2; round 1 draws 1, 2, 0; round 2 draws 2, 0, 1. After three
            // rounds each kind has had each place once.
            int kind = (round + k) % 3;
            auto start = std::chrono::steady_clock::now();
            Frame(kind);
            // GL may queue calls and return early; without the wait, a frame's work would be
            // charged to the next one.
            glFinish();
            d[kind] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        ++round;
        // The library sees DrawFrame's time only, so the minimum time set in main counts that
        // alone and the real run lasts longer.
        state.SetIterationTime(d[0]);
        for (int kind = 0; kind < 3; ++kind)
            times[kind].push_back(d[kind]);
        // Above 1 means DrawFrame is slower: 6 ms against 2 ms gives 3.
        toReplay.push_back(d[0] / d[1]);
        toMulti.push_back(d[0] / d[2]);
    }
    // The library may call this function several times while it settles on an iteration count;
    // each call overwrites the entry, so the last one stands.
    ModeResult &r = results[mode];
    for (int kind = 0; kind < 3; ++kind)
        r.ms[kind] = Median(times[kind]) * 1e3;
    // A median of ratios, which need not equal the ratio of the two medians above.
    r.toReplay = Median(toReplay);
    r.toMulti = Median(toMulti);
    r.done = true;
    state.counters["replay_ms"] = r.ms[1];
    state.counters["multi_ms"] = r.ms[2];
    state.counters["x_replay"] = r.toReplay;
    state.counters["x_multi"] = r.toMulti;
}

std::vector<unsigned char> ReadPicture()
{
    std::vector<unsigned char> rgb(640 * 480 * 3);
    // Rows are packed without padding, which the buffer's size of 640 x 480 x 3 bytes relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // SwapBuffers does nothing in this program, so the finished picture is still in the back
    // buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 640, 480, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Largest channel difference of each floor's picture from DrawFrame's.
void ComparePictures(int mode, int worst[3])
{
    UseMode(modes[mode]);
    std::vector<unsigned char> pictures[3];
    for (int kind = 0; kind < 3; ++kind) {
        Frame(kind);
        pictures[kind] = ReadPicture();
    }
    for (int kind = 0; kind < 3; ++kind) {
        // Entry 0 compares DrawFrame with itself and so stays 0; the others lie between 0 and 255.
        worst[kind] = 0;
        for (size_t k = 0; k < pictures[0].size(); ++k)
            worst[kind] = std::max(worst[kind], std::abs((int)pictures[kind][k] - (int)pictures[0][k]));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, and has to come before the benchmarks are run.
    benchmark::Initialize(&argc, argv);
    if (!OpenGlxWindow(640, 480)) {
        std::fprintf(stderr, "render_bench: no GLX window on the X display\n");
        return 1;
    }
    multiDrawArrays = (MultiDrawArrays)glXGetProcAddress((const GLubyte *)"glMultiDrawArrays");
    if (!multiDrawArrays) {
        std::fprintf(stderr, "render_bench: no glMultiDrawArrays\n");
        return 1;
    }
    StartModel();
    ResetGlState();
    SetupProjection((HWND)&windowToken);
    SeedRandom(2024);
    SubdivideTerrain(6);
    // Comes after the subdivision, because it copies the grid as it stands at that moment.
    BuildArrays();
    std::printf("renderer: %s; grid %d x %d\n", (const char *)glGetString(GL_RENDERER),
                GridSide(scene.vertexCount), GridSide(scene.vertexCount));

    const int modeCount = (int)(sizeof modes / sizeof modes[0]);
    for (int m = 0; m < modeCount; ++m) {
        std::string name = std::string("DrawFrame/") + modes[m].name;
        // `m` is handed on to PairedFrames as its mode index.
        benchmark::RegisterBenchmark(name.c_str(), PairedFrames, m)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(3.0);
    }
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nmedian frame times (ms) and median per-round ratios of DrawFrame to each floor\n");
    std::printf("%-16s %9s %9s %9s %9s %9s  %s\n", "mode", "DrawFrame", "replay", "multidraw", "x replay",
                "x multi", "max diff");
    for (int m = 0; m < modeCount; ++m) {
        const ModeResult &r = results[m];
        if (!r.done)
            continue;
        int worst[3];
        // Done after all the timing, so that reading pixels back disturbs no measurement, and
        // before the window closes, as it draws again.
        ComparePictures(m, worst);
        std::printf("%-16s %9.2f %9.2f %9.2f %9.2f %9.2f  %d / %d\n", modes[m].name, r.ms[0], r.ms[1], r.ms[2],
                    r.toReplay, r.toMulti, worst[1], worst[2]);
    }
    std::printf("(max diff: largest channel difference of the replay / multidraw picture from DrawFrame's)\n");
    CloseGlxWindow();
    ReleaseSceneGrid();
    benchmark::Shutdown();
    return 0;
}
