// The older interface's source over a real serial line (a pty) and the fake USB stack, against the
// simulated unit: status, delays, power, identification and the document element.
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <sstream>

namespace
{
// SetAutoID and SetStatusTerm must come before Connect, because the connection reads the
// identification and the status once as it is made. Term 16 is the last of the 17 status terms and
// comes back as the device ID, here 42.
TEST_P(BenchlinkTransportTest, ConnectingReadsTheStatusPowersUpAndIdentifiesTheSensors)
{
    m_Unit.SetAutoID(5, 2);
    m_Unit.SetStatusTerm(16, 42);
    ZIDIBenchlinkSource* pSource = Connect(GetParam());
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->m_vLastStatus.size(), 17u);
    EXPECT_DOUBLE_EQ(pSource->m_fFirmwareVersion, 6.063);
    EXPECT_EQ(pSource->GetDeviceID(), L"42");
    EXPECT_TRUE(pSource->m_bPowerAlwaysOn);
    EXPECT_TRUE(m_Unit.SawCommand("s{7}"));
    // This is the command that keeps the power on, matching m_bPowerAlwaysOn above. The power mode
    // test below expects s{102,0} for the other mode.
    EXPECT_TRUE(m_Unit.SawCommand("s{102,-1}"));
    EXPECT_TRUE(m_Unit.SawCommand("s{80,0}"));
    const ZIDISensor* pVoltage = SensorOn(pSource, 1);
    ASSERT_NE(pVoltage, nullptr);
    EXPECT_EQ(pVoltage->m_SensorRecord.IDName, L"VP");
    const ZIDISensor* pMotion = SensorOn(pSource, 5);
    ASSERT_NE(pMotion, nullptr);
    EXPECT_EQ(pMotion->m_SensorRecord.IDName, L"MD");
    // Channel 2 was given no sensor, and SensorOn reports an unoccupied channel as null.
    EXPECT_EQ(SensorOn(pSource, 2), nullptr);
    // The set-up of the sensors follows the identification.
    // The voltage probe is a +/-10 V one.
    EXPECT_TRUE(m_Unit.SawCommand("s{1,1,2}"));
    // The motion sensor sits on interface channel 5 but is addressed as 11 in the command, the
    // number GetSensorOrder also gives for it in the ordering test below.
    EXPECT_TRUE(m_Unit.SawCommand("s{1,11,1}"));
}

// The first reply is short and the second complete, so GetStatus succeeds after exactly two s{7}
// queries. The source is opened directly rather than connected, which keeps the count to this one
// GetStatus call.
TEST_P(BenchlinkTransportTest, AShortStatusIsAskedForOnceMore)
{
    m_Unit.SetShortStatusReplies(1);
    ZIDIBenchlinkSource* pSource = MakeSource(GetParam());
    ASSERT_EQ(pSource->OpenDevice(nullptr), 0);
    EXPECT_TRUE(pSource->GetStatus());
    EXPECT_EQ(m_Unit.CountCommand("s{7}"), 2u);
    EXPECT_DOUBLE_EQ(pSource->GetLastStatusValue(Benchlink::kStatus_verifyIndex), 8888);
}

// One way for the unit to spoil its status replies. The name becomes part of the generated test
// name, so it may hold only characters gtest accepts there.
struct SBadStatus
{
    const char* pName;
    std::function<void(SimulatedBenchlink&)> fault;
};

// The parameter here is a pair of transport and fault, so this suite cannot build on
// BenchlinkTransportTest, whose parameter is the transport alone.
class BenchlinkBadStatusTest : public BenchlinkUnitTest,
                               public testing::WithParamInterface<std::tuple<EBenchlinkTransport, SBadStatus>>
{
};

