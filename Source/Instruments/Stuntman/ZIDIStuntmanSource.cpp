/*
 * Talks to the unit through the blob layer: it opens the device, reads calibration and status,
 * keeps the channel mask, and serves live readings, zeroing and collections. Measurement blobs
 * arrive on the reader thread, are split by channel, and the two force ranges are merged into one
 * force channel. That merging needs the calibration records loaded when the device opens; until
 * then, requests for force are served from the low range. Commands that change the stream follow
 * one order: stop, clear the buffers, set up, start. The channel flags decide which sensors are
 * offered and are stored on the unit as the user mask.
 */
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/Stuntman/GStuntmanDevice.h"
#include "Instruments/Stuntman/ZIDICollectHandlerStuntman.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

using namespace GBlobProtocol;

namespace
{
// One built-in sensor: channel, sensor ID name, the number reported by automatic identification,
// and the resource key that tells whether it is on by default.
struct SBuiltInSensor
{
    uint64_t m_nChannel;
    const wchar_t* m_pIDName;
    int32_t m_nAutoID;
    const wchar_t* m_pDefaultOnKey;
};

// In the order the unit's sensors are identified: X, Y, Z, altimeter, force.
constexpr SBuiltInSensor kBuiltInSensors[] = {
    {5, ZIDICommon::k_sSMNAccXIDName, 102, L"IDSX_STUNTMAN_DEFAULT_ACCX"},
    {4, ZIDICommon::k_sSMNAccYIDName, 103, L"IDSX_STUNTMAN_DEFAULT_ACCY"},
    {6, ZIDICommon::k_sSMNAccZIDName, 104, L"IDSX_STUNTMAN_DEFAULT_ACCZ"},
    {3, ZIDICommon::k_sSMNAltimeterIDName, 101, L"IDSX_STUNTMAN_DEFAULT_ALTIMETER"},
    {7, ZIDICommon::k_sSMNForceIDName, 100, L"IDSX_STUNTMAN_DEFAULT_FORCE"},
};

// Null for a channel without a built-in sensor, such as 0 to 2. The pointer leads into a constant
// table and stays valid.
const SBuiltInSensor* BuiltIn(uint64_t nChannel)
{
    for (const SBuiltInSensor& sensor : kBuiltInSensors)
        if (sensor.m_nChannel == nChannel)
            return &sensor;
    return nullptr;
}

// Halves go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
double Round(double f)
{
    return std::floor(f + 0.5);
}

// A calibration page's offset and slope: force in newtons = K0 + K1 x volts.
void PageCoefficients(const GSensorDDSRec& record, int nPage, double* pK0, double* pK1)
{
    const GCalibrationPage page = record.CalibrationPages[nPage];
    *pK0 = page.CalibrationCoefficientA;
    *pK1 = page.CalibrationCoefficientB;
}

void TraceLine(const cppstring& sText)
{
    if (GUtils::IsLogOpen())
        GUtils::Trace(sText);
}

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}
} // namespace

// One list for all sources of this class, not one for each unit.
std::vector<GPortRef> ZIDIStuntmanSource::kvBluetoothPortRefs;

ZIDIStuntmanSource::ZIDIStuntmanSource(GStdObject* pParent) : ZIDIBlobSource(kStdObjectTypeSourceRUDStuntman, pParent)
{
    InitDefaultChannels();
}

// The count comes from the device object, so it is 0 until InitDevice has made one.
int32_t ZIDIStuntmanSource::DeviceChannelCount() const
{
    const auto* pDevice = dynamic_cast<const GStuntmanDevice*>(m_pDevice);
    return pDevice != nullptr ? pDevice->m_nChannelCount : 0;
}

cppstring ZIDIStuntmanSource::GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex)
{
    const SBuiltInSensor* pSensor = BuiltIn(nChannelIndex);
    return pSensor != nullptr ? cppstring(pSensor->m_pIDName) : cppstring();
}

// Every flag is cleared first, so channels outside the table end up off. A built-in sensor is on
// only if its resource string is exactly "on".
void ZIDIStuntmanSource::InitDefaultChannels()
{
    std::fill(std::begin(m_bChannelEnabled), std::end(m_bChannelEnabled), false);
    for (const SBuiltInSensor& sensor : kBuiltInSensors)
        m_bChannelEnabled[sensor.m_nChannel] =
            QBXResourceStrings::StringValueForKey(sensor.m_pDefaultOnKey) == L"on";
}

// ---- Device

int64_t ZIDIStuntmanSource::InitDevice(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return -1;
    // Copied first, because the device is given a pointer to the member, which lives as long as
    // the source, and not to the caller's object.
    m_PortRef = *pPortRef;
    if (m_pDevice != nullptr)
    {
        if (m_pDevice->IsOpen())
            m_pDevice->Close();
        DeleteDevice();
    }
    // An empty port is no error: the result is 0 but there is no device. OpenDevice therefore
    // tests the pointer and not the result.
    if (m_PortRef.m_ePortType == kPortTypeNone || m_PortRef.m_sDisplayName.empty())
        return 0;
    // Made before the base's initialisation, since DeviceChannelCount can only answer once the
    // device exists.
    m_pDevice = new GStuntmanDevice(this, &m_PortRef);
    const int64_t nResult = ZIDIBlobSource::InitDevice(&m_PortRef);
    if (nResult != 0)
        DeleteDevice();
    return nResult;
}

