// The central's discovered list, its metadata and the advertising state of its peripherals, over the
// simulated radio on the virtual clock.
#include "Lumo/BLECentral.h"

#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Lumo::BLECentral;
using Lumo::BLEPeripheral;
using State = Lumo::BLEPeripheral::State;

BLECentral* Central()
{
    return BLECentral::SharedCentral();
}

// What the central told, in order: "<event>:<identifier>".
class CentralRecorder : public Lumo::BLECentralClientProtocol
{
public:
    CentralRecorder() { Central()->AddClient(this); }
    ~CentralRecorder() override { Central()->RemoveClient(this); }
    void CentralBecameAvailable(BLECentral*) override { m_vHeard.push_back(L"available"); }
    void CentralBecameUnavailable(BLECentral*) override { m_vHeard.push_back(L"unavailable"); }
    void CentralDidReceiveAdvertisement(BLECentral*, std::shared_ptr<BLEPeripheral> p,
                                        Lumo::BLEAdvertisementPacketData, double) override
    {
        m_vHeard.push_back(L"advert:" + p->Identifier());
    }
    void CentralDidDiscoverNewPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> p,
                                         Lumo::BLEAdvertisementPacketData) override
    {
        m_vHeard.push_back(L"new:" + p->Identifier());
    }
    void CentralWillUndiscoverPeripheral(BLECentral*, std::shared_ptr<BLEPeripheral> p) override
    {
        m_vHeard.push_back(L"undiscover:" + p->Identifier());
    }
    void CentralDidDetectAdvertisingStateChange(BLECentral*, std::shared_ptr<BLEPeripheral> p) override
    {
        m_vHeard.push_back(L"state:" + p->Identifier());
    }
    std::vector<std::wstring> Take() { return std::exchange(m_vHeard, {}); }
    std::vector<std::wstring> m_vHeard;
};

class BLECentralTest : public TallyscopeTest
{
protected:
    // The central's first word, of the radio it was made with, is no test's business.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Clock.RunDue();
    }
    void Advertise(const wchar_t* pIdentifier, bool bLive = true)
    {
        Lumo::BLEAdvertisementPacketData packet = StSimulatedBLERadio::TemperatureAdvert(20.0);
        packet.m_bLive = bLive;
        m_Radio.Advertise(pIdentifier, L"Sensor", packet);
    }
    static std::vector<std::wstring> Listed()
    {
        std::vector<std::wstring> v;
        for (const auto& p : Central()->DiscoveredPeripherals())
            v.push_back(p->Identifier());
        return v;
    }
    static double AtTime(const wchar_t* pIdentifier)
    {
        const auto pCopy = Central()->MetaDataForPeripheralIdentifier(pIdentifier);
        const QBXProperty* pTime = pCopy->GetPropForKey(L"atTime");
        return pTime != nullptr ? pTime->GetDouble() : -1.0;
    }

    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
};

TEST_F(BLECentralTest, ANewScanForgetsEveryPeripheralInOrderBeforeItReturnsButAScanInProgressKeepsThem)
{
    Central()->StartScanning();
    Advertise(L"ble-2");
    Advertise(L"ble-1");
    m_Clock.RunDue();
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"ble-2", L"ble-1"})) << "in order of admission";
    CentralRecorder recorder;
    Central()->StartScanning();
    EXPECT_EQ(Listed().size(), 2u) << "already scanning: untouched";
    Central()->StopScanning();
    Central()->StartScanning();
    EXPECT_EQ(recorder.Take(), (std::vector<std::wstring>{L"undiscover:ble-2", L"undiscover:ble-1"}));
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(AtTime(L"ble-1"), -1.0) << "the metadata went too";
    Central()->StopScanning();
}

TEST_F(BLECentralTest, TheFirstAdvertOfADeviceAdmitsItThenReportsItAndStampsItsSighting)
{
    CentralRecorder recorder;
    Central()->StartScanning();
    Advertise(L"ble-1");
    Advertise(L"ble-1", false);
    m_Clock.RunDue();
    EXPECT_EQ(recorder.Take(), (std::vector<std::wstring>{L"new:ble-1", L"advert:ble-1", L"advert:ble-1"}));
    EXPECT_EQ(AtTime(L"ble-1"), 0.0) << "a packet that is not live stamps time 0";
    Advertise(L"ble-1");
    EXPECT_NEAR(AtTime(L"ble-1"), BLECentral::CurrentEpochSeconds(), 1e-6);
    // A second object of the same identifier is not admitted.
    Central()->AdmitNewPeripheral(std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-1", L"Twin"),
                                  StSimulatedBLERadio::TemperatureAdvert(1.0));
    m_Clock.RunDue();
    EXPECT_EQ(recorder.Take(), std::vector<std::wstring>{L"advert:ble-1"});
    EXPECT_EQ(Central()->PeripheralWithUUID(L"ble-1")->Name(), L"Sensor");
    EXPECT_EQ(Central()->PeripheralWithUUID(L"BLE-1"), nullptr) << "case counts";
    Central()->StopScanning();
}

