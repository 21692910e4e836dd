/*
 * Recognises a wireless link from its advertisement, connects it and turns its raw readings into
 * volts to suit the sensor plugged into it. Registration asks for one characteristic that carries
 * the plugged sensor's auto-ID and two that together reach the sensor's memory. A new auto-ID
 * drops the old sensor's data, looks the new sensor up and, where it has a memory, starts a seek
 * followed by a read of its record. During connection these steps check items off the checklist;
 * afterwards the same code runs without one. The attached sensor also decides the enable byte and
 * the conversion.
 */
#include "Lumo/ZipWireless/ZWLinkInterface.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/LumoIdentifiers.h"
#include "Sensors/ZIDISensorMap.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Lumo
{
namespace
{
// Stands for: the plugged sensor's memory has been dealt with.
const std::pair<cppstring, cppstring> kReadDDSRecordOnInit{L"Read", L"DDS"};
constexpr double kShortestPeriodSeconds = 0.05;
// The third byte is the record's size, so one seek covers the whole record. A size above 255 would
// not compile here, because the braces forbid narrowing.
constexpr uint8_t kSeekRecord[4] = {0, 0, sizeof(GSensorDDSRec), 0};

class ZWLinkFactory : public HWInterfaceFactory
{
public:
    std::set<HWInterfaceType> HandledTypes() override { return {kHWInterfaceTypeZWLink}; }

    HWInterfaceType TypeFromAdvertisement(std::shared_ptr<BLEPeripheral> pPeripheral,
                                          BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nProduct = 0;
        // The length must match exactly, and a peripheral without a name or with advertised
        // service UUIDs is not claimed as a link.
        if (pPeripheral == nullptr || pPeripheral->Name().empty() || !advertisement.m_serviceUUIDs.empty() ||
            ZipWirelessInterface::AdvertLength(advertisement) != ZipWirelessInterface::kAdvertLength ||
            !ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertProductOffset,
                                              &nProduct))
            return kHWInterfaceTypeUnknown;
        // The link advertises its sensor's auto-ID in place of a product number, so 0 to 256 are
        // accepted, and so is 323 for a link with nothing plugged in. A product such as 319 or 321
        // gives the unknown type.
        return nProduct < ZWLinkInterface::kFirstNonSensorProduct ||
                       nProduct == ZWLinkInterface::kNoSensorProduct
                   ? kHWInterfaceTypeZWLink
                   : kHWInterfaceTypeUnknown;
    }

    std::shared_ptr<HWInterface> CreateHWInterfaceFromType(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                           HWInterfaceType eType) override
    {
        if (eType != kHWInterfaceTypeZWLink)
            return nullptr;
        // Shared ownership is required: the callbacks made during registration get their weak
        // pointers from it.
        return std::make_shared<ZWLinkInterface>(std::move(pPeripheral));
    }

    // Too short to name the sensor: no readout rather than a made-up one.
    AdvertLiveReadoutData LiveReadoutFromAdvertisement(std::shared_ptr<BLEPeripheral>,
                                                       BLEAdvertisementPacketData advertisement) override
    {
        uint16_t nProduct = 0;
        if (!ZipWirelessInterface::AdvertWord(advertisement, ZipWirelessInterface::kAdvertProductOffset,
                                              &nProduct))
            return kAdvertLiveReadoutDataEmpty;
        // Only the sensor is known from the advertisement, not a reading, so the value is NaN.
        // Product 323 is reported as sensor 0.
        const int nSensorID = nProduct == ZWLinkInterface::kNoSensorProduct ? 0 : nProduct;
        return {
            cppstring(), {{nSensorID, std::numeric_limits<double>::quiet_NaN()}}, kAdvertAdditionalFlagsNone};
    }
};

void Trace(const wchar_t* pLine)
{
    // The function and line passed on are those of this helper, so the text alone tells the
    // messages apart.
    GUtils::Trace(pLine, __FILE__, __func__, __LINE__);
}
} // namespace

