// What the older interface's source does to the sensors on its channels: identification, live readings,
// zeroing, smart-sensor memory, outputs and identify.
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Objects/GApplicationServices.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZIDICommon;

namespace
{
// The reply lengths below are what each read asks for; the count that comes back may be smaller,
// so the buffers are cut to it before parsing.
constexpr long kIDReadTimeoutMs = 750;
constexpr unsigned long kOneIDReplyBytes = 47;
constexpr unsigned long kAllIDReplyBytes = 89;
constexpr unsigned long kLiveReplyBytes = 19;
constexpr long kLiveReadTimeoutMs = 500;
// Five waits of 50 ms: a live reading gets up to 250 ms to arrive, on top of the command delay.
constexpr int kLiveWaits = 5;
constexpr uint64_t kLiveWaitMs = 50;
constexpr unsigned long kDDSReplyBytes = 1797;
// Larger than the reply asked for, so the text read never fills the buffer.
constexpr unsigned long kDDSBufferBytes = 2048;
constexpr long kDDSReadTimeoutMs = 1000;
constexpr uint64_t kDDSBytes = 128;
// Twenty waits of 10 ms: a silent channel is given up after about 200 ms.
constexpr int kScanWaits = 20;
constexpr uint64_t kScanWaitMs = 10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The resource is a switch for turning the feature off: only the text 1 disables it. It is read
// once and kept, so a later change of the resource has no effect while the program runs.
bool AutoIDOn()
{
    static const bool s_bOn =
        QBXResourceStrings::StringValueForKeyOrDefault(L"IDSX_TURN_OFF_BENCHLINK_AUTOID", L"0") != L"1";
    return s_bOn;
}

// Never gives 0, since ReadChannelInputValue refuses a count of 0. A missing key gives 10, a
// fraction is cut (9.7 gives 9), and a value below 1 or NaN gives 1.
uint64_t CountFromResources(const wchar_t* pKey)
{
    const double f = QBXResourceStrings::GetRealFromStringsFile(pKey, 10);
    return f >= 1 ? static_cast<uint64_t>(f) : 1;
}

// An auto-ID value of a reply, which is no number outside 32 bits.
bool ReadAutoID(double fValue, int64_t* pID)
{
    return Benchlink::ReadWholeNumber(fValue, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max(), pID);
}

// Accepts null, so callers can pass the result of a lookup directly.
bool IsMotionDetector(const ZIDISensor* pSensor)
{
    return pSensor != nullptr && pSensor->m_SensorRecord.IDName == k_sMotionDetectorIDName;
}
} // namespace

// -- Identification.

void ZIDIBenchlinkSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFullSetup)
{
    if (!GUtils::AssertPreamble(pvSensors != nullptr, __FILE__, __func__, __LINE__, L"No list"))
        return;
    pvSensors->clear();
    // One entry for each channel from CH1 to DIG2, in index order. The reply lists its values in
    // the same order, so value k belongs to entry k.
    for (uint64_t i = Benchlink::knCH1Index; i <= Benchlink::knDIG2Index; ++i)
    {
        ZUZEChannelSensor entry;
        entry.m_nChannel = i;
        pvSensors->push_back(entry);
    }
    // With auto-ID off the caller still gets the full list of channels, without identified
    // sensors. A bad reply, by contrast, gives back an empty list.
    if (!AutoIDOn())
        return;
    if (bFullSetup)
    {
        Wakeup();
        // The reset is left out while the interface holds remote data.
        if (!IsRemoteDataAvailable())
            Reset();
        PowerAlwaysOn();
    }
    // Old bytes must go before the query, or the fixed-length read would begin with them and the
    // values would land on the wrong channels.
    ClearInput();
    Send(Benchlink::MakeAutoIDAllChannelsQueryCommand(0), CommandDelay());
    std::string sReply(kAllIDReplyBytes, '\0');
    // The count goes in as the number of bytes wanted and comes back as the number received.
    unsigned long nCount = kAllIDReplyBytes;
    const int64_t nResult =
        RUDRawBytesFromInterface(sReply.data(), &nCount, kAllIDReplyBytes, kIDReadTimeoutMs);
    std::vector<double> vValues;
    if (nResult >= 0 && nCount > 0)
    {
        sReply.resize(nCount);
        Benchlink::ParseTextData(sReply.c_str(), &vValues);
    }
    // A value that is no auto-ID makes the reply the unit's nonsense, as a wrong count does.
    std::vector<int32_t> vIDs;
    // Values that are no auto-ID are dropped here, and the size comparison below then notices the
    // loss.
    for (const double fValue : vValues)
        if (int64_t nID = 0; ReadAutoID(fValue, &nID))
            vIDs.push_back(static_cast<int32_t>(nID));
    // Both sizes are needed. One value too many with one of them bad would still give the right
    // number of IDs, but shifted onto the wrong channels. A single bad value such as 1e12
    // therefore rejects the whole reply.
    if (vIDs.size() == Benchlink::kNumTotalChannels && vValues.size() == vIDs.size())
        for (std::size_t k = 0; k < vIDs.size(); ++k)
            (*pvSensors)[k].m_nAutoIDValue = vIDs[k];
    else
        pvSensors->clear();
    ClearInput();
    for (ZUZEChannelSensor& entry : *pvSensors)
    {
        ZUZESensorRecord record;
        // An ID the sensor map doesn't know keeps its number and gets no name. A record found with
        // an empty name sets the ID back to 0.
        if (!ZIDISensorMap::FindSensorRecordByAutoID(
                entry.m_nAutoIDValue, Benchlink::IsDigitalChannelIndex(entry.m_nChannel), &record))
            continue;
        entry.m_sSensorIDName = record.IDName;
        if (entry.m_sSensorIDName.empty())
            entry.m_nAutoIDValue = 0;
    }
    // The source's sensors are set up again after the query, also when the reply was rejected and
    // the list is empty.
    if (const ZIDIBrain* pManager = DevUZABrain(false))
        for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
            SetupSensor(pSensor);
}

