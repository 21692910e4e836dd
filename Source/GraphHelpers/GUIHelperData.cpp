#include "GraphHelpers/GUIHelperData.h"

GUIHelperData::GUIHelperData(EStdObjectType eType, GStdObject* pParent) : GStdObject(eType, pParent)
{
}

GUIHelperData::~GUIHelperData() = default;
