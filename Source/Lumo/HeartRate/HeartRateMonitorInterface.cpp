/*
 * Recognises heart rate monitors by the service they advertise and reports their smoothed rate in
 * beats per minute. The factory makes the interface, and RegisterCharacteristics looks up the
 * measurement characteristic during connection. StartCollecting puts a handler on that
 * characteristic and turns notifications on; each notification then leads to MeasurementArrived,
 * which decodes the bytes, averages them with recent rates and tells the clients. Starting does
 * nothing until the characteristic has been found.
 */
#include "Lumo/HeartRate/HeartRateMonitorInterface.h"

#include "Base/QBXDate.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"

#include <cmath>
#include <limits>

namespace Lumo
{
namespace
{
// Bits of the measurement's first byte: the first says how wide the rate is, and without the
// second the reading is dropped.
constexpr uint8_t kFlagRateIs16Bit = 0x01;
constexpr uint8_t kFlagContact = 0x02;
const cppstring kHeartRateService = L"180d";

class HeartRateFactory : public HWInterfaceFactory
{
public:
    std::set<HWInterfaceType> HandledTypes() override { return {kHWInterfaceTypePolarHeartRate}; }

    HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral> pPeripheral,
                                          BLEAdvertisementPacketData advertisement) override
    {
        if (pPeripheral == nullptr || pPeripheral->Name().empty())
            return kHWInterfaceTypeUnknown;
        return advertisement.m_serviceUUIDs.count(kHeartRateService) != 0 ? kHWInterfaceTypePolarHeartRate
                                                                          : kHWInterfaceTypeUnknown;
    }

    std::shared_ptr<HWInterface> CreateHWInterfaceFromType(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           HWInterfaceType eType) override
    {
        if (eType != kHWInterfaceTypePolarHeartRate)
            return nullptr;
        return std::make_shared<HeartRateMonitorInterface>(std::move(pPeripheral));
    }

    // Sensor ID 0: the list shows no value for it.
    AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                                       BLEAdvertisementPacketData) override
    {
        return {cppstring(), {{0, 5.0}}, kAdvertAdditionalFlagsNone};
    }
};
} // namespace

HeartRateMonitorInterface::HeartRateMonitorInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : BluetoothSmartInterface(std::move(pPeripheral))
{
    m_channelSensorIDs[1] = kSensorID;
}

HeartRateMonitorInterface::~HeartRateMonitorInterface()
{
    // The characteristic is shared and may outlive this interface, so the handler is taken off it.
    if (m_heartRateCharacteristic != nullptr)
        m_heartRateCharacteristic->m_notificationHandler = nullptr;
}

cppstring HeartRateMonitorInterface::UserDisplayableModelName() const
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_POLAR_HEARTRATE_NAME");
}

void HeartRateMonitorInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                        Checklist* pChecklist)
{
    BluetoothSmartInterface::RegisterCharacteristics(pPeripheral, pChecklist);
    const auto key = kHeartRateCharacteristic;
    // The key goes on the checklist before discovery is asked for, so that the callback has an
    // item to check off. The callback fetches the checklist again, as there may be none by then.
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(key);
    DiscoverCharacteristic<HeartRateMonitorInterface>(
        *pPeripheral, key,
        [key](HeartRateMonitorInterface& self, const std::shared_ptr<BLECharacteristic>& pCharacteristic)
        {
            self.m_heartRateCharacteristic = pCharacteristic;
            if (Checklist* pList = self.ConnectionChecklist())
                pList->CheckOffItem(key);
        });
}

// The requested period is ignored: readings come whenever the monitor notifies. A second start
// while collecting changes nothing.
void HeartRateMonitorInterface::StartCollecting(double)
{
    if (m_bHeartRateCollecting || m_heartRateCharacteristic == nullptr)
        return;
    const std::weak_ptr<HeartRateMonitorInterface> weakSelf = WeakSelf<HeartRateMonitorInterface>();
    // The interface holds the characteristic and the characteristic holds this handler, so a
    // shared pointer here would form a cycle and keep both alive.
    m_heartRateCharacteristic->m_notificationHandler = [weakSelf]
    {
        if (const auto pSelf = weakSelf.lock())
            pSelf->MeasurementArrived();
    };
    // Turned on only after the handler is in place, so that the first notification is not missed.
    m_heartRateCharacteristic->PlatformSetNotify(true);
    m_bHeartRateCollecting = true;
}

void HeartRateMonitorInterface::StopCollecting()
{
    if (m_bHeartRateCollecting && m_heartRateCharacteristic != nullptr)
        m_heartRateCharacteristic->StopReceivingNotifications();
    m_bHeartRateCollecting = false;
}

void HeartRateMonitorInterface::MeasurementArrived()
{
    const uint8_t* pBytes = m_heartRateCharacteristic->ValuePtr();
    const size_t nLength = m_heartRateCharacteristic->ValueLength();
    // The shortest usable value is the flags byte and one rate byte.
    if (nLength < 2 || pBytes == nullptr)
        return;
    const uint8_t nFlags = pBytes[0];
    unsigned nRate = pBytes[1];
    if ((nFlags & kFlagRateIs16Bit) != 0)
    {
        // A 16-bit rate needs its second byte; reading past the value is no answer.
        if (nLength < 3)
            return;
        // The low byte comes first: bytes 0x2C and 0x01 after the flags give 0x012C, or 300.
        nRate = pBytes[1] | (pBytes[2] << 8);
    }
    // A zero rate or a reading without contact is neither reported nor put in the ring, so it
    // cannot pull the average down.
    if (nRate == 0 || (nFlags & kFlagContact) == 0)
        return;
    const auto fRate = static_cast<float>(nRate);
    if (m_pRecentRates == nullptr)
    {
        m_pRecentRates = std::make_unique<std::array<float, kRingSize>>();
        // NaN marks a slot not yet filled, which keeps the first averages from counting empty
        // slots as zeros.
        m_pRecentRates->fill(std::numeric_limits<float>::quiet_NaN());
        m_recentRateIndex = 0;
    }
    (*m_pRecentRates)[m_recentRateIndex] = fRate;
    // Wraps round, so once the ring is full each new rate replaces the oldest.
    m_recentRateIndex = (m_recentRateIndex + 1) % kRingSize;
    // The newest reading counts twice: once as itself and once in its slot.
    double fSum = fRate;
    // Starts at one for the newest reading itself. With two or more slots, a first rate of 60
    // gives 120 / 2 = 60, and a following 72 gives (72 + 60 + 72) / 3 = 68.
    int nCount = 1;
    for (const float fSlot : *m_pRecentRates)
        if (!std::isnan(fSlot))
        {
            fSum += fSlot;
            ++nCount;
        }
    const double fBeatsPerMinute = fSum / nCount;
    // The time is this computer's clock when the notification is handled, not a time sent by the
    // monitor.
    const double fSeconds = QBXDate::OSGetCurrentEpochSeconds();
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    PerformActionOnClients([&](HWInterfaceClientProtocol* pClient)
                           { pClient->DidReadCalibratedUnitValue(pSelf, 0, fBeatsPerMinute, fSeconds); });
}

HWInterfaceFactory* HeartRateMonitorInterface::Factory()
{
    static HWInterfaceFactory* s_pFactory = new HeartRateFactory;
    return s_pFactory;
}
} // namespace Lumo
