// The heart-rate strap on the simulated radio: what it recognises, the measurements it takes and how it
// smooths them, and its battery.
#include "Lumo/HeartRate/HeartRateMonitorInterface.h"

#include "Lumo/LumoIdentifiers.h"
#include "LumoDeviceFixture.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;
using Lumo::HeartRateMonitorInterface;

class HeartRateMonitorInterfaceTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it turns on the radio's answers to connects, without which
        // no strap could pair.
        LumoDeviceFixture::SetUp();
        // Pairing goes through the shared manager, which finds the strap's interface by way of its
        // registered factories, so this one must be in the set before Paired() is called.
        Connections()->m_factories.insert(HeartRateMonitorInterface::Factory());
    }
    std::shared_ptr<HeartRateMonitorInterface> Paired()
    {
        // The pairing stays in the fixture, so the interface it points to lives until the test
        // ends. If the pairing brought no interface, the cast gives null, which the callers check
        // before they go on.
        m_pPairing = Pair(m_Strap);
        return std::dynamic_pointer_cast<HeartRateMonitorInterface>(m_pPairing->m_pInterface);
    }
    Device m_Strap{m_Radio, Device::kHeartRateStrap, L"ble-h", L"Strap 9"};
    std::shared_ptr<SPairing> m_pPairing;
};

