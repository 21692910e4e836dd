#include "Data/GColumn.h"

GColumn::GColumn(GStdObject* pParent)
    : GQBXData(kStdObjectTypeDataColumn, pParent), m_nStartTime(GTimeUtils::OSTime())
{
    ++m_nBroadcastEnabled;
}

GColumn::~GColumn() = default;
