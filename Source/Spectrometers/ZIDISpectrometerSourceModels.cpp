// The spectrometer models: the type from the product ID, each model's defaults and limits from the
// resource strings, and the timing of one sample.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// One fallback number per model family. The getter macro and the calls to Pick fill it by
// position, so the order of the members is part of the contract: SPFL comes before SPEM here,
// although type 6 is SPEM and type 7 is SPFL.
struct SModelDefaults
{
    double m_fSP1;
    double m_fSP2;
    double m_fSPUV;
    double m_fSPFL;
    double m_fSPEM;
    double m_fOther;
};

double Real(const cppstring& sKey, double fDefault)
{
    return QBXResourceStrings::GetRealFromStringsFile(sKey, fDefault);
}
} // namespace

// Maps the USB product ID to a small type number that the other getters switch on. The first type
// found is kept in m_nDevType and answers from then on, even with no device open. Zero means
// unknown and doubles as the mark for not yet asked, so a missing device, a failed read or an
// unlisted product ID is tried again on the next call.
int32_t ZIDISpectrometerSource::GetDevType()
{
    if (m_nDevType != 0)
        return m_nDevType;
    if (m_pSpecDevice == nullptr)
        return 0;
    uint16_t nProductID = 0;
    // A failed read returns before the cache is written, so a passing failure does not fix the
    // type at unknown.
    if (WarnIfMutexLockFailed(Spec_GetProductID(m_pSpecDevice, &nProductID)) != kSpec_StatusOK)
        return 0;
    int32_t nType = 0;
    switch (nProductID)
    {
    case 0x1002:
    case 0x1014:
    case 0x1024:
        nType = 1;
        break;
    case 0x1012:
    case 0x1022:
        nType = 2;
        break;
    case 6:
        nType = 3;
        break;
    case 9:
        nType = 4;
        break;
    case 10:
        nType = 5;
        break;
    case 13:
        nType = 6;
        break;
    case 15:
        nType = 7;
        break;
    case 17:
        nType = 8;
        break;
    default:
        break;
    }
    m_nDevType = nType;
    return nType;
}

// Compares the vendor ID held in the port reference, so no open device is needed.
bool ZIDISpectrometerSource::IsQuorbelSpec() const
{
    return m_PortRef.m_nVendorID == GDeviceIO::GetMakerUSBVendorID();
}

bool ZIDISpectrometerSource::IsUV_VIS() const
{
    if (m_pSpecDevice == nullptr)
        return false;
    // Starts as false, so the answer is no unless the call sets it.
    bool bUVVIS = false;
    WarnIfMutexLockFailed(Spec_GetIsUV_VIS(m_pSpecDevice, &bUVVIS));
    return bUVVIS;
}

// Builds the strings key for the connected model. Type 4 with BOXCARMAX gives
// IDSX_SPECTROMETER_SP2_BOXCARMAX; type 8 shares the SP2 keys, and types 0, 1 and 2 use the
// IDSX_OCEANOPTICS_ ones.
cppstring ZIDISpectrometerSource::ModelKey(const cppstring& sName)
{
    switch (GetDevType())
    {
    case 3:
        return L"IDSX_SPECTROMETER_SP1_" + sName;
    case 4:
    case 8:
        return L"IDSX_SPECTROMETER_SP2_" + sName;
    case 5:
        return L"IDSX_SPECTROMETER_SPUV_" + sName;
    case 6:
        return L"IDSX_SPECTROMETER_SPEM_" + sName;
    case 7:
        return L"IDSX_SPECTROMETER_SPFL_" + sName;
    default:
        return L"IDSX_OCEANOPTICS_" + sName;
    }
}

namespace
{
// Chooses the fallback that goes with the key from ModelKey. Both switches must group the types
// alike, or a model would read one family's key with another family's fallback.
double Pick(int32_t nType, const SModelDefaults& d)
{
    switch (nType)
    {
    case 3:
        return d.m_fSP1;
    case 4:
    case 8:
        return d.m_fSP2;
    case 5:
        return d.m_fSPUV;
    case 6:
        return d.m_fSPEM;
    case 7:
        return d.m_fSPFL;
    default:
        return d.m_fOther;
    }
}
} // namespace

// Defines a getter that looks up the model's key and hands over the model's number as the
// fallback. The cast drops any fraction, so 2.9 in the strings becomes 2. The numbers go into
// SModelDefaults in the order of the parameters.
#define SPEC_MODEL_GETTER(Function, Name, SP1, SP2, SPUV, SPFL, SPEM, Other)                                 \
    int32_t ZIDISpectrometerSource::Function()                                                               \
    {                                                                                                        \
        return static_cast<int32_t>(                                                                         \
            Real(ModelKey(Name), Pick(GetDevType(), {SP1, SP2, SPUV, SPFL, SPEM, Other})));                  \
    }

