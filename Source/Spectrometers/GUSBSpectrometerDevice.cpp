/*
 * Gives the device its USB spectrometer type and leaves everything else to GDeviceIO.
 */
#include "Spectrometers/GUSBSpectrometerDevice.h"

GUSBSpectrometerDevice::GUSBSpectrometerDevice(GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(kStdObjectTypeDeviceIOUSBSpectrometer, pParent, pPortRef)
{
}

GUSBSpectrometerDevice::~GUSBSpectrometerDevice() = default;
