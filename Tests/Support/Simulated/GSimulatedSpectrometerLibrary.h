#pragma once

#include "Platform/Spectrometry/GSpectrometerLibrary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One simulated spectrometer: its identity, pixels and channels, what the library keeps for it, and
// faults on demand.
struct SSimulatedSpectrometer
{
    std::string m_sSerialNumber = "SIM00001";
    uint16_t m_nProductID = 0x1002;
    std::string m_sName = "Simulated spectrometer";
    std::string m_sFirmware = "2.5";
    uint32_t m_nLocation = 0x06000000;
    bool m_bUVVIS = false;
    // Pixel i lies at first + (last - first) * i / (pixels - 1).
    int32_t m_nPixels = 100;
    double m_fFirstWavelength = 380.0;
    double m_fLastWavelength = 950.0;
    std::vector<SpecChannelType> m_vChannels = {kSpecChannelAbsorbance, kSpecChannelTransmittance,
                                                kSpecChannelIntensity, kSpecChannelRaw};
    // The calibrated value at a wavelength in a channel; by default Spectrum below.
    std::function<double(double, SpecChannelType)> m_Function;
    int32_t m_nMaximumIntensity = 65535;
    double m_fDarkMaxCount = 60000.0;
    double m_fDarkLevel = 12.0;
    // What a search for the best sample time finds; 0 when it fails.
    int32_t m_nOptimalSampleTimeMs = 45;

    // -- Kept by the library, read back by tests.
    bool m_bInitialized = false;
    int32_t m_nIntegrationTimeUs = 15000;
    int32_t m_nBoxcar = 0;
    int32_t m_nScans = 1;
    SpecChannelType m_eActiveChannel = kSpecChannelAbsorbance;
    std::vector<bool> m_vCalibrated = std::vector<bool>(kSpecNumChannelTypes, false);
    bool m_bDarkTaken = false;
    bool m_bReferenceTaken = false;
    int32_t m_nLED = 50;
    bool m_bCompensation = false;
    int32_t m_nStrobe = -1;
    int32_t m_nCalibrationLamp = -1;
    // The parameters of the last calibrated read.
    Spec_HighLevelParameters m_LastRead;
    uint64_t m_nReads = 0;
    // --

    // -- Faults: calibrated reads that fail (and scribble on the buffer), that answer this many values
    // fewer, and that time out on the library's lock; the status of the pixel-count read (the count is
    // not given unless it is OK).
    int32_t m_nFailedReads = 0;
    int32_t m_nShortBy = 0;
    int32_t m_nReadTimeouts = 0;
    int32_t m_nPixelCountStatus = kSpec_StatusOK;
    // --

    double Wavelength(int32_t nPixel) const;
    double Value(double fWavelength, SpecChannelType eChannel) const;
    // The default function: a peak of 1.0 at 600 nm over a floor of 0.1, scaled per channel.
    static double Spectrum(double fWavelength, SpecChannelType eChannel);
};

// A library of simulated spectrometers, put in place as the backend while it lives. Up to five units; the
// library answers for at most four at a time, as the real one does. Thread-safe.
class GSimulatedSpectrometerLibrary final : public GSpectrometerBackend
{
public:
    GSimulatedSpectrometerLibrary();
    ~GSimulatedSpectrometerLibrary() override;
    GSimulatedSpectrometerLibrary(const GSimulatedSpectrometerLibrary&) = delete;
    GSimulatedSpectrometerLibrary& operator=(const GSimulatedSpectrometerLibrary&) = delete;

    static constexpr std::size_t kMaxUnits = 5;

