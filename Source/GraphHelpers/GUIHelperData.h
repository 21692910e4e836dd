#pragma once

#include "Objects/GStdObject.h"

#include <cstdint>

// The helper bound to one trace of its graph and to an x range of that trace's data (integral,
// statistics, curve fit and the other data helpers). So far what the data model asks of one: its type,
// its base column and its range; the box, the calculation and the graph's part come with the helpers.
class GUIHelperData : public GStdObject
{
public:
    GUIHelperData(EStdObjectType eType, GStdObject* pParent);
    ~GUIHelperData() override;

    // The trace's x column; until helpers sit on graphs, the one it was given.
    uint64_t GetBaseColumnID() const { return m_nBaseColumnID; }

    // The range ends in the order received: the start may lie above the end.
    double m_fRangeStart = 0.0;
    double m_fRangeEnd = 0.0;
    uint64_t m_nTraceColumnID = 0;
    uint64_t m_nBaseColumnID = 0;
};
