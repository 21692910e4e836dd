// The handheld base source: its device link, commands and replies, identification, channels and the units
// that can be connected.
#include "Handheld/ZIDITrekpadBaseSource.h"

#include "Base/QBXResourceStrings.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "HandheldFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StTraceCapture.h"

#include <array>

namespace
{
// Expected texts come from the same string table the sources read, so a test pins down which key
// is used and not its wording.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Tests that need a connected unit call Mini(); the ones about fixed answers build a source on a
// null server and plug nothing.
class ZIDITrekpadBaseSourceTest : public HandheldFixture
{
protected:
    // The unit is plugged before the source is added under the same location, "mini", so that the
    // source has a unit to open when it is created.
    ZIDITrekpadMiniSource* Mini()
    {
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        return AddSource<ZIDITrekpadMiniSource>("mini");
    }
    // Kept so that a test can set faults and read the commands the unit received; null until a
    // test plugs a unit through it.
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};

// Tells a missing port from an unusable one: null gives -1, while a port that lacks a type or a
// name gives 0, leaves the device null and keeps the source willing to be tried again.
TEST_F(ZIDITrekpadBaseSourceTest, APortWithoutTypeOrNameLeavesTheSourceWithoutADevice)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pSource = new ZIDITrekpadMiniSource(pServer);
    // The server gets the raw pointer and the test does not delete the source.
    pServer->AddNewSource(pSource);
    EXPECT_EQ(pSource->InitDevice(nullptr), -1);
    GPortRef none(kPortTypeNone, L"loc", L"name", 0, 0, nullptr, 0);
    GPortRef unnamed(kPortTypeUSB, L"loc", L"", 0, 0, nullptr, 0);
    // Each port lacks just one thing: the first has a name but no type, the second is a USB port
    // with an empty name. Both go to the same source, so a try that came to nothing must not block
    // the next.
    for (GPortRef* pPort : {&none, &unnamed})
    {
        EXPECT_EQ(pSource->InitDevice(pPort), 0);
        EXPECT_EQ(pSource->GetDevice(), nullptr);
        EXPECT_TRUE(pSource->IsTryCreationAgain());
    }
}

// Fields as they lie in the unit's memory. The text is byte 5, byte 4 and the number padded to six
// digits, with the bytes shown by their hex digits: 0x25, 0x13 and 1234 give "13-25-001234".
struct SSerialCase
{
    const char* pName;
    uint8_t nByte4;
    uint8_t nByte5;
    int32_t nNumber;
    const wchar_t* pText; // null: the uncalibrated text
};

class ZIDITrekpadSerialTest : public ZIDITrekpadBaseSourceTest, public ::testing::WithParamInterface<SSerialCase>
{
};

TEST_P(ZIDITrekpadSerialTest, TheSerialNumberIsReadFromTheUnitsMemoryAndCached)
{
    const SSerialCase& c = GetParam();
    auto* pSource = Mini();
    // The source may have read a serial number while it was being added. Its cached text is
    // therefore emptied after the new fields are set, and the command list is cleared so that the
    // count starts at this read.
    m_pUnit->SetSerialNumber(c.nByte4, c.nByte5, c.nNumber);
    pSource->m_sSerialNumberText.clear();
    m_pUnit->ClearCommands();
    const cppstring sExpected = c.pText != nullptr ? cppstring(c.pText) : Text(L"IDSX_TP_UNCALIBRATED_SN");
    EXPECT_EQ(pSource->GetSerialNumberString(), sExpected);
    // The second call has to answer from the cache, since the single command counted below covers
    // both. This holds for the uncalibrated text too, so a blank unit is not asked again.
    EXPECT_EQ(pSource->GetSerialNumberString(), sExpected);
    ASSERT_EQ(m_pUnit->Commands().size(), 1u);
    // The request is compared byte for byte; its first byte, 0x27, is the command code that other
    // tests make the unit refuse.
    EXPECT_EQ(m_pUnit->Commands()[0], (std::vector<uint8_t>{0x27, 0x64, 0, 0, 0, 0, 0x76, 0}));
    EXPECT_EQ(pSource->GetDisplayDeviceName(), L"Trekpad (" + sExpected + L")");
}

