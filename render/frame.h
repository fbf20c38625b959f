// One frame of the terrain, drawn from the scene record and swapped.
#ifndef RENDER_FRAME_H
#define RENDER_FRAME_H

// Needs the rendering context current; reads the scene, changes nothing in it.
void DrawFrame();

#endif
