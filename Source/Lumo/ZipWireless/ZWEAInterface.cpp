/*
 * Drives an amplifier that measures either pH or millivolts, with one bit of its status word
 * deciding which. On connection RegisterCharacteristics looks for the calibration and the status
 * word and reads both; each successful read ticks its item off the connection checklist. Samples
 * then pass through ProcessCollectedData, which converts them according to the mode and the slope
 * and intercept held here. A new calibration is written to the device first and adopted here only
 * after it succeeds, while a change of mode is adopted at once and taken back if the write fails.
 */
#include "Lumo/ZipWireless/ZWEAInterface.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumo
{
namespace
{
constexpr int kAdvertisedSensorID = 10;
constexpr double kShortestPeriodSeconds = 0.5;
// The factory calibration as the record stores it. DecodeAdcTopHCalibration turns the slope field
// into -72 / 65536, about -0.0011 pH per step, and the intercept field into 28672 / 4096 = 7.0.
// The pair also serves as the mark of a device that has no calibration date.
constexpr uint16_t kFactorySlopeField = 0xFFB8;
constexpr uint16_t kFactoryInterceptField = 0x7000;
// These indexes must follow the order of the list that SelectionUISelections returns.
constexpr unsigned long kMillivoltIndex = 0;
constexpr unsigned long kPHIndex = 1;

// Low byte first, whatever the byte order of the machine: 34 12 gives 0x1234. PutWord is its exact
// inverse.
uint16_t Word(const uint8_t* pBytes)
{
    return static_cast<uint16_t>(pBytes[0] | (pBytes[1] << 8));
}

void PutWord(uint8_t* pBytes, uint16_t n)
{
    pBytes[0] = static_cast<uint8_t>(n & 0xFF);
    pBytes[1] = static_cast<uint8_t>(n >> 8);
}

// Truncated toward zero, and held to the field's range: a value past it must not wrap into a wrong sign.
int16_t Field(double fValue)
{
    const double fTruncated = std::trunc(fValue);
    // NaN needs its own test because std::clamp lets it through, and converting it to an integer
    // is undefined.
    if (std::isnan(fTruncated))
        return 0;
    // An intercept of 7.0 arrives as 28672 and fits. One of 8.0 arrives as 32768 and is held at
    // 32767, where a plain conversion could have made it negative.
    return static_cast<int16_t>(std::clamp(fTruncated, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

void Trace(const wchar_t* pLine)
{
    GUtils::Trace(pLine, __FILE__, __func__, __LINE__);
}

class ZWEAFactory : public HWInterfaceFactory
{
public:
    std::set<HWInterfaceType> HandledTypes() override
    {
        return {kHWInterfaceTypeZWEApH, kHWInterfaceTypeZWEAmV};
    }

    HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral> pPeripheral,
                                          BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nProduct = 0;
        // A peripheral without a name stays unknown even if its product number matches. Longer
        // advertisements are accepted here, whereas LiveReadoutFromAdvertisement wants the exact
        // length.
        if (pPeripheral == nullptr || pPeripheral->Name().empty() ||
            ZipWirelessInterface::AdvertLength(advertisement) < ZipWirelessInterface::kAdvertLength ||
            !ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertProductOffset,
                                              &nProduct))
            return kHWInterfaceTypeUnknown;
        if (nProduct == ZWEAInterface::kMillivoltProduct)
            return kHWInterfaceTypeZWEAmV;
        if (nProduct == ZWEAInterface::kPHProduct)
            return kHWInterfaceTypeZWEApH;
        return kHWInterfaceTypeUnknown;
    }

    std::shared_ptr<HWInterface> CreateHWInterfaceFromType(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           HWInterfaceType eType) override
    {
        if (eType != kHWInterfaceTypeZWEApH && eType != kHWInterfaceTypeZWEAmV)
            return nullptr;
        // Both kinds share one class, and the kind asked for is not passed on: the object's type
        // follows from the status word, which is read during connection.
        return std::make_shared<ZWEAInterface>(std::move(pPeripheral));
    }

    AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                                       BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nProduct = 0;
        uint16_t nReading = 0;
        if (ZipWirelessInterface::AdvertLength(advertisement) != ZipWirelessInterface::kAdvertLength ||
            !ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertProductOffset,
                                              &nProduct) ||
            !ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertReadingOffset,
                                              &nReading))
            return kAdvertLiveReadoutDataEmpty;
        // The reading is signed, so the cast has to come before scaling. In pH mode 0x7000 is
        // 28672 and gives 28672 / 4096 = 7.0. The text is rounded to one decimal, but the value
        // beside it keeps its full precision.
        const auto nValue = static_cast<int16_t>(nReading);
        if (nProduct == ZWEAInterface::kPHProduct)
        {
            const double fPH = nValue / 4096.0;
            return {L"pH " + GTextUtils::RealToCPPString(fPH, 1, kFloatStyleFixed),
                    {{kAdvertisedSensorID, fPH}},
                    kAdvertAdditionalFlagsNone};
        }
        if (nProduct == ZWEAInterface::kMillivoltProduct)
        {
            const double fMillivolts = nValue * ZWEAInterface::kMillivoltsPerStep;
            return {GTextUtils::RealToCPPString(fMillivolts, 1, kFloatStyleFixed) + L" mV",
                    {{kAdvertisedSensorID, fMillivolts}},
                    kAdvertAdditionalFlagsNone};
        }
        return kAdvertLiveReadoutDataEmpty;
    }
};
} // namespace

