/*
 * Supplies what the GPS sources share: the mapping from channels 1 to 5 to sensor names, auto-ID
 * values and live readings, the timing limits, and the port lists for the connect menu. A live
 * query for channel 1 makes the derived source read its device, and the other channels then answer
 * from the record that read left behind. The position getters here are NaN fallbacks that a
 * derived source overrides, and signal grading and accuracy text build on the same virtual
 * getters. Grading cut-offs are shared by all sources in the process and loaded on first use.
 */
#include "GPS/GMBLGPSSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "Sensors/ZIDICommon.h"

#include <atomic>
#include <cmath>

namespace
{
// Read once for the life of the process; the level-4 cut-off still -1 marks "not read yet".
std::atomic<double> g_fCutoff1{-1.0};
std::atomic<double> g_fCutoff2{-1.0};
std::atomic<double> g_fCutoff3{-1.0};
std::atomic<double> g_fCutoff4{-1.0};
} // namespace

GMBLGPSSource::GMBLGPSSource(EStdObjectType eType, GStdObject* pParent) : ZIDISource(eType, pParent) {}

GMBLGPSSource::~GMBLGPSSource() = default;

int64_t GMBLGPSSource::RUDGetChannelType(unsigned long /*nChannelIndex*/)
{
    return kChannelTypeBuiltIn;
}

// Replaces the caller's list with one entry per channel, both bounds included. Nothing is asked of
// the device: the IDs follow from the channel number alone, so the result is the same with or
// without a fix.
void GMBLGPSSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No results list"))
        return;
    pvSensors->clear();
    for (uint64_t nChannel = kFirstChannel; nChannel <= kLastChannel; ++nChannel)
    {
        ZUZEChannelSensor sensor;
        sensor.m_nChannel = nChannel;
        sensor.m_sSensorIDName = GetSensorIDNameFromChannelIndex(nChannel);
        QueryChannelForID(nChannel, &sensor.m_nAutoIDValue);
        pvSensors->push_back(sensor);
    }
}

double GMBLGPSSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GPS_MIN_MEASUREMENT_PERIOD", 1.0);
}

// The setting is a real number but the delay is unsigned, and converting a negative double to an
// unsigned integer is undefined in C++. Zero, negative and NaN settings therefore all give 0;
// fractions are cut off, so 500.9 gives 500.
uint64_t GMBLGPSSource::GetStartCollectionSynchDelayMs()
{
    const double fDelay = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_GPS", 500.0);
    return fDelay > 0.0 ? static_cast<uint64_t>(fDelay) : 0;
}

bool GMBLGPSSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L"No value"))
        return false;
    // A channel without a connected sensor fails here, before any device access, and leaves
    // *pValue untouched.
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr || pManager->GetSensorForChannelIndex(GetID(), nChannelIndex) == nullptr)
        return false;
    // Only channel 1 triggers a read, so one pass over the channels costs one device access and
    // all five values come from the same record. A caller that asks for channels 2 to 5 without
    // channel 1 gets the older record. The fetch result is not passed on: true means the channel
    // was answered, and the value may still be NaN.
    if (nChannelIndex == 1)
        FetchDataFromDevice();
    *pValue = GetLastValueForChannel(nChannelIndex);
    return true;
}

// The ID is the channel number plus kAutoIDBase, so channel 1 gives 105 and channel 5 gives 109. A
// channel outside that range sets the ID to 0 and returns false.
bool GMBLGPSSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    if (pAutoID == nullptr)
        return false;
    if (nChannelIndex < kFirstChannel || nChannelIndex > kLastChannel)
    {
        *pAutoID = 0;
        return false;
    }
    *pAutoID = static_cast<int32_t>(nChannelIndex) + kAutoIDBase;
    return true;
}

// The recorded period is raised to the fastest one the source allows, never lowered. With a limit
// of 1.0, a record of 0.5 gives 1.0 and a record of 2.0 stays 2.0. The limit comes through the
// virtual call, so a derived source's own limit applies.
double GMBLGPSSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return std::max(record.m_fDeltaT, GetFastestPossibleDeltaT(0.0, false, false));
}

// NaN rather than 0 stands for "no value", because 0 is a valid latitude, longitude, altitude,
// speed and direction. The same holds for the getters below.
double GMBLGPSSource::GetLastLatitude() const
{
    return NAN;
}

double GMBLGPSSource::GetLastLongitude() const
{
    return NAN;
}

double GMBLGPSSource::GetLastAltitude() const
{
    return NAN;
}

double GMBLGPSSource::GetLastSpeed() const
{
    return NAN;
}

double GMBLGPSSource::GetLastDirection() const
{
    return NAN;
}

// With this fallback GetSignalAccuracy always answers 1, since a non-finite error counts as no
// signal.
double GMBLGPSSource::GetHorizontalError() const
{
    return NAN;
}

cppstring GMBLGPSSource::GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex)
{
    switch (nChannelIndex)
    {
    case 1:
        return ZIDICommon::k_sGPSGarminLatitudeIDName;
    case 2:
        return ZIDICommon::k_sGPSGarminLongitudeIDName;
    case 3:
        return ZIDICommon::k_sGPSGarminAltitudeIDName;
    case 4:
        return ZIDICommon::k_sGPSGroundSpeedIDName;
    case 5:
        return ZIDICommon::k_sGPSGroundDirectionIDName;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No GPS channel");
        return cppstring();
    }
}

