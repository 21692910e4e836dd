/*
 * Connects one box to the acquisition side: it opens the device, creates scan channels for
 * sensors, and serves live readings, zeroing, identification, output commands and sampling limits.
 * Channel indexes run from 1 to 4 here but from 0 on the device. Samples carry no channel number,
 * so a sensor's position in the manager's list has to equal its channel's place in the scan, which
 * rests on SetupSensor being called in list order. m_abChannelCreated records the channels the
 * current scan already has, and must be cleared whenever that scan is replaced.
 */
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Objects/StBroadcastHold.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Transports/Probebox/GProbeboxDevice.h"
#include "Transports/Probebox/ZIDICollectHandlerProbebox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr unsigned long kAllSamples = std::numeric_limits<unsigned long>::max();

// The mean of every stride-th sample from the first; the sum is divided by the whole strides of the
// block, as the box's readers always have.
double StridedMean(const std::vector<double>& vBlock, std::size_t nFirst, std::size_t nStride)
{
    // A stride of zero would keep the loop below from ever advancing.
    if (vBlock.empty() || nStride == 0)
        return std::nan("");
    double fSum = 0;
    for (std::size_t i = nFirst; i < vBlock.size(); i += nStride)
        fSum += vBlock[i];
    const std::size_t nRows = vBlock.size() / nStride;
    // A block shorter than one stride has no whole row to divide by, so it gives NaN too.
    return nRows == 0 ? std::nan("") : fSum / static_cast<double>(nRows);
}

bool IsDigitalChannel(uint64_t nChannelIndex)
{
    return Probebox::IsDigitalChannelIndex(static_cast<unsigned long>(nChannelIndex));
}
} // namespace

ZIDIProbeboxSource::ZIDIProbeboxSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDProbebox, pParent)
{
    InitMembers();
}

void ZIDIProbeboxSource::InitMembers()
{
    std::fill(m_abChannelCreated.begin(), m_abChannelCreated.end(), false);
}

// Null when there is no device or it is of another type; callers have to test for it.
GProbeboxDevice* ZIDIProbeboxSource::GetProbeboxDevice() const
{
    return dynamic_cast<GProbeboxDevice*>(m_pDevice);
}

// Lists the attached boxes that the manager has not connected; without a manager none is filtered
// out. pConnectTypes is appended to without being cleared, so pass it empty to keep its entries in
// step with the names.
void ZIDIProbeboxSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                        std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    ZIDIBrain* pManager = DevUZABrain(false);
    for (const cppstring& sLocation : GProbeboxDevice::OSGetAvailableDevices())
    {
        if (pManager != nullptr && pManager->IsDeviceConnected(sLocation))
            continue;
        pNames->push_back(bDisplayText ? QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_PROBEBOX")
                                       : sLocation);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectProbebox);
    }
}

bool ZIDIProbeboxSource::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lasts until the base class has finished with the tag.
    StBroadcastHold hold(this);
    return ZIDISource::ProcessTag(reader, eTag);
}

// Replaces the device with one for the given port. A port without type or location is a success
// that leaves the source with no device.
int64_t ZIDIProbeboxSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    m_PortRef = *pPortRef;
    DeleteDevice();
    // The new device starts with an empty scan, so no channel may still be marked as created.
    InitMembers();
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sLocation.empty())
        return 0;
    m_pDevice = new GProbeboxDevice(this, &m_PortRef);
    const int64_t nStatus = m_pDevice->Open(&m_PortRef);
    // A device that failed to open is not kept, so GetProbeboxDevice returns null afterwards.
    if (nStatus != 0)
        DeleteDevice();
    return nStatus;
}

// The box is not asked: the test always succeeds and sets the firmware version to 1.
int64_t ZIDIProbeboxSource::RUDTestConnection()
{
    SetFirmwareVersion(1);
    m_sFirmwareVersion = L"1";
    return 0;
}

cppstring ZIDIProbeboxSource::GetNIDAQVersionString() const
{
    return GProbeboxDevice::OSGetNIDAQVersionString();
}

void ZIDIProbeboxSource::RUDCreateCollectHandler()
{
    // Generation stops and the old handler goes before the new one is added, so the two never run
    // side by side.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerProbebox(this));
}

// The order of this list matters: callers use a sensor's position in it as its place in the
// interleaved samples.
std::vector<ZIDISensor*> ZIDIProbeboxSource::Sensors() const
{
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorPtrVector(cppstring(), GetID())
                               : std::vector<ZIDISensor*>();
}