ZWLinkInterface::ZWLinkInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : ZipWirelessInterface(std::move(pPeripheral))
{
}

ZWLinkInterface::~ZWLinkInterface()
{
    // The base destructor clears the handler of the reading characteristic only; this one was
    // installed here and has to be cleared here.
    if (m_sensorIDCharacteristic != nullptr)
        m_sensorIDCharacteristic->m_notificationHandler = nullptr;
}

cppstring ZWLinkInterface::UserDisplayableModelName() const
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_ZWLINK_NAME");
}

bool ZWLinkInterface::SupportsDDSRead(unsigned long) const
{
    return m_pDDSRecord != nullptr;
}

GSensorDDSRec ZWLinkInterface::GetDDS(unsigned long)
{
    // Without a record the caller gets a default one, so SupportsDDSRead has to be asked first to
    // tell the two apart.
    return m_pDDSRecord != nullptr ? *m_pDDSRecord : GSensorDDSRec{};
}

void ZWLinkInterface::WriteDDS(unsigned long nChannel, const GSensorDDSRec& record,
                               std::function<void(LumoResult)> completion)
{
    if (nChannel != 1 || m_ddsDataCharacteristic == nullptr)
        return;
    uint8_t bytes[sizeof(GSensorDDSRec)];
    // The bytes go out exactly as the structure lies in memory, so a change to the layout of
    // GSensorDDSRec changes what the device stores.
    std::memcpy(bytes, &record, sizeof bytes);
    m_ddsDataCharacteristic->Write(bytes, sizeof bytes,
                                   [completion = std::move(completion)](LumoResult result)
                                   {
                                       // Calling an empty std::function throws, so a caller that
                                       // wants no answer may pass none.
                                       if (completion)
                                           completion(result);
                                   });
}

void ZWLinkInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral> pPeripheral,
                                              Checklist* pChecklist)
{
    ZipWirelessInterface::RegisterCharacteristics(pPeripheral, pChecklist);
    const std::weak_ptr<ZWLinkInterface> weakSelf = WeakSelf<ZWLinkInterface>();
    const auto sensorID = kZWLinkSensorIDCharacteristic;
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(sensorID);
    // The first read only proves that the characteristic answers. The handler is installed after
    // it and before notifications are switched on, so no value can arrive without a receiver; the
    // second read then delivers the current ID through that handler.
    DiscoverCharacteristic<ZWLinkInterface>(
        *pPeripheral, sensorID,
        [sensorID, weakSelf](ZWLinkInterface& self, const std::shared_ptr<BLECharacteristic>& pCharacteristic)
        {
            self.m_sensorIDCharacteristic = pCharacteristic;
            self.ReadForSequence<ZWLinkInterface>(
                *pCharacteristic,
                [sensorID, weakSelf](ZWLinkInterface& owner, BLECharacteristic& characteristic)
                {
                    // From here every value, this one included, reaches SensorIDChanged.
                    characteristic.m_notificationHandler = [weakSelf]
                    {
                        if (const auto pLink = weakSelf.lock())
                            pLink->SensorIDChanged();
                    };
                    characteristic.PlatformSetNotify(true);
                    characteristic.Read(nullptr);
                    if (Checklist* pList = owner.ConnectionChecklist())
                        pList->CheckOffItem(sensorID);
                });
        });
    // Builds the discovery callback for either memory characteristic, storing the result through a
    // member pointer. Both callbacks end in StartDDSRead, which does nothing until both
    // characteristics are there, so the order of discovery does not matter.
    const auto memoryDone = [weakSelf](const BLECharacteristicKey& key,
                                       std::shared_ptr<BLECharacteristic> ZWLinkInterface::*pStore)
    {
        return [weakSelf, key, pStore](std::shared_ptr<BLECharacteristic> pCharacteristic,
                                       const LumoResult& result)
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
            pSelf->StartDDSRead();
        };
    };
    for (const auto& [key, pStore] :
         {std::pair{kZWLinkDDSDataCharacteristic, &ZWLinkInterface::m_ddsDataCharacteristic},
          std::pair{kZWLinkDDSSeekCharacteristic, &ZWLinkInterface::m_ddsSeekCharacteristic}})
    {
        if (pChecklist != nullptr)
            pChecklist->m_items.insert(key);
        pPeripheral->AddCharacteristicDiscoveryRequest(key, memoryDone(key, pStore));
    }
    // This item stands for work rather than for a characteristic. It is checked off when a record
    // has been read, or when the plugged sensor turns out to have no memory to read.
    if (pChecklist != nullptr)
        pChecklist->m_items.insert(kReadDDSRecordOnInit);
}

