// The connection sequence of a wireless device on the simulated radio: every way it ends, the battery and
// device information it reads, and what the interface tells once connected.
#include "Lumo/BluetoothSmartInterface.h"

#include "Lumo/LumoIdentifiers.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "LumoDeviceFixture.h"
#include "Platform/Lumo/BLERadioBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Device = StSimulatedWirelessDevice;

// Adds to the device fixture a registered sensor family and one simulated sensor. Tests either
// pair the sensor through Pair or start a connection sequence by hand, when they need to hold the
// interface or time the answer.
class BluetoothSmartInterfaceTest : public LumoDeviceFixture
{
protected:
    void SetUp() override
    {
        LumoDeviceFixture::SetUp();
        // Without a registered family the connection manager would not recognise the sensor's
        // adverts, and the scan would list nothing.
        Connections()->m_factories.insert(Lumo::ZWTempInterface::Factory());
    }
    // Built on the radio of the base fixture, which is complete before this member is made.
    Device m_Sensor{m_Radio, Device::kTemperatureSensor, L"ble-t", L"Temp 7"};
};

// One way for a connection to fail: what is broken beforehand, the code the caller must get, and
// the moment it must get it.
struct SSequenceCase
{
    const char* pName;
    // Takes both the radio and the device, since some faults lie in how reads or connects are
    // answered and others in the sensor's own characteristics.
    std::function<void(StSimulatedBLERadio&, Device&)> fault;
    int nCode;
    // When the answer comes, from the pairing's start.
    int nAfterMs;
    // GoogleTest finds this through the argument's type and shows the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const SSequenceCase& c, std::ostream* pOut) { *pOut << c.pName; }
};

class SequenceFailureTest : public BluetoothSmartInterfaceTest,
                            public testing::WithParamInterface<SSequenceCase>
{
};

TEST_P(SequenceFailureTest, EveryFailureReachesTheCompletionOnceAndFreesThePeripheralAtOnce)
{
    const SSequenceCase& c = GetParam();
    c.fault(m_Radio, m_Sensor);
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    // Delivers the advert without moving the time, so the pairing starts at 0 and nAfterMs can be
    // counted from there.
    m_Clock.RunDue();
    Connections()->StopScanning();
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    ASSERT_NE(pPeripheral, nullptr);
    // Held here as a caller may hold it: a failed interface that lives on must not act later.
    const auto pFailed = std::dynamic_pointer_cast<Lumo::BluetoothSmartInterface>(
        Lumo::ZWTempInterface::Factory()->CreateHWInterfaceFromType(pPeripheral,
                                                                    Lumo::kHWInterfaceTypeZWTemp));
    ASSERT_NE(pFailed, nullptr);
    std::vector<LumoResult> vAnswers;
    // Started on the interface directly instead of through Pair, so that the test keeps the failed
    // object alive through the second pairing.
    pFailed->BeginConnectionSequence(pPeripheral,
                                     [&vAnswers](auto, LumoResult result) { vAnswers.push_back(result); });
    // True in the row "connect refused" only, where the radio waits to be told its answer and
    // false refuses the link.
    if (!m_Radio.m_bAnswerConnects)
        m_Radio.AnswerConnect(L"ble-t", false);
    // For 30000 this stops at 29999, where no answer may have come yet. For 1 it advances by 0 and
    // the answer must already be there, as a refusal or a failed read does not wait for the clock.
    m_Clock.AdvanceBy(c.nAfterMs - 1);
    EXPECT_EQ(vAnswers.size(), c.nAfterMs > 1 ? 0u : 1u) << c.pName;
    m_Clock.AdvanceBy(1);
    ASSERT_EQ(vAnswers.size(), 1u) << c.pName;
    EXPECT_EQ(vAnswers[0].code, c.nCode) << c.pName;
    // A peripheral still in use would turn the next pairing away with code 9.
    EXPECT_FALSE(pPeripheral->IsInUse()) << c.pName << ": freed at once, not when a time-out fires";
    EXPECT_FALSE(m_Radio.m_vDisconnects.empty()) << c.pName;

    // Healed and paired again: nothing of the failed attempt reaches the new connection.
    m_Radio.m_FailReadsOf.clear();
    m_Radio.m_SilentReadsOf.clear();
    m_Radio.m_bAnswerConnects = true;
    // Undoes the two faults that changed the sensor itself: the emptied battery value and the
    // removed reading, which needs its notify flag again to be of use.
    m_Sensor.At(Lumo::kBatteryCharacteristic).m_vValue = {50};
    m_Sensor.At(Lumo::kZWTempMeasurementReadingCharacteristic).m_nFlags = BLERadioBackend::kFlagNotify;
    const auto pRetry = Pair(m_Sensor);
    ASSERT_EQ(pRetry->m_Result.code, 0) << c.pName;
    // Taken once the retry is up, so that the disconnects of the failed attempt are not held
    // against the new link.
    const size_t nDisconnects = m_Radio.m_vDisconnects.size();
    // Runs past the 30000 ms limit of both attempts. A time-out left over from the first would
    // show as a second answer or as one more disconnect.
    m_Clock.AdvanceBy(40000);
    EXPECT_EQ(vAnswers.size(), 1u) << c.pName;
    EXPECT_EQ(m_Radio.m_vDisconnects.size(), nDisconnects) << c.pName;
    auto* pRetried = dynamic_cast<Lumo::BluetoothSmartInterface*>(pRetry->m_pInterface.get());
    ASSERT_NE(pRetried, nullptr);
    EXPECT_TRUE(pRetried->Peripheral()->IsInUse()) << c.pName;
}

