/*
 * Runs the connection and data collection that the family's wireless sensors share, while derived
 * classes supply the characteristic keys, the shortest period and the conversion of a sample.
 * Registration makes the measurement characteristics and the battery a condition of the
 * connection; the name and the LEDs may be missing. PrepareToStartCollecting sets the period and
 * subscribes, StartCollecting enables the measurement, and StopCollecting ends the notifications
 * and slows the device down. A notification passes through SampleArrived to the derived
 * ProcessCollectedData, which hands the converted value to the clients through a Send method.
 * Callbacks hold weak pointers, so a late answer does not keep the interface alive.
 */
#include "Lumo/ZipWireless/ZipWirelessInterface.h"

#include "Base/GQBXFunctionTimer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace Lumo
{
namespace
{
// How long Identify waits before it reports completion; the device itself sends no signal for the
// end.
constexpr int kIdentifyMilliseconds = 4500;
// The period set when collection stops. It matters for devices that keep sampling between
// collections.
constexpr uint32_t kIdlePeriodMs = 1000;
constexpr uint8_t kIdentifyPattern[4] = {0xF4, 0x01, 0x32, 0x09};

void LogIfOpen(const wchar_t* pLine)
{
    // The function and line logged are those of this helper, so each message has to be
    // recognisable by its text.
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(pLine, __FILE__, __func__, __LINE__);
}
} // namespace

ZipWirelessInterface::ZipWirelessInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : BluetoothSmartInterface(std::move(pPeripheral))
{
}

ZipWirelessInterface::~ZipWirelessInterface()
{
    // Notifications that still arrive must not reach this interface.
    if (m_readingCharacteristic != nullptr)
        m_readingCharacteristic->m_notificationHandler = nullptr;
}

size_t ZipWirelessInterface::AdvertLength(const BLEAdvertisementPacketData& advertisement)
{
    // Missing manufacturer data counts as length 0, which lets AdvertWord refuse it without a null
    // check of its own.
    return advertisement.m_pManufacturerData != nullptr ? advertisement.m_pManufacturerData->Length() : 0;
}

// Reads a little-endian word: the bytes 3F 01 (hex) give 319. When the data ends before the second
// byte, it returns false and leaves the output untouched.
bool ZipWirelessInterface::AdvertWord(const BLEAdvertisementPacketData& advertisement, size_t nOffset,
                                      uint16_t* pWord)
{
    if (AdvertLength(advertisement) < nOffset + 2)
        return false;
    const uint8_t* pBytes = advertisement.m_pManufacturerData->Data() + nOffset;
    *pWord = static_cast<uint16_t>(pBytes[0] | (pBytes[1] << 8));
    return true;
}

BLECharacteristicKey ZipWirelessInterface::ReadingUUID() const
{
    return kZWMeasurementReadingCharacteristic;
}
BLECharacteristicKey ZipWirelessInterface::EnableUUID() const
{
    return kZWMeasurementEnableCharacteristic;
}
BLECharacteristicKey ZipWirelessInterface::PeriodUUID() const
{
    return kZWMeasurementPeriodCharacteristic;
}
BLECharacteristicKey ZipWirelessInterface::NameUUID() const
{
    return kZWNameCharacteristic;
}
BLECharacteristicKey ZipWirelessInterface::Led1UUID() const
{
    return kZWLED1Characteristic;
}
BLECharacteristicKey ZipWirelessInterface::Led2UUID() const
{
    return kZWLED2Characteristic;
}
BLECharacteristicKey ZipWirelessInterface::BatteryUUID() const
{
    return kBatteryCharacteristic;
}

void ZipWirelessInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                   Checklist* pChecklist)
{
    BluetoothSmartInterface::RegisterCharacteristics(pPeripheral, pChecklist);
    // The keys come from virtual getters, so a derived class can swap in its own characteristics
    // without repeating the registration.
    RegisterMandatory(pPeripheral, pChecklist, ReadingUUID(), &ZipWirelessInterface::m_readingCharacteristic);
    RegisterMandatory(pPeripheral, pChecklist, EnableUUID(), &ZipWirelessInterface::m_enableCharacteristic);
    RegisterMandatory(pPeripheral, pChecklist, PeriodUUID(), &ZipWirelessInterface::m_periodCharacteristic);

    // The family reads the battery itself, before the connection counts as made; it takes the place of
    // the general request.
    const BLECharacteristicKey battery = BatteryUUID();
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(battery);
    DiscoverCharacteristic<ZipWirelessInterface>(
        *pPeripheral, battery,
        [battery](ZipWirelessInterface& self, const std::shared_ptr<BLECharacteristic>& pBattery)
        {
            self.ReadForSequence<ZipWirelessInterface>(
                *pBattery,
                [battery](ZipWirelessInterface& owner, const BLECharacteristic& characteristic)
                {
                    if (characteristic.ValueLength() < 1)
                        return;
                    // The level is stored before the message goes out, so a client that reacts to
                    // it finds the new value. The checklist item comes last, once the
                    // characteristic is stored as well.
                    owner.m_batteryLevel = characteristic.ValuePtr()[0];
                    owner.SendStatusMessage(HWInterfaceClientProtocol::kInterfaceMsgBatteryLevel);
                    owner.m_batteryCharacteristic =
                        owner.m_spPeripheral->GetDiscoveredCharacteristic(battery);
                    if (Checklist* pList = owner.ConnectionChecklist())
                        pList->CheckOffItem(battery);
                });
        });

    RegisterOptional(pPeripheral, NameUUID(), &ZipWirelessInterface::m_nameCharacteristic,
                     L"*** Thing doesn't have a name characteristic, apparently.");
    RegisterOptional(pPeripheral, Led1UUID(), &ZipWirelessInterface::m_led1Characteristic,
                     L"*** Thing doesn't have a LED1 characteristic, apparently.");
    RegisterOptional(pPeripheral, Led2UUID(), &ZipWirelessInterface::m_led2Characteristic,
                     L"*** Thing doesn't have a LED2 characteristic, apparently.");
}

