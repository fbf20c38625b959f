// The faces: FLTK's fonts given Japanese glyphs, and the face a dialog
// template's font name stands for.
#ifndef PLATFORM_FONTS_FONTS_H
#define PLATFORM_FONTS_FONTS_H

// Gives FLTK's sans and fixed fonts Japanese glyphs: the IPA Gothics where
// installed, else the faces fontconfig finds for Japanese. Says once on
// stderr when the system has none.
void SetUpFaces();
// The FLTK font that stands for a dialog template's font name: the
// proportional or the fixed-pitch Japanese face of SetUpFaces.
int DialogFont(const char *templateFontName);

#endif
