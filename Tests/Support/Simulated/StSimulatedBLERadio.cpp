/*
 * Stands in for the radio behind the shared central and answers its requests from m_Devices, a
 * table in memory keyed by identifier and then by service and characteristic. Discovery, read and
 * write requests are logged or counted, resolved against the table at once, and answered through
 * blocks queued on the main loop. Events that the test plays, such as adverts, dropped links and
 * notifications, call the central directly instead. Settle runs the queued blocks, so a test calls
 * it, or turns the loop, before checking what a request led to.
 */
#include "Support/Simulated/StSimulatedBLERadio.h"

#include "Base/GQBXFunctionTimer.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/LumoIdentifiers.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/RunLoop/GRunLoop.h"

#include <cmath>

namespace
{
Lumo::BLECentralLinux* Central()
{
    return Lumo::BLECentralLinux::SharedLinuxCentral();
}

void Later(std::function<void()> action)
{
    // Queued so that the central's request call has returned before its answer arrives. The blocks
    // hold copies of their values and no pointer to the radio, so they may still run while it is
    // being destroyed.
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, std::move(action));
}
} // namespace

StSimulatedBLERadio::StSimulatedBLERadio()
{
    Lumo::BLECentralLinux::SetBackendFactory(nullptr);
    Lumo::BLECentralLinux::SetBackend(this);
}

StSimulatedBLERadio::~StSimulatedBLERadio()
{
    // Timer callbacks hold a bare pointer to this object, so they go before the loop is run again
    // below.
    m_vTimers.clear();
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    pManager->StopScanning();
    // Pairings still running would answer into the next test.
    for (const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral : Central()->DiscoveredPeripherals())
        pManager->CancelCreationAndPairing(pPeripheral);
    for (const std::shared_ptr<Lumo::BLEPeripheral>& pPeripheral : Central()->DiscoveredPeripherals())
        Central()->UnadmitPeripheral(pPeripheral);
    Central()->ClearMetaDataMap();
    pManager->m_discoveredList.clear();
    pManager->m_pairedInterfaces.clear();
    pManager->m_factories.clear();
    // Detached before the last Settle, so whatever the queued answers set off cannot come back as
    // new requests to this object.
    Lumo::BLECentralLinux::SetBackend(nullptr);
    // Answers still queued find no radio.
    Settle();
}

void StSimulatedBLERadio::Settle()
{
    GRunLoop& loop = GRunLoop::Main();
    // A block may queue another, as when an answer leads to the next request, so one pass is not
    // enough. The limit ends the loop even if work keeps itself due.
    for (int nPass = 0; nPass < 1000 && loop.HasDueWork(); ++nPass)
        loop.RunOnce(0);
}

void StSimulatedBLERadio::Connect(const cppstring& sIdentifier)
{
    m_vConnects.push_back(sIdentifier);
    if (m_bAnswerConnects)
        Later([sIdentifier] { Central()->RadioDidConnect(sIdentifier); });
}

void StSimulatedBLERadio::DiscoverServices(const cppstring& sIdentifier, const std::vector<cppstring>& vServices)
{
    std::vector<cppstring> vRequest{sIdentifier};
    vRequest.insert(vRequest.end(), vServices.begin(), vServices.end());
    m_vServiceRequests.push_back(vRequest);
    // The device's services among those asked for, each once.
    std::vector<cppstring> vFound;
    // The table is sorted by service first, so a service's characteristics are neighbours and
    // comparing with the last one found is enough to drop repeats. Results follow table order, not
    // request order: keys (A,1), (A,2), (B,1) asked for as B, A give A, B. An unknown device gets
    // an empty table and a successful, empty answer.
    for (const auto& [key, characteristic] : m_Devices[sIdentifier])
        for (const cppstring& sService : vServices)
            if (key.first == sService && (vFound.empty() || vFound.back() != sService))
                vFound.push_back(sService);
    Later([sIdentifier, vFound] { Central()->RadioDidDiscoverServices(sIdentifier, vFound, false); });
}

