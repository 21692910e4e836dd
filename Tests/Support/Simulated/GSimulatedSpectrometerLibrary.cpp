#include "Support/Simulated/GSimulatedSpectrometerLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

struct GSimulatedSpectrometerLibrary::SUnit
{
    SSimulatedSpectrometer m_Data;
    bool m_bAttached = true;
};

QBX_USBBulkDevice* GSimulatedSpectrometerLibrary::Handle(SUnit* pUnit)
{
    // The handle is the unit's address, never looked through.
    return reinterpret_cast<QBX_USBBulkDevice*>(pUnit);
}

double SSimulatedSpectrometer::Wavelength(int32_t nPixel) const
{
    if (m_nPixels < 2)
        return m_fFirstWavelength;
    return m_fFirstWavelength + (m_fLastWavelength - m_fFirstWavelength) * nPixel / (m_nPixels - 1);
}

double SSimulatedSpectrometer::Value(double fWavelength, SpecChannelType eChannel) const
{
    return m_Function ? m_Function(fWavelength, eChannel) : Spectrum(fWavelength, eChannel);
}

double SSimulatedSpectrometer::Spectrum(double fWavelength, SpecChannelType eChannel)
{
    const double fPeak = 0.1 + 0.9 * std::exp(-std::pow((fWavelength - 600.0) / 40.0, 2.0));
    switch (eChannel)
    {
    case kSpecChannelRaw:
    case kSpecChannelIntensity:
        return 4000.0 * fPeak;
    case kSpecChannelTransmittance:
        return 100.0 * std::pow(10.0, -fPeak);
    default:
        return fPeak;
    }
}

GSimulatedSpectrometerLibrary::GSimulatedSpectrometerLibrary() : m_pPrevious(Spec_GetBackend())
{
    Spec_SetBackend(this);
}

GSimulatedSpectrometerLibrary::~GSimulatedSpectrometerLibrary()
{
    Spec_SetBackend(m_pPrevious);
}

bool GSimulatedSpectrometerLibrary::Plug(const SSimulatedSpectrometer& unit)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto nAttached = std::count_if(m_vUnits.begin(), m_vUnits.end(),
                                         [](const std::unique_ptr<SUnit>& p) { return p->m_bAttached; });
    if (static_cast<std::size_t>(nAttached) >= kMaxUnits)
        return false;
    auto pUnit = std::make_unique<SUnit>();
    pUnit->m_Data = unit;
    m_vUnits.push_back(std::move(pUnit));
    return true;
}

void GSimulatedSpectrometerLibrary::Unplug(const std::string& sSerialNumber)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto& pUnit : m_vUnits)
        if (pUnit->m_bAttached && pUnit->m_Data.m_sSerialNumber == sSerialNumber)
        {
            pUnit->m_bAttached = false;
            pUnit->m_Data.m_bInitialized = false;
            return;
        }
}

void GSimulatedSpectrometerLibrary::Modify(const std::string& sSerialNumber,
                                           const std::function<void(SSimulatedSpectrometer&)>& change)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (auto& pUnit : m_vUnits)
        if (pUnit->m_bAttached && pUnit->m_Data.m_sSerialNumber == sSerialNumber)
        {
            change(pUnit->m_Data);
            return;
        }
}

SSimulatedSpectrometer GSimulatedSpectrometerLibrary::Unit(const std::string& sSerialNumber) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& pUnit : m_vUnits)
        if (pUnit->m_bAttached && pUnit->m_Data.m_sSerialNumber == sSerialNumber)
            return pUnit->m_Data;
    return {};
}

void GSimulatedSpectrometerLibrary::SetMutexTimeouts(int32_t nCalls)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nMutexTimeouts = nCalls;
}

bool GSimulatedSpectrometerLibrary::IsHighResolutionMode() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bHighResolution;
}

bool GSimulatedSpectrometerLibrary::IsDarkPixelCorrection() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bDarkPixelCorrection;
}

std::vector<std::string> GSimulatedSpectrometerLibrary::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_vCalls;
}

void GSimulatedSpectrometerLibrary::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vCalls.clear();
}

GSimulatedSpectrometerLibrary::SUnit* GSimulatedSpectrometerLibrary::Find(QBX_USBBulkDevice* pDevice)
{
    for (auto& pUnit : m_vUnits)
        if (Handle(pUnit.get()) == pDevice)
            return pUnit.get();
    return nullptr;
}

bool GSimulatedSpectrometerLibrary::TimesOut()
{
    if (m_nMutexTimeouts <= 0)
        return false;
    --m_nMutexTimeouts;
    return true;
}