// Requests a characteristic the connection cannot do without. Its key goes on the checklist before
// the request is made, so the callback finds an item to check off; an error ends the whole
// connection sequence.
void ZipWirelessInterface::RegisterMandatory(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                                             Checklist* pChecklist, const BLECharacteristicKey& key,
                                             std::shared_ptr<BLECharacteristic> ZipWirelessInterface::*pStore)
{
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(key);
    const std::weak_ptr<ZipWirelessInterface> weakSelf = WeakSelf<ZipWirelessInterface>();
    pPeripheral->AddCharacteristicDiscoveryRequest(
        key,
        [weakSelf, key, pStore](std::shared_ptr<BLECharacteristic> pCharacteristic, const LumoResult& result)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (result.code != 0)
            {
                pSelf->EndConnectionSequence(result);
                return;
            }
            if (pCharacteristic == nullptr)
                return;
            (*pSelf).*pStore = std::move(pCharacteristic);
            if (Checklist* pList = pSelf->ConnectionChecklist())
                pList->CheckOffItem(key);
        });
}

// Requests a characteristic the device may lack. It never touches the checklist, and a failure is
// only logged, leaving the member null for later code to test. The message pointer is kept until
// the answer comes, so it must outlive this call, as a string literal does.
void ZipWirelessInterface::RegisterOptional(const std::shared_ptr<BLEPeripheral>& pPeripheral,
                                            const BLECharacteristicKey& key,
                                            std::shared_ptr<BLECharacteristic> ZipWirelessInterface::*pStore,
                                            const wchar_t* pMissing)
{
    const std::weak_ptr<ZipWirelessInterface> weakSelf = WeakSelf<ZipWirelessInterface>();
    pPeripheral->AddCharacteristicDiscoveryRequest(
        key,
        [weakSelf, pStore, pMissing](std::shared_ptr<BLECharacteristic> pCharacteristic,
                                     const LumoResult& result)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (result.code != 0)
            {
                LogIfOpen(pMissing);
                return;
            }
            (*pSelf).*pStore = std::move(pCharacteristic);
        });
}

unsigned long ZipWirelessInterface::CustomizedUserDisplayableNameMaxLength() const
{
    // One byte of the record is kept for the terminating zero. A result of 0 means the device
    // cannot be renamed.
    return m_nameCharacteristic != nullptr ? kNameRecordLength - 1 : 0;
}

void ZipWirelessInterface::SetCustomizedUserDisplayableName(const std::string& utf8Name)
{
    // The limit counts UTF-8 bytes, not characters, so a name with accented letters reaches it
    // sooner. A name as long as the record is refused too, as it would leave no room for the zero.
    if (utf8Name.size() >= kNameRecordLength)
    {
        LogIfOpen(L"*** Name too long. Aborting.");
        return;
    }
    // Callers rename only when the maximum length is not 0.
    if (m_nameCharacteristic == nullptr)
        return;
    // Zero-filled, so the unused tail of the record is cleared and nothing of a longer earlier
    // name remains.
    uint8_t record[kNameRecordLength] = {};
    std::memcpy(record, utf8Name.data(), utf8Name.size());
    const std::weak_ptr<ZipWirelessInterface> weakSelf = WeakSelf<ZipWirelessInterface>();
    m_nameCharacteristic->Write(
        record, sizeof record,
        [weakSelf, utf8Name](LumoResult result)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (result.code != 0)
            {
                LogIfOpen(L"*** Could not rename the device.");
                const std::vector<cppstring> vButtons{QBXResourceStrings::StringValueForKey(L"IDSX_OK")};
                GUtils::CustomMessageBox(
                    QBXResourceStrings::StringValueForKey(L"IDSX_BLE_RENAME_FAILURE_TITLE"),
                    QBXResourceStrings::StringValueForKey(L"IDSX_BLE_RENAME_FAILURE_MSG"), &vButtons, 0);
                return;
            }
            // The new name is taken over only after the device has accepted it; after a failed
            // write the old one stays in use.
            pSelf->m_customizedName = GTextUtils::ConvertUTF8StringToUTF16WideString(utf8Name);
            pSelf->m_spPeripheral->UserChangedName(pSelf->m_customizedName);
        });
}

