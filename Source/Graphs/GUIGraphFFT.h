#pragma once

#include "Graphs/GUIGraphWithBins.h"

// The FFT graph (type 80): amplitude against frequency of (x, y) column pairs. So far the settings its
// source reads.
class GUIGraphFFT : public GUIGraphWithBins
{
public:
    explicit GUIGraphFFT(GStdObject* pParent);
    ~GUIGraphFFT() override;

    void WriteToVODEStream(std::wostream* pOut) override;

    bool m_bSelectedRegion = false;
    double m_fSelectedRegionFrom = 0.0;
    double m_fSelectedRegionTo = 0.0;
    bool m_bHighPassFilter = false;
    bool m_bWindow = false;
};