int64_t ZIDIStuntmanSource::OpenDevice(GPortRef* pPortRef)
{
    if (m_pDevice == nullptr)
        InitDevice(pPortRef);
    if (m_pDevice == nullptr)
        return -1;
    // The init command has to be the first: its response synchronises the stream, and the reads
    // below depend on that.
    if (m_pDevice->Open(&m_PortRef) == 0 &&
        SendCmdAndGetResponse(kCmdInit, nullptr, 0, nullptr, nullptr, kCommandTimeoutMs, nullptr) == 0)
    {
        // The results of these three steps do not fail the opening. Without calibration records,
        // for example, the unit still works and force comes from the low range.
        InitCombinedForceSensor();
        CheckRemoteDataAvailable();
        GetUserSensorMask();
        return 0;
    }
    // A failed opening leaves no device behind, so the next call starts with InitDevice again.
    if (m_pDevice->IsOpen())
        m_pDevice->Close();
    DeleteDevice();
    return -1;
}

// Loads what is needed to merge the two force ranges. Everything is read into locals first, and
// any failure returns with the flag still down. Once the flag is up, later calls return at once.
int64_t ZIDIStuntmanSource::InitCombinedForceSensor()
{
    if (m_bCombinedForceReady)
        return 0;
    uint8_t record[kSensorDDSRecSize];
    // All regions go through the same buffer, so a record has to be unpacked before the next one
    // is read.
    const auto ReadRecord = [this, &record](int nRegion) -> int64_t
    {
        const int64_t nRead =
            ReadNonVolatileMemory(nRegion, record, 0, kSensorDDSRecSize, kCommandTimeoutMs, nullptr);
        if (nRead != 0)
            return nRead;
        return ZIDISensor::VerifyDDSChecksum(record, true) ? 0 : -1;
    };
    GSensorDDSRec low{}, high{};
    if (const int64_t n = ReadRecord(1); n != 0)
        return n;
    ZIDISensor::UnMarshallDDSRec(&low, record);
    if (const int64_t n = ReadRecord(2); n != 0)
        return n;
    ZIDISensor::UnMarshallDDSRec(&high, record);
    // This record is only read and checked; its contents are not used, but a bad checksum here
    // keeps the merging off.
    if (const int64_t n = ReadRecord(7); n != 0)
        return n;
    double fK0 = 0, fK1 = 0;
    PageCoefficients(low, 0, &fK0, &fK1);
    // The reader thread combines the ranges as soon as the flag is up: everything it reads goes first.
    EThreadPriority eSaved = kThreadPriorityNormal;
    if (m_pPriorityMutex == nullptr || !m_pPriorityMutex->TryLockMutex(kMutexTimeoutMs, &eSaved))
        return -1;
    m_LowRangeForceRec = low;
    m_HighRangeForceRec = high;
    // The raw low-range value at zero force: K0 + K1 x volts = 0 gives volts = -K0 / K1, so K0 =
    // -50 and K1 = 20 put zero at 2.5 volts, which is then turned into a raw value. The step
    // through int64_t avoids converting a negative double straight to an unsigned type, which C++
    // leaves undefined.
    m_nZeroRaw = static_cast<uint16_t>(static_cast<int64_t>(Round((-fK0 / fK1 - kVoltsOffset) / kVoltsPerBit)));
    m_bPositiveSlope = fK1 > 0;
    m_bCombinedForceReady = true;
    m_pPriorityMutex->UnlockMutex(eSaved);
    return 0;
}

// The buffer must hold kStatusBytes whatever count the caller passes in, since the count is
// overwritten here. Callers that read late bytes check the returned count.
int64_t ZIDIStuntmanSource::GetStatus(uint8_t* pStatus, long* pBytes)
{
    *pBytes = kStatusBytes;
    return SendCmdAndGetResponse(kCmdGetStatus, nullptr, 0, pStatus, pBytes, kCommandTimeoutMs, nullptr);
}

// Each half byte is a decimal digit, with byte 2 before the point and byte 1 after it: 0x12 and
// 0x34 give 12.34.
double ZIDIStuntmanSource::FirmwareVersionFromStatus(const uint8_t* pStatus)
{
    const auto Tens = [](uint8_t n) { return (n >> 4) & 0x0F; };
    const auto Units = [](uint8_t n) { return n & 0x0F; };
    return Tens(pStatus[2]) * 10 + Units(pStatus[2]) + Tens(pStatus[1]) * 0.1 + Units(pStatus[1]) * 0.01;
}