struct SBeatCase
{
    const char* pName;
    std::vector<std::vector<uint8_t>> vMeasurements;
    std::vector<double> vReported;
    // Lets a failure print the case's name instead of its raw bytes.
    friend void PrintTo(const SBeatCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class HeartRateBeatTest : public HeartRateMonitorInterfaceTest, public testing::WithParamInterface<SBeatCase>
{
};

TEST_P(HeartRateBeatTest, RatesWithContactAreSmoothedOverTheLastFiveCountingTheNewestTwice)
{
    const SBeatCase& c = GetParam();
    const auto pStrap = Paired();
    ASSERT_NE(pStrap, nullptr);
    RecordingInterfaceClient client(pStrap);
    pStrap->PrepareToStartCollecting(1.0);
    pStrap->StartCollecting(1.0);
    // The beats of a case are sent before the clock runs, so the single RunDue below has to hand
    // them over in the order they were sent.
    for (const std::vector<uint8_t>& vMeasurement : c.vMeasurements)
        m_Strap.Beat(vMeasurement);
    m_Clock.RunDue();
    // A differing count ends the test here, because the loop below indexes the recorded values by
    // the expected ones.
    ASSERT_EQ(client.m_vValues.size(), c.vReported.size()) << c.pName;
    for (size_t n = 0; n < c.vReported.size(); ++n)
    {
        EXPECT_DOUBLE_EQ(client.m_vValues[n].m_fValue, c.vReported[n]) << c.pName << " #" << n;
        EXPECT_EQ(client.m_vValues[n].m_nChannel, 0u);
    }
    EXPECT_TRUE(client.m_vEvents.empty()) << "no begin or end events";
}

// A report is the sum of the ring plus the newest rate again, divided by one more than the ring's
// count. After 60 and 90 that is (60 + 90 + 90) / 3 = 80. After five times 60 and a 90 the ring
// holds four 60s and the 90, so (240 + 90 + 90) / 6 = 70. In the flags byte, bit 0 selects a
// two-byte rate, low byte first (0x50, 0x00 is 80), and a measurement without bit 1 reports
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Measurements, HeartRateBeatTest,
    testing::Values(SBeatCase{"eight bit", {{0x02, 72}}, {72.0}},
                    SBeatCase{"sixteen bit", {{0x03, 0x50, 0x00}}, {80.0}},
                    SBeatCase{"no contact information", {{0x00, 72}, {0x01, 72, 0}}, {}},
                    SBeatCase{"rate zero leaves the ring", {{0x02, 0}, {0x02, 72}}, {72.0}},
                    SBeatCase{"second reading", {{0x02, 60}, {0x02, 90}}, {60.0, 80.0}},
                    SBeatCase{"sixth overwrites the first",
                              {{0x02, 60}, {0x02, 60}, {0x02, 60}, {0x02, 60}, {0x02, 60}, {0x02, 90}},
                              {60.0, 60.0, 60.0, 60.0, 60.0, 70.0}},
                    SBeatCase{"sixteen bit in two bytes", {{0x03, 0x50}}, {}},
                    SBeatCase{"flags alone", {{0x02}, {}}, {}},
                    SBeatCase{"fields after the rate", {{0x1A, 66, 0x10, 0x00, 0x20, 0x03}}, {66.0}}),
    [](const auto& info)
    {
        // Test names may hold letters, digits and underscores but no blanks, so "eight bit"
        // becomes "eight_bit".
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

TEST_F(HeartRateMonitorInterfaceTest, TheRingSurvivesStopAndStartAndNotificationsGoOnOnce)
{
    const auto pStrap = Paired();
    ASSERT_NE(pStrap, nullptr);
    // The same number that the sensor catalogue lists as WHRT, in bpm.
    EXPECT_EQ(pStrap->m_channelSensorIDs.at(1), 322);
    EXPECT_EQ(pStrap->UserDisplayableModelName(), L"Heart Rate Monitor");
    RecordingInterfaceClient client(pStrap);
    // Read after the pairing, so that any notification switched on while pairing stays out of the
    // difference.
    const int nOnsBefore = m_Radio.m_nNotifyOns;
    pStrap->StartCollecting(1.0);
    // A second start while already collecting must not subscribe again; the count below goes up by
    // one, not two.
    pStrap->StartCollecting(1.0);
    EXPECT_EQ(m_Radio.m_nNotifyOns, nOnsBefore + 1);
    EXPECT_TRUE(pStrap->IsCollecting());
    m_Strap.Beat({0x02, 60});
    m_Clock.RunDue();
    pStrap->StopCollecting();
    EXPECT_FALSE(pStrap->IsCollecting());
    // This beat must neither be reported nor enter the ring. If it did enter, the last value would
    // be (60 + 100 + 90 + 90) / 4 = 85, and a ring emptied by the stop would give 90. The 80
    // expected at the end is (60 + 90 + 90) / 3.
    m_Strap.Beat({0x02, 100});
    m_Clock.RunDue();
    pStrap->StartCollecting(1.0);
    m_Strap.Beat({0x02, 90});
    m_Clock.RunDue();
    ASSERT_EQ(client.m_vValues.size(), 2u) << "nothing heard while stopped";
    EXPECT_DOUBLE_EQ(client.m_vValues[1].m_fValue, 80.0);
}

TEST_F(HeartRateMonitorInterfaceTest, TheBatteryIsReadOnceThenFollowsOneByteNotifications)
{
    // Set before pairing, because the level is read while the strap pairs.
    m_Strap.At(Lumo::kBatteryCharacteristic).m_vValue = {88, 1};
    const auto pStrap = Paired();
    ASSERT_NE(pStrap, nullptr);
    EXPECT_EQ(pStrap->m_batteryLevel, 88.0) << "read: the first of two bytes";
    EXPECT_EQ(pStrap->m_modelNumber, L"M-1");
    // The client joins after the first read, so the one battery message expected at the end
    // belongs to the accepted notification alone.
    RecordingInterfaceClient client(pStrap);
    m_Radio.Notify(L"ble-h", Lumo::kBatteryCharacteristic, {40, 1});
    m_Clock.RunDue();
    EXPECT_EQ(pStrap->m_batteryLevel, 88.0) << "two bytes by notification: ignored";
    m_Radio.Notify(L"ble-h", Lumo::kBatteryCharacteristic, {40});
    m_Clock.RunDue();
    EXPECT_EQ(pStrap->m_batteryLevel, 40.0);
    EXPECT_EQ(client.m_vMessages, std::vector<Lumo::HWInterfaceClientProtocol::InterfaceMsg>{
                                      Lumo::HWInterfaceClientProtocol::kInterfaceMsgBatteryLevel});
}

TEST_F(HeartRateMonitorInterfaceTest, AStrapWithoutItsMeasurementTimesOut)
{
    m_Strap.Remove(Lumo::kHeartRateCharacteristic);
    m_pPairing = StartPairing(m_Strap);
    // Thirty virtual seconds carry the pairing past its time limit. StartPairing is used because
    // Pair would move the clock by just 10 milliseconds.
    m_Clock.AdvanceBy(30000);
    ASSERT_EQ(m_pPairing->m_nAnswers, 1);
    EXPECT_EQ(m_pPairing->m_Result.code, 1);
}

TEST_F(HeartRateMonitorInterfaceTest, AStrapIsKnownByItsServiceAndAName)
{
    Lumo::HWInterfaceFactory* pFactory = HeartRateMonitorInterface::Factory();
    Lumo::BLEAdvertisementPacketData strap;
    // The heart-rate service stands second, behind the battery's, so the whole list has to be
    // searched.
    strap.m_serviceUUIDs = {L"180f", L"180d"};
    const auto pNamed = std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-a", L"Strap");
    const auto pNameless = std::make_shared<Lumo::BLEPeripheralLinux>(L"ble-b", L"");
    EXPECT_EQ(pFactory->TypeFromAdvertisement(pNamed, strap), Lumo::kHWInterfaceTypePolarHeartRate);
    EXPECT_EQ(pFactory->TypeFromAdvertisement(pNameless, strap), Lumo::kHWInterfaceTypeUnknown);
    EXPECT_EQ(pFactory->TypeFromAdvertisement(pNamed, Lumo::BLEAdvertisementPacketData{}),
              Lumo::kHWInterfaceTypeUnknown);
    // The advertisement carries no rate, yet the readout still holds one pair, with an empty text
    // beside it.
    const auto readout = pFactory->LiveReadoutFromAdvertisement(pNamed, strap);
    EXPECT_TRUE(std::get<0>(readout).empty());
    EXPECT_EQ(std::get<1>(readout), (std::vector<std::pair<int, double>>{{0, 5.0}}));
    // A factory asked for a kind of another family answers null instead of building its own
    // interface.
    EXPECT_EQ(pFactory->CreateHWInterfaceFromType(pNamed, Lumo::kHWInterfaceTypeZWTemp), nullptr);
}
} // namespace