// Null entries are skipped but still take up a position. With sensors on channels 1, 3 and 4,
// channel 3 gives position 1. If two sensors share a channel the last one wins, and -1 means none
// has it.
int64_t ZIDIProbeboxSource::PositionOf(const std::vector<ZIDISensor*>& vSensors, unsigned long nChannelIndex)
{
    int64_t nPosition = -1;
    for (std::size_t i = 0; i < vSensors.size(); ++i)
        if (vSensors[i] != nullptr && vSensors[i]->m_nChannelIndex == nChannelIndex)
            nPosition = static_cast<int64_t>(i);
    return nPosition;
}

// Takes one short block and blocks the caller meanwhile. The device must exist, as it is not
// tested here.
std::vector<double> ZIDIProbeboxSource::TakeBlock(double fInterval, unsigned long nBufferSize)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    std::vector<double> vBlock;
    pDevice->OSConfigureTiming(fInterval, nBufferSize);
    pDevice->OSStartCollecting();
    const uint64_t nStart = GTimeUtils::OSGetTimeStamp();
    // The wait ends with enough samples or at the time limit, whichever comes first. After a
    // timeout the read below takes whatever has arrived, so the block may be short or empty.
    while (pDevice->OSGetAvailableSamplesPerChannel() < kMinSamplesPerChannel &&
           GTimeUtils::OSGetTimeStamp() - nStart < kSampleWaitMs)
        GUtils::OSSleep(kSamplePollMs);
    pDevice->OSReadAnalogSamples(&vBlock, kAllSamples);
    pDevice->OSStopCollecting();
    return vBlock;
}

// Gives the uncalibrated mean of the channel's samples. Only a query for the sensor at position 0
// samples the box, so callers must ask for that one first in each round or the others repeat old
// data. With three scan channels, position 1 averages samples 1, 4, 7 and so on.
bool ZIDIProbeboxSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pValue != nullptr && pDevice != nullptr, __FILE__, __func__, __LINE__,
                                L"No value or no box"))
        return false;
    const std::vector<ZIDISensor*> vSensors = Sensors();
    const int64_t nPosition = PositionOf(vSensors, nChannelIndex);
    if (!GUtils::AssertPreamble(nPosition >= 0, __FILE__, __func__, __LINE__, L"No sensor on the channel"))
        return false;
    // The first sensor's query takes the block that the others share.
    if (nPosition == 0)
        m_vdLiveSamples = TakeBlock(Probebox::kLiveDataSamplingRate, Probebox::kLiveDataBufferSize);
    *pValue =
        StridedMean(m_vdLiveSamples, static_cast<std::size_t>(nPosition), pDevice->GetNumScanChannels());
    // With an empty block the value has been set to NaN and the query fails.
    return !m_vdLiveSamples.empty();
}

void ZIDIProbeboxSource::RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No box"))
        return;
    // One block serves all the channels, so they are zeroed from the same stretch of time.
    const std::vector<double> vBlock = TakeBlock(Probebox::kZeroSamplingRate, Probebox::kZeroBufferSize);
    if (vBlock.empty())
        return;
    const std::vector<ZIDISensor*> vSensors = Sensors();
    ZIDIBrain* pManager = DevUZABrain(true);
    for (const int32_t nChannel : vChannelIndexes)
    {
        const int64_t nPosition = PositionOf(vSensors, static_cast<unsigned long>(nChannel));
        ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(GetID(), static_cast<uint64_t>(nChannel));
        if (nPosition < 0 || pSensor == nullptr)
            continue;
        // The block's stride here is the number of the source's sensors.
        const double fRaw = StridedMean(vBlock, static_cast<std::size_t>(nPosition), vSensors.size());
        // The raw mean is calibrated first, so ZeroCalibration receives a reading in the sensor's
        // own units.
        pSensor->ZeroCalibration(pSensor->CalibrateData(fRaw));
    }
}