// One blank field is enough for the uncalibrated text: 0xFF in either byte, or -1 (all bits set)
// in the number. "BCDDigits" shows that 0x99 and 0x09 print as 99 and 09, not as their decimal
// values 153 and 9.
INSTANTIATE_TEST_SUITE_P(Cases, ZIDITrekpadSerialTest,
                         ::testing::Values(SSerialCase{"Formatted", 0x25, 0x13, 1234, L"13-25-001234"},
                                           SSerialCase{"BCDDigits", 0x09, 0x99, 987654, L"99-09-987654"},
                                           SSerialCase{"Byte4Blank", 0xFF, 0x13, 5, nullptr},
                                           SSerialCase{"Byte5Blank", 0x13, 0xFF, 5, nullptr},
                                           SSerialCase{"NumberBlank", 0x13, 0x13, -1, nullptr}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDITrekpadBaseSourceTest, ASerialNumberNotFoundIsAskedForAgainAndAShortReplyIsNotFound)
{
    auto* pSource = Mini();
    pSource->m_sSerialNumberText.clear();
    m_pUnit->SetFault(GSimulatedHandheld::kFaultShortReply);
    m_pUnit->ClearCommands();
    // Half the serial block still holds its fields; half the status reply lacks the version's bytes.
    EXPECT_EQ(pSource->GetSerialNumberString(), L"13-25-001234");
    GVersion version(L"9.9.9.9");
    EXPECT_FALSE(pSource->TPGetDAQVersion(&version));
    EXPECT_EQ(version.GetMajor(), 9u);
    // The short reply was still good enough to fill the cache, so it has to be emptied before the
    // refusal can be seen at all.
    pSource->m_sSerialNumberText.clear();
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x27);
    EXPECT_EQ(pSource->GetSerialNumberString(), Text(L"IDSX_TP_SN_NOT_FOUND_SN"));
    m_pUnit->SetFault(GSimulatedHandheld::kFaultNone);
    // Only the trouble flag is reset here, not the cached text. The real number can appear in the
    // next line only if the not-found text was never cached.
    pSource->m_bTroubleCommunicating = false;
    EXPECT_EQ(pSource->GetSerialNumberString(), L"13-25-001234");
    // Had the not-found text been cached, the last call would have sent nothing and the count
    // would fall short of four.
    EXPECT_EQ(m_pUnit->Commands().size(), 4u);
}

// Covers a command whose failure is not expected: the error comes back, no reply bytes are
// reported and the source is marked as in trouble.
TEST_F(ZIDITrekpadBaseSourceTest, AFailedCommandIsReturnedAndReportedAndItsReplyIsNotRead)
{
    auto* pSource = Mini();
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x10);
    std::array<uint8_t, 5> reply = {7, 7, 7, 7, 7};
    // Goes in as the room in the reply and comes out as the number of bytes received, so a failure
    // has to bring it down to 0. Otherwise a caller would parse five bytes that never arrived.
    long nBytes = 5;
    EXPECT_NE(pSource->SendCmdAndGetResponse(0x10, nullptr, 0, reply.data(), &nBytes, 1000, nullptr), 0);
    EXPECT_EQ(nBytes, 0);
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    // The version keeps what it was: nothing stale is parsed.
    GVersion version(L"9.9.9.9");
    EXPECT_FALSE(pSource->TPGetDAQVersion(&version));
    EXPECT_EQ(version.GetMajor(), 9u);
}

// The counterpart of the test above: this read also returns an error, but it leaves the trouble
// flag down and shows only in the trace, after a second try has failed.
TEST_F(ZIDITrekpadBaseSourceTest, ARefusalAllowedIsReturnedWithoutTroubleAndTraced)
{
    auto* pSource = Mini();
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x27);
    uint8_t block[128] = {};
    StTraceCapture traces;
    EXPECT_NE(pSource->RUDReadSensorDDSMemoryBlock(1, block, -1), 0);
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    EXPECT_NE(traces.Text().find(L"SendCmdAndGetResponseWithRetry failed 2nd try also"), cppstring::npos);
}

// Expected parts for a five-byte status reply. Byte 1 holds the minor part and byte 3 the fourth,
// two BCD digits each; the low digit of byte 2 is the major part and the low digit of byte 4 the
// third.
struct SVersionCase
{
    std::array<uint8_t, 5> reply;
    // Chooses the model as well as the expectation: the small model reports four parts, the
    // original one only two, with the rest left at 0.
    bool bFourParts;
    uint32_t nMajor, nMinor, nThird, nFourth;
};