// Asks one channel for its sensor's auto-ID. It writes *pAutoID only when it returns true, and it
// sends nothing while the port is unusable or a collection runs.
bool ZIDIBenchlinkSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    if (!GUtils::AssertPreamble(pAutoID != nullptr, __FILE__, __func__, __LINE__, L"No output"))
        return false;
    if (!IsPortUsable() || RUDIsCollecting())
        return false;
    // Holds the other activity on the interfaces until the method returns, so no other reader
    // takes the reply.
    StStopRUDActivity hold;
    ClearInput();
    Wakeup();
    // Cleared a second time because the wake-up can itself bring in bytes, which would otherwise
    // be read as the start of the reply.
    ClearInput();
    Send(Benchlink::MakeChannelAutoIDQueryCommand(nChannelIndex, 0), CommandDelay());
    std::string sReply(kOneIDReplyBytes, '\0');
    unsigned long nCount = kOneIDReplyBytes;
    const int64_t nResult =
        RUDRawBytesFromInterface(sReply.data(), &nCount, kOneIDReplyBytes, kIDReadTimeoutMs);
    bool bFound = false;
    if (nResult >= 0 && nCount > 0)
    {
        sReply.resize(nCount);
        std::vector<double> vValues;
        Benchlink::ParseTextData(sReply.c_str(), &vValues);
        // Only the first value counts. An ID of 0 is an answer too: the method returns true and
        // leaves it to the caller to judge it.
        if (int64_t nID = 0; !vValues.empty() && ReadAutoID(vValues.front(), &nID))
        {
            *pAutoID = static_cast<int32_t>(nID);
            bFound = true;
        }
    }
    ClearInput();
    return bFound;
}

// Asks the channels one after another which are active. The result is all or nothing: one channel
// that stays silent ends the scan and empties the list, while a command that could not be sent
// only skips its channel.
std::vector<uint64_t> ZIDIBenchlinkSource::ScanForActiveChannels()
{
    std::vector<uint64_t> vActive;
    if (!IsPortUsable() || RUDIsCollecting() || RUDIsGettingLiveReadouts())
        return vActive;
    // The device is switched to text before the stream is made, since the stream reads records of
    // text. IsPortUsable has already established that the device exists.
    m_pDevice->Message(GMsg::kIgnoreSubPackets, nullptr);
    m_pDevice->Message(GMsg::kSetDeviceTextMode, nullptr);
    ZIDIBenchlinkTextInputStream stream(this);
    bool bFailed = false;
    for (uint64_t i = Benchlink::knCH1Index; i <= Benchlink::knDIG2Index && !bFailed; ++i)
    {
        Wakeup();
        if (Send(Benchlink::MakeChannelStatusQueryCommand(i, 1), CommandDelay()) < 0)
            continue;
        stream.AppendAvailableBytes();
        bool bAnswered = false;
        for (int nWait = 0; nWait < kScanWaits && !bAnswered; ++nWait)
        {
            if (stream.AvailableBlocks() != 0)
            {
                std::vector<double> vValues;
                stream.ProcessNextRecord(&vValues);
                // Active means a record of exactly three values with the first above 0. A record
                // of another shape still counts as an answer, so the scan goes on.
                if (vValues.size() == 3 && vValues[0] > 0)
                    vActive.push_back(i);
                bAnswered = true;
                break;
            }
            GUtils::OSSleep(kScanWaitMs);
            stream.AppendAvailableBytes();
        }
        bFailed = !bAnswered;
    }
    // Channels found before the failure are dropped as well, so the caller can't take a partial
    // list for a full one.
    if (bFailed)
        vActive.clear();
    return vActive;
}

