/*
 * Holds the global scene record and puts it into its starting states. StartModel is the full
 * start; ResetScene renews the view, grid, toggles and random seed but keeps heights, colours,
 * material and division settings. The grid and vertexCount change together, because the side
 * needed to free the rows is worked out from vertexCount.
 */
#include "terrain/scene.h"

#include "terrain/random.h"
#include "terrain/tick.h"

SceneState scene;

void SetDivisionDefaults()
{
    scene.sigma = 10.0;
    scene.smoothness = 2.0;
}

void SetColourDefaults()
{
    scene.highColour = {1.0, 1.0, 1.0};
    scene.midColour = {1.0, 1.0, 0.0};
    scene.lowColour = {0.0, 1.0, 0.0};
}

void SetMaterialDefaults()
{
    scene.specular = {1.0, 1.0, 1.0};
    scene.shininess = 64.0;
}

void ClearInitialHeights()
{
    for (double &h : scene.initialHeights)
        h = 0.0;
}

void ResetScene()
{
    scene.zoom = 1.0;
    scene.rotX = 45.0;
    scene.rotY = 0.0;
    scene.fovY = 60.0;
    scene.zNear = 1.0;
    scene.zFar = 600.0;

    ReleaseSceneGrid();
    scene.level = 0;
    scene.maxHeight = 0.0;
    scene.minHeight = 0.0;
    scene.grid = BuildBaseGrid(9, scene.initialHeights);
    scene.vertexCount = scene.grid ? 9 : 0;

    scene.fillPolygons = 0;
    scene.lightingOn = 0;
    scene.showNormals = 0;
    scene.fogOn = 0;

    SeedRandom(SystemTickCount());
}

void StartModel()
{
    // Must come before ResetScene, which builds the base grid from these heights.
    ClearInitialHeights();
    ResetScene();
    SetDivisionDefaults();
    SetColourDefaults();
    SetMaterialDefaults();
}

void ReleaseSceneGrid()
{
    ReleaseGrid(scene.grid, GridSide(scene.vertexCount));
    scene.grid = nullptr;
    scene.vertexCount = 0;
}

int RebuildBaseGrid()
{
    // Built before the old grid is freed, so a failed allocation leaves the scene as it was.
    TerrainGrid fresh = BuildBaseGrid(9, scene.initialHeights);
    if (!fresh)
        return 0;
    ReleaseGrid(scene.grid, GridSide(scene.vertexCount));
    scene.grid = fresh;
    scene.vertexCount = 9;
    return 1;
}