// Brings the channel map, the attached sensor and the memory record into line with the ID just
// received. It runs for the first value during connection and again for each later notification,
// then tells the clients that the configuration changed.
void ZWLinkInterface::SensorIDChanged()
{
    if (m_sensorIDCharacteristic == nullptr || m_sensorIDCharacteristic->ValueLength() != 2)
        return;
    const uint8_t* pBytes = m_sensorIDCharacteristic->ValuePtr();
    // Little-endian: the bytes 43 01 (hex) give 323, which means no sensor, just as 0 does.
    const int nID = pBytes[0] | (pBytes[1] << 8);
    const bool bNoSensor = nID == 0 || nID == kNoSensorProduct;
    const auto previous = m_channelSensorIDs.find(1);
    const int nPrevious = previous != m_channelSensorIDs.end() ? previous->second : 0;
    // An absent map entry counts as 0, so "nothing plugged" compares equal to itself. When the
    // same ID is reported again, the record already read stays until a new one replaces it.
    if ((bNoSensor ? 0 : nID) != nPrevious)
    {
        // The memory read belongs to the sensor that was plugged: it never passes for the new one's.
        m_pDDSRecord.reset();
        m_pAttachedSensor.reset();
    }
    if (bNoSensor)
        m_channelSensorIDs.erase(1);
    else
    {
        m_channelSensorIDs[1] = nID;
        m_pAttachedSensor = std::make_unique<ZUZESensorRecord>();
        // An auto-ID the map does not know keeps its place in m_channelSensorIDs but gets no
        // attached sensor. It is then treated as a sensor without memory and on the standard input
        // range.
        if (!ZIDISensorMap::FindSensorRecordByAutoID(nID, false, m_pAttachedSensor.get()))
        {
            m_pAttachedSensor.reset();
            m_pDDSRecord.reset();
        }
        // With a memory to read, the checklist item stays open until the read has finished;
        // otherwise there is nothing to wait for.
        if (m_pAttachedSensor != nullptr && m_pAttachedSensor->DDS)
            StartDDSRead();
        else if (Checklist* pList = ConnectionChecklist())
            pList->CheckOffItem(kReadDDSRecordOnInit);
    }
    SendStatusMessage(HWInterfaceClientProtocol::kInterfaceMsgConfigurationChanged);
}

