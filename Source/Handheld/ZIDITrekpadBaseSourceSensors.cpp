// The sensors on the handheld's channels: set-up, auto-ID, zeroing, sensor memory, digital output lines.
#include "Handheld/ZIDITrekpadBaseSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Handheld/GTrekpadDevice.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t kModeUnsignedCounter = 2;
constexpr uint8_t kModeMotionDetector = 3;
constexpr uint8_t kModeSignedCounter = 4;
constexpr uint8_t kModeDigitalOutput = 6;
// Range codes for the second byte of the analog-input command, not voltages. A 10 V probe on
// channel 2 sends {2, 4}, a 5 V probe {2, 0}.
constexpr uint8_t kRange5V = 0;
constexpr uint8_t kRange10V = 4;
constexpr uint8_t kAllLines = 0x0F;
// The read and write commands carry this length in a single byte, so a value above 255 would be
// cut by their casts.
constexpr long kDDSBlockBytes = 128;
// Both the length of one sleep and the step by which the wait in RUDZeroSensors is counted, so the
// two can't drift apart.
constexpr uint64_t kZeroPollMs = 10;

// Gives 4, or 5 when the sensor's X4 flag is set. SetupSensor and SetupSensorsBeforeCollection
// both take the mode from here, so a rotary sensor gets the same one from either.
uint8_t SignedCounterMode(const ZIDISensor* pSensor)
{
    return static_cast<uint8_t>(kModeSignedCounter + (pSensor->m_bX4Mode ? 1 : 0));
}
} // namespace

// Sends the set-up that fits the sensor's ID name or probe type; a sensor that matches no branch
// gets no command. A null sensor, a closed device or communication trouble ends the call before
// anything is sent. A failed mode or range command is only traced, so the caller doesn't learn of
// it.
void ZIDITrekpadBaseSource::SetupSensor(ZIDISensor* pSensor)
{
    const GTrekpadDevice* pDevice = GetTrekpadDevice();
    if (pSensor == nullptr || pDevice == nullptr || !pDevice->IsOpen() || m_bTroubleCommunicating.load())
        return;
    const auto nChannel = static_cast<unsigned long>(pSensor->m_nChannelIndex);
    const EProbeType eProbe = pSensor->m_SensorRecord.ProbeType;
    const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
    const bool bBuiltIn = IsChannelBuiltIn(nChannel);
    auto SetMode = [&](uint8_t nMode)
    {
        uint8_t params[2] = {static_cast<uint8_t>(nChannel), nMode};
        if (SendCmdAndGetResponse(kCmdSetSamplingMode, params, sizeof params, nullptr, nullptr, kDefaultTimeoutMs,
                                  nullptr) != 0)
            GUtils::Trace(L"Error sending HBIO_CMD_ID_SET_SAMPLING_MODE on: " + GetDescription(false), __FILE__,
                          __func__, __LINE__);
    };
    // The branches are exclusive and their order counts. The motion detector is known by its ID
    // name and is tested first, so its mode doesn't depend on the probe type in its record. The
    // analog and counter branches apply to external channels only.
    if (sIDName == ZIDICommon::k_sMotionDetectorIDName)
        SetMode(kModeMotionDetector);
    else if (!bBuiltIn && (eProbe == kProbeTypeAnalog5V || eProbe == kProbeTypeAnalog10V))
    {
        uint8_t params[2] = {static_cast<uint8_t>(nChannel), eProbe == kProbeTypeAnalog10V ? kRange10V : kRange5V};
        uint8_t reply[4] = {};
        // Goes in as the size of the buffer. The reply's bytes aren't looked at here; the result
        // code alone decides.
        long nReply = sizeof reply;
        if (SendCmdAndGetResponse(kCmdSetAnalogInput, params, sizeof params, reply, &nReply, kDefaultTimeoutMs,
                                  nullptr) != 0)
            GUtils::Trace(L"Can't set analog sensor input on" + GetDescription(false), __FILE__, __func__, __LINE__);
    }
    else if (!bBuiltIn && eProbe == kProbeTypeRotary)
        SetMode(SignedCounterMode(pSensor));
    else if (!bBuiltIn && eProbe == kProbeTypeDigitalCount)
        SetMode(kModeUnsignedCounter);
    else if (sIDName == ZIDICommon::k_sDigitalControlUnitIDName || sIDName == ZIDICommon::k_sHeatPulserSensorIDName)
        InitDigitalOutConfiguration(nChannel);
}