void StSimulatedBLERadio::DiscoverCharacteristics(const cppstring& sIdentifier, const cppstring& sService,
                                                  const std::set<cppstring>& characteristics)
{
    std::vector<cppstring> vRequest{sIdentifier, sService};
    vRequest.insert(vRequest.end(), characteristics.begin(), characteristics.end());
    m_vCharacteristicRequests.push_back(vRequest);
    std::vector<std::pair<cppstring, unsigned>> vFound;
    for (const cppstring& sCharacteristic : characteristics)
    {
        // A characteristic the device lacks is left out of the answer; the discovery itself still
        // succeeds.
        const auto found = m_Devices[sIdentifier].find({sService, sCharacteristic});
        if (found != m_Devices[sIdentifier].end())
            vFound.emplace_back(sCharacteristic, found->second.m_nFlags);
    }
    Later([sIdentifier, sService, vFound]
          { Central()->RadioDidDiscoverCharacteristics(sIdentifier, sService, vFound, false); });
}

void StSimulatedBLERadio::ReadValue(const cppstring& sIdentifier, const cppstring& sService,
                                    const cppstring& sCharacteristic)
{
    ++m_nReads;
    if (m_SilentReadsOf.count({sService, sCharacteristic}) != 0)
        return;
    // Copied now, so a write or notification before the queued answer does not change what this
    // read returns. Reading an unknown characteristic adds it to the table with an empty value.
    const std::vector<uint8_t> vValue = m_Devices[sIdentifier][{sService, sCharacteristic}].m_vValue;
    const bool bFail = m_bFailReads || m_FailReadsOf.count({sService, sCharacteristic}) != 0;
    Later([=] { Central()->RadioDidUpdateValue(sIdentifier, sService, sCharacteristic, vValue, bFail); });
}

void StSimulatedBLERadio::WriteValue(const cppstring& sIdentifier, const cppstring& sService,
                                     const cppstring& sCharacteristic, const std::vector<uint8_t>& vBytes)
{
    // Logged before the fault check, so failed writes appear in both lists too.
    m_vWrites.push_back(vBytes);
    m_vKeyedWrites.push_back({{sService, sCharacteristic}, vBytes});
    const bool bFail = m_bFailWrites || m_FailWritesOf.count({sService, sCharacteristic}) != 0;
    // A failed write leaves the stored value alone and does not run the hook.
    if (!bFail)
    {
        SCharacteristic& characteristic = m_Devices[sIdentifier][{sService, sCharacteristic}];
        characteristic.m_vValue = vBytes;
        // Runs before the write's answer is queued, so the hook's effects are in place when the
        // central hears of success.
        if (characteristic.m_OnWrite)
            characteristic.m_OnWrite(vBytes);
    }
    Later([=] { Central()->RadioDidWriteValue(sIdentifier, sService, sCharacteristic, bFail); });
}

void StSimulatedBLERadio::SetNotify(const cppstring& sIdentifier, const cppstring& sService,
                                    const cppstring& sCharacteristic, bool bOn)
{
    m_Devices[sIdentifier][{sService, sCharacteristic}].m_bNotifying = bOn;
    // Counts switch-ons, repeated ones included; switching off does not lower it.
    m_nNotifyOns += bOn ? 1 : 0;
}

void StSimulatedBLERadio::SetAdapterState(int nState)
{
    // Stored first, so a central that asks AdapterState while being told sees the new state.
    m_nState = nState;
    Central()->RadioStateChanged(nState);
}

void StSimulatedBLERadio::Advertise(const cppstring& sIdentifier, const cppstring& sName,
                                    const Lumo::BLEAdvertisementPacketData& packet)
{
    Central()->RadioDidDiscover(sIdentifier, sName, packet, -60.0);
}

void StSimulatedBLERadio::ScheduleAdverts(const cppstring& sIdentifier, const cppstring& sName,
                                          const Lumo::BLEAdvertisementPacketData& packet, int nPeriodMs)
{
    auto pTimer = std::make_unique<GQBXFunctionTimer>([this, sIdentifier, sName, packet](GQBXFunctionTimer*)
                                                      { Advertise(sIdentifier, sName, packet); });
    pTimer->OSStart(nPeriodMs, &GRunLoop::Main());
    m_vTimers.push_back(std::move(pTimer));
}

void StSimulatedBLERadio::AnswerConnect(const cppstring& sIdentifier, bool bConnected)
{
    if (bConnected)
        Central()->RadioDidConnect(sIdentifier);
    else
        Central()->RadioDidFailToConnect(sIdentifier);
    // Runs what the central queued in reaction to the answer, such as replies to the discovery it
    // starts.
    Settle();
}

