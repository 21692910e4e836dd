#pragma once

#include "Base/GTimeUtils.h"
#include "Data/GQBXData.h"

#include <cstdint>

// A data column (type 75): a named list of cells; its parent is its data set.
class GColumn : public GQBXData
{
public:
    explicit GColumn(GStdObject* pParent);
    ~GColumn() override;

    // The most cells a column may be asked to generate.
    static constexpr double kTooManyCells = 1000000.0;

    // -- Time columns: the unit of the cells, and the time-of-day base that time-of-day cells are
    // offsets from (whole seconds since 1970, the column's time of creation).
    ETimeUnit GetTimeUnit() const { return m_eTimeUnit; }
    void SetTimeUnit(ETimeUnit eUnit) { m_eTimeUnit = eUnit; }
    int64_t GetStartTime() const { return m_nStartTime; }
    void SetStartTime(int64_t nStartTime) { m_nStartTime = nStartTime; }
    // --

private:
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
    int64_t m_nStartTime = 0;
};
