#include "Data/GColumn.h"

GColumn::GColumn(GStdObject* pParent) : GQBXData(kStdObjectTypeDataColumn, pParent)
{
    ++m_nBroadcastEnabled;
}

GColumn::~GColumn() = default;