// The calibration date starts as the present time and holds until the device's own record has been
// read.
ZWEAInterface::ZWEAInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : ZipWirelessInterface(std::move(pPeripheral)), m_calibrationDate(QBXDate::OSGetCurrentEpochSeconds())
{
}

ZWEAInterface::~ZWEAInterface() = default;

// Follows the current mode, so the type can change during the object's life and should be asked
// for again after a configuration change.
HWInterfaceType ZWEAInterface::Type() const
{
    return IsMillivoltMode() ? kHWInterfaceTypeZWEAmV : kHWInterfaceTypeZWEApH;
}

cppstring ZWEAInterface::UserDisplayableModelName() const
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_ZWEA_NAME");
}

cppstring ZWEAInterface::SelectionUIUserDisplayableDescription() const
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_DB_HEADER_UNITS");
}

std::vector<cppstring> ZWEAInterface::SelectionUISelections() const
{
    return {QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_MILLIVOLTS"), L"pH"};
}

unsigned long ZWEAInterface::SelectionUICurrentSelectionIndex() const
{
    return IsMillivoltMode() ? kMillivoltIndex : kPHIndex;
}

// The product number doubles as the sensor ID of channel 1, which
// ZIDIBluetoothSmartSource::QueryChannelForID hands on. It has to be called whenever the status
// word has changed, or the map would still name the sensor of the previous mode.
void ZWEAInterface::EnterChannelSensor()
{
    m_channelSensorIDs[1] = IsMillivoltMode() ? kMillivoltProduct : kPHProduct;
}

// Choosing the current entry does nothing, so no write goes out and no message is sent.
void ZWEAInterface::SelectionUIUserDidSelectIndex(unsigned long nIndex)
{
    if (nIndex == SelectionUICurrentSelectionIndex())
        return;
    if (nIndex != kMillivoltIndex && nIndex != kPHIndex)
    {
        Trace(L"*** Dammit! Passed in index is wrong etc.");
        return;
    }
    // The old word is kept for the case that the device refuses the write. Only the mode bit
    // changes; the other bits of the status word go back to the device as they were read.
    const uint16_t nPrevious = m_nStatusWord;
    m_nStatusWord = nIndex == kPHIndex ? static_cast<uint16_t>(m_nStatusWord & ~kMillivoltModeBit)
                                       : static_cast<uint16_t>(m_nStatusWord | kMillivoltModeBit);
    if (m_statusCharacteristic == nullptr)
        return;
    uint8_t bytes[2];
    PutWord(bytes, m_nStatusWord);
    const std::weak_ptr<ZWEAInterface> weakSelf = WeakSelf<ZWEAInterface>();
    m_statusCharacteristic->Write(bytes, sizeof bytes,
                                  [weakSelf, nPrevious](LumoResult result)
                                  {
                                      // The answer may come after the interface has been
                                      // destroyed; the weak pointer then ends the matter here.
                                      const auto pSelf = weakSelf.lock();
                                      if (pSelf == nullptr)
                                          return;
                                      if (result.code != 0)
                                      {
                                          Trace(L"Could not write device change in status bytes.");
                                          pSelf->m_nStatusWord = nPrevious;
                                      }
                                      else
                                          Trace(L"Device change successful...");
                                      // Runs after success and failure alike, and only after a
                                      // failed change has been taken back, so that the map matches
                                      // the word now in force. The message goes out in both cases
                                      // too, which lets listeners return to the old selection
                                      // after a failure.
                                      pSelf->EnterChannelSensor();
                                      pSelf->SendStatusMessage(
                                          HWInterfaceClientProtocol::kInterfaceMsgConfigurationChanged);
                                  });
}

// Lengthens intervals that are too short and leaves the others alone: 0.1 s becomes 0.5 s, 2 s
// stays 2 s.
double ZWEAInterface::AdjustCollectionDelta(double fSeconds) const
{
    return std::max(fSeconds, kShortestPeriodSeconds);
}

// Each item enters the checklist before its discovery starts, so an early answer finds something
// to tick off. The checklist may be null, in which case the characteristics are still looked for
// and read.
void ZWEAInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral, Checklist* pChecklist)
{
    const auto calibration = kZWEApHCalibrationCharacteristic;
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(calibration);
    DiscoverCharacteristic<ZWEAInterface>(
        *pPeripheral, calibration,
        [calibration](ZWEAInterface& self, const std::shared_ptr<BLECharacteristic>& pCharacteristic)
        {
            self.m_pHCalibrationCharacteristic = pCharacteristic;
            self.ReadForSequence<ZWEAInterface>(
                *pCharacteristic,
                [calibration](ZWEAInterface& owner, const BLECharacteristic& characteristic)
                {
                    QBX_ZW_PHCalibrationRec record;
                    // A value too short for a full record leaves the item unticked and the
                    // calibration as it was. Extra bytes at the end are ignored.
                    if (characteristic.ValueLength() < sizeof record.m_bytes ||
                        characteristic.ValuePtr() == nullptr)
                        return;
                    std::copy(characteristic.ValuePtr(), characteristic.ValuePtr() + sizeof record.m_bytes,
                              record.m_bytes);
                    owner.m_calibrationDate =
                        DecodeAdcTopHCalibration(record, &owner.m_fSlope, &owner.m_fIntercept);
                    if (Checklist* pList = owner.ConnectionChecklist())
                        pList->CheckOffItem(calibration);
                });
        });
    const auto status = kZWEAStatusCharacteristic;
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(status);
    DiscoverCharacteristic<ZWEAInterface>(
        *pPeripheral, status,
        [status](ZWEAInterface& self, const std::shared_ptr<BLECharacteristic>& pCharacteristic)
        {
            self.m_statusCharacteristic = pCharacteristic;
            // A status word that cannot be read leaves the sequence to its time-out.
            BLECharacteristic* pRaw = pCharacteristic.get();
            // The callback holds the characteristic by raw pointer. It is used only after the
            // owner has been locked, since the owner's m_statusCharacteristic is what keeps it
            // alive.
            pCharacteristic->Read(
                [weakSelf = self.WeakSelf<ZWEAInterface>(), pRaw, status](LumoResult readResult)
                {
                    const auto pOwner = weakSelf.lock();
                    if (pOwner == nullptr || readResult.code != 0 || pRaw->ValueLength() != 2 ||
                        pRaw->ValuePtr() == nullptr)
                        return;
                    // The sensor entry depends on the mode bit, so the word must be stored before
                    // EnterChannelSensor runs, and both are done before the item is ticked off.
                    pOwner->m_nStatusWord = Word(pRaw->ValuePtr());
                    pOwner->EnterChannelSensor();
                    if (Checklist* pList = pOwner->ConnectionChecklist())
                        pList->CheckOffItem(status);
                });
        });
    ZipWirelessInterface::RegisterCharacteristics(pPeripheral, pChecklist);
}