// -- Live readings.

double ZIDIBenchlinkSource::CorrectMotionDetectorReading(double d, double fRoomCelsius)
{
    // At 26.37 degrees the temperature term vanishes and only the constant 0.0489 is added. A
    // distance of 1 at 20 degrees gives 1 - (-6.37 * -0.001815085 - 0.0489), about 1.0373.
    return d - ((fRoomCelsius - 26.37) * (-0.001732063 * d - 8.3022e-05) - 0.0489);
}

// Sends the live query nCount times, one reply after each, and averages what comes back. It blocks
// the caller meanwhile. The port must be usable and a sensor must be on the channel, or the result
// stays NaN.
void ZIDIBenchlinkSource::ReadChannelInputValue(uint64_t nChannelIndex, double* pValue, uint64_t nCount)
{
    if (!GUtils::AssertPreamble(pValue != nullptr && nCount > 0, __FILE__, __func__, __LINE__,
                                L"Nothing to read"))
        return;
    // No answer is no reading: NaN, never a valid 0.
    *pValue = kNaN;
    const ZIDIBrain* pManager = DevUZABrain(false);
    const ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), nChannelIndex) : nullptr;
    if (!IsPortUsable() || pSensor == nullptr)
        return;
    double fSum = 0.0;
    uint64_t nAnswers = 0;
    for (uint64_t n = 0; n < nCount; ++n)
    {
        // Clearing in each round keeps a reply that came too late for the last round from being
        // counted in this one.
        ClearInput();
        Send(Benchlink::MakeChannelLiveDataQueryCommand(nChannelIndex), CommandDelay());
        for (int nWait = 0;
             nWait < kLiveWaits && RUDRawBytesAvailable() < static_cast<int64_t>(kLiveReplyBytes); ++nWait)
            GUtils::OSSleep(kLiveWaitMs);
        // A round without a full reply is skipped and not repeated, so a silent channel costs the
        // full wait in each round.
        if (RUDRawBytesAvailable() < static_cast<int64_t>(kLiveReplyBytes))
            continue;
        std::string sReply(kLiveReplyBytes, '\0');
        unsigned long nRead = kLiveReplyBytes;
        if (RUDRawBytesFromInterface(sReply.data(), &nRead, kLiveReplyBytes, kLiveReadTimeoutMs) < 0)
            continue;
        sReply.resize(nRead);
        std::vector<double> vValues;
        Benchlink::ParseTextData(sReply.c_str(), &vValues);
        // Exactly one finite number is a reading. A NaN let into the sum would spoil the mean of
        // all the good ones.
        if (vValues.size() == 1 && std::isfinite(vValues[0]))
        {
            fSum += vValues[0];
            ++nAnswers;
        }
    }
    if (nAnswers == 0)
        return;
    // Divided by the answers, not by nCount: with 8 answers to 10 queries the sum is divided by 8.
    double d = fSum / static_cast<double>(nAnswers);
    if (IsMotionDetector(pSensor))
    {
        const GPreferences* pPrefs = GApplicationServices::Get().GetPreferences();
        // The correction is linear in the distance, so correcting the mean once equals correcting
        // each reading. Without preferences the room is taken to be at 20 degrees.
        d = CorrectMotionDetectorReading(d, pPrefs != nullptr ? pPrefs->GetTemperatureInCelsius() : 20.0);
    }
    *pValue = d;
}