void ZipWirelessInterface::WritePeriod(uint32_t nMilliseconds)
{
    // Least significant byte first, whatever the byte order of the host: 1000 ms goes out as E8 03
    // 00 00 (hex). The period characteristic must have been discovered before this is called.
    const uint8_t record[4] = {static_cast<uint8_t>(nMilliseconds), static_cast<uint8_t>(nMilliseconds >> 8),
                               static_cast<uint8_t>(nMilliseconds >> 16),
                               static_cast<uint8_t>(nMilliseconds >> 24)};
    m_periodCharacteristic->Write(record, sizeof record, nullptr);
}

void ZipWirelessInterface::WriteEnable(uint8_t nEnable)
{
    m_enableCharacteristic->Write(&nEnable, 1, nullptr);
}

// First half of starting: ends a running collection, sets the period and subscribes to readings.
// The measurement itself is enabled by StartCollecting, which has to follow.
void ZipWirelessInterface::PrepareToStartCollecting(double periodSeconds)
{
    if (IsCollecting())
        StopCollecting();
    // The checklist guarantees them once connected.
    if (m_readingCharacteristic == nullptr || m_enableCharacteristic == nullptr ||
        m_periodCharacteristic == nullptr)
        return;
    // The derived class raises the period to what its device can do, and fractions of a
    // millisecond are cut off. A link asked for 0.02 s is written 50, and 0.1255 s becomes 125.
    const double fMilliseconds = std::trunc(AdjustCollectionDelta(periodSeconds) * 1000.0);
    WritePeriod(static_cast<uint32_t>(static_cast<int32_t>(fMilliseconds)));
    const std::weak_ptr<HWInterface> weakSelf = weak_from_this();
    // The handler is in place before notifications are switched on, so the first reading is not
    // lost. The locked pointer is passed along and keeps the interface alive while the sample is
    // handled.
    m_readingCharacteristic->m_notificationHandler = [weakSelf]
    {
        if (const std::shared_ptr<HWInterface> pSelf = weakSelf.lock())
            static_cast<ZipWirelessInterface*>(pSelf.get())->SampleArrived(pSelf);
    };
    m_readingCharacteristic->PlatformSetNotify(true);
}

void ZipWirelessInterface::StartCollecting(double periodSeconds)
{
    if (m_enableCharacteristic == nullptr)
        return;
    // The enable byte is the derived class's choice; the link uses it to select the input range.
    WriteEnable(WriteEnableRec());
    // Set before the clients are told, so one that calls StopCollecting from its begin callback
    // really stops the collection.
    m_bCollecting = true;
    SendBeginEvent(periodSeconds);
}

void ZipWirelessInterface::StopCollecting()
{
    // Makes a repeated call harmless: the clients get one end event for a collection.
    if (!m_bCollecting)
        return;
    m_readingCharacteristic->StopReceivingNotifications();
    WritePeriod(kIdlePeriodMs);
    // A device that keeps sampling stays enabled at the idle period; others are switched off.
    if (!KeepSamplingWhenNotCollecting())
        WriteEnable(0);
    m_bCollecting = false;
    SendEndEvent();
}