// Reading a row: the fallback minimum is 400 for type 3, 380 for types 4 and 8, 220 for types 5, 6
// and 7, and 200 for the rest.
SPEC_MODEL_GETTER(GetDeviceWaveLengthRangeMin, L"WAVELENGTHRANGEMIN", 400, 380, 220, 220, 220, 200)
SPEC_MODEL_GETTER(GetDeviceWaveLengthRangeMax, L"WAVELENGTHRANGEMAX", 800, 950, 950, 950, 950, 1100)
SPEC_MODEL_GETTER(GetDeviceSampleTimeMin, L"SAMPLE_TIMEMIN", 10, 15, 15, 15, 15, 1)
SPEC_MODEL_GETTER(GetDeviceSampleTimeMax, L"SAMPLE_TIMEMAX", 100, 1000, 1000, 1000, 1000, 1000)
SPEC_MODEL_GETTER(GetDefaultNumScans, L"DEFAULTNUMSCANS", 3, 3, 3, 3, 3, 10)
SPEC_MODEL_GETTER(GetDeviceNumScansMax, L"NUMSCANSMAX", 20, 20, 20, 20, 20, 100)
SPEC_MODEL_GETTER(GetDeviceBoxcarMax, L"BOXCARMAX", 10, 10, 10, 10, 10, 20)
#undef SPEC_MODEL_GETTER

int32_t ZIDISpectrometerSource::GetDefaultWaveLengthMin()
{
    const int32_t nType = GetDevType();
    // Types 0 to 2 do not tell whether the unit is a UV-VIS one, so the device is asked; if it is,
    // the SPUV key is used in place of the general one.
    if (nType <= 2 && IsUV_VIS())
        return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_SPUV_DEFAULTWAVELENGTHRANGEMIN", 220));
    return static_cast<int32_t>(
        Real(ModelKey(L"DEFAULTWAVELENGTHRANGEMIN"), Pick(nType, {400, 380, 220, 220, 220, 380})));
}

int32_t ZIDISpectrometerSource::GetDefaultWaveLengthMax()
{
    const int32_t nType = GetDevType();
    if (nType <= 2 && IsUV_VIS())
        return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_SPUV_DEFAULTWAVELENGTHRANGEMAX", 860));
    if (nType == 3)
    {
        // The intensity kind sees the whole range; without a manager or sensor too.
        const ZIDIBrain* pManager = DevUZABrain(false);
        const ZIDISensor* pSensor =
            pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), 1) : nullptr;
        if (pSensor == nullptr || IsSensorIntensityType(pSensor))
            return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_SP1_WAVELENGTHRANGEMAX", 800));
        return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_SP1_DEFAULTWAVELENGTHRANGEMAX", 725));
    }
    return static_cast<int32_t>(
        Real(ModelKey(L"DEFAULTWAVELENGTHRANGEMAX"), Pick(nType, {725, 900, 850, 850, 850, 950})));
}

int32_t ZIDISpectrometerSource::GetDeviceSampleTimeDefault()
{
    const int32_t nType = GetDevType();
    // Type 2 has a key of its own with a fallback of 65; types 0 and 1 share the general key with
    // 32.
    if (nType == 2)
        return static_cast<int32_t>(Real(L"IDSX_OCEANOPTICS_DEFAULTSAMPLE_TIME_4000", 65));
    return static_cast<int32_t>(Real(ModelKey(L"DEFAULTSAMPLE_TIME"), Pick(nType, {15, 15, 15, 15, 15, 32})));
}

int32_t ZIDISpectrometerSource::GetDeviceNumScansMin()
{
    return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_NUMSCANSMIN", 1));
}

int32_t ZIDISpectrometerSource::GetDeviceBoxcarMin()
{
    return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_BOXCARMIN", 0));
}

int32_t ZIDISpectrometerSource::GetDefaultBoxCar()
{
    const int32_t nType = GetDevType();
    // Types 0 to 3 share one key, the same one SetDefaults reads when it has no source. The later
    // types have a key per family.
    if (nType <= 3)
        return static_cast<int32_t>(Real(L"IDSX_SPECTROMETER_DEFAULTBOXCAR", 0));
    return static_cast<int32_t>(Real(ModelKey(L"DEFAULTBOXCAR"), 0));
}

int32_t ZIDISpectrometerSource::GetDeviceWarmupTimeSecs()
{
    const double fSeconds = Real(ModelKey(L"WARMUP_TIME"), 60);
    // A value under one second counts as unset, so an entry of 0 gives 60 and does not switch the
    // warm-up off. 90.7 gives 90.
    return fSeconds < 1.0 ? 60 : static_cast<int32_t>(fSeconds);
}

