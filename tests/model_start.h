// The model as the program starts it: heights cleared, a fresh scene, then
// the division, colour and material defaults.
#ifndef TESTS_MODEL_START_H
#define TESTS_MODEL_START_H

#include "terrain/scene.h"

inline void StartModel()
{
    ClearInitialHeights();
    ResetScene();
    SetDivisionDefaults();
    SetColourDefaults();
    SetMaterialDefaults();
}

#endif
