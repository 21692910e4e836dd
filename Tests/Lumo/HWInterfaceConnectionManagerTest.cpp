// The connection manager over a simulated radio: what it lists, how often it tells, what it pairs.
#include "Lumo/HWInterfaceConnectionManager.h"

#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Lumo::HWInterfaceConnectionManager;

// There is one shared manager, so clients, factories and pairings set through this function are
// seen by whatever else uses it.
HWInterfaceConnectionManager* Connections()
{
    return HWInterfaceConnectionManager::SharedManager();
}

// What a client heard, in order: "list:<size>" or "readout:<identifier>".
class RecordingClient : public Lumo::HWInterfaceConnectionManangerClientProtocol
{
public:
    // Registering here and leaving in the destructor ties the client to its scope. The manager is
    // given a plain pointer, which would dangle if the client went without removing itself.
    RecordingClient() { Connections()->AddClient(this); }
    ~RecordingClient() override { Connections()->RemoveClient(this); }
    void ConnectionManagerDidUpdateListOfDiscoveredPeripherals(
        HWInterfaceConnectionManager*,
        const std::vector<std::shared_ptr<Lumo::BLEPeripheral>>& vList) override
    {
        // Only the size is noted, which is enough to tell an empty list from a filled one and to
        // count how often the list was told.
        m_vHeard.push_back(L"list:" + std::to_wstring(vList.size()));
    }
    void
    ConnectionManagerDidUpdatePeripheralLiveReadout(HWInterfaceConnectionManager*,
                                                    std::shared_ptr<Lumo::BLEPeripheral> pPeripheral) override
    {
        m_vHeard.push_back(L"readout:" + pPeripheral->Identifier());
    }
    std::vector<std::wstring> m_vHeard;
};

class HWInterfaceConnectionManagerTest : public TallyscopeTest
{
protected:
    // The central's first word, of the radio it was made with, is no test's business.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // The clock runs what the central left pending, so the tests start with nothing due.
        m_Clock.RunDue();
    }
    StVirtualClock m_Clock;
    StSimulatedBLERadio m_Radio;
};

TEST_F(HWInterfaceConnectionManagerTest, ReadoutsAndListChangesReachTheClientsAtMostTwiceASecond)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    RecordingClient client;
    Connections()->StartScanning(nullptr);
    // Three adverts from one peripheral within the same half second, of which only the last value
    // should be left when the clients are told.
    for (double fCelsius : {21.0, 22.0, 23.0})
        m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(fCelsius));
    // Product 320 is not one the temperature factory claims, so this peripheral must add neither a
    // readout nor a list entry.
    m_Radio.Advertise(L"ble-2", L"Electrode", StSimulatedBLERadio::TemperatureAdvert(0.0, 320));
    // Updates are gathered for 500 ms. At 499 ms nothing may have been told, and one more
    // millisecond brings both messages.
    m_Clock.AdvanceBy(499);
    EXPECT_TRUE(client.m_vHeard.empty());
    m_Clock.AdvanceBy(1);
    EXPECT_EQ(client.m_vHeard, (std::vector<std::wstring>{L"readout:ble-1", L"list:1"}))
        << "one readout for three adverts, then the list; the other family is not registered";
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-1");
    EXPECT_EQ(std::get<0>(Connections()->LiveReadoutForPeripheral(pPeripheral)), L"23.0 °C");
    EXPECT_EQ(Connections()->TypeOfPeripheral(pPeripheral), Lumo::kHWInterfaceTypeZWTemp);
    EXPECT_EQ(Connections()->PeripheralWithIdentifier(L"BLE-1"), nullptr) << "case counts";

    m_Clock.AdvanceBy(2000);
    EXPECT_EQ(client.m_vHeard.size(), 2u) << "nothing changed, nothing told";
    // Stopping does not wait for the next half second. It repeats the list of one, although that
    // has not changed.
    Connections()->StopScanning();
    EXPECT_EQ(client.m_vHeard.back(), L"list:1") << "stopping tells at once";
    EXPECT_EQ(m_Radio.m_nScanStops, 1);
}

TEST_F(HWInterfaceConnectionManagerTest, AScanAskedForWhileTheRadioIsOffStartsWhenItComesOn)
{
    // With the radio off the request can only be remembered, so no start is counted yet.
    m_Radio.m_bOn = false;
    Connections()->StartScanning(nullptr);
    EXPECT_EQ(m_Radio.m_nScanStarts, 0);
    m_Radio.m_bOn = true;
    // Setting the flag alone tells nobody. The central has to be told of the change, and the clock
    // then runs the scan that was waiting.
    Lumo::BLECentralLinux::SharedLinuxCentral()->RadioStateChanged(true);
    m_Clock.RunDue();
    EXPECT_EQ(m_Radio.m_nScanStarts, 1);
}