int64_t ZIDIStuntmanSource::RUDTestConnection()
{
    uint8_t status[kStatusBytes] = {};
    long nBytes = 0;
    if (const int64_t nResult = GetStatus(status, &nBytes); nResult != 0)
    {
        SetFirmwareVersion(0.01);
        return nResult;
    }
    SetFirmwareVersion(FirmwareVersionFromStatus(status));
    if (GetBusyPercentDone() < 100)
    {
        GProgressMonitor monitor(true);
        monitor.m_sInformationText = GTextUtils::StringReplace(
            QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_BUSY"),
            QBXResourceStrings::StringValueForKey(L"IDSX_STUNTMAN_BUSY_SUB"), GetDescription(false), cppstring(),
            cppstring());
        monitor.m_nMaxValue = 100;
        monitor.ShowMonitor();
        // Ends also when the unit falls silent, because both queries report 100 without an answer.
        // The clean-up is asked about only once the busy part has reached 100.
        for (;;)
        {
            const int32_t nBusy = GetBusyPercentDone();
            monitor.SetMonitorProgress(static_cast<uint32_t>(nBusy));
            if (nBusy >= 100 && GetCleanupPercentDone() >= 100)
                break;
        }
        monitor.HideMonitor();
    }
    CheckRemoteDataAvailable();
    return 0;
}

void ZIDIStuntmanSource::Disconnect()
{
    GApplicationServices::Get().RestoreSleep();
    ZIDISource::Disconnect();
}

void ZIDIStuntmanSource::RUDCreateCollectHandler()
{
    // Readings are stopped and the old handler is destroyed before the new one is added, so two
    // handlers never work on the source together.
    StopGeneratingData();
    RUDDestroyCollectHandler();
    RUDAddCollectHandler(new ZIDICollectHandlerStuntman(this));
}

// The last valid address, not the size; callers add 1. 0x5FFF thus means 24576 bytes, and a sensor
// region holds one calibration record.
uint64_t ZIDIStuntmanSource::GetMaxNonVolatileMemAddr(int nChannel)
{
    if (nChannel == kRemoteControlHeaderChannel)
        return 0x5FFF;
    if (nChannel >= 1 && nChannel <= 7)
        return kSensorDDSRecSize - 1;
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No such memory region");
    return 0;
}

// ---- Raw values

double ZIDIStuntmanSource::ConvertToVoltage(int nChannel, int nRaw, EProbeType, bool)
{
    // Merged force values have their own scale. Before merging is possible the values come from
    // the low-range channel, so the ordinary scale fits them.
    if (nChannel == kForceChannel && m_bCombinedForceReady)
        return nRaw * kVoltsPerBitCombinedForce + kVoltsOffsetCombinedForce;
    return nRaw * kVoltsPerBit + kVoltsOffset;
}

// The overrides below pass their channel through here, so callers can ask for force whether or not
// the ranges are merged.
int ZIDIStuntmanSource::ServedChannel(int nChannel) const
{
    return nChannel == kForceChannel && !m_bCombinedForceReady ? kLowForceChannel : nChannel;
}

int64_t ZIDIStuntmanSource::MeasurementsAvailable(int nChannel)
{
    return ZIDIBlobSource::MeasurementsAvailable(ServedChannel(nChannel));
}

std::vector<int32_t> ZIDIStuntmanSource::ReadRawMeasurements(int nChannel, long nMax)
{
    return ZIDIBlobSource::ReadRawMeasurements(ServedChannel(nChannel), nMax);
}

int64_t ZIDIStuntmanSource::ReadMeasurements(int nChannel, int* pMeasurements, long long* pTimes, long nMax,
                                             long* pCount)
{
    return ZIDIBlobSource::ReadMeasurements(ServedChannel(nChannel), pMeasurements, pTimes, nMax, pCount);
}

int64_t ZIDIStuntmanSource::GetLatestRawMeasurementAndFlushBuffer(int nChannel)
{
    return ZIDIBlobSource::GetLatestRawMeasurementAndFlushBuffer(ServedChannel(nChannel));
}

int64_t ZIDIStuntmanSource::ClearMeasurementBuffer(int nChannel)
{
    // -1 stands for all channels and is passed on as it is.
    return ZIDIBlobSource::ClearMeasurementBuffer(nChannel == -1 ? -1 : ServedChannel(nChannel));
}