bool ZIDIBenchlinkSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (!GUtils::AssertPreamble(pValue != nullptr, __FILE__, __func__, __LINE__, L"No output"))
        return false;
    // Calibration has a count of its own in the resources, so its readings can be averaged over
    // more or fewer queries than ordinary live readouts.
    const uint64_t nCount = m_bCalibrationLiveReadouts
                                ? CountFromResources(L"IDSX_AVERAGE_9_COMMANDS_CALIBRATION")
                                : CountFromResources(L"IDSX_AVERAGE_9_COMMANDS_LIVEREADOUT");
    ReadChannelInputValue(nChannelIndex, pValue, nCount);
    // NaN is how ReadChannelInputValue reports that nothing was answered; here it becomes false.
    return std::isfinite(*pValue);
}

// A refusal by the base is final. Otherwise recent firmware may always poll, and older firmware
// may poll unless a sensor listed in the resources is on this source.
bool ZIDIBenchlinkSource::IsSensorPollingAllowed()
{
    if (!ZIDISource::IsSensorPollingAllowed())
        return false;
    const double fMinVersion = GTextUtils::CPPStringToReal(QBXResourceStrings::StringValueForKeyOrDefault(
        L"IDSX_MIN_BENCHLINK_OS_VERSION_FOR_SENSOR_POLLING", L"0"));
    // The negation lets a version that can't be compared (NaN) count as recent enough. A missing
    // key reads as 0.
    if (!(fMinVersion > m_fFirmwareVersion))
        return true;
    // The listed names are consecutive strings found by position between two keys, so their order
    // in the resources matters. If either key is missing, polling is allowed.
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SENSOR_POLLING_BAD_SENSOR1");
    const uint64_t nLast = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SENSOR_POLLING_LAST_BAD_SENSOR");
    if (nFirst == QBXResourceStrings::kNotFound || nLast == QBXResourceStrings::kNotFound)
        return true;
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return true;
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
        for (uint64_t i = nFirst; i < nLast; ++i)
            if (QBXResourceStrings::GetStringByIndex(i) == pSensor->m_SensorRecord.IDName)
                return false;
    return true;
}

// -- Zeroing.

void ZIDIBenchlinkSource::RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes)
{
    // Held for all the rounds, so that live readouts don't mix their queries with these.
    StStopRUDActivity hold;
    GStWaitCursor cursor;
    Wakeup();
    const uint64_t nRounds = CountFromResources(L"IDSX_AVERAGE_9_COMMANDS_ZERO");
    std::vector<double> vSums(vChannelIndexes.size(), 0.0);
    std::vector<uint64_t> vCounts(vChannelIndexes.size(), 0);
    // Each round reads every channel once, instead of finishing one channel first, so the means of
    // the channels cover the same stretch of time.
    for (uint64_t n = 0; n < nRounds; ++n)
        for (std::size_t i = 0; i < vChannelIndexes.size(); ++i)
        {
            double fValue = kNaN;
            // One query per call, because the averaging is done here. A motion detector's value
            // comes back already corrected for the room temperature.
            ReadChannelInputValue(static_cast<uint64_t>(vChannelIndexes[i]), &fValue, 1);
            if (std::isfinite(fValue))
            {
                vSums[i] += fValue;
                ++vCounts[i];
            }
        }
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    for (std::size_t i = 0; i < vChannelIndexes.size(); ++i)
    {
        ZIDISensor* pSensor =
            pManager->GetSensorForChannelIndex(GetID(), static_cast<uint64_t>(vChannelIndexes[i]));
        if (pSensor == nullptr)
            continue;
        // Each channel's mean is over its own readings; a channel that gave none keeps its zero.
        if (vCounts[i] == 0)
        {
            GUtils::Trace(L"No readings to zero channel " + std::to_wstring(vChannelIndexes[i]), __FILE__,
                          __func__, __LINE__);
            continue;
        }
        const double fMean = vSums[i] / static_cast<double>(vCounts[i]);
        // The new zero is given as a converted or calibrated value, not as the raw mean. A motion
        // detector's reading is already a distance, so it only needs its units converted.
        pSensor->ZeroCalibration(IsMotionDetector(pSensor) ? pSensor->HandleUnitConversion(fMean)
                                                           : pSensor->CalibrateData(fMean));
    }
}

// -- Smart-sensor memory.