class ZIDITrekpadVersionTest : public ZIDITrekpadBaseSourceTest, public ::testing::WithParamInterface<SVersionCase>
{
};

TEST_P(ZIDITrekpadVersionTest, TheAcquisitionVersionComesInBCDFromTheStatusReply)
{
    const SVersionCase& c = GetParam();
    m_pUnit = Plug(c.bFourParts ? 12 : 5, "unit", c.bFourParts ? kTrekpadDeviceMini : kTrekpadDeviceOriginal);
    // The reply is set before the source exists, so a status read made while the source is being
    // added sees the same version.
    m_pUnit->SetStatusReply(c.reply);
    // The two branches give pointers to different classes. Casting one to the common base lets the
    // conditional expression convert the other.
    ZIDITrekpadBaseSource* pSource = c.bFourParts ? static_cast<ZIDITrekpadBaseSource*>(AddSource<ZIDITrekpadMiniSource>("unit"))
                                                  : AddSource<ZIDITrekpadOneSource>("unit");
    GVersion version;
    ASSERT_TRUE(pSource->TPGetDAQVersion(&version));
    EXPECT_EQ(version.GetMajor(), c.nMajor);
    EXPECT_EQ(version.GetMinor(), c.nMinor);
    EXPECT_EQ(version.GetThird(), c.nThird);
    EXPECT_EQ(version.GetFourth(), c.nFourth);
}

// In the second case 0xF1 gives major 1 because the high digit is dropped, and 0x45 and 0x06 are
// ignored on the two-part model. In the third, 0x12 gives major 2 and 0x13 gives third part 3.
INSTANTIATE_TEST_SUITE_P(Cases, ZIDITrekpadVersionTest,
                         ::testing::Values(SVersionCase{{0, 0x23, 0x01, 0x45, 0x06}, true, 1, 23, 6, 45},
                                           SVersionCase{{0, 0x23, 0xF1, 0x45, 0x06}, false, 1, 23, 0, 0},
                                           SVersionCase{{0, 0x91, 0x12, 0x07, 0x13}, true, 2, 91, 3, 7}));

TEST_F(ZIDITrekpadBaseSourceTest, TheConnectionTestReadsVersionAndSerialNumberAndSetsTheMinisFirmwareVersion)
{
    auto* pSource = Mini();
    pSource->m_sSerialNumberText.clear();
    EXPECT_EQ(pSource->RUDTestConnection(), 0);
    EXPECT_EQ(pSource->m_DAQVersion.GetMinor(), 23u);
    // The firmware number is the major part plus hundredths of the minor one: version 1.23 from
    // the unit's default reply gives 1 + 23/100. The small tolerance is there because 1.23 has no
    // exact binary form.
    EXPECT_NEAR(pSource->m_fFirmwareVersion, 1.23, 1e-9);
    EXPECT_EQ(pSource->GetSerialNumberString(), L"13-25-001234");

    // Refusing only the status command is enough to fail the connection test, even though the
    // serial number could still be read.
    m_pUnit->SetFault(GSimulatedHandheld::kFaultFailCommand, 0x10);
    EXPECT_EQ(pSource->RUDTestConnection(), -1);
}