void ZIDIStuntmanSource::ProcessMeasurementBlob(const uint8_t* pBlob)
{
    // The channels present, in rising order: mask 0x26 gives 1, 2 and 5.
    int32_t vChannels[8];
    int32_t nPresent = 0;
    for (int32_t n = 0; n < 8; ++n)
        if ((pBlob[6] >> n) & 1)
            vChannels[nPresent++] = n;
    const int32_t nSamples = pBlob[7];
    // As the list rises, testing its last entry covers them all. A blob that fails the test stores
    // nothing but is still counted below.
    if (nPresent > 0 && nSamples > 0 && vChannels[nPresent - 1] < ChannelCount())
    {
        // A sample takes two bytes in the blob, so half the blob's length is room enough for one
        // channel.
        int32_t vValues[kMaxBlobLength / 2];
        int32_t vLow[kMaxBlobLength / 2];
        int32_t vHigh[kMaxBlobLength / 2];
        for (int32_t j = 0; j < nPresent; ++j)
        {
            // Samples are interleaved: with three channels, sample 1 of the second one is value 1
            // x 3 + 1 = 4, 8 bytes after the header. The factor 16 is part of the stored raw
            // value, so the volt conversions expect it.
            for (int32_t k = 0; k < nSamples; ++k)
                vValues[k] = 16 * GetUInt16(pBlob + kMeasurementHeaderLength + 2 * (k * nPresent + j));
            StoreValues(vChannels[j], vValues, nSamples);
            if (vChannels[j] == kLowForceChannel)
                std::memcpy(vLow, vValues, sizeof(int32_t) * static_cast<size_t>(nSamples));
            else if (vChannels[j] == kHighForceChannel)
                std::memcpy(vHigh, vValues, sizeof(int32_t) * static_cast<size_t>(nSamples));
        }
        // Merging needs both ranges in the same blob, so that sample k of one belongs to sample k
        // of the other, and a buffer for the force channel. vLow and vHigh are filled only when
        // their bits are set.
        if ((pBlob[6] & 0x06) == 0x06 && m_bCombinedForceReady && ChannelCount() >= 8)
        {
            for (int32_t k = 0; k < nSamples; ++k)
                vValues[k] = CombineForceMeasurements(vLow[k], vHigh[k]);
            StoreValues(kForceChannel, vValues, nSamples);
        }
    }
    ++m_nMeasurementBlobCount;
}

// Turns a pair of raw values into one force in steps of kNewtonsPerRawBitCombinedForce.
// ConvertToVoltage has a separate scale for the result.
int32_t ZIDIStuntmanSource::CombineForceMeasurements(int32_t nLowRaw, int32_t nHighRaw)
{
    if (!m_bCombinedForceReady)
        return 0;
    // The side of zero is judged from the low range alone. With a falling slope, smaller raw
    // values mean positive force, so the comparison turns round.
    const bool bPositiveSide = m_bPositiveSlope ? nLowRaw >= m_nZeroRaw : nLowRaw < m_nZeroRaw;
    // Page 0 of each record is the calibration for positive force, page 1 for negative.
    const int nPage = bPositiveSide ? 0 : 1;
    double fK0 = 0, fK1 = 0;
    PageCoefficients(m_LowRangeForceRec, nPage, &fK0, &fK1);
    const double fLow = fK0 + fK1 * ConvertToVoltage(kLowForceChannel, nLowRaw, kProbeTypeAnalog5V, true);
    PageCoefficients(m_HighRangeForceRec, nPage, &fK0, &fK1);
    const double fHigh = fK0 + fK1 * ConvertToVoltage(kHighForceChannel, nHighRaw, kProbeTypeAnalog5V, true);
    double fForce = 0;
    // The low range counts up to the transition, the high range from there on. If the low range
    // reads 2 N past it while the high range is still 1 N short, the result is the transition
    // itself, so the force does not fall back at the change-over. The negative side mirrors this.
    if (bPositiveSide)
        fForce = fLow < kPositiveLowToHighTransitionForce    ? fLow
                 : fHigh >= kPositiveLowToHighTransitionForce ? fHigh
                                                              : kPositiveLowToHighTransitionForce;
    else
        fForce = fLow > kNegativeLowToHighTransitionForce    ? fLow
                 : fHigh <= kNegativeLowToHighTransitionForce ? fHigh
                                                              : kNegativeLowToHighTransitionForce;
    return static_cast<int32_t>(Round(fForce / kNewtonsPerRawBitCombinedForce));
}

// Finds the raw value a device channel would give for a voltage on the caller's channel. For
// merged force it goes from volts to newtons, picks range and page, and runs that calibration
// backwards. Both output pointers may be null.
uint16_t ZIDIStuntmanSource::ConvertFromVoltage(double fVolts, int nChannel, int* pDeviceChannel,
                                                bool* pSlopeNotNegative)
{
    int nDevice = nChannel;
    bool bSlope = true;
    double fRaw = 0;
    if (nChannel != kForceChannel)
        fRaw = Round((fVolts - kVoltsOffset) / kVoltsPerBit);
    else if (m_bCombinedForceReady)
    {
        const double fForce =
            Round((fVolts - kVoltsOffsetCombinedForce) / kVoltsPerBitCombinedForce) * kNewtonsPerRawBitCombinedForce;
        // Exactly at a transition the low range is used.
        const bool bHigh = fForce > kPositiveLowToHighTransitionForce || fForce < kNegativeLowToHighTransitionForce;
        nDevice = bHigh ? kHighForceChannel : kLowForceChannel;
        const int nPage = fForce > 0 ? 0 : 1;
        double fK0 = 0, fK1 = 0;
        PageCoefficients(bHigh ? m_HighRangeForceRec : m_LowRangeForceRec, nPage, &fK0, &fK1);
        fRaw = Round(((fForce - fK0) / fK1 - kVoltsOffset) / kVoltsPerBit);
        // With a falling slope a rising force lowers the raw value, so a caller comparing raw
        // values has to turn its comparison round.
        bSlope = fK1 >= 0;
    }
    if (pDeviceChannel != nullptr)
        *pDeviceChannel = nDevice;
    if (pSlopeNotNegative != nullptr)
        *pSlopeNotNegative = bSlope;
    return static_cast<uint16_t>(static_cast<int64_t>(fRaw));
}

