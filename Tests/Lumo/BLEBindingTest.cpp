// The kit's platform half over the simulated radio: adapter states, which adverts count, connections and
// lost links, discovery, reads, writes and notifications, every answer on the main thread.
#include "Platform/Lumo/BLECentralLinux.h"

#include "Platform/Base/GSystemLog.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lumo::BLECentral;
using Lumo::BLECharacteristic;
using Lumo::BLECharacteristicKey;
using Lumo::BLEPeripheral;
using State = BLEPeripheral::State;

Lumo::BLECentralLinux* Central()
{
    return Lumo::BLECentralLinux::SharedLinuxCentral();
}

class Recorder : public Lumo::BLECentralClientProtocol
{
public:
    Recorder() { Central()->AddClient(this); }
    ~Recorder() override { Central()->RemoveClient(this); }
    void CentralBecameAvailable(BLECentral*) override { m_vHeard.push_back(L"available"); }
    void CentralBecameUnavailable(BLECentral*) override { m_vHeard.push_back(L"unavailable"); }
    void CentralDidDisconnectPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> p, LumoErrorCode n) override
    {
        m_vHeard.push_back(L"disconnect:" + p->Identifier() + L":" + std::to_wstring(n));
    }
    void CentralDidDiscoverNewPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> p,
                                         Lumo::BLEAdvertisementPacketData) override
    {
        m_vHeard.push_back(L"new:" + p->Identifier());
    }
    std::vector<std::wstring> m_vHeard;
};

class BLEBindingTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        GSystemLog::SetObserver([this](const std::string& s) { m_vSystemLog.push_back(s); });
        Central()->StartScanning();
        m_Clock.RunDue();
    }
    void TearDown() override
    {
        Central()->StopScanning();
        GSystemLog::SetObserver(nullptr);
        TallyscopeTest::TearDown();
    }
    // A device heard, connected and answered.
    std::shared_ptr<BLEPeripheral> Connected(const wchar_t* pIdentifier)
    {
        m_Radio.Advertise(pIdentifier, L"Sensor", StSimulatedBLERadio::TemperatureAdvert(20.0));
        std::shared_ptr<BLEPeripheral> pPeripheral = Central()->PeripheralWithUUID(pIdentifier);
        pPeripheral->Connect(0, nullptr);
        m_Radio.AnswerConnect(pIdentifier, true);
        return pPeripheral;
    }

    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
    std::vector<std::string> m_vSystemLog;
};

struct SStateCase
{
    int nState;
    const wchar_t* pHeard;
};

class AdapterStateTest : public BLEBindingTest, public testing::WithParamInterface<SStateCase>
{
};

TEST_P(AdapterStateTest, OnlyAPoweredAdapterMakesTheCentralAvailable)
{
    Recorder recorder;
    m_Radio.SetAdapterState(GetParam().nState);
    EXPECT_TRUE(recorder.m_vHeard.empty()) << "on a later turn";
    m_Clock.RunDue();
    EXPECT_EQ(recorder.m_vHeard, std::vector<std::wstring>{GetParam().pHeard});
    EXPECT_EQ(Central()->BLEIsAvailableAndEnabled(), GetParam().nState == 5);
}

INSTANTIATE_TEST_SUITE_P(States, AdapterStateTest,
                         testing::Values(SStateCase{0, L"unavailable"}, SStateCase{1, L"unavailable"},
                                         SStateCase{2, L"unavailable"}, SStateCase{3, L"unavailable"},
                                         SStateCase{4, L"unavailable"}, SStateCase{5, L"available"}),
                         [](const auto& info) { return "state" + std::to_string(info.param.nState); });