struct SIgnoredCase
{
    const char* pName;
    const wchar_t* pPeripheralName;
    bool bConnect;
    size_t nLogLines;
};

class IgnoredAdvertTest : public BLECentralTest, public testing::WithParamInterface<SIgnoredCase>
{
};

TEST_P(IgnoredAdvertTest, AnAdvertOfANamelessOrBusyPeripheralChangesNothing)
{
    const SIgnoredCase& c = GetParam();
    auto pPeripheral = std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-5", c.pPeripheralName);
    if (c.bConnect)
        pPeripheral->Connect(0, nullptr);
    CentralRecorder recorder;
    StTraceCapture trace;
    Central()->ProcessAdvertisement(pPeripheral, StSimulatedBLERadio::TemperatureAdvert(20.0), -50);
    m_Clock.RunDue();
    EXPECT_TRUE(recorder.m_vHeard.empty()) << c.pName;
    EXPECT_EQ(AtTime(L"ble-5"), -1.0) << c.pName;
    EXPECT_EQ(pPeripheral->GetState(), c.bConnect ? State::Connecting : State::Advertising) << c.pName;
    EXPECT_EQ(trace.Count(L"*** Peripheral received advert while connecting or connected (in use). Will "
                          L"discard advert."),
              c.nLogLines)
        << c.pName;
    pPeripheral->Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Adverts, IgnoredAdvertTest,
                         testing::Values(SIgnoredCase{"nameless", L"", false, 0},
                                         SIgnoredCase{"connecting", L"Busy", true, 1}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(BLECentralTest, APeripheralGoesQuietOnlyAfterMoreThanTheStayAliveIntervalAndComesBackWithItsNextAdvert)
{
    EXPECT_EQ(Central()->StayAliveIntervalSeconds(), 10.0);
    Central()->StartScanning();
    Advertise(L"ble-1");
    m_Clock.RunDue();
    const auto pPeripheral = Central()->PeripheralWithUUID(L"ble-1");
    ASSERT_NE(pPeripheral, nullptr);
    CentralRecorder recorder;
    m_Clock.AdvanceBy(10000);
    EXPECT_EQ(pPeripheral->GetState(), State::Advertising) << "exactly 10 s is not yet stale";
    EXPECT_TRUE(recorder.m_vHeard.empty());
    m_Clock.AdvanceBy(5);
    EXPECT_EQ(pPeripheral->GetState(), State::NotAdvertising);
    m_Clock.AdvanceBy(1000);
    EXPECT_EQ(recorder.Take(), std::vector<std::wstring>{L"state:ble-1"}) << "one change, however many ticks";
    Advertise(L"ble-1");
    m_Clock.RunDue();
    EXPECT_EQ(pPeripheral->GetState(), State::Advertising);
    EXPECT_EQ(recorder.Take(), (std::vector<std::wstring>{L"state:ble-1", L"advert:ble-1"}));
    Central()->StopScanning();
}

TEST_F(BLECentralTest, WithoutAScanNothingGoesQuietAndAPeripheralNeverSeenCountsAsSeenAtTimeZero)
{
    Central()->StartScanning();
    Advertise(L"ble-1");
    Central()->AdmitNewPeripheral(std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-0", L"Unseen"),
                                  StSimulatedBLERadio::TemperatureAdvert(1.0));
    Central()->StopScanning();
    m_Clock.AdvanceBy(60000);
    for (const auto& p : Central()->DiscoveredPeripherals())
        EXPECT_EQ(p->GetState(), State::Advertising) << "not scanning: no pruning";
    Central()->StartScanning();
    m_Clock.AdvanceBy(1);
    EXPECT_TRUE(Central()->DiscoveredPeripherals().empty()) << "a new scan starts empty";
    Advertise(L"ble-1");
    Central()->AdmitNewPeripheral(std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-0", L"Unseen"),
                                  StSimulatedBLERadio::TemperatureAdvert(1.0));
    m_Clock.AdvanceBy(2);
    EXPECT_EQ(Central()->PeripheralWithUUID(L"ble-0")->GetState(), State::NotAdvertising);
    EXPECT_EQ(Central()->PeripheralWithUUID(L"ble-1")->GetState(), State::Advertising);
    EXPECT_EQ(Listed().size(), 2u) << "pruning never removes";
    Central()->StopScanning();
}

TEST_F(BLECentralTest, ReadingTheMetadataOfAnUnknownIdentifierStoresNothingButAccessingItDoes)
{
    EXPECT_EQ(Central()->MetaDataForPeripheralIdentifier(L"none")->GetCount(), 0u);
    bool bCalled = false;
    Central()->AccessMetaDataForPeripheralIdentifier(L"none", nullptr);
    Central()->AccessMetaDataForPeripheralIdentifier(L"none",
                                                     [&bCalled](QBXDictionary* pDictionary)
                                                     {
                                                         bCalled = pDictionary->GetCount() == 0;
                                                         pDictionary->SetPropForKey(L"k", new QBXValue(2.0));
                                                     });
    EXPECT_TRUE(bCalled) << "an empty dictionary was made";
    const auto pCopy = Central()->MetaDataForPeripheralIdentifier(L"none");
    ASSERT_NE(pCopy->GetPropForKey(L"k"), nullptr);
    pCopy->SetPropForKey(L"k", nullptr);
    EXPECT_NE(Central()->MetaDataForPeripheralIdentifier(L"none")->GetPropForKey(L"k"), nullptr)
        << "the copy is the caller's";
    Central()->RemoveMetaDataForPeripheralIdentifier(L"none");
    EXPECT_EQ(Central()->MetaDataForPeripheralIdentifier(L"none")->GetCount(), 0u);
}

TEST_F(BLECentralTest, ADiscoveryStillQueuedWhenANewScanStartsArrivesAfterTheUndiscovery)
{
    CentralRecorder recorder;
    Central()->StartScanning();
    Advertise(L"ble-1");
    Central()->StopScanning();
    Central()->StartScanning();
    m_Clock.RunDue();
    EXPECT_EQ(recorder.Take(), (std::vector<std::wstring>{L"undiscover:ble-1", L"new:ble-1", L"advert:ble-1"}));
    EXPECT_TRUE(Listed().empty());
    Central()->StopScanning();
}

TEST_F(BLECentralTest, AdvertsOnTheRadiosThreadRaceAConnectWithoutOverwritingIt)
{
    Central()->StartScanning();
    Advertise(L"ble-1");
    const auto pPeripheral = Central()->PeripheralWithUUID(L"ble-1");
    ASSERT_NE(pPeripheral, nullptr);
    std::atomic<bool> bStop{false};
    std::thread radio(
        [&]
        {
            while (!bStop)
                Lumo::BLECentralLinux::SharedLinuxCentral()->RadioDidDiscover(
                    L"ble-1", L"Sensor", StSimulatedBLERadio::TemperatureAdvert(20.0), -40);
        });
    // A lost link leaves the peripheral listed and free again, for the adverts to take back to advertising.
    for (int n = 0; n < 500; ++n)
    {
        pPeripheral->Connect(0, nullptr);
        EXPECT_EQ(pPeripheral->GetState(), State::Connecting) << "an advert never takes a connect back";
        pPeripheral->DidSurpriseDisconnect({0, L"Surprise disconnect."});
    }
    bStop = true;
    radio.join();
    EXPECT_EQ(Central()->PeripheralWithUUID(L"ble-1"), pPeripheral) << "the same peripheral all along";
    pPeripheral->Connect(0, nullptr);
    pPeripheral->Disconnect();
    Central()->StopScanning();
    m_Clock.RunDue();
}

// The first call makes the one central, however many threads make it at once; in a process of its own.
TEST(BLECentralFirstCallTest, ThreadsRacingTheFirstCallShareOneCentralAndStartOneRadio)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<int> nMade{0};
            Lumo::BLECentralLinux::SetBackendFactory(
                [&nMade]() -> BLERadioBackend*
                {
                    ++nMade;
                    return nullptr;
                });
            std::vector<BLECentral*> vSeen(8, nullptr);
            std::vector<std::thread> vThreads;
            for (BLECentral*& pSeen : vSeen)
                vThreads.emplace_back([&pSeen] { pSeen = BLECentral::SharedCentral(); });
            for (std::thread& thread : vThreads)
                thread.join();
            bool bSame = vSeen[0] != nullptr;
            for (BLECentral* pSeen : vSeen)
                bSame = bSame && pSeen == vSeen[0];
            std::exit(bSame && nMade == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
} // namespace