void ZipWirelessInterface::SampleArrived(const std::shared_ptr<HWInterface>& pSelf)
{
    if (m_readingCharacteristic == nullptr)
        return;
    const uint8_t* pBytes = m_readingCharacteristic->ValuePtr();
    if (m_readingCharacteristic->ValueLength() < kReadingLength || pBytes == nullptr)
    {
        GUtils::Trace(L"*** Reading too short; ignored.", __FILE__, __func__, __LINE__);
        return;
    }
    // The combined value is cast to signed 16-bit, so F0 D8 (hex) gives -10000, not 55536.
    const auto nRaw = static_cast<int16_t>(pBytes[0] | (pBytes[1] << 8));
    uint64_t nTimestamp = 0;
    // Bytes 2 to 9 hold the timestamp in milliseconds, least significant first. Going from the
    // last byte down shifts the highest ones into place first: E8 03 followed by zeros gives 1000.
    for (int nByte = 9; nByte >= 2; --nByte)
        nTimestamp = (nTimestamp << 8) | pBytes[nByte];
    // The family's sends lend this hold rather than take one of their own.
    const std::shared_ptr<HWInterface>* const pOuter = std::exchange(m_pLentSelf, &pSelf);
    ProcessCollectedData(0, nRaw, nTimestamp);
    // The earlier value is put back rather than null, so a call nested inside another leaves the
    // outer one's hold intact.
    m_pLentSelf = pOuter;
}

bool ZipWirelessInterface::SupportsIdentify() const
{
    return m_led1Characteristic != nullptr && m_led2Characteristic != nullptr;
}

void ZipWirelessInterface::Identify(std::function<void()> completion)
{
    if (m_led2Characteristic == nullptr)
        return;
    m_led2Characteristic->Write(kIdentifyPattern, sizeof kIdentifyPattern, nullptr);
    if (!completion)
        return;
    // There is one slot for the completion, so a second call before the time is up replaces the
    // first caller's.
    m_identifyCompletion = std::move(completion);
    const std::weak_ptr<ZipWirelessInterface> weakSelf = WeakSelf<ZipWirelessInterface>();
    GQBXFunctionTimer::OneShot(kIdentifyMilliseconds,
                               [weakSelf]
                               {
                                   const auto pSelf = weakSelf.lock();
                                   if (pSelf == nullptr)
                                       return;
                                   // The slot is emptied before the completion runs, so a stored
                                   // completion runs at most once and may itself call Identify
                                   // again.
                                   if (std::function<void()> pending =
                                           std::exchange(pSelf->m_identifyCompletion, nullptr))
                                       pending();
                               });
}

void ZipWirelessInterface::SendBeginEvent(double fPeriodSeconds)
{
    // The local pointer keeps the interface alive until all clients have been called, even if one
    // of them lets go of the last other reference.
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&pSelf, fPeriodSeconds](HWInterfaceClientProtocol* pClient)
                           { pClient->DidBeginDataCollection(pSelf, fPeriodSeconds); });
}

void ZipWirelessInterface::SendEndEvent()
{
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&pSelf](HWInterfaceClientProtocol* pClient)
                           { pClient->DidEndDataCollection(pSelf); });
}

namespace
{
// A reading on its way to the clients, captured by one reference: the action then fits in its function
// object without an allocation, for every reading.
struct SReadingToSend
{
    const std::shared_ptr<HWInterface>& m_pInterface;
    unsigned long m_nChannel;
    double m_fValue;
    double m_fSeconds;
};
} // namespace

void ZipWirelessInterface::SendCalibratedValue(unsigned long nChannel, double fValue, double fSeconds)
{
    // Declared outside the initialiser because the reading keeps only a reference to the pointer.
    // It is filled just when no sample is being handled, and must live until the clients have been
    // called.
    std::shared_ptr<HWInterface> pHeld;
    const SReadingToSend reading{m_pLentSelf != nullptr ? *m_pLentSelf : (pHeld = shared_from_this()),
                                 nChannel, fValue, fSeconds};
    PerformActionOnClients(
        [&reading](HWInterfaceClientProtocol* pClient)
        {
            pClient->DidReadCalibratedUnitValue(reading.m_pInterface, reading.m_nChannel, reading.m_fValue,
                                                reading.m_fSeconds);
        });
}

// Works as SendCalibratedValue does, but the clients receive volts and do the conversion to the
// sensor's units from there.
void ZipWirelessInterface::SendRawVoltage(unsigned long nChannel, double fVolts, double fSeconds)
{
    std::shared_ptr<HWInterface> pHeld;
    const SReadingToSend reading{m_pLentSelf != nullptr ? *m_pLentSelf : (pHeld = shared_from_this()),
                                 nChannel, fVolts, fSeconds};
    PerformActionOnClients(
        [&reading](HWInterfaceClientProtocol* pClient)
        {
            pClient->DidReadRawVoltage(reading.m_pInterface, reading.m_nChannel, reading.m_fValue,
                                       reading.m_fSeconds);
        });
}

// Reports a failure that does not end the connection; the link uses it for a memory read that
// fails once the connection is made.
void ZipWirelessInterface::SendCommunicationFault(const LumoResult& result)
{
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&](HWInterfaceClientProtocol* pClient)
                           { pClient->InterfaceCommunicationFault(pSelf, result); });
}
} // namespace Lumo
