#pragma once

#include "Pages/GUIObject.h"

// A graph with a base axis and left and right vertical axes: the Cartesian, histogram and FFT graphs.
// So far only what page objects ask of it: helpers and annotations subordinate to one find it as their
// graph.
class GUIGraph2D : public GUIObject
{
public:
    GUIGraph2D(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph2D() override;
};