TEST_F(HWInterfaceConnectionManagerTest, WithoutAFactoryNothingIsListedAndNothingPairs)
{
    RecordingClient client;
    Connections()->StartScanning(nullptr);
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Clock.AdvanceBy(1000);
    EXPECT_TRUE(Connections()->m_discoveredList.empty());
    // The manager lists nothing without a factory, so the peripheral is taken from the central
    // instead.
    const auto pPeripheral = Lumo::BLECentral::SharedCentral()->PeripheralWithUUID(L"ble-1");
    ASSERT_NE(pPeripheral, nullptr);
    LumoResult answer{-1, L""};
    Connections()->CreateAndPairInterfaceToPeripheral(
        pPeripheral,
        [&answer](auto, std::shared_ptr<Lumo::HWInterface> pInterface, LumoResult result) {
            // An interface handed over despite the failure would turn the answer into -2, so the
            // check on code 8 also proves that the pointer was null.
            answer = pInterface == nullptr ? result : LumoResult{-2, L"an interface"};
        });
    // The clock has not moved since the request, so the refusal comes within the call itself.
    EXPECT_EQ(answer.code, 8);
    EXPECT_EQ(answer.message, L"Could not create appropriate interface for this peripheral");
    EXPECT_TRUE(m_Radio.m_vConnects.empty());
}

TEST_F(HWInterfaceConnectionManagerTest, APairedPeripheralPairsAgainAtOnceWithTheSameInterface)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    Connections()->StartScanning(nullptr);
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Clock.RunDue();
    Connections()->StopScanning();
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-1");
    ASSERT_NE(pPeripheral, nullptr);
    // The sensor is set up on the radio before the first attempt, so the pairing can finish once
    // the connection is answered.
    m_Radio.AddTemperatureSensor(L"ble-1", 80, {}, 1000);
    std::vector<std::shared_ptr<Lumo::HWInterface>> vAnswers;
    // Each answer adds one entry, null for a failure. The size then counts the answers and the
    // entry tells how each ended.
    const auto Pair = [&]
    {
        Connections()->CreateAndPairInterfaceToPeripheral(
            pPeripheral, [&vAnswers](auto, std::shared_ptr<Lumo::HWInterface> pInterface, LumoResult result)
            { vAnswers.push_back(result.code == 0 ? pInterface : nullptr); });
    };
    Pair();
    EXPECT_TRUE(vAnswers.empty()) << "the radio has not answered";
    // The first attempt still holds the peripheral, so this one is refused. The first entry in
    // vAnswers therefore belongs to the second attempt.
    Pair();
    ASSERT_EQ(vAnswers.size(), 1u) << "in use: the second attempt fails at once";
    EXPECT_EQ(vAnswers[0], nullptr);
    // The refusal has not harmed the first attempt, which now completes and supplies the second
    // entry.
    m_Radio.AnswerConnect(L"ble-1", true);
    ASSERT_EQ(vAnswers.size(), 2u);
    ASSERT_NE(vAnswers[1], nullptr);
    // The peripheral is already paired, so the third attempt is answered within the call, with the
    // existing interface and without another connect.
    Pair();
    ASSERT_EQ(vAnswers.size(), 3u);
    EXPECT_EQ(vAnswers[2], vAnswers[1]);
    EXPECT_EQ(Connections()->m_pairedInterfaces.size(), 1u);
    EXPECT_EQ(m_Radio.m_vConnects.size(), 1u);
    // This goes well past the 30 seconds a pairing may take. A time-out still running after
    // success would disconnect the sensor here.
    m_Clock.AdvanceBy(40000);
    EXPECT_TRUE(m_Radio.m_vDisconnects.empty()) << "a connected sequence has no time-out left";

    Connections()->CancelCreationAndPairing(pPeripheral);
    EXPECT_TRUE(Connections()->m_pairedInterfaces.empty()) << "cancelling a paired one unpairs it";
    EXPECT_EQ(m_Radio.m_vDisconnects, std::vector<cppstring>{L"ble-1"});
}

