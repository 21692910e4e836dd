#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>
#include <vector>

struct SRealPoint;

// A graph with a base axis and left and right vertical axes: the Cartesian, histogram and FFT graphs.
// So far what page objects and the bulk sources ask of it: helpers and annotations subordinate to one
// find it as their graph, and it keeps its base and trace columns and rescales on request (counted,
// until the axes are drawn).
class GUIGraph2D : public GUIObject
{
public:
    GUIGraph2D(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraph2D() override;

    // Rescales the axes; the bulk sources pass mode 5 and no points.
    virtual void DoAutoscale(int32_t nMode, const std::vector<SRealPoint>* pPoints);
    // The base column, then the trace columns.
    std::vector<uint64_t> GetBaseAndTraceIDs() const;
    // No base and no trace column.
    bool IsEmpty() const;

    uint64_t m_nBaseColumnID = 0;
    std::vector<uint64_t> m_vTraceColumnIDs;
    uint64_t m_nAutoscaleCount = 0;
    int32_t m_nLastAutoscaleMode = 0;
};