    // Plugged in, in order; false beyond five.
    bool Plug(const SSimulatedSpectrometer& unit);
    // Pulled out: the library no longer reports it, though a handle to it stays valid.
    void Unplug(const std::string& sSerialNumber);
    // The unit's state under the library's lock.
    void Modify(const std::string& sSerialNumber, const std::function<void(SSimulatedSpectrometer&)>& change);
    SSimulatedSpectrometer Unit(const std::string& sSerialNumber) const;
    // The next calls of any kind answer the lock's time-out.
    void SetMutexTimeouts(int32_t nCalls);
    // Library-wide switches as last set.
    bool IsHighResolutionMode() const;
    bool IsDarkPixelCorrection() const;
    // Every call on a unit, "Name serial args", in order.
    std::vector<std::string> Calls() const;
    void ClearCalls();

    int32_t GetDevices(int32_t nCode, QBX_USBBulkDevice** pDevices, int32_t* pCount) override;
    int32_t InitializeDevice(QBX_USBBulkDevice* pDevice) override;
    int32_t TerminateDevice(QBX_USBBulkDevice* pDevice) override;
    int32_t GetProductID(QBX_USBBulkDevice* pDevice, uint16_t* pID) override;
    int32_t GetText(QBX_USBBulkDevice* pDevice, int32_t nKind, char* pBuffer, int32_t nSize) override;
    int32_t GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer, int32_t nSize) override;
    int32_t GetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pCount) override;
    int32_t GetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount) override;
    int32_t GetIsUV_VIS(QBX_USBBulkDevice* pDevice, bool* pUVVIS) override;
    int32_t SetHighResolutionMode(bool bOn) override;
    int32_t SetUseDarkPixelCorrection(bool bOn) override;
    int32_t GetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t* pMicroseconds) override;
    int32_t SetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds) override;
    int32_t SetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth) override;
    int32_t SetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans) override;
    int32_t GetSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount, bool bDark) override;
    int32_t GetMaximumIntensity(QBX_USBBulkDevice* pDevice, int32_t* pMax) override;
    int32_t GetCalculatedDarkMaxCount(QBX_USBBulkDevice* pDevice, double* pMax) override;
    int32_t GetChannelsSupported(QBX_USBBulkDevice* pDevice, SpecChannelType* pTypes,
                                 int32_t* pCount) override;
    int32_t GetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType* pType) override;
    int32_t SetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType) override;
    int32_t GetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool* pCalibrated) override;
    int32_t SetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice, bool bCalibrated) override;
    int32_t CalibrationModeChanged(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp) override;
    int32_t GetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool* pOn) override;
    int32_t SetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool bOn) override;
    int32_t GetLED(QBX_USBBulkDevice* pDevice, int32_t* pPercent) override;
    int32_t SetLED(QBX_USBBulkDevice* pDevice, int32_t nPercent) override;
    int32_t SetStrobeEnable(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp) override;
    int32_t TakeDarkSample(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params, bool bFirst,
                           bool bSecond) override;
    int32_t FindOptimalSampleTime(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params,
                                  int32_t* pSampleTimeMs) override;
    int32_t SetRefSample(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params) override;
    int32_t ScaleDarkSampleTimeToRef(QBX_USBBulkDevice* pDevice) override;
    int32_t GetCalibratedSpectra(QBX_USBBulkDevice* pDevice, const Spec_HighLevelParameters& params,
                                 double* pValues, int32_t* pCount) override;

private:
    struct SUnit;
    static QBX_USBBulkDevice* Handle(SUnit* pUnit);
    // Under the lock: the unit of a handle, null for a stranger; the time-out to answer instead, if due.
    SUnit* Find(QBX_USBBulkDevice* pDevice);
    bool TimesOut();
    template <typename F>
    int32_t OnUnit(QBX_USBBulkDevice* pDevice, const char* pCall, const std::string& sArgs, F f);

    mutable std::mutex m_Mutex;
    std::vector<std::unique_ptr<SUnit>> m_vUnits;
    int32_t m_nMutexTimeouts = 0;
    bool m_bHighResolution = false;
    bool m_bDarkPixelCorrection = false;
    std::vector<std::string> m_vCalls;
    GSpectrometerBackend* m_pPrevious;
};