int32_t ZIDISpectrometerSource::GetDeviceRequiredWarmupTimeSecs()
{
    return IsSP3() ? 10 : 0;
}

cppstring ZIDISpectrometerSource::GetPublicProductName()
{
    // Tested before the device pointer, so a placeholder has a name with no device open.
    if (IsOfflinePlaceholder())
        return QBXResourceStrings::StringValueForKey(L"IDSX_OCEAN_OPTICS_USB325_NAME");
    if (m_pSpecDevice == nullptr)
        return cppstring();
    uint16_t nProductID = 0;
    WarnIfMutexLockFailed(Spec_GetProductID(m_pSpecDevice, &nProductID));
    const wchar_t* pKey = nullptr;
    // Works from the product ID and not from GetDevType, because the names are finer than the
    // types: 0x1002, 0x1014 and 0x1024 are all type 1 but have three names.
    switch (nProductID)
    {
    case 6:
        pKey = L"IDSX_RQ_SP_1_SPEC_NAME";
        break;
    case 9:
        pKey = L"IDSX_RQ_SP_2_SPEC_NAME";
        break;
    case 10:
        pKey = L"IDSX_RQ_SP_UV_SPEC_NAME";
        break;
    case 13:
        pKey = L"IDSX_RQ_SP_EM_SPEC_NAME";
        break;
    case 15:
        pKey = L"IDSX_RQ_SP_FL_SPEC_NAME";
        break;
    case 17:
        pKey = L"IDSX_RQ_SP_3_SPEC_NAME";
        break;
    case 0x1002:
        pKey = L"IDSX_OCEAN_OPTICS_USB2000_NAME";
        break;
    case 0x1012:
    case 0x1022:
        pKey = L"IDSX_OCEAN_OPTICS_USB4000_NAME";
        break;
    case 0x1014:
        pKey = L"IDSX_OCEAN_OPTICS_USB650_NAME";
        break;
    case 0x1024:
        pKey = L"IDSX_OCEAN_OPTICS_USB325_NAME";
        break;
    default:
        break;
    }
    cppstring sName = pKey != nullptr ? QBXResourceStrings::StringValueForKey(pKey) : cppstring();
    if (IsUV_VIS())
        sName += QBXResourceStrings::StringValueForKey(L"IDSX_OCEAN_OPTICS_UVVIS_SUFFIX");
    return sName;
}