// A refused link gives 2 and a failed read gives 6, both at once. A missing reading, an empty
// battery value or a read that is never answered leaves the checklist unfinished, and the sequence
// ends with 1 after 30000 ms. The empty value shows that a read which succeeds without data does
// not count as done.
INSTANTIATE_TEST_SUITE_P(
    Faults, SequenceFailureTest,
    testing::Values(SSequenceCase{"connect refused",
                                  [](StSimulatedBLERadio& r, Device&) { r.m_bAnswerConnects = false; }, 2, 1},
                    SSequenceCase{"reading missing",
                                  [](StSimulatedBLERadio&, Device& d)
                                  { d.Remove(Lumo::kZWTempMeasurementReadingCharacteristic); },
                                  1, 30000},
                    SSequenceCase{"battery read fails",
                                  [](StSimulatedBLERadio& r, Device&)
                                  { r.m_FailReadsOf.insert(Lumo::kBatteryCharacteristic); },
                                  6, 1},
                    SSequenceCase{"serial number read fails",
                                  [](StSimulatedBLERadio& r, Device&)
                                  { r.m_FailReadsOf.insert(Lumo::kSerialNumberCharacteristic); },
                                  6, 1},
                    SSequenceCase{"battery empty",
                                  [](StSimulatedBLERadio&, Device& d)
                                  { d.At(Lumo::kBatteryCharacteristic).m_vValue.clear(); },
                                  1, 30000},
                    SSequenceCase{"battery silent",
                                  [](StSimulatedBLERadio& r, Device&)
                                  { r.m_SilentReadsOf.insert(Lumo::kBatteryCharacteristic); },
                                  1, 30000}),
    [](const auto& info)
    {
        // GoogleTest does not accept spaces in the name of a parameterised test, so "battery
        // silent" becomes "battery_silent".
        std::string s = info.param.pName;
        for (char& ch : s)
            if (ch == ' ')
                ch = '_';
        return s;
    });

// A family with nothing of its own on the checklist.
class PlainInterface : public Lumo::BluetoothSmartInterface
{
public:
    using BluetoothSmartInterface::BluetoothSmartInterface;
    cppstring UserDisplayableModelName() const override { return L"plain"; }
    void StartCollecting(double) override {}
    void PrepareToStartCollecting(double) override {}
    void StopCollecting() override {}
};

TEST_F(BluetoothSmartInterfaceTest, WithNoItemsOfItsOwnADeviceIsConnectedAsSoonAsTheLinkIsUp)
{
    // Holds the connect back, so that the test decides the moment the link comes up and can look
    // just before and just after it.
    m_Radio.m_bAnswerConnects = false;
    Connections()->StartScanning(nullptr);
    m_Sensor.Advertise();
    m_Clock.RunDue();
    Connections()->StopScanning();
    const auto pPeripheral = Connections()->PeripheralWithIdentifier(L"ble-t");
    ASSERT_NE(pPeripheral, nullptr);
    const auto pPlain = std::make_shared<PlainInterface>(pPeripheral);
    std::vector<LumoResult> vAnswers;
    // Starts at a value the level does not have at first, so a 0.0 found later was really read
    // inside the completion.
    double fBatteryWhenAnswered = -1.0;
    pPlain->BeginConnectionSequence(pPeripheral,
                                    [&](std::shared_ptr<Lumo::HWInterface> pInterface, LumoResult result)
                                    {
                                        vAnswers.push_back(result);
                                        // Noted at the moment of the answer, because the level
                                        // goes on to become 88 once the battery has been read.
                                        fBatteryWhenAnswered = pInterface->m_batteryLevel;
                                    });
    EXPECT_TRUE(vAnswers.empty());
    // The completion runs inside this call, with no clock step between it and the checks.
    m_Radio.AnswerConnect(L"ble-t", true);
    ASSERT_EQ(vAnswers.size(), 1u);
    EXPECT_EQ(vAnswers[0].code, 0);
    EXPECT_EQ(fBatteryWhenAnswered, 0.0) << "answered before any characteristic was read";
    // Goes past the 30000 ms limit as well: a sequence that has answered must not time out and
    // drop the link.
    m_Clock.AdvanceBy(40000);
    EXPECT_EQ(vAnswers.size(), 1u);
    EXPECT_EQ(pPlain->m_batteryLevel, 88.0) << "the battery still arrives afterwards";
    EXPECT_EQ(pPlain->m_hardwareRevision, L"2");
    EXPECT_TRUE(m_Radio.m_vDisconnects.empty());
}

