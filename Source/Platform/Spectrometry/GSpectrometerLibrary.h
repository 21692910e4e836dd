#pragma once

#include <cstdint>

// Our layer in place of the maker's spectrometer library: the calls the program makes, on opaque device
// handles, each answering a status. The calls go to the backend in place; without one no spectrometer is
// attached and every call on a device answers kSpec_StatusNoDevice. No backend speaks to real units on
// this machine: the one there is simulates them for tests. A backend serialises its own calls (the
// program calls it from the main thread and from collection workers) and answers
// kSpec_StatusMutexTimeout when it cannot do so in time.
constexpr int32_t kSpec_StatusOK = 0;
constexpr int32_t kSpec_StatusNoDevice = -1;
constexpr int32_t kSpec_StatusBufferTooSmall = -2;
constexpr int32_t kSpec_StatusFailed = -3;
constexpr int32_t kSpec_StatusAlreadyOpen = -4;
constexpr int32_t kSpec_StatusMutexTimeout = -7;

// The code Spec_GetDevices expects as its first argument.
constexpr int32_t kSpec_GetDevicesCode = 0x5350;
// Spec_GetDevices reports at most this many.
constexpr int32_t kSpec_MaxDevices = 4;

// The library's measuring modes.
enum SpecChannelType : int32_t
{
    kSpecChannelRaw = 0,
    kSpecChannelAbsorbance = 1,
    kSpecChannelTransmittance = 2,
    kSpecChannelIntensity = 3,
    kSpecChannelFluorescence1 = 4,
    kSpecChannelFluorescence2 = 5,
    kSpecChannelFluorescenceLED = 6,
};
constexpr int32_t kSpecNumChannelTypes = 7;

// The light source: 0 off, 1 the lamp of raw, absorbance and transmittance, 2 to 4 the excitation sources.
enum eSpec_Lamp : int32_t
{
    kSpecLampOff = 0,
    kSpecLampWhite = 1,
    kSpecLampExcitation1 = 2,
    kSpecLampExcitation2 = 3,
    kSpecLampExcitationLED = 4,
};

struct Spec_HighLevelParameters
{
    int32_t m_nSampleTimeMs = 0;
    int32_t m_nBoxcarWidth = 0;
    int32_t m_nScansToAverage = 0;
    double m_fMinWavelength = 0.0;
    double m_fMaxWavelength = 0.0;
};

// A device handle, opaque: only the backend that gave it knows what it points to.
struct QBX_USBBulkDevice;

// The seam: one virtual per call, the same arguments; the free functions below forward to it.
class GSpectrometerBackend
{
public:
    virtual ~GSpectrometerBackend() = default;

    virtual int32_t GetDevices(int32_t nCode, QBX_USBBulkDevice** pDevices, int32_t* pCount) = 0;
    virtual int32_t InitializeDevice(QBX_USBBulkDevice* pDevice) = 0;
    virtual int32_t TerminateDevice(QBX_USBBulkDevice* pDevice) = 0;
    virtual int32_t GetProductID(QBX_USBBulkDevice* pDevice, uint16_t* pID) = 0;
    // kind: 0 serial number, 1 device name, 2 firmware version.
    virtual int32_t GetText(QBX_USBBulkDevice* pDevice, int32_t nKind, char* pBuffer, int32_t nSize) = 0;
    virtual int32_t GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, int32_t nSize) = 0;
    virtual int32_t GetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pCount) = 0;
    virtual int32_t GetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount) = 0;
    virtual int32_t GetIsUV_VIS(QBX_USBBulkDevice* pDevice, bool* pUVVIS) = 0;
    virtual int32_t SetHighResolutionMode(bool bOn) = 0;
    virtual int32_t SetUseDarkPixelCorrection(bool bOn) = 0;
    virtual int32_t GetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t* pMicroseconds) = 0;
    virtual int32_t SetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds) = 0;
    virtual int32_t SetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth) = 0;
    virtual int32_t SetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans) = 0;
    virtual int32_t GetSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount, bool bDark) = 0;
    virtual int32_t GetMaximumIntensity(QBX_USBBulkDevice* pDevice, int32_t* pMax) = 0;
    virtual int32_t GetCalculatedDarkMaxCount(QBX_USBBulkDevice* pDevice, double* pMax) = 0;
    virtual int32_t GetChannelsSupported(QBX_USBBulkDevice* pDevice, SpecChannelType* pTypes,
                                         int32_t* pCount) = 0;
    virtual int32_t GetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType* pType) = 0;
    virtual int32_t SetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType) = 0;
    virtual int32_t GetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool* pCalibrated) = 0;
    virtual int32_t SetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool bCalibrated) = 0;
    virtual int32_t CalibrationModeChanged(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp) = 0;
    virtual int32_t GetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool* pOn) = 0;
    virtual int32_t SetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool bOn) = 0;
    virtual int32_t GetLED(QBX_USBBulkDevice* pDevice, int32_t* pPercent) = 0;
    virtual int32_t SetLED(QBX_USBBulkDevice* pDevice, int32_t nPercent) = 0;
    virtual int32_t SetStrobeEnable(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp) = 0;
    virtual int32_t TakeDarkSample(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params,
                                   bool bFirst, bool bSecond) = 0;
    virtual int32_t FindOptimalSampleTime(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params,
                                          int32_t* pSampleTimeMs) = 0;
    virtual int32_t SetRefSample(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params) = 0;
    virtual int32_t ScaleDarkSampleTimeToRef(QBX_USBBulkDevice* pDevice) = 0;
    virtual int32_t GetCalibratedSpectra(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params,
                                         double* pValues, int32_t* pCount) = 0;
};