// Uses only the size of a step, without the offset the other overload takes off, so 0 volts give
// 0; the two are not interchangeable.
int32_t ZIDIStuntmanSource::ConvertFromVoltage(double fVolts, int nChannel, EProbeType, bool)
{
    return nChannel == kForceChannel ? 0 : static_cast<int32_t>(Round(fVolts / kVoltsPerBit));
}

// ---- Channels and the mask

uint8_t ZIDIStuntmanSource::ComputeChannelMaskFromActiveSensors()
{
    uint8_t nMask = 0;
    ZIDIBrain* pBrain = Manager();
    if (pBrain == nullptr)
        return nMask;
    for (ZIDISensor* pSensor : pBrain->GetSensorPtrVector(kSensorTypeAll, GetID()))
    {
        const uint64_t nChannel = pSensor->m_nChannelIndex;
        if (nChannel == static_cast<uint64_t>(kForceChannel))
            nMask |= 0x06;
        else if (nChannel < 8)
            nMask |= static_cast<uint8_t>(1u << nChannel);
    }
    return nMask;
}

int64_t ZIDIStuntmanSource::SetSensorMask()
{
    // The command takes four bytes, with the mask in the first and the others zero.
    uint8_t payload[4] = {ComputeChannelMaskFromActiveSensors(), 0, 0, 0};
    const int64_t nResult =
        SendCmdAndGetResponse(kCmdSetSensorChannelMask, payload, 4, nullptr, nullptr, kCommandTimeoutMs, nullptr);
    if (nResult != 0)
        TraceLine(L"Could not set the channel mask" + GetDescription(false));
    return nResult;
}

int64_t ZIDIStuntmanSource::GetUserSensorMask()
{
    // 0xFF is taken to mean that no mask is stored, so the flags then stay as they are; a mask of
    // 0x38 turns on 3, 4 and 5 and turns the rest off.
    uint8_t nMask = 0xFF;
    const int64_t nResult = ReadNonVolatileMemory(kRemoteControlHeaderChannel, &nMask, kUserSensorMaskAddress, 1,
                                                  kCommandTimeoutMs, nullptr);
    if (nResult == 0 && nMask != 0xFF)
        for (int n = 0; n < 8; ++n)
            m_bChannelEnabled[n] = ((nMask >> n) & 1) != 0;
    // Runs after a failed read too, so that at least the default sensors are offered when no flag
    // is set, for instance after a stored mask of 0.
    if (std::none_of(std::begin(m_bChannelEnabled), std::end(m_bChannelEnabled), [](bool b) { return b; }))
        InitDefaultChannels();
    return nResult;
}

// Here bit 7 stands for force itself, unlike in the mask for measuring, where force becomes bits 1
// and 2.
int64_t ZIDIStuntmanSource::SetUserSensorMask()
{
    uint8_t nMask = 0;
    for (int n = 0; n < 8; ++n)
        if (m_bChannelEnabled[n])
            nMask |= static_cast<uint8_t>(1u << n);
    return WriteNonVolatileMemoryIfChanged(kRemoteControlHeaderChannel, &nMask, kUserSensorMaskAddress, 1, 1000,
                                           nullptr);
}

void ZIDIStuntmanSource::SetChannelCollecting(uint64_t nChannelIndex, bool bOn)
{
    StStopRUDActivity pause;
    if (nChannelIndex < 8)
        m_bChannelEnabled[nChannelIndex] = bOn;
    // The whole mask is written, not just the changed bit. The write's result is not passed on,
    // and the flag in memory holds either way.
    SetUserSensorMask();
}

// Changes only the flag in memory; nothing is sent to the unit.
void ZIDIStuntmanSource::DeleteSensorInChannel(unsigned long nChannelIndex)
{
    if (nChannelIndex < 8)
        m_bChannelEnabled[nChannelIndex] = false;
}

// Rebuilds the flags from the brain's sensors and stores them, the reverse of AddOfflineSensors,
// which makes sensors from the flags.
void ZIDIStuntmanSource::MatchEnabledFlagWithSensors()
{
    StStopRUDActivity pause;
    std::fill(std::begin(m_bChannelEnabled), std::end(m_bChannelEnabled), false);
    if (ZIDIBrain* pBrain = Manager())
        for (ZIDISensor* pSensor : pBrain->GetSensorPtrVector(kSensorTypeAll, GetID()))
            if (pSensor->m_nChannelIndex < 8)
                m_bChannelEnabled[pSensor->m_nChannelIndex] = true;
    SetUserSensorMask();
}

