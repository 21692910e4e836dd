#pragma once

#include "Graphs/GUIGraph2D.h"

// The page object of type 78; its drawing and options come with the graphs.
class GUIGraphCartesian : public GUIGraph2D
{
public:
    explicit GUIGraphCartesian(GStdObject* pParent);
    ~GUIGraphCartesian() override;

    void WriteToVODEStream(std::wostream* pOut) override;
};