// Fills one entry for each channel from 1 to 4. Without a box those entries stay with only their
// channel set; a box that gives no IDs leaves the list empty, so callers can tell the two apart.
void ZIDIProbeboxSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pvSensors->clear();
    for (uint64_t c = Probebox::knCH1Index; c <= Probebox::knDIG1Index; ++c)
    {
        ZUZEChannelSensor entry;
        entry.m_nChannel = c;
        pvSensors->push_back(entry);
    }
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (pDevice == nullptr)
        return;
    std::vector<int32_t> vIDs;
    pDevice->OSAutoIDSensors(&vIDs);
    if (vIDs.empty())
    {
        pvSensors->clear();
        return;
    }
    for (std::size_t j = 0; j < pvSensors->size(); ++j)
    {
        ZUZEChannelSensor& entry = (*pvSensors)[j];
        // An answer shorter than the channels leaves the rest unidentified.
        entry.m_nAutoIDValue = j < vIDs.size() ? vIDs[j] : 0;
        entry.m_sSensorIDName.clear();
        ZUZESensorRecord record;
        // The digital flag is needed because IDs overlap between the kinds of line: in the
        // device's tables 2 stands for 33 kilohm on an analog line and for 15 or 22 on the digital
        // one.
        if (ZIDISensorMap::FindSensorRecordByAutoID(entry.m_nAutoIDValue, IsDigitalChannel(entry.m_nChannel),
                                                    &record))
        {
            entry.m_sSensorIDName = record.IDName;
            // A record without a name counts as unidentified, so its ID is dropped as well.
            if (entry.m_sSensorIDName.empty())
                entry.m_nAutoIDValue = 0;
        }
    }
}

// The device identifies all its channels at once; this picks out one answer. The ID is kept even
// if no sensor record matches it, and then the name stays empty.
void ZIDIProbeboxSource::AutoIDOneChannel(ZUZEChannelSensor* pRecord)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                                L"No box or no entry"))
        return;
    std::vector<int32_t> vIDs;
    pDevice->OSAutoIDSensors(&vIDs);
    // Channel 4 reads slot 3. Channel 0 wraps round to a huge slot, which the test below rejects.
    const uint64_t nSlot = pRecord->m_nChannel - 1;
    pRecord->m_sSensorIDName.clear();
    if (pRecord->m_nChannel < 1 || nSlot >= vIDs.size())
    {
        pRecord->m_nAutoIDValue = 0;
        return;
    }
    pRecord->m_nAutoIDValue = vIDs[nSlot];
    ZUZESensorRecord record;
    if (ZIDISensorMap::FindSensorRecordByAutoID(pRecord->m_nAutoIDValue,
                                                IsDigitalChannel(pRecord->m_nChannel), &record))
        pRecord->m_sSensorIDName = record.IDName;
}

// Returns an empty name without a box or a sensor on the channel; if several sensors share the
// channel, the last one names it.
cppstring ZIDIProbeboxSource::GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex)
{
    if (GetProbeboxDevice() == nullptr)
        return cppstring();
    cppstring sName;
    for (ZIDISensor* pSensor : Sensors())
        if (pSensor != nullptr && pSensor->m_nChannelIndex == nChannelIndex)
            sName = pSensor->m_SensorRecord.IDName;
    return sName;
}

// All three commands end in the same digital output call. Power on sends 2 and power off sends 0,
// and nothing here merges them with a value sent earlier by a line configuration.
void ZIDIProbeboxSource::ProcessDeferredCommand(const SDeferredCommand& command)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No box"))
        return;
    switch (command.m_nKind)
    {
    case kCommandLineConfiguration:
        pDevice->OSDigitalOut(static_cast<unsigned long>(command.m_nValue));
        break;
    case kCommandPowerOn:
        pDevice->OSDigitalOut(2);
        break;
    case kCommandPowerOff:
        pDevice->OSDigitalOut(0);
        break;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Unknown device command");
        break;
    }
}

int64_t ZIDIProbeboxSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                        int64_t /*nTimeoutMs*/)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (!GUtils::AssertPreamble(pDevice != nullptr, __FILE__, __func__, __LINE__, L"No box"))
        return -1;
    // The index must be at least 1, since 0 would wrap round. The call reports no status, so the 0
    // returned below only means that there was a box to ask.
    pDevice->OSReadDDSMemoryBlock(static_cast<unsigned long>(nChannelIndex - 1), pBlock);
    return 0;
}

