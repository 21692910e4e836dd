#pragma once

#include "Graphs/GUIGraphWithBins.h"

// The histogram graph (type 79): counts of the values of columns in bins.
class GUIGraphHistogram : public GUIGraphWithBins
{
public:
    explicit GUIGraphHistogram(GStdObject* pParent);
    ~GUIGraphHistogram() override;

    void WriteToVODEStream(std::wostream* pOut) override;
};
