// Frames drawn by the real GL implementation and read back: where the grid
// lands, its colours, lighting, fog and the normals display.
#include "render/frame.h"
#include "render/height_colour.h"
#include "terrain/random.h"
#include "terrain/subdivide.h"
#include "tests/render/render_gl_fixture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

const double pi = 3.14159265358979323846;
const Rgb sky = {128, 128, 255}, green = {0, 255, 0}, white = {255, 255, 255};

struct Vec {
    double x, y, z;
};

// The length must not be zero, as it is divided by.
Vec Normalised(Vec v)
{
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Model rotation of the view: about y by rotY, then about x by rotX.
Vec Rotated(Vec v)
{
    // Read from the scene at each call, so a test must set its angles before it projects any
    // point. With rotX 45 and rotY 0 the up vector (0, 1, 0) becomes about (0, 0.71, 0.71),
    // leaning towards the eye.
    double ay = scene.rotY * pi / 180, ax = scene.rotX * pi / 180;
    double x = v.x * std::cos(ay) + v.z * std::sin(ay);
    double z = -v.x * std::sin(ay) + v.z * std::cos(ay);
    return {x, v.y * std::cos(ax) - z * std::sin(ax), v.y * std::sin(ax) + z * std::cos(ax)};
}

// World point -> eye coordinates: scale, rotate, then move 200 ahead and 30 up.
Vec ToEye(Vec p)
{
    // With rotX 45, rotY 0 and zoom 1 the point (0, 0, 100) on the near edge turns to (0, -70.7,
    // 70.7) and ends at (0, -40.7, -129.3).
    Vec r = Rotated({p.x * scene.zoom, p.y * scene.zoom, p.z * scene.zoom});
    return {r.x, r.y + 30.0, r.z - 200.0};
}

struct Spot {
    double x, y; // window coordinates, origin bottom left
};

// Perspective of 60 degrees vertically over a 640 x 480 viewport.
Spot ToWindow(Vec p)
{
    // The eye looks along negative z, so -e.z is the depth and must be positive. The point from
    // the example above gives ny = 1.732 * -40.7 / 129.3 = -0.545 and so a window height of about
    // 109.
    Vec e = ToEye(p);
    double f = 1.0 / std::tan(30.0 * pi / 180);
    double aspect = 640.0 / 480.0;
    double nx = f / aspect * e.x / -e.z, ny = f * e.y / -e.z;
    return {(nx + 1) * 320.0, (ny + 1) * 240.0};
}

// The margin keeps a search around the spot inside the picture: with margin 2 and radius 2,
// columns 0 to 639 are the furthest reached.
bool OnScreen(Spot s, int margin)
{
    return s.x >= margin && s.y >= margin && s.x < 640 - margin && s.y < 480 - margin;
}

// Pixel n covers n up to n + 1, so rounding down finds the pixel that holds the spot.
Rgb PixelUnder(Spot s) { return ::PixelAt((int)std::floor(s.x), (int)std::floor(s.y)); }

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Searches a square of 2 * radius + 1 pixels for an exact match, because a thin line may be drawn
// a pixel beside its computed place.
bool FoundAround(Spot s, int radius, Rgb colour)
{
    int cx = (int)std::floor(s.x), cy = (int)std::floor(s.y);
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (Near(::PixelAt(x, y), colour, 0))
                return true;
    return false;
}

Rgb ToBytes(double r, double g, double b)
{
    // Clamped first, as GL clamps colours, so a bright highlight stops at 255. A half becomes 128.
    auto byte = [](double v) { return (int)std::lround(std::min(1.0, std::max(0.0, v)) * 255.0); };
    return {byte(r), byte(g), byte(b)};
}

Rgb RampBytes(const GridVertex &v)
{
    // Takes the colour from the same function the ramp table tests, so what is checked here is
    // that the frame puts it at the right vertex.
    ColourRgb c = HeightColour(v.y, scene.maxHeight, scene.minHeight, scene.lowColour, scene.midColour,
                               scene.highColour);
    return ToBytes(c.red, c.green, c.blue);
}

// Fixed-function lighting at a vertex: global ambient 0.2, light 0 at eye
// (200, 200, -200) with ambient 0.3, diffuse 0.5, specular 0.3, no local viewer.
Rgb LitBytes(const GridVertex &v)
{
    // The ramp colour serves as both ambient and diffuse material. A vertex turned away from the
    // light keeps k = 0.2 + 0.3 = 0.5 of it, one facing the light the full 1.0, and the highlight
    // is added on top in the scene's specular colour.
    ColourRgb m = HeightColour(v.y, scene.maxHeight, scene.minHeight, scene.lowColour, scene.midColour,
                               scene.highColour);
    // Zoom is left out, since only the direction of a normal counts.
    Vec n = Normalised(Rotated({v.nx, v.ny, v.nz}));
    Vec e = ToEye({v.x, v.y, v.z});
    // The light's place is given in eye coordinates, so it does not turn with the terrain.
    Vec l = Normalised({200 - e.x, 200 - e.y, -200 - e.z});
    double diffuse = std::max(0.0, Dot(n, l));
    double specular = 0;
    // GL gives no highlight where the diffuse term is zero. With no local viewer the direction to
    // the eye is (0, 0, 1) everywhere, which is why 1 is added to z for the half vector.
    if (diffuse > 0)
        specular = 0.3 * std::pow(std::max(0.0, Dot(n, Normalised({l.x, l.y, l.z + 1}))), scene.shininess);
    double k = 0.2 + 0.3 + 0.5 * diffuse;
    return ToBytes(k * m.red + specular * scene.specular.red, k * m.green + specular * scene.specular.green,
                   k * m.blue + specular * scene.specular.blue);
}

// Interior vertices only: at the rim the pixel may fall outside the terrain.
std::vector<const GridVertex *> InnerVertices(int margin)
{
    // The pointers lead into the scene's grid, so they hold only until it is rebuilt or released.
    std::vector<const GridVertex *> out;
    int n = GridSide(scene.vertexCount);
    // On the 9 x 9 grid this leaves 7 x 7 = 49 vertices, of which the tests ask for at least 40 on
    // screen.
    for (int r = 1; r < n - 1; ++r)
        for (int c = 1; c < n - 1; ++c) {
            const GridVertex &v = scene.grid[r][c];
            if (OnScreen(ToWindow({v.x, v.y, v.z}), margin))
                out.push_back(&v);
        }
    return out;
}

// A 9 x 9 grid from a fixed seed: heights spread over the whole ramp, the
// relief low enough that no hill hides a vertex from the 45 degree view.
void GrowTerrain()
{
    // Spread and seed must both be set before subdividing, or the heights would differ from what
    // the tests count on.
    scene.sigma = 3.0;
    SeedRandom(4242);
    ASSERT_EQ(SubdivideTerrain(2), 1);
    ASSERT_EQ(scene.vertexCount, 81);
}

class FrameTest : public GlTest {};

struct View {
    double rotX, rotY, zoom;
};

} // namespace

