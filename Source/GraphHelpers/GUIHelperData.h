#pragma once

#include "GraphHelpers/GUIHelper.h"

#include <cstdint>

class GUIGraph2D;

// A helper bound to one trace of its 2-D graph and to an x range of that trace's data. So far its range
// and trace, and the base column that the graph pairs with the trace.
class GUIHelperData : public GUIHelper
{
public:
    GUIHelperData(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperData() override;

    // Asked of the graph each time, never stored; 0 when the helper is not on a 2-D graph.
    uint64_t GetBaseColumnID();

    // Stored in the order received: the start may lie above the end.
    double m_fRangeStart = 0.0;
    double m_fRangeEnd = 0.0;
    uint64_t m_nTraceColumnID = 0;

protected:
    // The graph the helper is subordinate to, when it is a 2-D graph.
    GUIGraph2D* GetGraph2D();
};