// Sends the counter mode again to the rotary sensors on external channels, using each sensor's
// present X4 flag. A failure doesn't end the loop, so the remaining sensors are still set up, but
// the result is then false and RUDZeroSensors won't start measuring. With no rotary sensor nothing
// is sent and the result is true.
bool ZIDITrekpadBaseSource::SetupSensorsBeforeCollection()
{
    bool bAll = true;
    for (const ZIDISensor* pSensor : SensorsOfThisSource())
    {
        if (IsChannelBuiltIn(static_cast<unsigned long>(pSensor->m_nChannelIndex)) ||
            pSensor->m_SensorRecord.ProbeType != kProbeTypeRotary)
            continue;
        uint8_t params[2] = {static_cast<uint8_t>(pSensor->m_nChannelIndex), SignedCounterMode(pSensor)};
        if (SendCmdAndGetResponse(kCmdSetSamplingMode, params, sizeof params, nullptr, nullptr, kDefaultTimeoutMs,
                                  nullptr) != 0)
        {
            GUtils::Trace(L"Error sending HBIO_CMD_ID_SET_SAMPLING_MODE on: " + GetDescription(false), __FILE__,
                          __func__, __LINE__);
            bAll = false;
        }
    }
    return bAll;
}

// Puts the channel's port in digital-output mode, then writes 0 to all four lines, then sends the
// output configuration with the same four bytes. The mode goes first and the lines are at 0 before
// the configuration follows. The result codes aren't passed on.
void ZIDITrekpadBaseSource::InitDigitalOutConfiguration(unsigned long nChannelIndex)
{
    HBIO_DEVICE_HANDLE hDevice = GetHBIODeviceHandle();
    const uint8_t nPort = DigitalPort(nChannelIndex);
    const uint8_t mode[2] = {nPort, kModeDigitalOutput};
    // The layout is port, line mask, line values, 0. SetDigitalOutLines and SetDigitalOutLinesSWB
    // build the same four bytes.
    const uint8_t lines[4] = {nPort, kAllLines, 0, 0};
    HBIO_Device_SendCmdAndGetResponse(hDevice, kCmdSetSamplingMode, mode, sizeof mode, nullptr, nullptr,
                                      kDefaultTimeoutMs);
    HBIO_Device_SendCmdAndGetResponse(hDevice, kCmdSetDigitalOutLines, lines, sizeof lines, nullptr, nullptr,
                                      kDefaultTimeoutMs);
    HBIO_Device_SendCmdAndGetResponse(hDevice, kCmdDigitalOutConfig, lines, sizeof lines, nullptr, nullptr,
                                      kDefaultTimeoutMs);
}

// Writes all four lines at once: a line whose bit is 0 in nValue is cleared, not left as it was. A
// value of 2 sends {port, 0x0F, 0x02, 0}. Bits above the low byte are dropped.
int64_t ZIDITrekpadBaseSource::SetDigitalOutLines(unsigned long nChannelIndex, uint32_t nValue)
{
    const uint8_t params[4] = {DigitalPort(nChannelIndex), kAllLines, static_cast<uint8_t>(nValue & 0xFF), 0};
    return HBIO_Device_SendCmdAndGetResponse(GetHBIODeviceHandle(), kCmdSetDigitalOutLines, params, sizeof params,
                                             nullptr, nullptr, kDefaultTimeoutMs);
}