TEST_F(FrameTest, OutlinedCellsLandWhereTheViewPutsThem)
{
    const View views[] = {{45, 0, 1}, {30, 40, 0.8}, {70, -25, 1.1}};
    for (const View &view : views) {
        SCOPED_TRACE(testing::Message() << "rotX " << view.rotX << " rotY " << view.rotY << " zoom " << view.zoom);
        scene.rotX = view.rotX;
        scene.rotY = view.rotY;
        scene.zoom = view.zoom;
        // Copied as raw bytes because it is compared with memcmp: the padding has to match as
        // well. The grid rows are copied apart, so that a changed vertex shows even where the
        // scene only points to it.
        SceneState before;
        std::memcpy(&before, &scene, sizeof scene);
        GridVertex gridBefore[3][3];
        for (int r = 0; r < 3; ++r)
            std::memcpy(gridBefore[r], scene.grid[r], sizeof gridBefore[r]);

        // Cleared for each view so that exactly one swap per frame can be asked for.
        capture.swaps = 0;
        DrawFrame();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        ASSERT_EQ(capture.swaps, 1);
        EXPECT_EQ(capture.foreignSwaps, 0);
        ASSERT_EQ(capture.width, 640);
        ASSERT_EQ(capture.height, 480);

        EXPECT_EQ(std::memcmp(&before, &scene, sizeof scene), 0) << "the frame changed the scene";
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(std::memcmp(gridBefore[r], scene.grid[r], sizeof gridBefore[r]), 0);
        GLdouble modelView[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        // In a 4 x 4 matrix the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(modelView[k], k % 5 == 0 ? 1.0 : 0.0) << "model-view not restored";

        // Only the sky and the green outlines, nothing else.
        long others = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                Rgb p = PixelAt(x, y);
                // The sky's 128 stands for a half, which may come out one step off, while the
                // outline's full and empty channels must be exact.
                if (!Near(p, sky, 1) && !Near(p, green, 0))
                    ++others;
            }
        EXPECT_EQ(others, 0);
        EXPECT_TRUE(Near(PixelAt(2, 477), sky, 1));

        int visible = 0;
        for (double x : {-100.0, 0.0, 100.0})
            for (double z : {-100.0, 0.0, 100.0}) {
                Spot s = ToWindow({x, 0, z});
                if (!OnScreen(s, 2))
                    continue;
                ++visible;
                EXPECT_TRUE(FoundAround(s, 2, green)) << "no outline at vertex " << x << ", " << z;
            }
        // Without this floor a view that put the grid off screen would pass with nothing checked.
        EXPECT_GE(visible, 5);
        // Outlined, not filled: the middle of each cell shows the sky.
        for (double x : {-50.0, 50.0})
            for (double z : {-50.0, 50.0})
                EXPECT_TRUE(Near(PixelUnder(ToWindow({x, 0, z})), sky, 1)) << "cell " << x << ", " << z;
    }
}

