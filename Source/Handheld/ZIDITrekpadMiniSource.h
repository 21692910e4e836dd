#pragma once

#include "Handheld/ZIDITrekpadBaseSource.h"

// The small handheld-family interface: it stands in for its family, whose own source comes later, so that the
// factory makes it offline, from a document or on a port, and it answers as the base does.
class ZIDITrekpadMiniSource : public ZIDITrekpadBaseSource
{
public:
    explicit ZIDITrekpadMiniSource(GStdObject* pParent);

    // The interface's clock tick, a millisecond until the family says otherwise.
    double GetMeasurementTickInSeconds() override;
};