// Unlike SetDigitalOutLines, the caller chooses the mask: bits 8 to 15 of the word are the mask,
// bits 0 to 7 the values. 0x0301 sends mask 0x03 and values 0x01. Higher bits are dropped.
int64_t ZIDITrekpadBaseSource::SetDigitalOutLinesSWB(unsigned long nChannelIndex, uint32_t nWord)
{
    const uint8_t params[4] = {DigitalPort(nChannelIndex), static_cast<uint8_t>((nWord >> 8) & 0xFF),
                               static_cast<uint8_t>(nWord & 0xFF), 0};
    return HBIO_Device_SendCmdAndGetResponse(GetHBIODeviceHandle(), kCmdSetDigitalOutLines, params, sizeof params,
                                             nullptr, nullptr, kDefaultTimeoutMs);
}

void ZIDITrekpadBaseSource::ProcessDeferredCommand(const SDeferredCommand& command)
{
    const auto nChannel = static_cast<unsigned long>(command.m_nChannelIndex);
    switch (command.m_nKind)
    {
    case kCommandLineConfiguration:
        // The queued value must already be packed as mask and values, as SetDigitalOutLinesSWB
        // expects.
        SetDigitalOutLinesSWB(nChannel, static_cast<uint32_t>(command.m_nValue));
        break;
    case kCommandPowerOn:
        // 2 is binary 0010, so the second line goes on and the other three go off. Power-off
        // clears all four.
        SetDigitalOutLines(nChannel, 2);
        break;
    case kCommandPowerOff:
        SetDigitalOutLines(nChannel, 0);
        break;
    default:
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Unknown deferred command");
        break;
    }
}

// True only when *pAutoID has received a nonzero ID. A null pointer or communication trouble
// returns before *pAutoID is touched; on an external channel it is set to 0 before the query, so a
// failed command leaves 0 and no stale ID.
bool ZIDITrekpadBaseSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    if (pAutoID == nullptr || m_bTroubleCommunicating.load())
        return false;
    // Built-in sensors have fixed IDs and need no command: channel 7 gives 110, the other built-in
    // channel 111.
    if (IsChannelBuiltIn(static_cast<unsigned long>(nChannelIndex)))
    {
        *pAutoID = nChannelIndex == 7 ? 110 : 111;
        return true;
    }
    *pAutoID = 0;
    uint8_t nChannel = static_cast<uint8_t>(nChannelIndex);
    uint8_t reply[4] = {};
    long nReply = sizeof reply;
    if (SendCmdAndGetResponse(kCmdGetSensorID, &nChannel, 1, reply, &nReply, kDefaultTimeoutMs, nullptr) != 0)
        return false;
    // A command that succeeds with a reply of the wrong length is taken more seriously than a
    // failed one: it puts the source through its communication-trouble handling.
    if (nReply != static_cast<long>(sizeof reply))
    {
        HandleTroubleCommunicating();
        return false;
    }
    // Copies the four bytes in the host's own byte order; on a little-endian machine 05 00 00 00
    // becomes 5.
    std::memcpy(pAutoID, reply, sizeof reply);
    return *pAutoID != 0;
}

// Rebuilds the list from the first to the last channel, both included. The list is cleared before
// the trouble check, so in trouble the caller gets an empty list and not old entries. Every
// channel that isn't skipped gets an entry, even when no sensor was identified on it.
void ZIDITrekpadBaseSource::AutoIDAll(std::vector<ZUZEChannelSensor>* pvSensors, bool bOnlyEnabledBuiltIns)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pvSensors->clear();
    if (m_bTroubleCommunicating.load())
        return;
    for (uint64_t nChannel = GetFirstChannelIndex(); nChannel <= GetLastChannelIndex(); ++nChannel)
    {
        ZUZEChannelSensor entry;
        entry.m_nChannel = nChannel;
        if (IsChannelBuiltIn(static_cast<unsigned long>(nChannel)))
        {
            if (bOnlyEnabledBuiltIns && !IsBuiltInChannelEnabled(static_cast<unsigned long>(nChannel)))
                continue;
            QueryChannelForID(nChannel, &entry.m_nAutoIDValue);
            entry.m_sSensorIDName = BuiltInSensorIDNameOfChannel(static_cast<unsigned long>(nChannel));
        }
        else
            AutoIDOneChannel(&entry);
        pvSensors->push_back(entry);
    }
}