TEST_P(BenchlinkBadStatusTest, LeavesNoStatusAndTheConnectionFails)
{
    // The fault is in place before the source exists, so the very first status query already meets
    // it.
    std::get<1>(GetParam()).fault(m_Unit);
    ZIDIBenchlinkSource* pSource = MakeSource(std::get<0>(GetParam()));
    // Each status query waits out its replies twice: the unit's fault shows as well within a shorter wait.
    EXPECT_EQ(pSource->m_nStatusReadTimeoutMs, 3000u);
    pSource->m_nStatusReadTimeoutMs = 500;
    StTraceCapture trace;
    EXPECT_NE(Manager()->ConnectRUDSource(pSource->GetID()), 0);
    EXPECT_TRUE(pSource->m_vLastStatus.empty());
    // Index 0 would be valid in a complete status. With the status empty the getter must answer
    // NaN instead of reading past the end of the vector.
    EXPECT_TRUE(std::isnan(pSource->GetLastStatusValue(0)));
    EXPECT_EQ(pSource->RUDTestConnection(), -1);
    EXPECT_TRUE(pSource->IsBatteryStatusOK()) << "no status is no bad battery";
}

// Five faults on two transports give ten tests. A NaN verify term is a case of its own because NaN
// compares false with every number, so a check such as "differs by more than x" would let it
// through. A thousand short replies outlast the single retry that rescues one short reply in the
// test above.
INSTANTIATE_TEST_SUITE_P(
    Faults, BenchlinkBadStatusTest,
    testing::Combine(
        testing::Values(EBenchlinkTransport::kSerial, EBenchlinkTransport::kUSB),
        testing::Values(
            SBadStatus{"BadVerifyTerm", [](SimulatedBenchlink& unit) { unit.SetStatusTerm(3, 8887); }},
            SBadStatus{"NaNVerifyTerm",
                       [](SimulatedBenchlink& unit) { unit.SetStatusTerm(3, std::nan("")); }},
            SBadStatus{"Silent", [](SimulatedBenchlink& unit) { unit.SetSilent(true); }},
            SBadStatus{"Garbled", [](SimulatedBenchlink& unit) { unit.SetGarbleReplies(true); }},
            SBadStatus{"AlwaysShort", [](SimulatedBenchlink& unit) { unit.SetShortStatusReplies(1000); }})),
    [](const auto& info)
    {
        // Test names must be unique within the suite, so the transport is joined to the fault, as
        // in SerialBadVerifyTerm and USBBadVerifyTerm.
        return std::string(std::get<0>(info.param) == EBenchlinkTransport::kSerial ? "Serial" : "USB") +
               std::get<1>(info.param).pName;
    });

TEST_P(BenchlinkTransportTest, CommandsPauseFiveMillisecondsOnUSBAndTheCappedSerialDelayElsewhere)
{
    // The text must be replaced before the source is made, since the member already holds the
    // capped delay straight after construction: 1500 becomes 1000.
    StResourceText delay(L"IDSX_BENCHLINK_SERIAL_MS_TIMEOUT", L"1500");
    ZIDIBenchlinkSource* pSource = MakeSource(GetParam());
    EXPECT_EQ(pSource->m_nSerialCommandDelayMs, 1000);
    const bool bUSB = GetParam() == EBenchlinkTransport::kUSB;
    EXPECT_EQ(pSource->RUDGetWakeupTimeout(), bUSB ? 5u : 1000u);
    // On the serial line the archive timeout is 500, not the 1000 of the command delay, so the two
    // getters are not interchangeable.
    EXPECT_EQ(pSource->RUDGetArchiveProtocolTimeout(), bUSB ? 5u : 500u);
}

// 20 lies under the cap of 1000 and is taken as it is. Without an open device the wake-up timeout
// is still 5, the USB figure, and not the 20 just read.
TEST_F(BenchlinkUnitTest, ASerialDelayWithinTheCapIsKept)
{
    StResourceText delay(L"IDSX_BENCHLINK_SERIAL_MS_TIMEOUT", L"20");
    ZIDIBenchlinkSource source(nullptr);
    EXPECT_EQ(source.m_nSerialCommandDelayMs, 20);
    EXPECT_EQ(source.RUDGetWakeupTimeout(), 5u) << "no device";
}

