/*
 * Forwards a C-style set of spectrometer calls to one replaceable backend, held in a process-wide
 * atomic pointer. Calls on a device go through OnDevice, which also demands a handle, while
 * library-wide calls go through OnLibrary. The helpers answer with a "no device" status when no
 * backend is set; otherwise the backend's own status comes back unchanged. Some entry points test
 * their pointers first, and those tests decide the status before the backend is looked at. A
 * backend has to be set with Spec_SetBackend before devices can be found.
 */
#include "Platform/Spectrometry/GSpectrometerLibrary.h"

#include <atomic>

namespace
{
// Atomic, so the backend can be swapped while other threads call in. This covers the pointer
// alone: the backend is not owned here, and must stay alive until calls already running in it have
// returned.
std::atomic<GSpectrometerBackend*> gBackend{nullptr};

// Without a backend no device exists: a call on one, or with a null handle, finds none.
template <typename F> int32_t OnDevice(QBX_USBBulkDevice* pDevice, F call)
{
    // Loaded once into a local, so the null test and the call use the same backend even if another
    // is set in between.
    GSpectrometerBackend* pBackend = gBackend.load();
    if (pBackend == nullptr || pDevice == nullptr)
        return kSpec_StatusNoDevice;
    return call(*pBackend);
}

// For calls that carry no device handle; a missing backend is then the only reason to stop early.
template <typename F> int32_t OnLibrary(F call)
{
    GSpectrometerBackend* pBackend = gBackend.load();
    return pBackend == nullptr ? kSpec_StatusNoDevice : call(*pBackend);
}

// Shared by the getters for serial number, device name and firmware version, which differ only in
// nKind.
int32_t Text(QBX_USBBulkDevice* pDevice, int32_t nKind, char* pBuffer, int32_t nSize)
{
    // Comes before the device test, so a null buffer gives "buffer too small" even when there is
    // no backend. It also guards the write of the end mark below, which needs room for one
    // character.
    if (pBuffer == nullptr || nSize <= 0)
        return kSpec_StatusBufferTooSmall;
    // The caller finds an empty string, not old contents, when no device is there to fill the
    // buffer.
    pBuffer[0] = '\0';
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetText(pDevice, nKind, pBuffer, nSize); });
}
} // namespace

// The old backend is neither closed nor deleted, and devices are not terminated here; the caller
// sees to that. Null takes the backend away, after which device calls report no device.
void Spec_SetBackend(GSpectrometerBackend* pBackend)
{
    gBackend.store(pBackend);
}

GSpectrometerBackend* Spec_GetBackend()
{
    return gBackend.load();
}

int32_t Spec_GetDevices(int32_t nCode, QBX_USBBulkDevice** pDevices, int32_t* pCount)
{
    if (pDevices == nullptr || pCount == nullptr)
        return kSpec_StatusFailed;
    // Having no backend counts as a successful search that found nothing: the count is 0 and the
    // status is OK, unlike the device calls. A caller can therefore loop over the result without a
    // special case.
    GSpectrometerBackend* pBackend = gBackend.load();
    if (pBackend == nullptr)
    {
        *pCount = 0;
        return kSpec_StatusOK;
    }
    // The count is handed over as the caller set it; it is not cleared first on this path.
    return pBackend->GetDevices(nCode, pDevices, pCount);
}

int32_t Spec_InitializeDevice(QBX_USBBulkDevice* pDevice)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.InitializeDevice(pDevice); });
}

int32_t Spec_TerminateDevice(QBX_USBBulkDevice* pDevice)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.TerminateDevice(pDevice); });
}

int32_t Spec_GetProductID(QBX_USBBulkDevice* pDevice, uint16_t* pID)
{
    // The result pointer goes to the backend untested, here and in the other plain getters. When
    // no device is found it is not written at all, so the caller must look at the status before
    // using the value.
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetProductID(pDevice, pID); });
}

int32_t Spec_GetSerialNumber(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize)
{
    // Kinds 0, 1 and 2 stand for serial number, device name and firmware version. A backend's
    // GetText must tell them apart by the same numbers.
    return Text(pDevice, 0, pBuffer, nSize);
}

int32_t Spec_GetDeviceName(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize)
{
    return Text(pDevice, 1, pBuffer, nSize);
}

int32_t Spec_GetFirmwareVersion(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize)
{
    return Text(pDevice, 2, pBuffer, nSize);
}

// Finds the serial number by location, with no device handle needed. Text would refuse a null
// handle, so its buffer checks are repeated here and the call goes through OnLibrary.
int32_t Spec_GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, int32_t nSize)
{
    if (pBuffer == nullptr || nSize <= 0)
        return kSpec_StatusBufferTooSmall;
    pBuffer[0] = '\0';
    return OnLibrary([&](GSpectrometerBackend& b)
                     { return b.GetSerialNumberByLocation(nLocation, pBuffer, nSize); });
}

int32_t Spec_GetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pCount)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetNumberOfPixels(pDevice, pCount); });
}

int32_t Spec_GetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetWavelengths(pDevice, pValues, nCount); });
}

int32_t Spec_GetIsUV_VIS(QBX_USBBulkDevice* pDevice, bool* pUVVIS)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetIsUV_VIS(pDevice, pUVVIS); });
}

// Takes no handle, so the mode is set on the backend as a whole; without a backend the setting is
// not remembered for a later one. The same holds for the dark pixel correction.
int32_t Spec_SetPrismatelHighResolutionMode(bool bOn)
{
    return OnLibrary([&](GSpectrometerBackend& b) { return b.SetHighResolutionMode(bOn); });
}