// Scans the external channels too; what sets it apart from AutoIDAllChannels is that disabled
// built-in channels stay in the list.
void ZIDITrekpadBaseSource::AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors)
{
    AutoIDAll(pvSensors, false);
}

// Leaves disabled built-in channels out. The flag has no effect.
void ZIDITrekpadBaseSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool /*bFlag*/)
{
    AutoIDAll(pvSensors, true);
}

// pBlock must have room for 128 bytes. The time-out argument is ignored in favour of the default
// one. Returns -1 for a null block, otherwise the command's result.
int64_t ZIDITrekpadBaseSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                          int64_t /*nTimeoutMs*/)
{
    if (pBlock == nullptr)
        return -1;
    uint8_t params[7] = {static_cast<uint8_t>(nChannelIndex), 0, 0, 0, 0, static_cast<uint8_t>(kDDSBlockBytes), 0};
    long nReply = kDDSBlockBytes;
    return SendCmdAndGetResponseAllowFailure(kCmdReadMemory, params, sizeof params, pBlock, &nReply,
                                             kDefaultTimeoutMs, nullptr);
}

// Sends a 6-byte header and the 128 data bytes as one command of 134 bytes, so pBlock must supply
// a full block. The monitor and time-out arguments are unused.
int64_t ZIDITrekpadBaseSource::RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                           GProgressMonitor* /*pMonitor*/, int64_t /*nTimeoutMs*/)
{
    if (pBlock == nullptr)
        return -1;
    uint8_t params[6 + kDDSBlockBytes] = {static_cast<uint8_t>(nChannelIndex), 0, 0, 0, 0,
                                          static_cast<uint8_t>(kDDSBlockBytes)};
    std::memcpy(params + 6, pBlock, kDDSBlockBytes);
    return SendCmdAndGetResponse(kCmdWriteMemory, params, sizeof params, nullptr, nullptr, kDefaultTimeoutMs,
                                 nullptr);
}

