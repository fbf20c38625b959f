// The picture DrawFrame makes, drawn three cheaper ways from arrays built
// once: the floors DrawFrame's cost is divided by.
#ifndef BENCH_RENDER_RENDER_FLOORS_H
#define BENCH_RENDER_RENDER_FLOORS_H

// Builds the arrays from the scene's grid; 0 without glMultiDrawArrays.
int BuildFloorArrays();

// DrawFrame's own call stream (immediate mode, a material call per corner),
// replayed from the arrays: what GL alone costs for that stream.
void ReplayFrame();
// One glMultiDrawArrays of the same polygons and line loops, the colour
// array driving the material.
void MultiDrawFrame();
// One glDrawArrays of triangles in the polygon's own fan order (outline:
// of lines): the least work GL can be given for the same picture.
void TrianglesFrame();

#endif
