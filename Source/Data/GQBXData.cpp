#include "Data/GQBXData.h"

GQBXData::GQBXData(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GQBXData::~GQBXData() = default;