// Takes a short measurement on the given channels, averages the raw values of each, converts the
// mean to the sensor's units and hands it to ZeroCalibration. All sensors are looked up before
// measuring starts, so one missing sensor ends the call with no zero changed.
void ZIDITrekpadBaseSource::RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes)
{
    // Has to be a named local: it lasts until the function returns and so spans the whole
    // measurement.
    StStopRUDActivity stopReadouts;
    double fPoints = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_TREKPAD_ZERO_NUM_POINTS", 10);
    double fPeriod = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_TREKPAD_ZERO_PERIOD", 0.02);
    const ZIDIBrain* pManager = DevUZABrain(false);
    std::vector<ZIDISensor*> vSensors;
    bool bSlowSensor = false;
    for (const int32_t nChannel : vChannelIndexes)
    {
        ZIDISensor* pSensor =
            pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), static_cast<uint64_t>(nChannel)) : nullptr;
        if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No sensor to zero"))
            return;
        // Keeps vSensors in step with vChannelIndexes; the last loop pairs them by index.
        vSensors.push_back(pSensor);
        const cppstring& sIDName = pSensor->m_SensorRecord.IDName;
        // All channels are measured with one period, so a single motion detector or encoder cart
        // switches the whole group to the slower settings.
        bSlowSensor = bSlowSensor || sIDName == ZIDICommon::k_sMotionDetectorIDName ||
                      sIDName == ZIDICommon::k_sEncoderCartSensorIDName;
    }
    if (bSlowSensor)
    {
        fPoints = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_NUM_POINTS", 5);
        fPeriod = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_MONOCLE_LIVEREADOUTS_PERIOD", 0.05);
    }
    if (m_bTroubleCommunicating.load() || vChannelIndexes.empty())
        return;
    const auto nPoints = static_cast<int64_t>(fPoints);
    // The order matters, and the first failure skips the rest: old measurements are cleared,
    // counter modes sent, the period set, and only then does measuring start.
    if (!StopAndClear() || !SetupSensorsBeforeCollection() ||
        SetMeasurementPeriodWithOversample(fPeriod, 1, 0.02, 0.04, false) != 0 || !StartMeasurements(true))
    {
        GUtils::Trace(L"Can't start zero measurements on: " + GetDescription(false), __FILE__, __func__, __LINE__);
        return;
    }
    // Twice the expected duration, in milliseconds. The defaults give 10 * 0.02 * 2000 = 400 ms,
    // the slow ones 5 * 0.05 * 2000 = 500 ms.
    const auto nLimitMs = static_cast<uint64_t>(static_cast<double>(nPoints) * fPeriod * 2000.0);
    auto AllHavePoints = [&]
    {
        for (const int32_t nChannel : vChannelIndexes)
            if (MeasurementsAvailable(nChannel) < nPoints)
                return false;
        return true;
    };
    bool bReady = AllHavePoints();
    // nWaited adds up the requested sleeps and not clock time, so the real wait can run longer
    // than the limit.
    for (uint64_t nWaited = 0; !bReady && nWaited < nLimitMs && !m_bTroubleCommunicating.load(); nWaited += kZeroPollMs)
    {
        GUtils::OSSleep(kZeroPollMs);
        bReady = AllHavePoints();
    }
    // If the points didn't arrive in time the loop doesn't run, every sensor keeps its zero, and
    // the stop below is still sent. Inside it, a channel that fails is skipped and the others are
    // still zeroed.
    for (size_t i = 0; bReady && i < vChannelIndexes.size(); ++i)
    {
        const int32_t nChannel = vChannelIndexes[i];
        ZIDISensor* pSensor = vSensors[i];
        const int64_t nAvailable = MeasurementsAvailable(nChannel);
        if (nAvailable < nPoints)
        {
            GUtils::Trace(L"Couldn't get zero on: " + GetDescription(false), __FILE__, __func__, __LINE__);
            continue;
        }
        // Takes everything that has arrived by now, which may be more than nPoints, and averages
        // it all.
        std::vector<int> vValues(static_cast<size_t>(nAvailable));
        long nRead = 0;
        if (ReadMeasurements(nChannel, vValues.data(), nullptr, static_cast<long>(nAvailable), &nRead) != 0 ||
            nRead != nAvailable)
        {
            GUtils::Trace(L"Bad result or nMeasurementsAvailable != nMeasurementsRead in livereadouts on: " +
                              GetDescription(false),
                          __FILE__, __func__, __LINE__);
            continue;
        }
        // 64 bits: a thousand raw values may overflow a 32-bit sum.
        int64_t nSum = 0;
        for (const int nValue : vValues)
            nSum += nValue;
        // Integer division drops the fraction: a sum of 1007 over 10 values gives 100.
        const int64_t nMean = nRead > 0 ? nSum / nRead : 0;
        double fValue = pSensor->CalibrateData(ConvertToVoltage(
            static_cast<int>(pSensor->m_nChannelIndex), static_cast<int>(nMean), pSensor->m_SensorRecord.ProbeType, true));
        // The motion detector's present zero offset enters the value first. With a calibrated 0.5
        // and an offset of 0.2 the new zero is taken at 0.3, or at -0.7 when the sensor is
        // reversed.
        if (pSensor->m_SensorRecord.IDName == ZIDICommon::k_sMotionDetectorIDName)
            fValue = pSensor->IsReverse() ? -(fValue + pSensor->GetZeroOffset()) : fValue - pSensor->GetZeroOffset();
        pSensor->ZeroCalibration(fValue);
    }
    if (!StopAndClear())
        GUtils::Trace(L"Can't stop " + GetDescription(false), __FILE__, __func__, __LINE__);
}