TEST_F(BLEBindingTest, NamelessAdvertsAndFirstAdvertsThatSayNothingNeverMakeADeviceKnown)
{
    Recorder recorder;
    m_Radio.Advertise(L"ble-1", L"", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Radio.Advertise(L"ble-2", L"Plain", {});
    Lumo::BLEAdvertisementPacketData services;
    services.m_serviceUUIDs = {L"180d"};
    m_Radio.Advertise(L"ble-3", L"Strap", services);
    m_Radio.Advertise(L"ble-2", L"Plain", {});
    m_Clock.RunDue();
    EXPECT_EQ(recorder.m_vHeard, std::vector<std::wstring>{L"new:ble-3"});
    EXPECT_EQ(Central()->PeripheralWithUUID(L"ble-2"), nullptr);
}

TEST_F(BLEBindingTest, ALostLinkReachesOnlyItsPeripheralWithThePlatformsCode)
{
    for (bool bError : {false, true})
    {
        const auto pOne = Connected(L"ble-1");
        const auto pTwo = Connected(L"ble-2");
        std::vector<LumoResult> vOne;
        int nTwo = 0;
        pOne->m_surpriseDisconnectHandler = [&vOne](LumoResult r) { vOne.push_back(r); };
        pTwo->m_surpriseDisconnectHandler = [&nTwo](LumoResult) { ++nTwo; };
        m_Radio.DropLink(L"ble-1", bError);
        m_Clock.RunDue();
        ASSERT_EQ(vOne.size(), 1u);
        EXPECT_EQ(vOne[0].code, bError ? 7 : 0);
        EXPECT_EQ(vOne[0].message, L"Surprise disconnect.");
        EXPECT_EQ(pOne->GetState(), State::SurpriseDisconnected);
        EXPECT_EQ(nTwo, 0);
        EXPECT_EQ(pTwo->GetState(), State::Connected);
        pTwo->Disconnect();
        Central()->UnadmitPeripheral(pOne);
    }
}

TEST_F(BLEBindingTest, ALinkLostWhileConnectingIsCodeThreeAndOnlyLogged)
{
    m_Radio.Advertise(L"ble-1", L"Sensor", StSimulatedBLERadio::TemperatureAdvert(20.0));
    const auto pPeripheral = Central()->PeripheralWithUUID(L"ble-1");
    int nSurprises = 0;
    pPeripheral->m_surpriseDisconnectHandler = [&nSurprises](LumoResult) { ++nSurprises; };
    pPeripheral->Connect(0, nullptr);
    m_Clock.RunDue();
    Recorder recorder;
    m_Radio.DropLink(L"ble-1", false);
    m_Clock.RunDue();
    EXPECT_EQ(recorder.m_vHeard, std::vector<std::wstring>{L"disconnect:ble-1:3"});
    EXPECT_EQ(nSurprises, 0);
    EXPECT_EQ(std::count(m_vSystemLog.begin(), m_vSystemLog.end(),
                         "### Peripheral disconnected when not connected. This was probably due to normal "
                         "(non-surprise conditions)"),
              1);
    // A disconnection asked for is no event: the peripheral has left the list first.
    pPeripheral->Disconnect();
    recorder.m_vHeard.clear();
    m_Radio.DropLink(L"ble-1", false);
    m_Clock.RunDue();
    EXPECT_TRUE(recorder.m_vHeard.empty());
}

TEST_F(BLEBindingTest, ThreeCharacteristicsOfOneServiceAreFoundInOneRequestAndReadWrittenAndNotified)
{
    const BLECharacteristicKey a{L"aaaa", L"0001"};
    const BLECharacteristicKey b{L"aaaa", L"0002"};
    const BLECharacteristicKey c{L"aaaa", L"0003"};
    m_Radio.m_Devices[L"ble-1"] = {{a, {BLERadioBackend::kFlagNotify, {7}, false, nullptr}},
                                   {b, {BLERadioBackend::kFlagWrite, {}, false, nullptr}},
                                   {c, {BLERadioBackend::kFlagWriteWithoutResponse, {}, false, nullptr}}};
    const auto pPeripheral = Connected(L"ble-1");
    ASSERT_EQ(pPeripheral->GetState(), State::Connected);
    std::map<BLECharacteristicKey, std::shared_ptr<BLECharacteristic>> found;
    for (const auto& key : {a, b, c})
        pPeripheral->AddCharacteristicDiscoveryRequest(
            key, [&found, key](std::shared_ptr<BLECharacteristic> p, const LumoResult&) { found[key] = p; });
    pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    m_Clock.RunDue();
    EXPECT_EQ(m_Radio.m_vServiceRequests,
              (std::vector<std::vector<cppstring>>{{L"ble-1", L"aaaa", L"aaaa", L"aaaa"}}));
    EXPECT_EQ(m_Radio.m_vCharacteristicRequests,
              (std::vector<std::vector<cppstring>>{{L"ble-1", L"aaaa", L"0001", L"0002", L"0003"}}));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_TRUE(found[a]->AllowsNotifications());
    EXPECT_FALSE(found[a]->AllowsWriting());
    EXPECT_TRUE(found[b]->AllowsWriting());
    EXPECT_TRUE(found[c]->AllowsWriting());

    std::vector<int> vCodes;
    found[a]->Read([&vCodes](LumoResult r) { vCodes.push_back(r.code); });
    m_Clock.RunDue();
    ASSERT_EQ(found[a]->ValueLength(), 1u);
    EXPECT_EQ(found[a]->ValuePtr()[0], 7);
    m_Radio.m_bFailReads = true;
    found[a]->Read([&vCodes](LumoResult r) { vCodes.push_back(r.code); });
    m_Clock.RunDue();
    EXPECT_EQ(vCodes, (std::vector<int>{0, 6}));
    EXPECT_EQ(found[a]->ValuePtr()[0], 7) << "a failed read keeps the value";

    uint8_t buffer[2] = {1, 2};
    found[b]->Write(buffer, 2, [&vCodes](LumoResult r) { vCodes.push_back(r.code); });
    buffer[0] = 9;
    m_Radio.m_bFailWrites = true;
    found[b]->Write(buffer, 1, [&vCodes](LumoResult r) { vCodes.push_back(r.code); });
    m_Clock.RunDue();
    EXPECT_EQ(m_Radio.m_vWrites, (std::vector<std::vector<uint8_t>>{{1, 2}, {9}})) << "the bytes of the call";
    EXPECT_EQ(vCodes, (std::vector<int>{0, 6, 0, 5}));

    std::vector<uint8_t> vSeen;
    found[a]->m_notificationHandler = [&vSeen, p = found[a]] { vSeen.push_back(p->ValuePtr()[0]); };
    found[a]->PlatformSetNotify(true);
    m_Radio.Notify(L"ble-1", a, {42});
    m_Radio.Notify(L"ble-1", {L"aaaa", L"9999"}, {1});
    m_Clock.RunDue();
    EXPECT_EQ(vSeen, std::vector<uint8_t>{42}) << "an undiscovered characteristic's update is ignored";
    found[a]->StopReceivingNotifications();
    m_Radio.Notify(L"ble-1", a, {43});
    m_Clock.RunDue();
    EXPECT_EQ(vSeen.size(), 1u);
    pPeripheral->Disconnect();
}

TEST_F(BLEBindingTest, ABurstOfUpdatesReachesItsCharacteristicsInTheOrderEverythingWasQueued)
{
    const BLECharacteristicKey a{L"aaaa", L"0001"};
    const BLECharacteristicKey b{L"aaaa", L"0002"};
    m_Radio.m_Devices[L"ble-1"] = {{a, {BLERadioBackend::kFlagNotify, {}, false, nullptr}},
                                   {b, {BLERadioBackend::kFlagNotify, {}, false, nullptr}}};
    const auto pPeripheral = Connected(L"ble-1");
    std::map<BLECharacteristicKey, std::shared_ptr<BLECharacteristic>> found;
    for (const auto& key : {a, b})
        pPeripheral->AddCharacteristicDiscoveryRequest(
            key, [&found, key](std::shared_ptr<BLECharacteristic> p, const LumoResult&) { found[key] = p; });
    pPeripheral->BeginResolvingCharacteristicDiscoveryRequests();
    m_Clock.RunDue();
    ASSERT_EQ(found.size(), 2u);

    std::vector<std::wstring> vHeard;
    for (const auto& [key, pCharacteristic] : found)
    {
        BLECharacteristic* pRaw = pCharacteristic.get();
        const std::wstring sName = key == a ? L"a:" : L"b:";
        pRaw->m_notificationHandler = [this, &vHeard, pRaw, sName, b]
        {
            std::wstring sHeard = sName;
            for (size_t i = 0; i < pRaw->ValueLength(); ++i)
                sHeard += std::to_wstring(pRaw->ValuePtr()[i]) + L" ";
            vHeard.push_back(sHeard);
            // Heard while the burst is told: it goes behind everything queued so far.
            if (sHeard == L"a:1 ")
                m_Radio.Notify(L"ble-1", b, {9});
        };
        pRaw->PlatformSetNotify(true);
    }
    m_Radio.Notify(L"ble-1", a, {1});
    m_Radio.Notify(L"ble-1", b, {2, 3});
    GRunLoop::Main().PerformBlock(ERunLoopMode::kCommon, [&vHeard] { vHeard.push_back(L"other"); });
    m_Radio.Notify(L"ble-1", a, {4, 5, 6});
    m_Radio.Notify(L"ble-1", b, {});
    m_Radio.Notify(L"ble-1", a, {7});
    m_Clock.RunDue();
    EXPECT_EQ(vHeard, (std::vector<std::wstring>{L"a:1 ", L"b:2 3 ", L"other", L"a:4 5 6 ", L"b:", L"a:7 ",
                                                 L"b:9 "}));
    EXPECT_EQ(found[a]->ValueLength(), 1u) << "each characteristic keeps its last value";
    EXPECT_EQ(found[b]->ValuePtr()[0], 9);
    pPeripheral->Disconnect();
}
} // namespace