TEST_P(BenchlinkTransportTest, ResetChannelSparesTheAnalogOutputUnlessForced)
{
    ZIDIBenchlinkSource* pSource = MakeSource(GetParam());
    ASSERT_EQ(pSource->OpenDevice(nullptr), 0);
    pSource->ResetChannel(4, false);
    pSource->ResetChannel(3, false);
    // Absence can only be shown by waiting, hence the short 100 ms limit. The unforced reset of
    // channel 4 must send nothing.
    EXPECT_FALSE(WaitUntil([&] { return m_Unit.SawCommand("s{1,4,0}"); }, std::chrono::milliseconds(100)));
    pSource->ResetChannel(4, true);
    EXPECT_TRUE(WaitUntil([&] { return m_Unit.SawCommand("s{1,4,0}"); }));
    // No wait is needed here: commands arrive in order, so once the forced reset of channel 4 is
    // seen, the earlier one of channel 3 is in as well.
    EXPECT_TRUE(m_Unit.SawCommand("s{1,3,0}"));
}

TEST_P(BenchlinkTransportTest, ThePowerModeFollowsTheTimingOptionTheOutputAndTheSensors)
{
    // Channel 1 is cleared so that no sensor gives a reason to keep the power on. Each of the
    // three reasons is then switched on alone.
    m_Unit.SetAutoID(1, 0);
    ZIDIBenchlinkSource* pSource = Connect(GetParam());
    ASSERT_NE(pSource, nullptr);
    pSource->m_bEnhancedTiming = false;
    // Forgets what connecting sent, so that the power command seen below can only come from
    // SavePowerMode.
    m_Unit.ClearCommands();
    pSource->SavePowerMode();
    EXPECT_FALSE(pSource->m_bPowerAlwaysOn);
    EXPECT_TRUE(WaitUntil([&] { return m_Unit.SawCommand("s{102,0}"); }));
    pSource->m_bEnhancedTiming = true;
    EXPECT_EQ(pSource->ChoosePowerCommand(), Benchlink::k_sPowerAlwaysOn);
    pSource->m_bEnhancedTiming = false;
    pSource->m_bAnalogOutputActive = true;
    EXPECT_EQ(pSource->ChoosePowerCommand(), Benchlink::k_sPowerAlwaysOn);
    pSource->m_bAnalogOutputActive = false;
    // A sensor that must warm up keeps the power on.
    ASSERT_TRUE(ZIDIInterface::DragSensorToChannel(pSource->GetID(), 1, L"VP"));
    // Guards the last check: with a warm-up time of zero the sensor would be no reason for keeping
    // the power on.
    ASSERT_GT(SensorOn(pSource, 1)->m_SensorRecord.WarmUpTime, 0);
    EXPECT_EQ(pSource->ChoosePowerCommand(), Benchlink::k_sPowerAlwaysOn);
}

// An analog channel keeps its own number as its order, 3 for channel 3, while the motion sensor on
// 5 gives 11. The gate on 6 gives 42, far behind both.
TEST_F(BenchlinkUnitTest, ChannelsOrderAndNameAsTheInterfaceNumbersThem)
{
    ZIDIBenchlinkSource source(nullptr);
    ZIDISensor gate;
    gate.m_SensorRecord.IDName = L"QPG";
    gate.m_nChannelIndex = 6;
    ZIDISensor motion;
    motion.m_SensorRecord.IDName = L"MD";
    motion.m_nChannelIndex = 5;
    ZIDISensor voltage;
    voltage.m_SensorRecord.IDName = L"VP";
    voltage.m_nChannelIndex = 3;
    EXPECT_EQ(source.GetSensorOrder(&gate), 42u);
    EXPECT_EQ(source.GetSensorOrder(&motion), 11u);
    EXPECT_EQ(source.GetSensorOrder(&voltage), 3u);
    for (unsigned long i = 1; i <= 6; ++i)
    {
        EXPECT_EQ(source.RUDGetChannelType(i), i <= 4 ? 0 : 1) << i;
        EXPECT_EQ(source.IsChannelIndexAnalogOut(i), i == 4) << i;
    }
    // The digital index counts from zero, so channel 6 is 1, whereas the short names count from
    // one and channel 5 is DIG1.
    EXPECT_EQ(source.GetDigitalIndexFromChannelIndex(6), 1);
    EXPECT_EQ(source.GetShortChannelName(5), L"DIG1");
    EXPECT_EQ(source.GetFullChannelName(2), L"Channel 2");
}

