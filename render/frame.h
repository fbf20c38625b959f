// One frame of the terrain, drawn from the scene record and swapped.
#ifndef RENDER_FRAME_H
#define RENDER_FRAME_H

// Needs the rendering context current; reads the scene, changes nothing in it.
void DrawFrame();
// What a frame does before the terrain: clears, sets fog, pushes the view
// transform and sets the lighting. DrawFrame starts with it; the benchmark's
// floors draw the same terrain after it.
void BeginFrame();

#endif