void ZIDIStuntmanSource::AddOfflineSensors()
{
    InitDefaultChannels();
    ZIDIBrain* pBrain = Manager();
    if (pBrain == nullptr)
        return;
    // The flags have just been set to the defaults. Channels without a built-in sensor have an
    // empty name and are passed over.
    for (uint64_t n = kFirstChannel; n <= static_cast<uint64_t>(kForceChannel); ++n)
    {
        const cppstring sIDName = GetSensorIDNameFromChannelIndex(n);
        if (m_bChannelEnabled[n] && !sIDName.empty())
            pBrain->ConnectSensorToChannel(GetID(), n, sIDName, 0, false);
    }
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    const GCollectionRecord* pRecord = pBrain->GetCollectionRecord(false);
    if (pDocument != nullptr && pDocument->IsAutomaticEnabled() && pRecord != nullptr &&
        pRecord->m_eUserCollectMode == kUserCollectModeFullSpectrum)
        pBrain->SetUpCollectionUsingSensorDefaults();
}

// Lists every built-in sensor in table order, whether enabled or not; AutoIDAllChannels lists just
// the enabled ones.
void ZIDIStuntmanSource::AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors)
{
    if (pvSensors == nullptr)
        return;
    pvSensors->clear();
    for (const SBuiltInSensor& sensor : kBuiltInSensors)
        pvSensors->push_back({sensor.m_nChannel, sensor.m_pIDName, sensor.m_nAutoID});
}

void ZIDIStuntmanSource::AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool)
{
    if (pvSensors == nullptr)
        return;
    pvSensors->clear();
    for (const SBuiltInSensor& sensor : kBuiltInSensors)
        if (m_bChannelEnabled[sensor.m_nChannel])
            pvSensors->push_back({sensor.m_nChannel, sensor.m_pIDName, sensor.m_nAutoID});
}

// A channel without a built-in sensor gives false and the number 0. The pointer may be null when
// only the answer matters.
bool ZIDIStuntmanSource::QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID)
{
    const SBuiltInSensor* pSensor = BuiltIn(nChannelIndex);
    if (pAutoID != nullptr)
        *pAutoID = pSensor != nullptr ? pSensor->m_nAutoID : 0;
    return pSensor != nullptr;
}

// Swaps channels 4 and 5, because X sits on 5 and Y on 4. In rising order this gives altimeter, X,
// Y, Z, force.
uint64_t ZIDIStuntmanSource::GetSensorOrder(ZIDISensor* pSensor)
{
    if (pSensor == nullptr)
        return 0;
    const uint64_t nChannel = pSensor->m_nChannelIndex;
    return nChannel == 4 ? 5 : nChannel == 5 ? 4 : nChannel;
}

// Reads the whole region, so the block must have room for its last address plus one.
int64_t ZIDIStuntmanSource::RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t)
{
    const int nRegion = static_cast<int>(nChannelIndex);
    return ReadNonVolatileMemory(nRegion, pBlock, 0, static_cast<unsigned long>(GetMaxNonVolatileMemAddr(nRegion) + 1),
                                 kCommandTimeoutMs, nullptr);
}

int64_t ZIDIStuntmanSource::RUDWriteSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, GProgressMonitor*,
                                                         int64_t)
{
    const int nRegion = static_cast<int>(nChannelIndex);
    return WriteNonVolatileMemoryIfChanged(
        nRegion, pBlock, 0, static_cast<unsigned long>(GetMaxNonVolatileMemAddr(nRegion) + 1), 13000, nullptr);
}

// ---- Live readings and zeroing

bool ZIDIStuntmanSource::StopAndClear()
{
    if (SendCmdAndGetResponse(kCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kStopTimeoutMs, nullptr) != 0)
        return false;
    return ClearMeasurementBuffer(-1) == 0;
}

void ZIDIStuntmanSource::RUDStartLiveReadouts()
{
    // Set before the base starts asking for readings, so that the first query restarts the stream.
    m_bLiveRestart = true;
    ZIDIBlobSource::RUDStartLiveReadouts();
}

void ZIDIStuntmanSource::RUDStopLiveReadouts()
{
    // Has to be asked before the base stops the readouts, since afterwards the answer is lost.
    const bool bWereRunning = RUDIsGettingLiveReadouts();
    ZIDIBlobSource::RUDStopLiveReadouts();
    if (bWereRunning && !IsOfflinePlaceholder() && !StopAndClear())
        TraceLine(L"Can't stop and clear on " + GetDescription(false));
    m_bLiveRestart = false;
}

// The period and the mask are set while the unit is stopped. The first failure ends the sequence,
// so the start command goes out only after a complete set-up.
int64_t ZIDIStuntmanSource::RestartStream()
{
    if (!StopAndClear())
        return -1;
    if (const int64_t n = SetMeasurementPeriod(kfLiveReadoutZeroPeriod, 1, kCommandTimeoutMs); n != 0)
        return n;
    if (const int64_t n = SetSensorMask(); n != 0)
        return n;
    return SendCmdAndGetResponse(kCmdStartMeasurements, nullptr, 0, nullptr, nullptr, kCommandTimeoutMs, nullptr);
}