TEST_F(BluetoothSmartInterfaceTest, ASecondSequenceOnTheSameInterfaceAnswersInUseAtOnce)
{
    const auto pPairing = Pair(m_Sensor);
    auto pInterface = std::dynamic_pointer_cast<Lumo::BluetoothSmartInterface>(pPairing->m_pInterface);
    ASSERT_NE(pInterface, nullptr);
    // The manager lets go of the interface, but the local pointer keeps it alive, and having run a
    // sequence once it still refuses another with code 9.
    Connections()->UnpairInterface(pInterface);
    std::vector<LumoResult> vAnswers;
    pInterface->BeginConnectionSequence(pInterface->Peripheral(),
                                        [&vAnswers](auto, LumoResult result) { vAnswers.push_back(result); });
    ASSERT_EQ(vAnswers.size(), 1u);
    EXPECT_EQ(vAnswers[0].code, 9);
    EXPECT_EQ(vAnswers[0].message, L"Peripheral is already in use.");
}

TEST_F(BluetoothSmartInterfaceTest, WithoutAGivenNameTheNameShownFollowsThePeripheral)
{
    const auto pPairing = Pair(m_Sensor);
    ASSERT_NE(pPairing->m_pInterface, nullptr);
    auto* pBLE = dynamic_cast<Lumo::BluetoothSmartInterface*>(pPairing->m_pInterface.get());
    ASSERT_NE(pBLE, nullptr);
    // Changed on the peripheral alone, without telling the interface, which must show the new name
    // all the same.
    pBLE->Peripheral()->SetName(L"Renamed elsewhere");
    EXPECT_EQ(pPairing->m_pInterface->UserDisplayableName(), L"Renamed elsewhere");
}

TEST_F(BluetoothSmartInterfaceTest, ALostLinkReachesTheClientsWithThePlatformsCodeAndNeverAGoneInterface)
{
    // With a platform error the clients hear code 7, without one code 0, and the message is the
    // same in both.
    for (const bool bPlatformError : {true, false})
    {
        Device sensor(m_Radio, Device::kTemperatureSensor, L"ble-d", L"Temp D");
        auto pPairing = Pair(sensor);
        ASSERT_NE(pPairing->m_pInterface, nullptr);
        {
            // Lives in this block only, so it is gone before the interface is unpaired and
            // released below.
            RecordingInterfaceClient client(pPairing->m_pInterface);
            testing::internal::CaptureStdout();
            m_Radio.DropLink(L"ble-d", bPlatformError);
            // The loss is delivered when due work runs, so the clients have heard of it only after
            // this.
            m_Clock.RunDue();
            EXPECT_EQ(testing::internal::GetCapturedStdout(), "*** *** ***\n");
            ASSERT_EQ(client.m_vFaults.size(), 1u);
            EXPECT_EQ(client.m_vFaults[0].code, bPlatformError ? 7 : 0);
            EXPECT_EQ(client.m_vFaults[0].message, L"Surprise disconnect.");
        }
        // Fetched while the interface still exists, to look at the peripheral's handler after it
        // has gone.
        const auto pPeripheral =
            dynamic_cast<Lumo::BluetoothSmartInterface&>(*pPairing->m_pInterface).Peripheral();
        Connections()->UnpairInterface(pPairing->m_pInterface);
        // The manager gave up its hold in the line before and this gives up the pairing's, so the
        // interface is destroyed here. A handler left on the peripheral would then call into a
        // dead object.
        pPairing->m_pInterface.reset();
        EXPECT_FALSE(static_cast<bool>(pPeripheral->m_surpriseDisconnectHandler))
            << "cleared by the interface going";
    }
}

TEST_F(BluetoothSmartInterfaceTest, AnInterfaceRefusedForAPeripheralInUseLeavesTheLinkLossToTheOneUsingIt)
{
    const auto pPairing = Pair(m_Sensor);
    ASSERT_NE(pPairing->m_pInterface, nullptr);
    auto* pBLE = dynamic_cast<Lumo::BluetoothSmartInterface*>(pPairing->m_pInterface.get());
    {
        // A second interface over a peripheral that is already connected. It ends with this block,
        // and its destruction must leave alone the surprise handler that belongs to the first.
        auto pSecond = std::make_shared<Lumo::ZWTempInterface>(pBLE->Peripheral());
        int nAnswers = 0;
        // The counter goes up only for code 9, so the value 1 checks the code and the single call
        // together.
        pSecond->BeginConnectionSequence(pBLE->Peripheral(),
                                         [&nAnswers](auto, LumoResult r) { nAnswers += r.code == 9; });
        EXPECT_EQ(nAnswers, 1);
    }
    RecordingInterfaceClient client(pPairing->m_pInterface);
    testing::internal::CaptureStdout();
    // If the refused interface had replaced or cleared the handler, the client of the first one
    // would hear nothing of this loss.
    m_Radio.DropLink(L"ble-t", true);
    m_Clock.RunDue();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(client.m_vFaults.size(), 1u);
}
} // namespace
