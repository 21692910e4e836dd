// The member of GAbsoluteTimeHelper that reads a data column.
#include "Base/GAbsoluteTimeHelper.h"

#include "Data/GColumn.h"

bool GAbsoluteTimeHelper::GenerateTickMarksAndLabels(uint64_t nColumnID, double fMin, double fMax,
                                                     std::vector<double>* pTicks,
                                                     std::vector<cppstring>* pLabels, cppstring* pRangeLabel,
                                                     uint32_t* pMinorCount)
{
    const GColumn* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    if (pColumn == nullptr)
        return false;
    // The time unit and base by which the column shows its cells.
    const SColumnUserDisplayFormat format = pColumn->GetColumnUserDisplayFormat();
    return GenerateTickMarksAndLabels(format.m_eTimeUnit, format.m_nStartTime, fMin, fMax, pTicks, pLabels,
                                      pRangeLabel, pMinorCount);
}
