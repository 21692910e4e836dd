#pragma once

#include "Data/GDataSource.h"

#include <ostream>

// The digital control unit's source (object type 43), whose lines follow expressions of the data. It
// stands in for the unit's own source, which comes later: the factory makes it and it keeps its place in
// the document as an element of its own.
class GMBLSWBSource : public GDataSource
{
public:
    explicit GMBLSWBSource(GStdObject* pParent);

    // "MBLSWBSource" with the object's base tags.
    void WriteToVODEStream(std::wostream* pOut) override;
};