template <typename F>
int32_t GSimulatedSpectrometerLibrary::OnUnit(QBX_USBBulkDevice* pDevice, const char* pCall,
                                              const std::string& sArgs, F f)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (TimesOut())
        return kSpec_StatusMutexTimeout;
    SUnit* pUnit = Find(pDevice);
    if (pUnit == nullptr || !pUnit->m_bAttached)
        return kSpec_StatusNoDevice;
    std::string sCall = std::string(pCall) + " " + pUnit->m_Data.m_sSerialNumber;
    if (!sArgs.empty())
        sCall += " " + sArgs;
    m_vCalls.push_back(sCall);
    return f(pUnit->m_Data);
}

namespace
{
int32_t CopyText(const std::string& sText, char* pBuffer, int32_t nSize)
{
    if (pBuffer == nullptr || nSize <= 0 || sText.size() >= static_cast<std::size_t>(nSize))
        return kSpec_StatusBufferTooSmall;
    std::memcpy(pBuffer, sText.c_str(), sText.size() + 1);
    return kSpec_StatusOK;
}

std::string Params(const Spec_HighLevelParameters& p)
{
    return std::to_string(p.m_nSampleTimeMs) + " " + std::to_string(p.m_nBoxcarWidth) + " " +
           std::to_string(p.m_nScansToAverage) + " " + std::to_string(static_cast<int>(p.m_fMinWavelength)) +
           " " + std::to_string(static_cast<int>(p.m_fMaxWavelength));
}
} // namespace

int32_t GSimulatedSpectrometerLibrary::GetDevices(int32_t nCode, QBX_USBBulkDevice** pDevices,
                                                  int32_t* pCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (TimesOut())
        return kSpec_StatusMutexTimeout;
    if (nCode != kSpec_GetDevicesCode)
        return kSpec_StatusFailed;
    const int32_t nRoom = std::min(*pCount, kSpec_MaxDevices);
    int32_t n = 0;
    for (auto& pUnit : m_vUnits)
        if (pUnit->m_bAttached && n < nRoom)
            pDevices[n++] = Handle(pUnit.get());
    *pCount = n;
    return kSpec_StatusOK;
}