// Tries the model's own key first and falls back to the record of the sensor on channel 1. The
// result is empty when neither gives an address, so callers must expect that.
cppstring ZIDISpectrometerSource::GetSupportURL()
{
    const wchar_t* pKey = nullptr;
    if (IsOfflinePlaceholder())
        pKey = L"IDSX_SPECTROMETER_GENERIC_SUPPORT_URL";
    else
    {
        switch (GetDevType())
        {
        case 3:
            pKey = L"IDSX_SPECTROMETER_SP1_SUPPORT_URL";
            break;
        case 4:
            pKey = L"IDSX_SPECTROMETER_SP2_SUPPORT_URL";
            break;
        case 8:
            pKey = L"IDSX_SPECTROMETER_SP3_SUPPORT_URL";
            break;
        case 5:
            pKey = L"IDSX_SPECTROMETER_SPUV_SUPPORT_URL";
            break;
        case 7:
            pKey = L"IDSX_SPECTROMETER_SPFL_SUPPORT_URL";
            break;
        case 6:
            pKey = L"IDSX_SPECTROMETER_SPEM_SUPPORT_URL";
            break;
        case 1:
        case 2:
            // Types 1 and 2 cover several products, so the product ID decides; it comes from the
            // port reference, not from the device.
            switch (m_PortRef.m_nProductID)
            {
            case 0x1002:
                pKey = L"IDSX_OCEANOPTICS_USB2000_SUPPORT_URL";
                break;
            case 0x1012:
            case 0x1022:
                pKey = L"IDSX_OCEANOPTICS_USB4000_SUPPORT_URL";
                break;
            case 0x1014:
                pKey = L"IDSX_OCEANOPTICS_SPRTPRIS_SUPPORT_URL";
                break;
            case 0x1024:
                pKey = L"IDSX_OCEANOPTICS_QSPEC_SUPPORT_URL";
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    if (pKey != nullptr)
    {
        // A key the strings files lack shows as its own name: that is no address.
        const cppstring sURL = QBXResourceStrings::StringValueForKey(pKey);
        if (!sURL.empty() && sURL != pKey)
            return sURL;
    }
    // The sensor's catalogue record names its own help page.
    const ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), 1) : nullptr;
    return pSensor != nullptr ? pSensor->m_SensorRecord.URL : cppstring();
}

// Measures how much longer a scan takes than its sample time, in milliseconds. Three reads of
// nScans each are timed, the nominal time is taken off and the rest is shared out per scan. With 3
// scans of 15 ms the nominal time is 9 * 15 = 135; 180 elapsed gives 45 / 9 = 5. A failed read
// gives NaN, which callers must test for.
double ZIDISpectrometerSource::OverHeadPerScanMS(int32_t nScans, int32_t nSampleTimeMs)
{
    const double fNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> vSpectrum;
    // One untimed read at the same sample time goes first, so its cost stays out of the
    // measurement.
    if (!GetValuesFromDevice(&vSpectrum, nSampleTimeMs, 0, 1))
        return fNaN;
    const int64_t t0 = GTimeUtils::OSGetTimeStamp();
    for (int i = 0; i < 3; ++i)
        if (!GetValuesFromDevice(&vSpectrum, nSampleTimeMs, 0, nScans))
            return fNaN;
    const int64_t t1 = GTimeUtils::OSGetTimeStamp();
    const double fScans = 3.0 * nScans;
    // Clamped at zero, since a coarse or early clock reading could otherwise give a negative
    // overhead.
    return std::max(0.0, (static_cast<double>(t1 - t0) - fScans * nSampleTimeMs) / fScans);
}

// Turns the measured overhead into the three figures that GetBaseCollectTimeCurrentSampleMS adds
// up: a fraction of the sample time, an amount per scan and a fixed part. It reads the device
// several times, so it blocks for the length of those scans.
void ZIDISpectrometerSource::CalculateScanningOverheadTime()
{
    const int32_t t = GetDeviceSampleTimeDefault();
    const int32_t nType = GetDevType();
    const int32_t nScans = nType >= 3 && nType <= 8 ? 3 : 10;
    const double c = OverHeadPerScanMS(nScans, t);
    m_dOverheadPerScanMs = 0.0;
    // When the measurement fails, the per-scan part stays at the zero just set and the fraction
    // keeps its earlier value.
    if (std::isfinite(c) && t > 0)
    {
        double d = c / t;
        if (IsQuorbelSpec())
        {
            const double p = Real(L"IDSX_SPECTROMETER_SP1_TIMING_OVERHEAD_PCT", 17);
            // The percentage is a margin on top of the measurement: with 17, a measured 5 ms
            // becomes 5.85.
            m_dOverheadPerScanMs = c * (p + 100.0) / 100.0;
            // A second measurement at the shortest sample time shows the part that does not grow
            // with the sample time. With c = 5, cmin = 2 and t = 15 the fraction is 3 / 15 = 0.2.
            // If c is not the larger, the whole of c is used, so the fraction does not turn
            // negative.
            const double cmin = OverHeadPerScanMS(nScans, GetDeviceSampleTimeMin());
            if (std::isfinite(cmin) && cmin > 0.0)
                d = (c > cmin ? c - cmin : c) / t;
        }
        else
            m_dOverheadPerScanMs = 0.4 * t;
        // The cap keeps one slow measurement from stretching the estimate without limit: at most
        // twice the sample time is added this way.
        m_dOverheadFraction = std::min(d, 2.0);
    }
    m_dFixedOverheadMs = 40.0;
}

// Estimates the time for one averaged sample. With 3 scans of 15 ms, a fraction of 0.2, 5.85 ms
// per scan and 40 ms fixed: 45, then 54, then 71.55, then 111.55. A placeholder has no timing to
// measure and reports one second.
double ZIDISpectrometerSource::GetBaseCollectTimeCurrentSampleMS() const
{
    if (IsOfflinePlaceholder())
        return 1000.0;
    const double n = m_nCollectAverage;
    double fTime = n * m_nCollectSampleTime;
    if (m_dOverheadFraction != 0.0)
        fTime += fTime * m_dOverheadFraction;
    if (m_dOverheadPerScanMs != 0.0)
        fTime += n * m_dOverheadPerScanMs;
    return fTime + m_dFixedOverheadMs;
}

uint64_t ZIDISpectrometerSource::GetStartCollectionSynchDelayMs()
{
    // Adding 0.99 before the cast rounds up nearly every fraction: 111.55 gives 112.
    return static_cast<uint64_t>(GetBaseCollectTimeCurrentSampleMS() + 0.99);
}

double ZIDISpectrometerSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    const double x = GetBaseCollectTimeCurrentSampleMS() / 1000.0;
    return x - 0.0059999 < 0.25 ? 0.25 : x;
}

// A requested interval shorter than the device can keep is raised to the fastest one: 0.1 becomes
// 0.25 or more, while 2.0 stays unless one sample takes longer.
double ZIDISpectrometerSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return std::max(GetFastestPossibleDeltaT(0.0, false, false), record.m_fDeltaT);
}