TEST_F(HWInterfaceConnectionManagerTest, APeripheralThatNeverAnswersTimesOutAfterThirtySeconds)
{
    Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    Connections()->StartScanning(nullptr);
    m_Radio.Advertise(L"ble-1", L"Temp 1", StSimulatedBLERadio::TemperatureAdvert(20.0));
    m_Clock.RunDue();
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-1");
    ASSERT_NE(pPeripheral, nullptr);
    std::vector<LumoResult> vAnswers;
    Connections()->CreateAndPairInterfaceToPeripheral(pPeripheral, [&vAnswers](auto, auto, LumoResult result)
                                                      { vAnswers.push_back(result); });
    // The limit is 30000 ms. One millisecond short of it there is no answer, and the next one
    // brings the failure.
    m_Clock.AdvanceBy(29999);
    EXPECT_TRUE(vAnswers.empty());
    m_Clock.AdvanceBy(1);
    ASSERT_EQ(vAnswers.size(), 1u);
    EXPECT_EQ(vAnswers[0].code, 1);
    EXPECT_EQ(vAnswers[0].message, L"Connection Sequence timed out!");
    // The time-out also has to release the peripheral, since one still in use would be refused at
    // the next attempt.
    EXPECT_FALSE(pPeripheral->IsInUse());
    // A connection that comes after the time-out must not answer a second time or leave a paired
    // interface behind.
    m_Radio.AnswerConnect(L"ble-1", true);
    m_Clock.AdvanceBy(40000);
    EXPECT_EQ(vAnswers.size(), 1u) << "once";
    EXPECT_TRUE(Connections()->m_pairedInterfaces.empty());
}

// The type and the text are given separately because they are decided separately: an advert can
// show a temperature and still be of unknown type.
struct SAdvertCase
{
    const char* pName;
    std::vector<uint8_t> vBytes;
    Lumo::HWInterfaceType eType;
    const wchar_t* pText;
};

class ZWTempAdvertTest : public TallyscopeTest, public testing::WithParamInterface<SAdvertCase>
{
};

TEST_P(ZWTempAdvertTest, TheTemperatureFamilyKnowsItsAdvertsAndReadsTheirTemperature)
{
    const SAdvertCase& c = GetParam();
    Lumo::BLEAdvertisementPacketData packet;
    packet.m_pManufacturerData = std::make_shared<QBXDataProperty>(c.vBytes.data(), c.vBytes.size());
    Lumo::HWInterfaceFactory* pFactory = Lumo::ZWTempInterface::Factory();
    // The peripheral is null, so the result rests on the manufacturer data alone.
    EXPECT_EQ(pFactory->TypeFromAdvertisement(nullptr, packet), c.eType) << c.pName;
    EXPECT_EQ(std::get<0>(pFactory->LiveReadoutFromAdvertisement(nullptr, packet)), c.pText) << c.pName;
}

// Bytes 2 and 3 hold the reading and bytes 12 and 13 the product, both low byte first, so 319 is
// written as 0x3F, 0x01. The remaining bytes are zero. nLength must be at least 4, because the
// reading is written without a check.
std::vector<uint8_t> Advert(uint8_t nLow, uint8_t nHigh, uint16_t nProduct, size_t nLength = 15)
{
    std::vector<uint8_t> v(nLength, 0);
    v[2] = nLow;
    v[3] = nHigh;
    // The product needs bytes 12 and 13, so it is left out of anything shorter than 14.
    if (nLength >= 14)
    {
        v[12] = static_cast<uint8_t>(nProduct & 0xFF);
        v[13] = static_cast<uint8_t>(nProduct >> 8);
    }
    return v;
}

// The reading is signed and counts 128 to the degree: 0x0B80 is 2944, or 23.0, and 0xFF80 is -128,
// or -1.0. The cases "other product" and "short" keep their text although the type is unknown.
// With three bytes there is no complete reading, so the text is empty.
INSTANTIATE_TEST_SUITE_P(
    Adverts, ZWTempAdvertTest,
    testing::Values(
        SAdvertCase{"warm", Advert(0x80, 0x0B, 319), Lumo::kHWInterfaceTypeZWTemp, L"23.0 °C"},
        SAdvertCase{"frost", Advert(0x80, 0xFF, 319), Lumo::kHWInterfaceTypeZWTemp, L"-1.0 °C"},
        SAdvertCase{"longer", Advert(0x80, 0x0B, 319, 20), Lumo::kHWInterfaceTypeZWTemp, L"23.0 °C"},
        SAdvertCase{"other product", Advert(0x80, 0x0B, 320), Lumo::kHWInterfaceTypeUnknown, L"23.0 °C"},
        SAdvertCase{"short", Advert(0x80, 0x0B, 0, 14), Lumo::kHWInterfaceTypeUnknown, L"23.0 °C"},
        SAdvertCase{"no reading", {0x01, 0x02, 0x03}, Lumo::kHWInterfaceTypeUnknown, L""}),
    [](const testing::TestParamInfo<SAdvertCase>& info)
    {
        // GoogleTest allows only letters, digits and underscores in these names, so "other
        // product" becomes other_product.
        std::string sName = info.param.pName;
        for (char& c : sName)
            if (c == ' ')
                c = '_';
        return sName;
    });
} // namespace