// Reads the sensor's memory in two chained steps, the data read being issued only from the
// callback of a successful seek. The flag admits one such pair at a time; a call made meanwhile is
// dropped, not queued.
void ZWLinkInterface::StartDDSRead()
{
    if (m_ddsSeekCharacteristic == nullptr || m_ddsDataCharacteristic == nullptr || m_bReadInProgress)
        return;
    m_bReadInProgress = true;
    const std::weak_ptr<ZWLinkInterface> weakSelf = WeakSelf<ZWLinkInterface>();
    m_ddsSeekCharacteristic->Write(
        kSeekRecord, sizeof kSeekRecord,
        [weakSelf](LumoResult writeResult)
        {
            const auto pSelf = weakSelf.lock();
            if (pSelf == nullptr)
                return;
            if (writeResult.code != 0)
            {
                Trace(L"*** Could not write dds-seek request!");
                pSelf->DDSReadFailed(writeResult);
                return;
            }
            // The interface owns this characteristic, so the raw pointer is used in the callback
            // only after the interface itself has been locked.
            BLECharacteristic* pData = pSelf->m_ddsDataCharacteristic.get();
            pData->Read(
                [weakSelf, pData](LumoResult readResult)
                {
                    const auto pOwner = weakSelf.lock();
                    if (pOwner == nullptr)
                        return;
                    if (readResult.code != 0)
                    {
                        Trace(L"*** Could not read dds-read characteristic!");
                        pOwner->DDSReadFailed(readResult);
                        return;
                    }
                    // The copy below takes sizeof(GSensorDDSRec) bytes, so a shorter value would
                    // be read past its end.
                    if (pData->ValueLength() != sizeof(GSensorDDSRec) || pData->ValuePtr() == nullptr)
                    {
                        Trace(L"*** dds data characteristic has wrong size dds record data!");
                        pOwner->DDSReadFailed({10, L"DDS characteristic wrong value size."});
                        return;
                    }
                    // Replaced only by a whole record.
                    auto pRecord = std::make_unique<GSensorDDSRec>();
                    std::memcpy(pRecord.get(), pData->ValuePtr(), sizeof(GSensorDDSRec));
                    pOwner->m_pDDSRecord = std::move(pRecord);
                    if (Checklist* pList = pOwner->ConnectionChecklist())
                        pList->CheckOffItem(kReadDDSRecordOnInit);
                    Trace(L"### Read dds record.");
                    pOwner->m_bReadInProgress = false;
                });
        });
}

void ZWLinkInterface::DDSReadFailed(const LumoResult& result)
{
    // Cleared before anyone is told, so that a client can start another read from its fault
    // callback.
    m_bReadInProgress = false;
    // A checklist means the connection is still being made, and the failure ends it. Afterwards
    // the connection stays and the clients only hear of a fault.
    if (ConnectionChecklist() != nullptr)
        EndConnectionSequence(result);
    else
        SendCommunicationFault(result);
}

bool ZWLinkInterface::IsTenVoltSensor() const
{
    return m_pAttachedSensor != nullptr && m_pAttachedSensor->ProbeType == kProbeTypeAnalog10V;
}

uint8_t ZWLinkInterface::WriteEnableRec() const
{
    // The same test picks the conversion in ConvertADCStepsToMillivolts; the two must change
    // together, or samples are scaled for the wrong range.
    return IsTenVoltSensor() ? 2 : 1;
}

double ZWLinkInterface::AdjustCollectionDelta(double fSeconds) const
{
    // A request for 0.01 s becomes 0.05 s, while 2 s stays as it is.
    return std::max(fSeconds, kShortestPeriodSeconds);
}

double ZWLinkInterface::ConvertADCStepsToMillivolts(unsigned long, int16_t nRaw) const
{
    // The ten-volt range is centred on step 16384: raw 16384 gives 0 mV and raw 0 gives about
    // -10707 mV. On the other range zero is at step 0, and raw 1000 gives 156.485 mV.
    if (IsTenVoltSensor())
        return (nRaw - 16384) * 0.0625 * 2.0 / 3.0 * 15.6843;
    return nRaw * 0.0625 * 2.50376;
}

void ZWLinkInterface::ProcessCollectedData(unsigned long nChannel, int16_t nRaw, uint64_t nTimestampMs)
{
    // Clients get volts and seconds: 156.485 mV at 2500 ms goes out as 0.156485 V at 2.5 s.
    SendRawVoltage(nChannel, ConvertADCStepsToMillivolts(nChannel, nRaw) / 1000.0,
                   static_cast<double>(nTimestampMs) / 1000.0);
}

HWInterfaceFactory* ZWLinkInterface::Factory()
{
    // Made on the first call, shared by all callers and never destroyed.
    static HWInterfaceFactory* s_pFactory = new ZWLinkFactory;
    return s_pFactory;
}
} // namespace Lumo