// The backend in place, or null (no library). Set on the main thread while no call runs; the caller keeps
// ownership.
void Spec_SetBackend(GSpectrometerBackend* pBackend);
GSpectrometerBackend* Spec_GetBackend();

int32_t Spec_GetDevices(int32_t nCode, QBX_USBBulkDevice** pDevices, int32_t* pCount);
int32_t Spec_InitializeDevice(QBX_USBBulkDevice* pDevice);
int32_t Spec_TerminateDevice(QBX_USBBulkDevice* pDevice);
int32_t Spec_GetProductID(QBX_USBBulkDevice* pDevice, uint16_t* pID);
int32_t Spec_GetSerialNumber(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize);
int32_t Spec_GetDeviceName(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize);
int32_t Spec_GetFirmwareVersion(QBX_USBBulkDevice* pDevice, char* pBuffer, int32_t nSize);
// The UTF-8 serial number of the spectrometer at the USB location, ended by a zero within the size.
int32_t Spec_GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, int32_t nSize);
int32_t Spec_GetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pCount);
int32_t Spec_GetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
int32_t Spec_GetIsUV_VIS(QBX_USBBulkDevice* pDevice, bool* pUVVIS);
int32_t Spec_SetPrismatelHighResolutionMode(bool bOn);
int32_t Spec_SetUseDarkPixelCorrection(bool bOn);
int32_t Spec_GetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t* pMicroseconds);
int32_t Spec_SetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds);
int32_t Spec_SetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth);
int32_t Spec_SetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans);
int32_t Spec_GetSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
int32_t Spec_GetDarkSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount);
int32_t Spec_GetMaximumIntensity(QBX_USBBulkDevice* pDevice, int32_t* pMax);
int32_t Spec_GetCalculatedDarkMaxCount(QBX_USBBulkDevice* pDevice, double* pMax);
// In: the room in the array; out: the number of types filled.
int32_t Spec_GetChannelsSupported(QBX_USBBulkDevice* pDevice, SpecChannelType* pTypes, int32_t* pCount);
int32_t Spec_GetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType* pType);
int32_t Spec_SetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType);
int32_t Spec_GetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool* pCalibrated);
int32_t Spec_SetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool bCalibrated);
int32_t Spec_CalibrationModeChanged(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp);
int32_t Spec_GetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool* pOn);
int32_t Spec_SetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool bOn);
int32_t Spec_GetLED(QBX_USBBulkDevice* pDevice, int32_t* pPercent);
int32_t Spec_SetLED(QBX_USBBulkDevice* pDevice, int32_t nPercent);
int32_t Spec_SetStrobeEnable(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp);

int32_t SpecHL_TakeDarkSample(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams, bool bFirst,
                              bool bSecond);
// The last argument is the library's and must be 0.
int32_t SpecHL_FindOptimalSampleTime(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams,
                                     int32_t* pSampleTimeMs, int32_t nReserved);
// The last argument is the library's and must be 1.
int32_t SpecHL_SetRefSample(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams, int32_t nReserved);
int32_t SpecHL_ScaleDarkSampleTimeToRef(QBX_USBBulkDevice* pDevice);
// The two library arguments before the buffer are 1 and 0. In: the room in the buffer; out: the values.
int32_t SpecHL_GetCalibratedSpectra(QBX_USBBulkDevice* pDevice, Spec_HighLevelParameters* pParams,
                                    int32_t nReserved1, int32_t nReserved2, double* pValues, int32_t* pCount);
