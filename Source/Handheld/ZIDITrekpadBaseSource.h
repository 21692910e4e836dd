#pragma once

#include "Collection/ZIDISource.h"

#include <cstdint>

// The base source of the handheld interfaces (object types 47 to 50).
class ZIDITrekpadBaseSource : public ZIDISource
{
public:
    using ZIDISource::ZIDISource;

    // The device clock's tick, in which the interface counts times such as the motion detector's echoes.
    virtual double GetMeasurementTickInSeconds() = 0;

    // The open interface I/O library, or null while it is not open.
    static void* m_HBIOLibraryHandle;
    // When the library was opened, in milliseconds of the event clock.
    static uint32_t m_HBIO_Init_timestamp;
};
