#pragma once

#include "Objects/GStdObject.h"

// The base of every named piece of data in the data world: columns and function models.
class GQBXData : public GStdObject
{
public:
    GQBXData(EStdObjectType eType, GStdObject* pParent);
    ~GQBXData() override;
};