// Goes through the virtual getters, so the derived source's record is what gets read. Unlike the
// name lookup above, an unknown channel is answered with NaN and raises no assertion.
double GMBLGPSSource::GetLastValueForChannel(uint64_t nChannelIndex) const
{
    switch (nChannelIndex)
    {
    case 1:
        return GetLastLatitude();
    case 2:
        return GetLastLongitude();
    case 3:
        return GetLastAltitude();
    case 4:
        return GetLastSpeed();
    case 5:
        return GetLastDirection();
    default:
        return NAN;
    }
}

cppstring GMBLGPSSource::GetNumSatelliteDescription() const
{
    return GTextUtils::Size_tToCPPString(static_cast<uint32_t>(GetNumberOfSatellites()));
}

int32_t GMBLGPSSource::GetSignalAccuracy() const
{
    if (g_fCutoff4.load() == -1.0)
    {
        // The fourth cut-off is stored last because it is the one tested above: a thread that
        // finds it set can rely on the other three. Two threads arriving together may both load
        // the values, which only repeats the same stores.
        g_fCutoff1 = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GPS_SIG_1_CUTOFF", 200.0);
        g_fCutoff2 = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GPS_SIG_2_CUTOFF", 100.0);
        g_fCutoff3 = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GPS_SIG_3_CUTOFF", 35.0);
        g_fCutoff4 = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GPS_SIG_4_CUTOFF", 10.0);
    }
    // The tests run from the largest cut-off down, so the settings must descend. With the fallback
    // values an error of 20 m passes 200, 100 and 35 but exceeds 10, giving 4; exactly 10 m gives
    // 5. NaN needs its own test, since each comparison with it is false and it would otherwise
    // fall through to 5.
    const double fError = GetHorizontalError();
    if (!std::isfinite(fError) || fError > g_fCutoff1.load())
        return 1;
    if (fError > g_fCutoff2.load())
        return 2;
    if (fError > g_fCutoff3.load())
        return 3;
    if (fError > g_fCutoff4.load())
        return 4;
    return 5;
}

cppstring GMBLGPSSource::GetAccuracyDescription() const
{
    return GTextUtils::RealToCPPString(GetHorizontalError(), 1, kFloatStyleFixed) + L" m";
}

void GMBLGPSSource::GetConsolidatedUnusedPorts(bool /*bDisplayNames*/, std::vector<cppstring>* pNames,
                                               std::vector<int32_t>* pKinds)
{
    // Collecting into local lists lets either output be null and makes the call replace the
    // caller's contents instead of adding to them.
    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    GMBLGPSGarminSource::GetUnusedPorts(true, &vNames, &vKinds);
    if (pNames != nullptr)
        *pNames = vNames;
    if (pKinds != nullptr)
        *pKinds = vKinds;
}

void GMBLGPSSource::GetIndexSelectionForConsolidatedPorts(uint64_t nChosen, uint64_t* pPortIndex,
                                                          EStdObjectType* pSourceType)
{
    if (!GUtils::AssertPreamble(pPortIndex != nullptr && pSourceType != nullptr, __FILE__, __func__,
                                __LINE__, L"No output"))
        return;
    // The ports are listed again at the time of the call, so the answer depends on what is
    // connected now, not on what the menu showed. With two names, picks 0 and 1 are receivers and
    // pick 2 is the GPS sensor. The index is handed back unchanged in both cases.
    std::vector<cppstring> vNames;
    GetConsolidatedUnusedPorts(true, &vNames, nullptr);
    *pPortIndex = nChosen;
    *pSourceType = nChosen < vNames.size() ? kStdObjectTypeSourceRUDGPSGarmin : kStdObjectTypeSourceRUDQGPS;
}

void GMBLGPSSource::GetRemoteRetrievalNames(bool bDisplayNames, std::vector<cppstring>* pNames,
                                            std::vector<int32_t>* pKinds,
                                            std::vector<cppstring>* pDescriptions,
                                            std::vector<uint64_t>* pSourceIDs)
{
    if (!GUtils::AssertPreamble(pDescriptions != nullptr, __FILE__, __func__, __LINE__, L"No descriptions"))
        return;
    // The port lists are filled before the manager is looked up, so they are delivered even when
    // no manager exists. Only pDescriptions is required; the other three outputs may be null.
    GetConsolidatedUnusedPorts(bDisplayNames, pNames, pKinds);
    pDescriptions->clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (uint64_t nID : pManager->DevUZASourceIDs(kStdObjectTypeSourceRUDGPSGarmin))
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false);
        if (!GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"No source"))
            continue;
        // Descriptions and IDs are added together after this test, so a receiver without stored
        // data takes no place in either list.
        if (!pSource->IsRemoteDataAvailable())
            continue;
        pDescriptions->push_back(pSource->GetDescription(false));
        if (pSourceIDs != nullptr)
            pSourceIDs->push_back(nID);
    }
}