// Takes everything waiting in the channel's buffer, so each call averages the samples since the
// last one. With nothing waiting it returns false and leaves the voltage alone.
bool ZIDIStuntmanSource::MeanVoltage(int nChannel, double* pVolts)
{
    const std::vector<int32_t> vRaw = ReadRawMeasurements(nChannel, -1);
    if (vRaw.empty())
        return false;
    double fSum = 0;
    for (const int32_t n : vRaw)
        fSum += n;
    // The mean loses its fraction: 1600, 1616 and 1616 average 1610.67 and give 1610.
    const auto nMean = static_cast<int>(fSum / static_cast<double>(vRaw.size()));
    *pVolts = ConvertToVoltage(nChannel, nMean, kProbeTypeAnalog5V, true);
    return true;
}

bool ZIDIStuntmanSource::QueryForLiveData(unsigned long nChannelIndex, double* pValue)
{
    if (m_bLiveRestart)
    {
        RestartStream();
        // Falls whatever the restart's result was, so a failed restart is not tried again at each
        // query.
        m_bLiveRestart = false;
    }
    double fVolts = std::nan("");
    const bool bHad = MeanVoltage(static_cast<int>(nChannelIndex), &fVolts);
    if (pValue != nullptr)
        *pValue = bHad ? fVolts : std::nan("");
    return bHad;
}

// Measures briefly, stops, and takes each listed channel's mean as its new zero. A failed command
// returns before any calibration is changed.
void ZIDIStuntmanSource::RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes)
{
    StStopRUDActivity pause;
    if (!StopAndClear() || SetMeasurementPeriod(kfLiveReadoutZeroPeriod, 1, kCommandTimeoutMs) != 0 ||
        SendCmdAndGetResponse(kCmdStartMeasurements, nullptr, 0, nullptr, nullptr, kCommandTimeoutMs, nullptr) != 0)
    {
        TraceLine(L"Can't set period or start collection on " + GetDescription(false));
        return;
    }
    // Lets samples gather for the mean; the stop that follows keeps the buffers from growing while
    // they are averaged.
    GUtils::OSSleep(100);
    if (SendCmdAndGetResponse(kCmdStopMeasurements, nullptr, 0, nullptr, nullptr, kStopTimeoutMs, nullptr) != 0)
    {
        TraceLine(L"Can't stop measurements for zero on " + GetDescription(false));
        return;
    }
    ZIDIBrain* pBrain = Manager();
    for (const int32_t nChannel : vChannelIndexes)
    {
        ZIDISensor* pSensor =
            pBrain != nullptr ? pBrain->GetSensorForChannelIndex(GetID(), static_cast<uint64_t>(nChannel)) : nullptr;
        double fVolts = 0;
        if (pSensor != nullptr && MeanVoltage(nChannel, &fVolts))
            pSensor->ZeroCalibration(pSensor->CalibrateData(fVolts));
    }
    // Drops the samples of channels that were not listed, so that they do not turn up in the next
    // readings.
    ClearMeasurementBuffer(-1);
}

// ---- Collection

double ZIDIStuntmanSource::GetFastestPossibleDeltaT(double, bool, bool)
{
    // Counts the flags and not the brain's sensors: up to three channels allow 1000 samples a
    // second, more allow 500.
    const auto nEnabled = std::count(std::begin(m_bChannelEnabled), std::end(m_bChannelEnabled), true);
    return nEnabled <= 3 ? 0.001 : 0.002;
}

uint64_t ZIDIStuntmanSource::GetStartCollectionSynchDelayMs()
{
    const double fDelay = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SYNCHRONIZATION_STUNTMAN", 0);
    // A missing, negative or non-finite setting gives no delay; fractions are cut off, so 12.7
    // gives 12.
    return std::isfinite(fDelay) && fDelay > 0 ? static_cast<uint64_t>(fDelay) : 0;
}

// The event modes take a fixed period from the resources, 0.1 s by default, and ignore the
// record's. The collect handler uses the result for the unit's period, the set-up record and its
// silence limit.
double ZIDIStuntmanSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    if (record.m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
        record.m_eUserCollectMode == kUserCollectModeSelectedEvents)
    {
        const double fPeriod = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STUNTMAN_EVENTS_PERIOD", 0.1);
        return std::isfinite(fPeriod) ? fPeriod : 0.1;
    }
    return CalculateNearestLegalMeasurementPeriod(record.m_fDeltaT, 1);
}

bool ZIDIStuntmanSource::IsBatteryStatusOK()
{
    uint8_t status[5] = {};
    long nBytes = sizeof status;
    // A unit that does not answer counts as OK, so a lost response raises no battery warning.
    if (SendCmdAndGetResponse(kCmdGetStatus, nullptr, 0, status, &nBytes, kCommandTimeoutMs, nullptr) != 0)
        return true;
    return (status[0] & kStatusBatteryMask) == 0;
}