TEST_F(FrameTest, DefaultSceneSpansFarCornersToNearEdge)
{
    DrawFrame();
    // Far corners are the top of the picture; the near edge runs off both sides.
    int top = -1, bottom = 480, left = 640, right = -1;
    // Rows count from the bottom of the window, so the top of the picture is the largest y.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (Near(PixelAt(x, y), green, 0)) {
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    // Left and right are sought in the top two rows only. Lower down the grid widens past the
    // picture, and the ends found would no longer be the far corners.
    for (int y = top - 1; y <= top; ++y)
        for (int x = 0; x < 640; ++x)
            if (Near(PixelAt(x, y), green, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    Spot farLeft = ToWindow({-100, 0, -100}), farRight = ToWindow({100, 0, -100});
    Spot nearMiddle = ToWindow({0, 0, 100});
    EXPECT_NEAR(top, farLeft.y, 2.0);
    EXPECT_NEAR(bottom, nearMiddle.y, 2.0);
    EXPECT_NEAR(left, farLeft.x, 2.0);
    EXPECT_NEAR(right, farRight.x, 2.0);
    // The near edge must reach both sides of the picture. Two rows are tried because the line may
    // be drawn on either side of its computed height.
    EXPECT_TRUE(Near(PixelAt(1, (int)nearMiddle.y), green, 0) || Near(PixelAt(1, (int)nearMiddle.y + 1), green, 0));
    EXPECT_TRUE(Near(PixelAt(638, (int)nearMiddle.y), green, 0) ||
                Near(PixelAt(638, (int)nearMiddle.y + 1), green, 0));
}

TEST_F(FrameTest, FilledCellsShowHeightColours)
{
    GrowTerrain();
    scene.fillPolygons = 1;
    DrawFrame();
    std::set<int> distinct;
    int checked = 0;
    for (const GridVertex *v : InnerVertices(3)) {
        Rgb expected = RampBytes(*v);
        // Packs the three bytes into one number, so that (0, 255, 0) becomes 65280 and equal
        // colours count once.
        distinct.insert(expected.r * 65536 + expected.g * 256 + expected.b);
        Rgb got = PixelUnder(ToWindow({v->x, v->y, v->z}));
        // The pixel's centre is rarely right on the vertex, so its colour is blended a little
        // towards the neighbours. The tolerance of 8 allows for that.
        EXPECT_TRUE(Near(got, expected, 8)) << "vertex " << v->x << ", " << v->z << ": got " << got.r << ","
                                            << got.g << "," << got.b << " expected " << expected.r << ","
                                            << expected.g << "," << expected.b;
        ++checked;
    }
    EXPECT_GE(checked, 40);
    EXPECT_GE(distinct.size(), 10u) << "the seed should spread the heights over the ramp";
    // Filled: no sky shows between the far vertices.
    for (double x : {-87.5, 12.5, 62.5})
        for (double z : {-87.5, -37.5, 12.5})
            EXPECT_FALSE(Near(PixelUnder(ToWindow({x, 0, z})), sky, 1));
}

TEST_F(FrameTest, LightingShadesWithPerVertexMaterialAndGoesOffAgain)
{
    GrowTerrain();
    scene.fillPolygons = 1;
    scene.lightingOn = 1;
    DrawFrame();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::vector<const GridVertex *> vertices = InnerVertices(3);
    ASSERT_GE(vertices.size(), 40u);
    // Start beyond any real value, so the first vertex replaces both.
    double dimmest = 1e9, brightest = -1e9;
    for (const GridVertex *v : vertices) {
        Rgb expected = LitBytes(*v), unlit = RampBytes(*v);
        Rgb got = PixelUnder(ToWindow({v->x, v->y, v->z}));
        EXPECT_TRUE(Near(got, expected, 8)) << "vertex " << v->x << ", " << v->z << ": got " << got.r << ","
                                            << got.g << "," << got.b << " expected " << expected.r << ","
                                            << expected.g << "," << expected.b;
        // Shading relative to the unlit ramp colour.
        double shade = (got.r + got.g + got.b) / (double)(unlit.r + unlit.g + unlit.b);
        dimmest = std::min(dimmest, shade);
        brightest = std::max(brightest, shade);
    }
    // An unlit frame would give a shade of about 1 at each vertex and fail both this check and the
    // next.
    EXPECT_LT(dimmest, 0.9) << "lighting should change the shading";
    EXPECT_GT(brightest - dimmest, 0.05) << "the shading should vary across the terrain";

    // The next frame without lighting shows the plain ramp again.
    scene.lightingOn = 0;
    // Drawn in the same context, so lighting or material state left on by the frame before would
    // show here.
    DrawFrame();
    for (const GridVertex *v : vertices)
        EXPECT_TRUE(Near(PixelUnder(ToWindow({v->x, v->y, v->z})), RampBytes(*v), 8));
}

// Linear fog from 200 to 300 units of eye depth, towards the sky colour.
static Rgb Fogged(Vec p, Rgb colour)
{
    // Eye z is negative ahead, so its negation is the depth, and f is the share of the surface
    // colour left: 1 at 200, 0 at 300. With rotX 45 and zoom 1 the point at z -95 is 267 deep, so
    // f is 0.33 and its blue about 171, above the 150 the fog test asks of it.
    double f = (300.0 - -ToEye(p).z) / 100.0;
    f = std::min(1.0, std::max(0.0, f));
    return ToBytes((f * colour.r + (1 - f) * sky.r) / 255.0, (f * colour.g + (1 - f) * sky.g) / 255.0,
                   (f * colour.b + (1 - f) * sky.b) / 255.0);
}

TEST_F(FrameTest, FogPullsFarCellsTowardsTheSkyAndGoesOffAgain)
{
    scene.fillPolygons = 1; // the flat base grid, all low colour
    // The base grid turns about a point 200 ahead of the eye, where the fog starts. Points with
    // negative z therefore lie in the fog and those with positive z in front of it: at z 10 the
    // depth is about 193, so the colour must be untouched.
    const Vec farPoints[] = {{0, 0, -95}, {-60, 0, -70}, {50, 0, -40}, {20, 0, -10}};
    const Vec nearPoints[] = {{0, 0, 10}, {-60, 0, 50}, {40, 0, 80}};

    scene.fogOn = 1;
    DrawFrame();
    Rgb farthest = PixelUnder(ToWindow(farPoints[0]));
    EXPECT_GT(farthest.b, 150) << "the far edge should be well into the fog";
    for (Vec p : farPoints) {
        Rgb got = PixelUnder(ToWindow(p)), expected = Fogged(p, green);
        EXPECT_TRUE(Near(got, expected, 4)) << "at z " << p.z << ": got " << got.r << "," << got.g << ","
                                            << got.b << " expected " << expected.r << "," << expected.g << ","
                                            << expected.b;
    }
    for (Vec p : nearPoints)
        EXPECT_TRUE(Near(PixelUnder(ToWindow(p)), green, 0)) << "nearer than the fog start, at z " << p.z;

    scene.fogOn = 0;
    DrawFrame();
    for (Vec p : farPoints)
        EXPECT_TRUE(Near(PixelUnder(ToWindow(p)), green, 0)) << "no fog, at z " << p.z;
}

TEST_F(FrameTest, NormalsShowAsWhiteLinesOfLengthTwenty)
{
    // Base grid: every normal is (0, 1, 0), so each line rises 20 units.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass draws the normals and the second does not, so the same spots must show
        // white and then no white.
        scene.showNormals = pass == 0;
        DrawFrame();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        int checked = 0;
        for (double x : {-100.0, 0.0, 100.0})
            for (double z : {-100.0, 0.0, 100.0}) {
                // Both the foot and the point just past the tip must be on screen, or the length
                // check would look outside the picture.
                if (!OnScreen(ToWindow({x, 0, z}), 2) || !OnScreen(ToWindow({x, 26, z}), 2))
                    continue;
                ++checked;
                // Heights well inside the line, clear of the outline at its foot and of its tip.
                for (double y : {4.0, 10.0, 16.0}) {
                    EXPECT_EQ(FoundAround(ToWindow({x, y, z}), 1, white), scene.showNormals != 0)
                        << "at " << x << ", " << y << ", " << z;
                }
                // Six units past the tip at 20, far enough that the search of one pixel around
                // does not meet the line's end.
                EXPECT_FALSE(FoundAround(ToWindow({x, 26, z}), 1, white)) << "line too long at " << x << ", " << z;
            }
        EXPECT_GE(checked, 5);
    }
}

TEST_F(FrameTest, NoGridDrawsOnlyTheSky)
{
    // Normals are switched on as well, so that both the cells and the normals have to cope with
    // the missing grid.
    ReleaseSceneGrid();
    scene.showNormals = 1;
    DrawFrame();
    // The frame must still be finished and shown, not skipped.
    ASSERT_EQ(capture.swaps, 1);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 7)
            ASSERT_TRUE(Near(PixelAt(x, y), sky, 1)) << x << ", " << y;
}
