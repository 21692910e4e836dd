#pragma once

#include <cstdint>

// The handheld interface's base source. Only the interface I/O library's handle is here so far.
class ZIDITrekpadBaseSource
{
public:
    // The open interface I/O library, or null while it is not open.
    static void* m_HBIOLibraryHandle;
    // When the library was opened, in milliseconds of the event clock.
    static uint32_t m_HBIO_Init_timestamp;
};