// 100 means not busy, and also stands for an offline placeholder, a running collection, which is
// not disturbed with a command, and a missing answer.
int32_t ZIDIStuntmanSource::GetBusyPercentDone()
{
    ZIDIBrain* pBrain = Manager();
    if (IsOfflinePlaceholder() || (pBrain != nullptr && pBrain->m_bCollecting))
        return 100;
    uint8_t status[kStatusBytes] = {};
    long nBytes = 0;
    // Byte 7 counts only if it arrived and bit 0x02 of byte 6 is set: 0x02 followed by 40 gives 40
    // percent.
    if (GetStatus(status, &nBytes) == 0 && nBytes > 7 && (status[6] & 0x02) != 0)
        return status[7];
    return 100;
}

int32_t ZIDIStuntmanSource::GetCleanupPercentDone()
{
    ZIDIBrain* pBrain = Manager();
    if (IsOfflinePlaceholder() || (pBrain != nullptr && pBrain->m_bCollecting))
        return 100;
    uint8_t status[kStatusBytes] = {};
    long nBytes = 0;
    // The same scheme with bit 0x04 and byte 8, so the answer must be at least nine bytes long.
    if (GetStatus(status, &nBytes) == 0 && nBytes > 8 && (status[6] & 0x04) != 0)
        return status[8];
    return 100;
}

bool ZIDIStuntmanSource::IsDisableStop()
{
    StStopRUDActivity pause;
    uint8_t selector[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t record[30] = {};
    long nBytes = sizeof record;
    // The record is looked at only after a successful answer; without one the result is false.
    return SendCmdAndGetResponse(kCmdGetCollectionSetup, selector, 4, record, &nBytes, kCommandTimeoutMs,
                                 nullptr) == 0 &&
           (record[7] & 0x01) != 0;
}

// ---- The unit

void ZIDIStuntmanSource::Identify()
{
    ZIDIBrain* pBrain = Manager();
    if (RUDIsCollecting() || m_pDevice == nullptr || !m_pDevice->IsOpen())
        return;
    StStopRUDActivity pause;
    uint8_t status[kStatusBytes] = {};
    long nBytes = 0;
    bool bStatus = GetStatus(status, &nBytes) == 0;
    if (bStatus)
    {
        std::wostringstream text;
        text << L"Status in Identify: 0x" << std::hex << static_cast<unsigned>(status[0]) << L"\n";
        TraceLine(text.str());
    }
    else
    {
        TraceLine(L"Can't get status!\n");
        if (pBrain != nullptr)
        {
            // One reconnection is tried, and the status is then asked once more; if that fails
            // too, the blinking is left out.
            pBrain->DisconnectRUDSource(GetID());
            pBrain->ConnectRUDSource(GetID());
        }
        bStatus = GetStatus(status, &nBytes) == 0;
    }
    if (!bStatus)
        return;
    uint8_t nLED = 2;
    // The LED's state before the blinking, put back at the end. If the query fails, the zeros
    // given here are used.
    uint8_t saved[3] = {2, 0, 0};
    long nSaved = sizeof saved;
    SendCmdAndGetResponse(kCmdGetLED, &nLED, 1, saved, &nSaved, kCommandTimeoutMs, nullptr);
    for (int i = 0; i < 20; ++i)
    {
        uint8_t on[3] = {2, 0x80, 0x10};
        SendCmdAndGetResponse(kCmdSetLED, on, 3, nullptr, nullptr, kCommandTimeoutMs, nullptr);
        GUtils::OSSleep(50);
        uint8_t off[3] = {2, 0xC0, 0x10};
        SendCmdAndGetResponse(kCmdSetLED, off, 3, nullptr, nullptr, kCommandTimeoutMs, nullptr);
        GUtils::OSSleep(50);
    }
    uint8_t restore[3] = {2, saved[1], saved[2]};
    SendCmdAndGetResponse(kCmdSetLED, restore, 3, nullptr, nullptr, kCommandTimeoutMs, nullptr);
}

cppstring ZIDIStuntmanSource::GetDeviceID()
{
    // Returned when the device is closed, does not answer or sends a length other than six. The
    // answer goes into a separate buffer, so a short one cannot mix with these bytes.
    uint8_t id[6] = {0xBA, 0xD0, 0xED, 0xAD, 0x0F, 0xAB};
    if (m_pDevice != nullptr && m_pDevice->IsOpen())
    {
        uint8_t answer[6] = {};
        long nBytes = sizeof answer;
        if (SendCmdAndGetResponse(kCmdGetDeviceID, nullptr, 0, answer, &nBytes, kCommandTimeoutMs, nullptr) == 0 &&
            nBytes == 6)
            std::memcpy(id, answer, sizeof id);
    }
    return GUtils::ConvertBytesToString(id, 6);
}

void ZIDIStuntmanSource::SetPortDescription(const cppstring& sDescription)
{
    m_sPortDescription = sDescription;
}

bool ZIDIStuntmanSource::DoRemoteSetupDlg()
{
    return GDialogs::OSStuntmanRemoteSetupDialog(this);
}