int64_t ZIDIBenchlinkSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t)
{
    int32_t nID = 0;
    // The ID query doubles as the test that a sensor answers on the channel; the ID itself isn't
    // used. It also refuses while a collection runs, and in these cases the interface is left
    // without the reset below.
    if (pBlock == nullptr || !QueryChannelForID(nChannelIndex, &nID))
        return -1;
    // The block below ends the hold before ResetAndReInit runs; the answer is declared outside so
    // that it outlives the block.
    int64_t nAnswer = -1;
    {
        StStopRUDActivity hold;
        bool bText = true;
        m_pDevice->Message(GMsg::kSetDeviceTextMode, &bText);
        ClearInput();
        Wakeup();
        PowerAlwaysOn();
        const double fChannel = static_cast<double>(nChannelIndex);
        // The three commands must go out in this order, and the first failed send ends the
        // attempt. The second one is given at least 20 ms, even on USB where the usual delay is 5
        // ms.
        if (Send(Benchlink::MakeCommandString({1, fChannel, 0}), CommandDelay()) >= 0 &&
            Send(Benchlink::MakeCommandString({1, fChannel, 1, 0}), std::max(CommandDelay(), 20)) >= 0 &&
            Send(Benchlink::MakeCommandString({Benchlink::k_nReadDDSBlockCmdValue, fChannel, -1}),
                 CommandDelay()) >= 0)
        {
            std::string sReply(kDDSBufferBytes, '\0');
            unsigned long nCount = kDDSReplyBytes;
            const int64_t nResult =
                RUDRawBytesFromInterface(sReply.data(), &nCount, kDDSReplyBytes, kDDSReadTimeoutMs);
            if (nResult >= 0 && nCount > 0)
            {
                sReply.resize(nCount);
                std::vector<double> vValues;
                Benchlink::ParseTextData(sReply.c_str(), &vValues);
                // Every value a byte, or the block is the unit's nonsense and nothing of it is taken.
                std::vector<uint8_t> vBytes;
                for (const double fValue : vValues)
                    if (int64_t nByte = 0; Benchlink::ReadWholeNumber(fValue, 0, 0xFF, &nByte))
                        vBytes.push_back(static_cast<uint8_t>(nByte));
                // Both sizes are compared so that one bad value rejects the block: a 256 among 128
                // values leaves 127 bytes. pBlock must have room for 128 bytes and stays untouched
                // on failure.
                if (vValues.size() == kDDSBytes && vBytes.size() == kDDSBytes)
                {
                    std::copy(vBytes.begin(), vBytes.end(), pBlock);
                    nAnswer = 0;
                }
            }
        }
    }
    // Reached after success and failure alike, to bring the interface back from the set-up the
    // commands above gave the channel.
    ResetAndReInit();
    return nAnswer;
}

int64_t ZIDIBenchlinkSource::RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock,
                                                          GProgressMonitor* pMonitor, int64_t)
{
    if (pBlock == nullptr)
        return -1;
    std::vector<std::string> vCommands;
    // The 128 bytes go out as 16 commands of 8 bytes, each with its row number: row 3 carries
    // bytes 24 to 31. All are built before the first is sent, and pBlock must hold the full 128
    // bytes.
    for (uint64_t i = 0; i < 16; ++i)
    {
        std::vector<double> v = {Benchlink::k_nWriteDDSBlockCmdValue,
                                 static_cast<double>(Benchlink::ConvertChannelIndexToID(nChannelIndex)),
                                 static_cast<double>(i)};
        for (uint64_t k = 0; k < 8; ++k)
            v.push_back(pBlock[8 * i + k]);
        vCommands.push_back(Benchlink::MakeCommandString(v));
    }
    // The whole write uses the archive delay after each command, in place of the ordinary command
    // delay.
    const auto nArchive = static_cast<int32_t>(RUDGetArchiveProtocolTimeout());
    Reset();
    int64_t nResult = Send(Benchlink::MakeSetupChannelCommand(nChannelIndex, 1), nArchive);
    if (nResult >= 0)
    {
        // The first failed send stops the rows, so the sensor may be left with only part of the
        // block written; the caller learns this from the negative result.
        for (std::size_t j = 0; j < vCommands.size() && nResult >= 0; ++j)
        {
            nResult = Send(vCommands[j], nArchive);
            // The rows move the progress from 30 to 90 (30 + 4 * 15); a null monitor is allowed.
            if (pMonitor != nullptr && nResult >= 0)
                pMonitor->SetMonitorProgress(static_cast<uint32_t>(30 + 4 * j));
        }
        if (pMonitor != nullptr)
            pMonitor->SetMonitorProgress(99);
        if (nResult >= 0)
        {
            // The channel is set up again only after all 16 rows were sent, first with 1 and then
            // with 14.
            nResult = Send(Benchlink::MakeSetupChannelCommand(nChannelIndex, 1), nArchive);
            if (nResult >= 0)
                nResult = Send(Benchlink::MakeSetupChannelCommand(nChannelIndex, 14), nArchive);
        }
    }
    ResetAndReInit();
    // A negative result is passed on; a send that returned a positive value is reported as 0.
    return nResult < 0 ? nResult : 0;
}

