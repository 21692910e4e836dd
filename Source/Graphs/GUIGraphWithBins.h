#pragma once

#include "Graphs/GUIGraph2D.h"

#include <cstdint>

class GBulkSource;

// The base of the FFT and histogram graphs: each shows the outputs of a bulk source of its own, whose ID
// it keeps, and the bin settings the histogram source reads. So far the settings the sources read; the
// graph's own drawing, options and element come with the graphs.
class GUIGraphWithBins : public GUIGraph2D
{
public:
    GUIGraphWithBins(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraphWithBins() override;

    // Counted, until the graph draws.
    void Refresh() override;

    double GetBinSize() const { return m_fBinSize; }
    double GetBinDivide() const { return m_fBinDivide; }
    uint64_t GetDataSetID() const { return m_nDataSetID; }
    GBulkSource* GetSource() const;
    // With the own flag its bulk source and that source's data set, else the source's inputs.
    bool GetNonPageRefIDs(void* pRequest) override;

    uint64_t m_nSourceID = 0;
    double m_fBinSize = 1.0;
    double m_fBinDivide = 0.5;
    uint64_t m_nDataSetID = 0;
    uint64_t m_nRefreshCount = 0;
};
