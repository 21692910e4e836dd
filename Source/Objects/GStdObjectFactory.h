#pragma once

#include "Objects/EStdObjectType.h"

class GStdObject;

// Objects made by their type when a document is read or pasted. Each floor that owns a kind registers
// its maker at start-up; the object floor reads the table without knowing the classes.
class GStdObjectFactory
{
public:
    using Maker = GStdObject* (*)(GStdObject* pParent);

    // A second registration of a type replaces its maker; registering the same maker again changes nothing.
    static void Register(EStdObjectType eType, Maker pMaker);
    // A new object of the type under the parent; null for a type without a maker.
    static GStdObject* Create(EStdObjectType eType, GStdObject* pParent);
};
