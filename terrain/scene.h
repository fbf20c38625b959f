// The one scene record: settings, view, display toggles and the current grid.
#ifndef TERRAIN_SCENE_H
#define TERRAIN_SCENE_H

#include "terrain/grid.h"

struct ColourRgb {
    double red, green, blue;
};

struct SceneState {
    double sigma;      // spread of the first subdivision level
    double smoothness; // divisor of the spread at each further level
    double initialHeights[9]; // base grid heights, index i + 3*j

    ColourRgb highColour, midColour, lowColour;
    ColourRgb specular;
    double shininess;

    TerrainGrid grid; // owned
    int vertexCount;  // N*N of grid (0 while no grid could be built)
    int level;        // subdivisions since the last reset
    double maxHeight, minHeight; // range of displaced midpoints

    double zoom;
    double rotX, rotY; // degrees
    double fovY, zNear, zFar;

    int fillPolygons;
    int lightingOn;
    int showNormals;
    int fogOn;
};

extern SceneState scene;

void SetDivisionDefaults();
void SetColourDefaults();
void SetMaterialDefaults();
void ClearInitialHeights();

// Model half of a reset: view, fresh base grid, toggles off, reseeded source.
void ResetScene();

// The model as the program starts it: heights cleared, a fresh scene, then
// the division, colour and material defaults.
void StartModel();

// Frees the grid and leaves the scene without one (vertexCount 0).
void ReleaseSceneGrid();

// Replaces the grid by a base grid of the current initial heights, as an
// accepted heights dialog does before any subdivision. Out of memory keeps
// the old grid and returns 0.
int RebuildBaseGrid();

#endif
