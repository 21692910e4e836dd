#pragma once

#include "Base/GVersion.h"
#include "Collection/ZIDISource.h"

#include <cstdint>
#include <vector>

// The kinds of handheld interface.
enum ETrekpadDeviceType : int32_t
{
    kTrekpadDeviceOriginal = 0,
    kTrekpadDeviceMini = 1,
    kTrekpadDeviceSecondGeneration = 2,
    kTrekpadDeviceStream = 3,
};

// The base source of the handheld interfaces (object types 47 to 50).
class ZIDITrekpadBaseSource : public ZIDISource
{
public:
    using ZIDISource::ZIDISource;

    // The device clock's tick, in which the interface counts times such as the motion detector's echoes.
    virtual double GetMeasurementTickInSeconds() = 0;

    // The attached devices of the type that no source uses: their port names, or with the flag their
    // connect-menu entries. The interface library's stand-in finds no device, so the lists stay empty.
    static void GetUnusedPortsOfType(ETrekpadDeviceType eType, bool bConnectEntries,
                                     std::vector<cppstring>* pNames, std::vector<int32_t>* pKinds);

    cppstring GetSerialNumberString() const { return m_sSerialNumber; }
    // What the handheld reports of itself: its own version, its name and its battery's state.
    GVersion m_HandheldVersion;
    cppstring m_sDeviceName;
    cppstring m_sBatteryStatusText;

    // Whether a USB vendor and product pair is a second-generation handheld in viewer mode, which shows
    // the computer its files instead of collecting.
    static bool isTP2Viewer(uint32_t nVendorID, uint32_t nProductID);

    // The open interface I/O library, or null while it is not open.
    static void* m_HBIOLibraryHandle;
    // When the library was opened, in milliseconds of the event clock.
    static uint32_t m_HBIO_Init_timestamp;
};