void StSimulatedBLERadio::DropLink(const cppstring& sIdentifier, bool bPlatformError)
{
    Central()->RadioDidDisconnect(sIdentifier, bPlatformError);
}

void StSimulatedBLERadio::Notify(const cppstring& sIdentifier, const Lumo::BLECharacteristicKey& key,
                                 const std::vector<uint8_t>& vValue)
{
    SCharacteristic& characteristic = m_Devices[sIdentifier][key];
    // Kept even with notifications off, so a later read returns it.
    characteristic.m_vValue = vValue;
    if (characteristic.m_bNotifying)
        Central()->RadioDidUpdateValue(sIdentifier, key.first, key.second, vValue, false);
}

Lumo::BLEAdvertisementPacketData StSimulatedBLERadio::TemperatureAdvert(double fCelsius, uint16_t nProduct)
{
    uint8_t bytes[15] = {};
    // Signed 16-bit, low byte first: 25.5 gives 3264, 0x0CC0, sent as C0 0C; -1.5 gives -192,
    // 0xFF40, sent as 40 FF. Temperatures must lie from -256 to just under 256 to fit.
    const auto nRaw = static_cast<uint16_t>(static_cast<int16_t>(std::lround(fCelsius * 128.0)));
    bytes[2] = static_cast<uint8_t>(nRaw & 0xFF);
    bytes[3] = static_cast<uint8_t>(nRaw >> 8);
    bytes[12] = static_cast<uint8_t>(nProduct & 0xFF);
    bytes[13] = static_cast<uint8_t>(nProduct >> 8);
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(bytes, sizeof bytes);
    return packet;
}

void StSimulatedBLERadio::AddTemperatureSensor(const cppstring& sIdentifier, uint8_t nBatteryPercent,
                                               std::vector<double> vCelsius, int nPeriodMs)
{
    GATT& gatt = m_Devices[sIdentifier];
    gatt[Lumo::kBatteryCharacteristic] = {0, {nBatteryPercent}, false, nullptr};
    gatt[Lumo::kZWTempMeasurementReadingCharacteristic] = {kFlagNotify, {}, false, nullptr};
    // Writes here are stored but do not change the pace, which stays nPeriodMs.
    gatt[Lumo::kZWTempMeasurementPeriodCharacteristic] = {kFlagWrite, {}, false, nullptr};
    gatt[Lumo::kZWTempMeasurementEnableCharacteristic] = {
        kFlagWrite,
        {},
        false,
        [this, sIdentifier, vCelsius, nPeriodMs](const std::vector<uint8_t>& vBytes)
        {
            // Other values, 0 included, are stored without starting or stopping a series.
            if (vBytes != std::vector<uint8_t>{1})
                return;
            // Shared so that the count outlives one call of the callback; a new one per enable
            // starts again at the first temperature.
            auto pNext = std::make_shared<size_t>(0);
            auto pTimer = std::make_unique<GQBXFunctionTimer>(
                [this, sIdentifier, vCelsius, pNext, nPeriodMs](GQBXFunctionTimer*)
                {
                    // Once the list is used up the timer keeps firing without effect until the
                    // radio goes.
                    if (*pNext >= vCelsius.size())
                        return;
                    const auto nRaw = static_cast<uint16_t>(std::lround(vCelsius[(*pNext)++] * 128.0));
                    // The index has already moved on, so the first reading is stamped one period,
                    // not 0: with 1000 ms the stamps run 1000, 2000, 3000.
                    const uint64_t nStamp = *pNext * static_cast<uint64_t>(nPeriodMs);
                    std::vector<uint8_t> vReading{static_cast<uint8_t>(nRaw & 0xFF),
                                                  static_cast<uint8_t>(nRaw >> 8)};
                    for (int nByte = 0; nByte < 8; ++nByte)
                        vReading.push_back(static_cast<uint8_t>(nStamp >> (8 * nByte)));
                    // A reading that falls due while notifications are off is used up and not told
                    // later.
                    Notify(sIdentifier, Lumo::kZWTempMeasurementReadingCharacteristic, vReading);
                });
            pTimer->OSStart(nPeriodMs, &GRunLoop::Main());
            m_vTimers.push_back(std::move(pTimer));
        }};
}