// The channel argument is ignored because there is only channel 1. Timestamps arrive in
// milliseconds and leave in seconds.
void ZWEAInterface::ProcessCollectedData(unsigned long, int16_t nRaw, uint64_t nTimestampMs)
{
    const double fSeconds = static_cast<double>(nTimestampMs) / 1000.0;
    const double fMillivolts = nRaw * kMillivoltsPerStep;
    // In pH mode the raw count, not the millivolts, goes through the line. With the factory
    // calibration a count of 0 gives pH 7.0, and 1000 gives 7.0 - 1000 * 72 / 65536, about 5.9.
    const double fValue = IsMillivoltMode() ? fMillivolts : nRaw * m_fSlope + m_fIntercept;
    SendCalibratedValue(1, fValue, fSeconds);
    // The raw voltage goes out in volts and in both modes, independent of the pH calibration.
    SendRawVoltage(1, fMillivolts / 1000.0, fSeconds);
}

// The record holds the intercept in bytes 0 and 1, the slope in bytes 2 and 3, and the date in
// milliseconds in bytes 4 to 11, all low byte first. Either output pointer may be null.
// EncodeAdcTopHCalibration writes the same layout, so the two must change together.
QBXDate ZWEAInterface::DecodeAdcTopHCalibration(const QBX_ZW_PHCalibrationRec& record, double* pSlope,
                                                double* pIntercept)
{
    const uint16_t nIntercept = Word(record.m_bytes);
    const uint16_t nSlope = Word(record.m_bytes + 2);
    if (pSlope != nullptr)
        *pSlope = static_cast<int16_t>(nSlope) / 65536.0;
    if (pIntercept != nullptr)
        *pIntercept = static_cast<int16_t>(nIntercept) / 4096.0;
    // With both factory words present the date is 0 and the date bytes are not looked at, which is
    // why RestoreFactoryCalibration need not fill them in.
    if (nSlope == kFactorySlopeField && nIntercept == kFactoryInterceptField)
        return QBXDate(0.0);
    uint64_t nMilliseconds = 0;
    // Starts at the highest byte so that byte 4 ends up lowest. With E8 03 in bytes 4 and 5 and
    // zeros after them the result is 1000 ms, a date of 1.0 s.
    for (int nByte = 11; nByte >= 4; --nByte)
        nMilliseconds = (nMilliseconds << 8) | record.m_bytes[nByte];
    return QBXDate(static_cast<double>(nMilliseconds) / 1000.0);
}