int32_t GSimulatedSpectrometerLibrary::InitializeDevice(QBX_USBBulkDevice* pDevice)
{
    return OnUnit(pDevice, "InitializeDevice", "",
                  [](SSimulatedSpectrometer& u)
                  {
                      if (u.m_bInitialized)
                          return kSpec_StatusAlreadyOpen;
                      u.m_bInitialized = true;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::TerminateDevice(QBX_USBBulkDevice* pDevice)
{
    return OnUnit(pDevice, "TerminateDevice", "",
                  [](SSimulatedSpectrometer& u)
                  {
                      u.m_bInitialized = false;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetProductID(QBX_USBBulkDevice* pDevice, uint16_t* pID)
{
    return OnUnit(pDevice, "GetProductID", "",
                  [pID](SSimulatedSpectrometer& u)
                  {
                      *pID = u.m_nProductID;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetText(QBX_USBBulkDevice* pDevice, int32_t nKind, char* pBuffer,
                                               int32_t nSize)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (TimesOut())
        return kSpec_StatusMutexTimeout;
    SUnit* pUnit = Find(pDevice);
    if (pUnit == nullptr || !pUnit->m_bAttached)
        return kSpec_StatusNoDevice;
    const SSimulatedSpectrometer& u = pUnit->m_Data;
    return CopyText(nKind == 0 ? u.m_sSerialNumber : nKind == 1 ? u.m_sName : u.m_sFirmware, pBuffer, nSize);
}

int32_t GSimulatedSpectrometerLibrary::GetSerialNumberByLocation(uint32_t nLocation, char* pBuffer,
                                                                 int32_t nSize)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (TimesOut())
        return kSpec_StatusMutexTimeout;
    for (auto& pUnit : m_vUnits)
        if (pUnit->m_bAttached && pUnit->m_Data.m_nLocation == nLocation)
            return CopyText(pUnit->m_Data.m_sSerialNumber, pBuffer, nSize);
    return kSpec_StatusNoDevice;
}

int32_t GSimulatedSpectrometerLibrary::GetNumberOfPixels(QBX_USBBulkDevice* pDevice, int32_t* pCount)
{
    return OnUnit(pDevice, "GetNumberOfPixels", "",
                  [pCount](SSimulatedSpectrometer& u)
                  {
                      if (u.m_nPixelCountStatus == kSpec_StatusOK)
                          *pCount = u.m_nPixels;
                      return u.m_nPixelCountStatus;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetWavelengths(QBX_USBBulkDevice* pDevice, double* pValues,
                                                      int32_t nCount)
{
    return OnUnit(pDevice, "GetWavelengths", "",
                  [pValues, nCount](SSimulatedSpectrometer& u)
                  {
                      for (int32_t i = 0; i < std::min(nCount, u.m_nPixels); ++i)
                          pValues[i] = u.Wavelength(i);
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetIsUV_VIS(QBX_USBBulkDevice* pDevice, bool* pUVVIS)
{
    return OnUnit(pDevice, "GetIsUV_VIS", "",
                  [pUVVIS](SSimulatedSpectrometer& u)
                  {
                      *pUVVIS = u.m_bUVVIS;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetHighResolutionMode(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bHighResolution = bOn;
    return kSpec_StatusOK;
}

int32_t GSimulatedSpectrometerLibrary::SetUseDarkPixelCorrection(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bDarkPixelCorrection = bOn;
    return kSpec_StatusOK;
}

int32_t GSimulatedSpectrometerLibrary::GetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t* pMicroseconds)
{
    return OnUnit(pDevice, "GetIntegrationTime", "",
                  [pMicroseconds](SSimulatedSpectrometer& u)
                  {
                      *pMicroseconds = u.m_nIntegrationTimeUs;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetIntegrationTime(QBX_USBBulkDevice* pDevice, int32_t nMicroseconds)
{
    return OnUnit(pDevice, "SetIntegrationTime", std::to_string(nMicroseconds),
                  [nMicroseconds](SSimulatedSpectrometer& u)
                  {
                      u.m_nIntegrationTimeUs = nMicroseconds;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetBoxcarWidth(QBX_USBBulkDevice* pDevice, int32_t nWidth)
{
    return OnUnit(pDevice, "SetBoxcarWidth", std::to_string(nWidth),
                  [nWidth](SSimulatedSpectrometer& u)
                  {
                      u.m_nBoxcar = nWidth;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetScansToAverage(QBX_USBBulkDevice* pDevice, int32_t nScans)
{
    return OnUnit(pDevice, "SetScansToAverage", std::to_string(nScans),
                  [nScans](SSimulatedSpectrometer& u)
                  {
                      u.m_nScans = nScans;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetSpectra(QBX_USBBulkDevice* pDevice, double* pValues, int32_t nCount,
                                                  bool bDark)
{
    return OnUnit(pDevice, bDark ? "GetDarkSpectra" : "GetSpectra", "",
                  [=](SSimulatedSpectrometer& u)
                  {
                      for (int32_t i = 0; i < std::min(nCount, u.m_nPixels); ++i)
                          pValues[i] = bDark ? u.m_fDarkLevel : u.Value(u.Wavelength(i), kSpecChannelRaw);
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetMaximumIntensity(QBX_USBBulkDevice* pDevice, int32_t* pMax)
{
    return OnUnit(pDevice, "GetMaximumIntensity", "",
                  [pMax](SSimulatedSpectrometer& u)
                  {
                      *pMax = u.m_nMaximumIntensity;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetCalculatedDarkMaxCount(QBX_USBBulkDevice* pDevice, double* pMax)
{
    return OnUnit(pDevice, "GetCalculatedDarkMaxCount", "",
                  [pMax](SSimulatedSpectrometer& u)
                  {
                      *pMax = u.m_fDarkMaxCount;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetChannelsSupported(QBX_USBBulkDevice* pDevice,
                                                            SpecChannelType* pTypes, int32_t* pCount)
{
    return OnUnit(pDevice, "GetChannelsSupported", "",
                  [pTypes, pCount](SSimulatedSpectrometer& u)
                  {
                      const int32_t n = std::min(*pCount, static_cast<int32_t>(u.m_vChannels.size()));
                      for (int32_t i = 0; i < n; ++i)
                          pTypes[i] = u.m_vChannels[static_cast<std::size_t>(i)];
                      *pCount = n;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType* pType)
{
    return OnUnit(pDevice, "GetActiveChannel", "",
                  [pType](SSimulatedSpectrometer& u)
                  {
                      *pType = u.m_eActiveChannel;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetActiveChannel(QBX_USBBulkDevice* pDevice, SpecChannelType eType)
{
    return OnUnit(pDevice, "SetActiveChannel", std::to_string(eType),
                  [eType](SSimulatedSpectrometer& u)
                  {
                      u.m_eActiveChannel = eType;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice,
                                                                        bool* pCalibrated)
{
    return OnUnit(pDevice, "GetActiveChannelCalibrationState", "",
                  [pCalibrated](SSimulatedSpectrometer& u)
                  {
                      if (u.m_eActiveChannel >= 0 && u.m_eActiveChannel < kSpecNumChannelTypes)
                          *pCalibrated = u.m_vCalibrated[static_cast<std::size_t>(u.m_eActiveChannel)];
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetActiveChannelCalibrationState(QBX_USBBulkDevice* pDevice,
                                                                        bool bCalibrated)
{
    return OnUnit(pDevice, "SetActiveChannelCalibrationState", bCalibrated ? "1" : "0",
                  [bCalibrated](SSimulatedSpectrometer& u)
                  {
                      if (u.m_eActiveChannel >= 0 && u.m_eActiveChannel < kSpecNumChannelTypes)
                          u.m_vCalibrated[static_cast<std::size_t>(u.m_eActiveChannel)] = bCalibrated;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::CalibrationModeChanged(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp)
{
    return OnUnit(pDevice, "CalibrationModeChanged", std::to_string(eLamp),
                  [eLamp](SSimulatedSpectrometer& u)
                  {
                      u.m_nCalibrationLamp = eLamp;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool* pOn)
{
    return OnUnit(pDevice, "GetWavelengthCompensation", "",
                  [pOn](SSimulatedSpectrometer& u)
                  {
                      *pOn = u.m_bCompensation;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetWavelengthCompensation(QBX_USBBulkDevice* pDevice, bool bOn)
{
    return OnUnit(pDevice, "SetWavelengthCompensation", bOn ? "1" : "0",
                  [bOn](SSimulatedSpectrometer& u)
                  {
                      u.m_bCompensation = bOn;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::GetLED(QBX_USBBulkDevice* pDevice, int32_t* pPercent)
{
    return OnUnit(pDevice, "GetLED", "",
                  [pPercent](SSimulatedSpectrometer& u)
                  {
                      *pPercent = u.m_nLED;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetLED(QBX_USBBulkDevice* pDevice, int32_t nPercent)
{
    return OnUnit(pDevice, "SetLED", std::to_string(nPercent),
                  [nPercent](SSimulatedSpectrometer& u)
                  {
                      u.m_nLED = nPercent;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetStrobeEnable(QBX_USBBulkDevice* pDevice, eSpec_Lamp eLamp)
{
    return OnUnit(pDevice, "SetStrobeEnable", std::to_string(eLamp),
                  [eLamp](SSimulatedSpectrometer& u)
                  {
                      u.m_nStrobe = eLamp;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::TakeDarkSample(QBX_USBBulkDevice* pDevice,
                                                      const Spec_HighLevelParameters& params, bool bFirst,
                                                      bool bSecond)
{
    return OnUnit(pDevice, "TakeDarkSample",
                  Params(params) + " " + (bFirst ? "1" : "0") + " " + (bSecond ? "1" : "0"),
                  [](SSimulatedSpectrometer& u)
                  {
                      u.m_bDarkTaken = true;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::FindOptimalSampleTime(QBX_USBBulkDevice* pDevice,
                                                             const Spec_HighLevelParameters& params,
                                                             int32_t* pSampleTimeMs)
{
    return OnUnit(pDevice, "FindOptimalSampleTime", Params(params),
                  [pSampleTimeMs](SSimulatedSpectrometer& u)
                  {
                      *pSampleTimeMs = u.m_nOptimalSampleTimeMs;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::SetRefSample(QBX_USBBulkDevice* pDevice,
                                                    const Spec_HighLevelParameters& params)
{
    return OnUnit(pDevice, "SetRefSample", Params(params),
                  [](SSimulatedSpectrometer& u)
                  {
                      u.m_bReferenceTaken = true;
                      return kSpec_StatusOK;
                  });
}

int32_t GSimulatedSpectrometerLibrary::ScaleDarkSampleTimeToRef(QBX_USBBulkDevice* pDevice)
{
    return OnUnit(pDevice, "ScaleDarkSampleTimeToRef", "",
                  [](SSimulatedSpectrometer&) { return kSpec_StatusOK; });
}

int32_t GSimulatedSpectrometerLibrary::GetCalibratedSpectra(QBX_USBBulkDevice* pDevice,
                                                            const Spec_HighLevelParameters& params,
                                                            double* pValues, int32_t* pCount)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (TimesOut())
        return kSpec_StatusMutexTimeout;
    SUnit* pUnit = Find(pDevice);
    if (pUnit == nullptr || !pUnit->m_bAttached)
        return kSpec_StatusNoDevice;
    SSimulatedSpectrometer& u = pUnit->m_Data;
    if (u.m_nReadTimeouts > 0)
    {
        --u.m_nReadTimeouts;
        return kSpec_StatusMutexTimeout;
    }
    if (u.m_nFailedReads > 0)
    {
        --u.m_nFailedReads;
        // A failing read leaves what it likes in the buffer.
        for (int32_t i = 0; i < *pCount; ++i)
            pValues[i] = -12345.0;
        return kSpec_StatusFailed;
    }
    u.m_LastRead = params;
    ++u.m_nReads;
    const int32_t n = std::max(0, std::min(*pCount, u.m_nPixels) - u.m_nShortBy);
    for (int32_t i = 0; i < n; ++i)
        pValues[i] = u.Value(u.Wavelength(i), u.m_eActiveChannel);
    *pCount = n;
    return kSpec_StatusOK;
}