TEST_F(ZIDITrekpadBaseSourceTest, ChannelsFollowTheFamilysLayoutAndNamesComeFromTheStringsInOrder)
{
    // Layout and names are fixed for the model, so no server and no unit are needed.
    ZIDITrekpadOneSource source(nullptr);
    EXPECT_EQ(source.GetFirstChannelIndex(), 1u);
    EXPECT_EQ(source.GetLastChannelIndex(), 8u);
    // Channels 0 and 9 lie just outside the valid 1 to 8. They get no error but answer like an
    // external digital channel, so a caller has to check the range before it trusts these answers.
    const struct
    {
        unsigned long nChannel;
        bool bAnalog;
        bool bBuiltIn;
        int64_t nType;
    } cases[] = {{0, false, false, 1}, {1, true, false, 0}, {4, true, false, 0}, {5, false, false, 1},
                 {6, false, false, 1}, {7, true, true, 0},  {8, true, true, 0},  {9, false, false, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(source.IsChannelIndexAnalog(c.nChannel), c.bAnalog) << c.nChannel;
        EXPECT_EQ(source.IsChannelIndexDigital(c.nChannel), !c.bAnalog) << c.nChannel;
        EXPECT_EQ(source.IsChannelBuiltIn(c.nChannel), c.bBuiltIn) << c.nChannel;
        EXPECT_EQ(source.RUDGetChannelType(c.nChannel), c.nType) << c.nChannel;
    }
    // The digital index counts from 0 at the first digital channel, so channel 5 gives 0 and
    // channel 6 gives 1.
    EXPECT_EQ(source.GetDigitalIndexFromChannelIndex(5), 0);
    EXPECT_EQ(source.GetDigitalIndexFromChannelIndex(6), 1);
    // The channel number is the end of the string key, as in IDSX_TREKPAD_FULL_NAMES_CH3. A string
    // moved to another number would therefore rename the wrong channel.
    for (unsigned long n = 1; n <= 8; ++n)
    {
        const std::wstring sKey = std::to_wstring(n);
        EXPECT_EQ(source.GetFullChannelName(n), Text((L"IDSX_TREKPAD_FULL_NAMES_CH" + sKey).c_str()));
        EXPECT_EQ(source.GetShortChannelName(n), Text((L"IDSX_TREKPAD_SHORT_NAMES_CH" + sKey).c_str()));
    }
}

TEST_F(ZIDITrekpadBaseSourceTest, UnusedPortsListUnitsNoSourceUsesWithTheirMenuTextAndConnectType)
{
    // This unit is held by a source and so must be missing from the lists below; the next one is
    // only plugged in and must be listed.
    Mini();
    m_Backend.Plug(12, "spare");
    std::vector<cppstring> vNames;
    std::vector<int32_t> vKinds;
    // With false the names are the units' locations, with true the menu texts. The name list holds
    // only the latest call's result each time, though the same vector is passed again.
    ZIDITrekpadBaseSource::GetUnusedPortsOfType(kTrekpadDeviceMini, false, &vNames, &vKinds);
    EXPECT_EQ(vNames, (std::vector<cppstring>{L"spare"}));
    EXPECT_EQ(vKinds, (std::vector<int32_t>{kConnectTrekpadMini}));
    // The list of kinds is optional, and null is accepted.
    ZIDITrekpadBaseSource::GetUnusedPortsOfType(kTrekpadDeviceMini, true, &vNames, nullptr);
    EXPECT_EQ(vNames, (std::vector<cppstring>{Text(L"IDSX_CONNECT_TREKPAD_MINI")}));
    m_Backend.Plug(5, "first");
    ZIDITrekpadBaseSource::GetUnusedPortsOfType(kTrekpadDeviceOriginal, true, &vNames, &vKinds);
    EXPECT_EQ(vNames, (std::vector<cppstring>{Text(L"IDSX_CONNECT_TREKPAD")}));
    EXPECT_EQ(vKinds.back(), kConnectTrekpad);
}

TEST_F(ZIDITrekpadBaseSourceTest, TheConnectMenuConnectsEitherFullSizeModelOnItsUnit)
{
    // A unit that cannot be connected would be asked about again: no.
    AnswerAlerts(1);
    // A unit connects once its system version is read.
    for (const auto& pUnit : {m_Backend.Plug(5, "first"), m_Backend.Plug(14, "second")})
        ASSERT_TRUE(pUnit->Files()->WriteFile("/etc/update-log", "1.3.0.0 2026-01-01 update\n"));
    // The first model's units come before the second generation's.
    Manager()->AddOnlineSourceOrCheckForRemoteData(1, kStdObjectTypeSourceRUDTrekpad);
    // The same menu entry is chosen a second time. The first unit is already in use, so the choice
    // falls to the second generation's unit, and the new source gets that model's own type.
    Manager()->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDTrekpad);
    EXPECT_TRUE(m_vAlerts.empty());
    const std::vector<uint64_t> vFirst = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpad);
    const std::vector<uint64_t> vSecond = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpadTwo);
    ASSERT_EQ(vFirst.size(), 1u);
    ASSERT_EQ(vSecond.size(), 1u);
    const ZIDISource* pFirst = ZIDIBrain::GetSourceByID(vFirst[0], false);
    const ZIDISource* pSecond = ZIDIBrain::GetSourceByID(vSecond[0], false);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetPortRef().m_sLocation, L"first");
    EXPECT_EQ(pSecond->GetPortRef().m_sLocation, L"second");
    // A firmware version still at -1.0 would mean that the source was created but never connected
    // to its unit.
    EXPECT_NE(pFirst->m_fFirmwareVersion, -1.0) << "connected";
    EXPECT_NE(pSecond->m_fFirmwareVersion, -1.0) << "connected";
    // Both units are in use now: the menu offers nothing more to connect.
    Manager()->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDTrekpadTwo);
    // Passing no particular type counts sources of both models, so a third source of either kind
    // would show here.
    EXPECT_EQ(Manager()->DevUZASourceIDs(kStdObjectTypeNone).size(), 2u);
}

