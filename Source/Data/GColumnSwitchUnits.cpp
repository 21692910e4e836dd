// Switching a column's values to other units.
#include "Data/GColumn.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GTreeNode.h"
#include "Objects/GMessenger.h"

#include <limits>

double SColumnChangeUnits::Change(double fValue) const
{
    // NaN is the preset, so an evaluation that writes no result gives NaN instead of an arbitrary
    // number.
    double fResult = std::numeric_limits<double>::quiet_NaN();
    GTreeNode::EvaluateTreeAtX(m_Conversion.m_pTree.get(), fValue, m_vParameters, &fResult);
    return fResult;
}

void GColumn::SwitchUnits(const SColumnChangeUnits& change)
{
    // Sent before a cell changes, so receivers still find the values in the old units.
    GMessenger::AppMessage(GMsg::kUnitsSwitched, const_cast<SColumnChangeUnits*>(&change));
    SetPrecisionRelatedFlags(change.m_nToDecimalPlaces);
    for (uint64_t i = 0; i < GetNumCells(); ++i)
    {
        double fValue = 0.0;
        if (GetValidCellValue(i, &fValue, true))
            SetCellValue(i, change.Change(fValue));
    }
    SColumnDataChange dataChange;
    dataChange.m_nColumnID = GetID();
    dataChange.m_nFirstRow = 0;
    // The count is unsigned, so 0 - 1 would wrap to a huge row; five cells give last row 4.
    dataChange.m_nLastRow = GetNumCells() == 0 ? 0 : GetNumCells() - 1;
    dataChange.m_bRangeOnly = false;
    Broadcast(GMsg::kColumnRangeChanged, &dataChange);
}