// The box's 48000 samples a second are shared out among the input sensors: three of them need
// 3/48000 s, or 62.5 microseconds. Slow digital sensors and motion detectors can only lengthen
// that. With no sensors the result is 0, which GetAllowableDeltaT raises to the best interval.
double ZIDIProbeboxSource::GetFastestPossibleDeltaT(double /*fDuration*/, bool /*bSampleAtTimeZero*/,
                                                    bool /*bTriggerOn*/)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const std::vector<ZIDISensor*> vSensors = pManager != nullptr
                                                  ? pManager->GetSensorPtrVector(kSensorTypeInput, GetID())
                                                  : std::vector<ZIDISensor*>();
    double fDeltaT = static_cast<double>(vSensors.size()) * Probebox::k_fBestDeltaT;
    // An empty list must not count as motion detectors only.
    bool bOnlyMotionDetectors = !vSensors.empty();
    for (ZIDISensor* pSensor : vSensors)
    {
        if (pSensor == nullptr)
            continue;
        if (pSensor->IsDigitalNonMDInput() &&
            pSensor->m_SensorRecord.MaxDelta > Probebox::k_fBestDeltaTDigital)
            fDeltaT = std::max(fDeltaT, pSensor->m_SensorRecord.MaxDelta);
        if (pSensor->m_SensorRecord.IDName != ZIDICommon::k_sMotionDetectorIDName)
            bOnlyMotionDetectors = false;
    }
    if (bOnlyMotionDetectors)
        fDeltaT = std::max(fDeltaT, kMotionDetectorMinDeltaT);
    return fDeltaT;
}

// Outside event mode this is the longer of the sensors' limit and the interval asked for, both
// already in whole ticks. With two input sensors and 1/48000 s asked, the limit of 1000 ticks wins
// over 500. PrepareForStart hands the result to the box.
double ZIDIProbeboxSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.IsEventMode())
        return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
    const double fFastest = Probebox::GetAllowableDeltaT(GetFastestPossibleDeltaT(
        record.m_fMaxDuration, record.m_bSampleAtTimeZero, record.m_bTriggerEnabled));
    return std::max(fFastest, Probebox::GetAllowableDeltaT(record.m_fDeltaT));
}

uint64_t ZIDIProbeboxSource::GetStartCollectionSynchDelayMs()
{
    const double fMs = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_PROBEBOX", 40);
    // Converting a negative double to an unsigned integer is undefined, so anything not above
    // zero, NaN included, becomes 0.
    return fMs > 0 ? static_cast<uint64_t>(fMs) : 0;
}

// Adds the sensor's channel to the scan once; repeated calls do nothing. The range test also
// guards the index into m_abChannelCreated.
void ZIDIProbeboxSource::SetupSensor(ZIDISensor* pSensor)
{
    GProbeboxDevice* pDevice = GetProbeboxDevice();
    if (pDevice == nullptr || pSensor == nullptr || pSensor->m_nChannelIndex < 1 ||
        pSensor->m_nChannelIndex > Probebox::knDIG1Index || m_abChannelCreated[pSensor->m_nChannelIndex])
        return;
    const ZUZESensorRecord record = pSensor->m_SensorRecord;
    // The mark is set only on success, so a channel that failed can be tried again by a later
    // call.
    if (pDevice->OSCreateChannel(static_cast<unsigned long>(pSensor->m_nChannelIndex - 1),
                                 record.ProbeType) == 0)
        m_abChannelCreated[pSensor->m_nChannelIndex] = true;
}

// Identifies the channels once more, dropping the answers, then reopens the same device object and
// rebuilds its scan.
void ZIDIProbeboxSource::ResetAndReInit()
{
    std::vector<ZUZEChannelSensor> vUnused;
    AutoIDAllChannels(&vUnused, false);
    GDeviceIO* pDevice = GetProbeboxDevice();
    if (pDevice == nullptr)
        return;
    pDevice->Close();
    pDevice->Open(&m_PortRef);
    // Closing dropped the scan's channels. With the old marks left in place, SetupSensor would
    // skip those sensors and the reopened box would not sample them.
    InitMembers();
    // Going through the list in order makes each scan place match the position that PositionOf
    // finds, as long as every sensor's channel is created.
    for (ZIDISensor* pSensor : Sensors())
        SetupSensor(pSensor);
}

bool ZIDIProbeboxSource::IsChannelIndexAnalog(unsigned long nChannelIndex)
{
    return Probebox::IsAnalogChannelIndex(nChannelIndex);
}

bool ZIDIProbeboxSource::IsChannelIndexDigital(unsigned long nChannelIndex)
{
    return Probebox::IsDigitalChannelIndex(nChannelIndex);
}

// Channel 4 gives 0 and the analog channels give negative numbers, such as -3 for channel 1; the
// signed casts keep the subtraction from wrapping.
int64_t ZIDIProbeboxSource::GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex)
{
    return static_cast<int64_t>(nChannelIndex) - static_cast<int64_t>(Probebox::knDIG1Index);
}
