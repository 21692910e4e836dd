#pragma once

#include "Objects/EStdObjectType.h"

class GStdObject;
class ZIDISource;

// The family's source for a source type (the interface, the temperature probe, the motion detector);
// null for any other type.
ZIDISource* MakeHopperFamilySource(EStdObjectType eType, GStdObject* pParent);