// Only the content 1 switches the flag on; 2 reads as off, so the text is not treated as "anything
// but zero".
TEST_F(BenchlinkUnitTest, TheEnhancedTimingFlagIsKeptInTheDocument)
{
    const struct
    {
        const wchar_t* pContent;
        bool bOn;
    } kCases[] = {{L"1", true}, {L"0", false}, {L"2", false}};
    ZIDIBenchlinkSource source(nullptr);
    source.m_bEnhancedTiming = false;
    std::wostringstream out;
    source.WriteToVODEStream(&out);
    const std::wstring sTag = L"RUDBenchlink_EnhancedTiming";
    const std::wstring sText = out.str();
    ASSERT_NE(sText.find(sTag), std::wstring::npos) << sText;
    EXPECT_NE(sText.find(L">0<"), std::wstring::npos) << sText;
    for (const auto& c : kCases)
    {
        std::wistringstream in(L"<" + sTag + L">" + c.pContent + L"</" + sTag + L">");
        GFileIO reader(&in, 0, L"");
        // Starts from the opposite value, so a tag that is accepted but not applied fails the
        // check.
        source.m_bEnhancedTiming = !c.bOn;
        ASSERT_EQ(reader.GetNextTag(), kTagRUDBenchlink_EnhancedTiming);
        EXPECT_TRUE(source.ProcessTag(reader, kTagRUDBenchlink_EnhancedTiming));
        EXPECT_EQ(source.m_bEnhancedTiming, c.bOn) << c.pContent;
    }
}

TEST_F(BenchlinkUnitTest, TheWindowSetsTheSourcesEnhancedTiming)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pSource = new ZIDIBenchlinkSource(nullptr);
    // The window is handed only an ID, so the source must be registered with the server before the
    // window is made.
    pServer->AddNewSource(pSource);
    ZIDIBenchlinkInterface window(nullptr, pSource->GetID());
    for (const bool bOn : {false, true})
    {
        window.OnEnhancedTiming(bOn);
        EXPECT_EQ(pSource->m_bEnhancedTiming, bOn);
    }
    // The check box shows the source's setting on 351 and sets it when clicked.
    const GControlID nBox = ControlIDForOutlet(ZIDIBenchlinkInterface::kEnhancedTimingOutlet);
    for (const bool bOn : {false, true})
    {
        pSource->m_bEnhancedTiming = bOn;
        EXPECT_EQ(window.Message(GMsg::kUpdateSensorDisplays, nullptr), 0);
        // Starts wrong on purpose: if the getter leaves the variable untouched, the comparison
        // fails.
        bool bShown = !bOn;
        GDialogs::OSGetButtonValue(window.OSControlHost(), nBox, &bShown);
        EXPECT_EQ(bShown, bOn);
        // Setting the button does not by itself inform the source; the handler called next reads
        // the box and passes its state on.
        GDialogs::OSSetButtonValue(window.OSControlHost(), nBox, !bOn);
        window.OnEnhancedTimingCheckbox();
        EXPECT_EQ(pSource->m_bEnhancedTiming, !bOn);
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, BenchlinkTransportTest,
                         testing::Values(EBenchlinkTransport::kSerial, EBenchlinkTransport::kUSB),
                         TransportName);
} // namespace