// -- Outputs and identify.

void ZIDIBenchlinkSource::DoAnalogOut()
{
    StStopRUDActivity hold;
    Wakeup();
    Send(Benchlink::MakeAnalogOutCommand(m_AnalogOut), CommandDelay());
    // Waveform 0 stands for no output, the same value StopAnalogOut sends, so sending such
    // settings clears the flag.
    m_bAnalogOutputActive = m_AnalogOut.m_nWaveform != 0;
}

void ZIDIBenchlinkSource::StopAnalogOut()
{
    StStopRUDActivity hold;
    Wakeup();
    // The stop uses settings of its own, so m_AnalogOut keeps the user's choice and a later
    // DoAnalogOut can send it again.
    SAnalogOut off;
    off.m_nWaveform = 0;
    off.m_fFrequency = 1;
    off.m_fAmplitude = 2;
    Send(Benchlink::MakeAnalogOutCommand(off), CommandDelay());
    m_bAnalogOutputActive = false;
}

void ZIDIBenchlinkSource::StopDigitalOut()
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager == nullptr)
        return;
    // Only channels with a digital control unit get the command, which sets their lines to 0;
    // other sensors are left alone.
    for (const ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
        if (pSensor->m_SensorRecord.IDName == k_sDigitalControlUnitIDName)
            Send(Benchlink::MakeDigitalOutControlNibble(pSensor->m_nChannelIndex, 0), CommandDelay());
}

void ZIDIBenchlinkSource::SetMDUnderSampleForChannelIndex(uint64_t nChannelIndex, uint64_t nUnderSample)
{
    const ZIDIBrain* pManager = DevUZABrain(false);
    ZIDISensor* pSensor =
        pManager != nullptr ? pManager->GetSensorForChannelIndex(GetID(), nChannelIndex) : nullptr;
    // Decided by the probe type, not by the sensor's name as in IsMotionDetector, and anything
    // else on the channel is ignored.
    if (pSensor == nullptr || pSensor->m_SensorRecord.ProbeType != kProbeTypeMD)
        return;
    // Factors 0 and 1 both mean no undersampling in the flag, but the command is still sent, so
    // the interface gets the new factor in each case.
    pSensor->m_bMDUnderSample = nUnderSample > 1;
    Send(Benchlink::MakeMotionDetectorUndersampleCommand(nChannelIndex, nUnderSample), CommandDelay());
}

// Makes the interface show itself with sounds and blinking lights. It does nothing during a
// collection and blocks the caller for at least 3 s: ten rounds of three lights at 100 ms each,
// plus the command delays.
void ZIDIBenchlinkSource::Identify()
{
    if (RUDIsCollecting())
        return;
    StStopRUDActivity hold;
    for (int i = 0; i < 10; ++i)
    {
        const double f = i;
        // The three values climb with each round, from 100, 150 and 200 in the first to 190, 285
        // and 245 in the last.
        Send(Benchlink::MakeCommandString(
                 {Benchlink::k_nSoundCmdValue, 100 + 10 * f, 255, 150 + 15 * f, 255, 200 + 5 * f, 255}),
             CommandDelay());
        for (int nLED : {Benchlink::knRedLED, Benchlink::knYellowLED, Benchlink::knGreenLED})
        {
            Send(Benchlink::MakeCommandString({Benchlink::k_nLEDCmdValue, static_cast<double>(nLED), 1}),
                 CommandDelay());
            // Keeps the light on long enough to be seen before the next command turns it off.
            GUtils::OSSleep(100);
            Send(Benchlink::MakeCommandString({Benchlink::k_nLEDCmdValue, static_cast<double>(nLED), 0}),
                 CommandDelay());
        }
    }
}