int32_t Spec_SetUseDarkPixelCorrection(bool bOn)
{
    return OnLibrary([&](GSpectrometerBackend& b) { return b.SetUseDarkPixelCorrection(bOn); });
}

int32_t Spec_GetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t* pMicroseconds)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetIntegrationTime(pDevice, pMicroseconds); });
}

// This parameter is named for microseconds, but the result of SpecHL_FindOptimalSampleTime for
// milliseconds. Going by those names, a time of 25 from there would be passed here as 25000.
int32_t Spec_SetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.SetIntegrationTime(pDevice, nMicroseconds); });
}

int32_t Spec_SetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetBoxcarWidth(pDevice, nWidth); });
}

int32_t Spec_SetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetScansToAverage(pDevice, nScans); });
}

int32_t Spec_GetSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    // Normal and dark spectra share one backend method; the last argument is false here and true
    // in Spec_GetDarkSpectra.
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetSpectra(pDevice, pValues, nCount, false); });
}

int32_t Spec_GetDarkSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetSpectra(pDevice, pValues, nCount, true); });
}

int32_t Spec_GetMaximumIntensity(QBX_USBBulkDevice* pDevice, int32_t* pMax)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetMaximumIntensity(pDevice, pMax); });
}

int32_t Spec_GetCalculatedDarkMaxCount(QBX_USBBulkDevice* pDevice, double* pMax)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetCalculatedDarkMaxCount(pDevice, pMax); });
}

int32_t Spec_GetChannelsSupported(QBX_USBBulkDevice* pDevice, SpecChannelType* pTypes, int32_t* pCount)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetChannelsSupported(pDevice, pTypes, pCount); });
}

int32_t Spec_GetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType* pType)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetActiveChannel(pDevice, pType); });
}

int32_t Spec_SetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetActiveChannel(pDevice, eType); });
}

// No channel is passed along, so the answer concerns the channel that is active in the backend at
// that moment. The setter below works the same way.
int32_t Spec_GetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool* pCalibrated)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b)
                    { return b.GetActiveChannelCalibrationState(pDevice, pCalibrated); });
}

int32_t Spec_SetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool bCalibrated)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b)
                    { return b.SetActiveChannelCalibrationState(pDevice, bCalibrated); });
}

int32_t Spec_CalibrationModeChanged(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.CalibrationModeChanged(pDevice, eLamp); });
}

int32_t Spec_GetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool* pOn)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.GetWavelengthCompensation(pDevice, pOn); });
}

int32_t Spec_SetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool bOn)
{
    return OnDevice(pDevice,
                    [&](GSpectrometerBackend& b) { return b.SetWavelengthCompensation(pDevice, bOn); });
}

int32_t Spec_GetLED(QBX_USBBulkDevice* pDevice, int32_t* pPercent)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.GetLED(pDevice, pPercent); });
}

int32_t Spec_SetLED(QBX_USBBulkDevice* pDevice, int32_t nPercent)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetLED(pDevice, nPercent); });
}

// Takes a lamp value, not an on/off flag, and passes it on unchanged.
int32_t Spec_SetStrobeEnable(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetStrobeEnable(pDevice, eLamp); });
}

int32_t SpecHL_TakeDarkSample(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams, bool bFirst,
                              bool bSecond)
{
    // The backend receives the parameters by reference, so a null pointer has to be turned away
    // before it is dereferenced. This gives "failed" even when there is no device either. The
    // other SpecHL calls that take parameters do the same.
    if (pParams == nullptr)
        return kSpec_StatusFailed;
    return OnDevice(pDevice, [&](GSpectrometerBackend& b)
                    { return b.TakeDarkSample(pDevice, *pParams, bFirst, bSecond); });
}

// The last argument has no name because it is ignored; it does not reach the backend, so its value
// makes no difference.
int32_t SpecHL_FindOptimalSampleTime(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams,
                                     int32_t* pSampleTimeMs, int32_t)
{
    if (pParams == nullptr || pSampleTimeMs == nullptr)
        return kSpec_StatusFailed;
    return OnDevice(pDevice, [&](GSpectrometerBackend& b)
                    { return b.FindOptimalSampleTime(pDevice, *pParams, pSampleTimeMs); });
}

int32_t SpecHL_SetRefSample(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams, int32_t)
{
    if (pParams == nullptr)
        return kSpec_StatusFailed;
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.SetRefSample(pDevice, *pParams); });
}

// Works without a parameter block, so the only tests are those of OnDevice.
int32_t SpecHL_ScaleDarkSampleTimeToRef(QBX_USBBulkDevice* pDevice)
{
    return OnDevice(pDevice, [&](GSpectrometerBackend& b) { return b.ScaleDarkSampleTimeToRef(pDevice); });
}

// The two unnamed numbers are ignored. The backend is given no separate buffer size, only pCount,
// so what the caller puts there is the one thing that can tell it about the room in pValues.
int32_t SpecHL_GetCalibratedSpectra(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams, int32_t,
                                    int32_t, double* pValues, int32_t* pCount)
{
    if (pParams == nullptr || pValues == nullptr || pCount == nullptr)
        return kSpec_StatusFailed;
    return OnDevice(pDevice, [&](GSpectrometerBackend& b)
                    { return b.GetCalibratedSpectra(pDevice, *pParams, pValues, pCount); });
}