TEST_F(ZIDITrekpadBaseSourceTest, TheConnectMenuConnectsTheMiniAndTheStreamModelOnTheirUnits)
{
    AnswerAlerts(1);
    // Firmware that needs no update.
    m_Backend.Plug(12, "mini")->SetStatusReply({0, 0x00, 0x02, 0x00, 0x00});
    m_Backend.Plug(17, "stream");
    Manager()->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDTrekpadMini);
    Manager()->AddOnlineSourceOrCheckForRemoteData(0, kStdObjectTypeSourceRUDTrekpadStream);
    EXPECT_TRUE(m_vAlerts.empty());
    // Checked only after both connections were made, so connecting the second model must not have
    // disturbed the first.
    for (const auto& [eType, pLocation] : {std::pair{kStdObjectTypeSourceRUDTrekpadMini, L"mini"},
                                           std::pair{kStdObjectTypeSourceRUDTrekpadStream, L"stream"}})
    {
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(eType);
        ASSERT_EQ(vIDs.size(), 1u) << pLocation;
        const ZIDISource* pSource = ZIDIBrain::GetSourceByID(vIDs[0], false);
        ASSERT_NE(pSource, nullptr);
        EXPECT_EQ(pSource->GetPortRef().m_sLocation, pLocation);
        EXPECT_NE(pSource->m_fFirmwareVersion, -1.0) << pLocation << " connected";
    }
}

TEST_F(ZIDITrekpadBaseSourceTest, ViewerModeUnitsAreCountedOnlyWhenTheWarningIsOn)
{
    // Vendor and product count only as a pair. 0x000C belongs to the maker's vendor number, and
    // combined with 0x0525 it is no match.
    EXPECT_TRUE(ZIDITrekpadBaseSource::isTP2Viewer(GDeviceIO::GetMakerUSBVendorID(), 0x000C));
    EXPECT_TRUE(ZIDITrekpadBaseSource::isTP2Viewer(0x0525, 0xA4A2));
    EXPECT_FALSE(ZIDITrekpadBaseSource::isTP2Viewer(0x0525, 0x000C));
    // Both devices below are plugged into this fake, each at its own location, so the count does
    // not depend on the USB devices of the machine running the tests.
    GFakeUSBBackend usb;
    SUSBDeviceInfo network;
    network.nVendorID = 0x0525;
    network.nProductID = 0xA4A2;
    network.nLocationID = 0x01100000;
    usb.Plug(network);
    SUSBDeviceInfo viewer = network;
    viewer.nVendorID = GDeviceIO::GetMakerUSBVendorID();
    viewer.nProductID = 0x000C;
    viewer.nLocationID = 0x01200000;
    usb.Plug(viewer);
    EXPECT_EQ(ZIDITrekpadBaseSource::CountTP2sInViewerMode(), 2u);
    // Both devices stay plugged in; only the text of this string changes, and "off" is enough to
    // bring the count to 0.
    StResourceText off(L"IDSX_TREKPAD_SHOW_VIEWER_WARNING", cppstring(L"off"));
    EXPECT_EQ(ZIDITrekpadBaseSource::CountTP2sInViewerMode(), 0u);
}

// The full-size units read theirs on the unit (their own tests); the small model keeps the base's.
TEST_F(ZIDITrekpadBaseSourceTest, TheBatteryOfTheBaseIsFullAndItsTextSaysSo)
{
    // Needs no unit: the base's answer is a constant 100 percent, so this model never reports a
    // low battery.
    ZIDITrekpadMiniSource source(nullptr);
    double fPercent = 0.0;
    EXPECT_TRUE(source.GetBatteryChargePercent(&fPercent));
    EXPECT_DOUBLE_EQ(fPercent, 100.0);
    EXPECT_EQ(source.GetBatteryStatusString(), Text(L"IDSX_TREKPAD_BATTERY_STATUS_OK"));
}
} // namespace