void ZWEAInterface::EncodeAdcTopHCalibration(QBX_ZW_PHCalibrationRec* pRecord, double fSlope,
                                             double fIntercept, const QBXDate& date)
{
    if (pRecord == nullptr)
        return;
    // The scales are those of the decoder, 4096 for the intercept and 65536 for the slope.
    // Fractions of a step are lost: a slope of -0.0011 becomes -72.09 and is stored as -72.
    PutWord(pRecord->m_bytes, static_cast<uint16_t>(Field(fIntercept * 4096.0)));
    PutWord(pRecord->m_bytes + 2, static_cast<uint16_t>(Field(fSlope * 65536.0)));
    const double fMilliseconds = std::trunc(date.GetSeconds() * 1000.0);
    // A date before the epoch is stored as 0, because converting a negative double to an unsigned
    // integer is undefined.
    const uint64_t nMilliseconds = fMilliseconds > 0.0 ? static_cast<uint64_t>(fMilliseconds) : 0;
    for (int nByte = 0; nByte < 8; ++nByte)
        pRecord->m_bytes[4 + nByte] = static_cast<uint8_t>(nMilliseconds >> (8 * nByte));
}

// Replaces the two values with what a record can hold, so a caller can work with the same numbers
// a later read from the device would give: -0.0011 comes back as -72 / 65536, about -0.0010986.
// Nothing is sent, and the date serves only to fill the record.
void ZWEAInterface::RoundTripADCToPHCalibration(double* pSlope, double* pIntercept)
{
    if (pSlope == nullptr || pIntercept == nullptr)
        return;
    QBX_ZW_PHCalibrationRec record;
    EncodeAdcTopHCalibration(&record, *pSlope, *pIntercept, QBXDate(QBXDate::OSGetCurrentEpochSeconds()));
    DecodeAdcTopHCalibration(record, pSlope, pIntercept);
}

