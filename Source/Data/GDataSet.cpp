#include "Data/GDataSet.h"

GDataSet::GDataSet(GStdObject* pParent) : GStdObject(kStdObjectTypeDataSet, pParent)
{
    ++m_nBroadcastEnabled;
}

GDataSet::~GDataSet() = default;
