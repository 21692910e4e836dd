#pragma once

#include "Collection/GDeviceIO.h"

// A spectrometer source's port device: the library does the spectrometer's I/O, so opening it takes only
// its device lock and it is never read or written.
class GUSBSpectrometerDevice : public GDeviceIO
{
public:
    GUSBSpectrometerDevice(GStdObject* pParent, GPortRef* pPortRef);
    ~GUSBSpectrometerDevice() override;
};