// The slope, intercept and date passed in must describe the same calibration as the record, since
// the record goes to the device and the other three are adopted here without being compared with
// it.
void ZWEAInterface::WriteCalibration(const QBX_ZW_PHCalibrationRec& record, double fSlope, double fIntercept,
                                     const QBXDate& date, std::function<void(LumoResult)> completion)
{
    if (m_pHCalibrationCharacteristic == nullptr)
        return;
    const std::weak_ptr<ZWEAInterface> weakSelf = WeakSelf<ZWEAInterface>();
    m_pHCalibrationCharacteristic->Write(record.m_bytes, sizeof record.m_bytes,
                                         [weakSelf, fSlope, fIntercept, date, completion](LumoResult result)
                                         {
                                             const auto pSelf = weakSelf.lock();
                                             // The fields change only when the device has
                                             // confirmed and the interface still exists. The
                                             // completion runs in either case, so it must not
                                             // assume that the interface is still there.
                                             if (pSelf != nullptr && result.code == 0)
                                             {
                                                 pSelf->m_fSlope = fSlope;
                                                 pSelf->m_fIntercept = fIntercept;
                                                 pSelf->m_calibrationDate = date;
                                             }
                                             if (completion)
                                                 completion(result);
                                         });
}

void ZWEAInterface::SaveADCToPHCalibration(double fSlope, double fIntercept,
                                           std::function<void(LumoResult)> completion)
{
    // The time is taken once, so that the date in the record and the one kept in m_calibrationDate
    // come from the same moment.
    const QBXDate now(QBXDate::OSGetCurrentEpochSeconds());
    QBX_ZW_PHCalibrationRec record;
    EncodeAdcTopHCalibration(&record, fSlope, fIntercept, now);
    WriteCalibration(record, fSlope, fIntercept, now, std::move(completion));
}

void ZWEAInterface::RestoreFactoryCalibration(bool, std::function<void(LumoResult)> completion)
{
    // Taken only once the device has it, as a save: a refused write must not leave the program computing
    // pH from a calibration the device does not hold.
    QBX_ZW_PHCalibrationRec record;
    PutWord(record.m_bytes, kFactoryInterceptField);
    PutWord(record.m_bytes + 2, kFactorySlopeField);
    // The date of 0 is also what DecodeAdcTopHCalibration returns for the factory words, so the
    // state after a restore matches the one after reconnecting.
    WriteCalibration(record, kFactorySlope, kFactoryIntercept, QBXDate(0.0), std::move(completion));
}

HWInterfaceFactory* ZWEAInterface::Factory()
{
    static HWInterfaceFactory* s_pFactory = new ZWEAFactory;
    return s_pFactory;
}
} // namespace Lumo
