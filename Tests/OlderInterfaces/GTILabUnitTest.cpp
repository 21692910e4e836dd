/*
 * Checks three layers of the lab unit code: the bytes of commands and replies, the conversion
 * between channel numbers and catalog names, and whole conversations with a simulated unit. The
 * conversations take two routes. On the serial route a fake tty links to a pseudo-terminal that
 * the simulated unit answers. On the USB route a fake backend carries a simulated interface, with
 * the unit attached behind it. In both, the source server creates the source from a port
 * description, the test sends it messages, and the results are compared with what was loaded into
 * the unit. Sources must be deleted while the simulated hardware still exists.
 */
#include "Collection/GDeviceIO.h"
#include "Collection/GSourceServer.h"
#include "Collection/Types/GPortRef.h"
#include "OlderInterfaces/Calculators/GTIBenchlinkImportSource.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"
#include "OlderInterfaces/Calculators/GTILabUnitLink.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Platform/USB/MUSBX.h"
#include "Support/GPtyPeer.h"
#include "Support/SerialSystemFixture.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedLabUnit.h"
#include "Support/Simulated/SimulatedBenchlink.h"
#include "Support/StTraceCapture.h"

#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Values = std::vector<double>;

// Copies nCount bytes starting at nFrom as characters. There is no bounds check, so the range must
// lie inside v; the callers assert the size first.
std::string Text(const Bytes& v, size_t nFrom, size_t nCount)
{
    return std::string(v.begin() + static_cast<std::ptrdiff_t>(nFrom),
                       v.begin() + static_cast<std::ptrdiff_t>(nFrom + nCount));
}

TEST(LabUnitFormatTest, CommandsAreListsOfThirteenCharacterWholeNumbers)
{
    const Bytes vStatus = GTILabUnitLink::MakeCommandData({7}, L'.');
    // Four bytes of count, 13 characters per value and one closing zero byte: 4 + 13 + 1 = 18
    // here, and 4 + 4 * 13 + 1 = 57 for the four values below.
    ASSERT_EQ(vStatus.size(), 18u);
    EXPECT_EQ(Bytes(vStatus.begin(), vStatus.begin() + 4), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Text(vStatus, 4, 13), "     7.000000");
    EXPECT_EQ(vStatus.back(), 0);

    const Bytes vLabel = GTILabUnitLink::MakeCommandData({201, 3, 901, 2}, L',');
    ASSERT_EQ(vLabel.size(), 57u);
    // The decimal character is the caller's choice and does not change the width: three blanks,
    // three digits, the comma and six zeros are still 13 characters.
    EXPECT_EQ(Text(vLabel, 4, 13), "   201,000000");
    EXPECT_EQ(GTILabUnitLink::ConvertLongToASCII(-1, L'.'), "    -1.000000");
    // Fractions are cut off, not rounded: 2.9 is sent as 2.
    EXPECT_EQ(GTILabUnitLink::MakeCommandData({2.9}, L'.'), GTILabUnitLink::MakeCommandData({2}, L'.'));
}

// Builds a received packet: the count in the first two bytes, low byte first, two zero bytes, then
// the texts end to end. The count is independent of the texts, so a case can claim more than it
// carries: 900 becomes 0x84, 0x03. Length and capacity match the bytes really present, which is
// the limit the parser has to respect.
STIPacket Reply(uint16_t nCount, const std::vector<std::string>& vValues)
{
    STIPacket packet;
    packet.m_vData = {static_cast<uint8_t>(nCount & 0xFF), static_cast<uint8_t>(nCount >> 8), 0, 0};
    for (const std::string& s : vValues)
        packet.m_vData.insert(packet.m_vData.end(), s.begin(), s.end());
    packet.m_Header.m_nLength = static_cast<uint16_t>(packet.m_vData.size());
    packet.m_nCapacity = packet.m_vData.size();
    return packet;
}

struct SReplyCase
{
    const char* pName;
    STIPacket packet;
    bool bResult;
    // Expected even when bResult is false, since values read before the fault stay in the output.
    Values vValues;
};

class LabUnitReplyTest : public ::testing::TestWithParam<SReplyCase>
{
};

TEST_P(LabUnitReplyTest, ValuesAreReadWithinTheBytesReceived)
{
    Values v;
    EXPECT_EQ(GTILabUnitLink::ParseListData(GetParam().packet, &v), GetParam().bResult);
    EXPECT_EQ(v, GetParam().vValues);
}

// Each text is 13 characters, the fixed field width. A count of 900 would need 11700 bytes where
// 13 follow, so parsing reports failure but keeps the first value. The blank-less second field
// does the same, and an empty packet yields no values at all.
INSTANTIATE_TEST_SUITE_P(
    Replies, LabUnitReplyTest,
    ::testing::Values(SReplyCase{"TwoValues", Reply(2, {"  1.00000E+00", "  2.50000E-01"}), true, {1, 0.25}},
                      SReplyCase{"Negative", Reply(1, {" -1.23456E+02"}), true, {-123.456}},
                      SReplyCase{"NotStartingWithABlank", Reply(2, {"  1.00000E+00", "x 2.50000E-01"}), false, {1}},
                      SReplyCase{"CountPastTheBytes", Reply(900, {"  1.00000E+00"}), false, {1}},
                      SReplyCase{"TooShortForACount", STIPacket{}, false, {}}),
    [](const auto& info) { return std::string(info.param.pName); });

class LabUnitNameTest : public TallyscopeTest
{
};

TEST_F(LabUnitNameTest, ChannelNamesComeFromTheResourceTextsAndConvertBack)
{
    // Each number must survive the round trip through its name, so no two of these may share a
    // name.
    for (const int64_t n : {-1, 1, 2, 3, 4, 11, 12, 111, 112, 211, 212})
    {
        const std::string sName = GTILabUnitLink::ConvertLongToCatalogName(n, false, true);
        EXPECT_FALSE(sName.empty()) << n;
        EXPECT_EQ(GTILabUnitLink::ConvertCatalogNameToLong(sName, true), n);
    }
    const std::string sNumbered = GTILabUnitLink::ConvertLongToCatalogName(11, true, true);
    EXPECT_NE(sNumbered, GTILabUnitLink::ConvertLongToCatalogName(11, false, true));
    // A numbered name differs from the plain one but converts back to the same channel, so both
    // spellings have to be recognised.
    EXPECT_EQ(GTILabUnitLink::ConvertCatalogNameToLong(sNumbered, true), 11);
    EXPECT_FALSE(GTILabUnitLink::ConvertLongToCatalogName(-2, false, true).empty());
    // With the last argument false, 111 has no name, although the loop above named it with true.
    // Numbers without a name give an empty string rather than an error.
    EXPECT_TRUE(GTILabUnitLink::ConvertLongToCatalogName(111, false, false).empty());
    EXPECT_TRUE(GTILabUnitLink::ConvertLongToCatalogName(5, false, true).empty());
    // Zero is the answer for an unknown name, so it can't stand for a channel.
    EXPECT_EQ(GTILabUnitLink::ConvertCatalogNameToLong("nothing", true), 0);
    EXPECT_EQ(GTICalculatorSourceCBL2::ConvertVectorToLabel({76, 65, 66}), "LAB");
}

// Consecutive values make a lost, repeated or shifted block visible: Ramp(1200, 100) runs from 100
// to 1299.
Values Ramp(size_t n, double fStart)
{
    Values v(n);
    std::iota(v.begin(), v.end(), fStart);
    return v;
}

// A lab unit at the end of the grey cable.
class LabUnitLinkTest : public SerialSystemFixture
{
protected:
    // The unit stops first, then the sources go, and the unit object is released after them. A
    // test that never called Plug has no unit, hence the null check.
    void TearDown() override
    {
        if (m_pUnit != nullptr)
            m_pUnit->Stop();
        Server()->DeleteAllNonRUDSources();
        m_pUnit.reset();
        SerialSystemFixture::TearDown();
    }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    // Makes the simulated unit reachable as ttyUSB3: the USB parent and tty entries describe the
    // adapter, and the link under the test's own /dev leads to the pseudo-terminal. Call it before
    // Connect and once per test, because create_symlink throws if the link already exists. The
    // reference is valid until TearDown.
    GSimulatedLabUnit& Plug(uint8_t nModel)
    {
        const std::string sUSB = "pci0/usb1/1-3";
        AddUSBParent(sUSB, "067b", "2303");
        AddTty("ttyUSB3", sUSB + "/1-3:1.0/ttyUSB3");
        std::filesystem::create_symlink(m_Peer.SlavePath(), m_sRoot + "/dev/ttyUSB3");
        m_pUnit = std::make_unique<GSimulatedLabUnit>(nModel);
        m_pUnit->AttachSerial(&m_Peer);
        return *m_pUnit;
    }
    // T is the class the server is expected to pick for the unit. The cast gives null for any
    // other class, so the tests' null check also verifies that choice. The caller must not delete
    // the result; TearDown removes it through the server.
    template <class T> T* Connect()
    {
        GPortRef port(kPortTypeSerial, L"ttyUSB3", L"ttyUSB3", 0, 0, nullptr, 0);
        const uint64_t nID = Server()->FindAndCreateCalculator(&port);
        return dynamic_cast<T*>(GStdObject::GetStdObjectPtr(nID));
    }
    static std::string Name(int64_t n, bool bNumbered = true)
    {
        return GTILabUnitLink::ConvertLongToCatalogName(n, bNumbered, true);
    }

    // Declared before m_pUnit so that it is destroyed after it, as the unit is given a pointer to
    // it.
    GPtyPeer m_Peer;
    std::unique_ptr<GSimulatedLabUnit> m_pUnit;
};

TEST_F(LabUnitLinkTest, ACBL2ListsItsChannelsWithDataAndHandsOverStoredPointsInBlocksOf500)
{
    GSimulatedLabUnit& unit = Plug(66);
    unit.SetStatus(GSimulatedLabUnit::CBL2Status(6.5, 1200, true));
    unit.SetChannel(-1, Ramp(1200, 0));
    unit.SetChannel(1, Ramp(1200, 100));
    unit.SetChannel(11, {0.5});
    auto* pSource = Connect<GTICalculatorSourceCBL2>();
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->GetModelCode(), 66);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    EXPECT_TRUE(pSource->HasNumberedMotionNames());
    EXPECT_EQ(pSource->GetPointsAvailable(), 1200);
    // Data was set for -1, 1 and 11 alone, yet 111 and 211 are listed as well.
    EXPECT_EQ(pSource->GetCatalogListNames(),
              (std::vector<std::string>{Name(-1), Name(1), Name(11), Name(111), Name(211)}));

    STIVar_LIST list;
    list.m_sName = Name(1);
    EXPECT_NE(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_EQ(list.m_vValues, Ramp(1200, 100));
    const std::vector<Values> vCommands = unit.Commands();
    // Connecting and updating the catalog may send commands of their own, so the last three are
    // compared; stepping back three from the end needs at least that many. The 1200 points are
    // asked for as 1 to 500, 501 to 1000 and 1001 to 1200, the final block being shorter.
    ASSERT_GE(vCommands.size(), 3u);
    EXPECT_EQ(std::vector<Values>(vCommands.end() - 3, vCommands.end()),
              (std::vector<Values>{{5, 1, 0, 1, 500}, {5, 1, 0, 501, 1000}, {5, 1, 0, 1001, 1200}}));
}

TEST_F(LabUnitLinkTest, ACBLListsTimeAndTheChannelsItsStatusNames)
{
    GSimulatedLabUnit& unit = Plug(16);
    // The 1 and 11 in this status become catalog entries beside -1, while the closing 4 adds none.
    // Channel 11 is listed although no data is set for it, so the list follows the status and not
    // the stored points.
    unit.SetStatus({2.0, 0, 0, 0, 0, 0, 1, 11, 4});
    unit.SetChannel(-1, {0, 1, 2});
    unit.SetChannel(1, {5, 6, 7});
    auto* pSource = Connect<GTICalculatorSourceCBL>();
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    EXPECT_EQ(pSource->GetCatalogListNames(),
              (std::vector<std::string>{GTILabUnitLink::ConvertLongToCatalogName(-1, false, false),
                                        GTILabUnitLink::ConvertLongToCatalogName(1, false, false),
                                        GTILabUnitLink::ConvertLongToCatalogName(11, false, false)}));
    STIVar_LIST list;
    list.m_sName = GTILabUnitLink::ConvertLongToCatalogName(1, false, false);
    EXPECT_NE(pSource->Message(GMsg::kTIGetList, &list), -1);
    EXPECT_EQ(list.m_vValues, (Values{5, 6, 7}));
    // This source fetches the list with a single command whose last number is 0, instead of the
    // block limits the CBL2 source sends.
    EXPECT_EQ(unit.Commands().back(), (Values{5, 1, 0, 1, 0}));
}

// The older interface holding stored data, on the fake USB stack.
class BenchlinkImportTest : public TallyscopeTest
{
protected:
    // Ties the pieces together: the plugged device, the simulated interface and the port name in
    // Connect must all use the same location.
    static constexpr uint32_t kLocation = 0x01500000;
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Backend.Plug(GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(), GUSBBenchlinkDevice::kProductID,
                                               kLocation));
        m_Interface.AttachUSB(&m_Backend, kLocation);
        m_Unit.AttachTo(&m_Interface);
    }
    // The sources are deleted while the interface and the unit can still answer. The hook is
    // cleared because m_Unit, declared last, is destroyed before m_Interface.
    void TearDown() override
    {
        Server()->DeleteAllNonRUDSources();
        m_Interface.SetLabUnitHook(nullptr);
        TallyscopeTest::TearDown();
    }
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    GTIBenchlinkImportSource* Connect()
    {
        cppstring sName;
        MUSBX::USBRefToString(kLocation, sName);
        GPortRef port(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(), GUSBBenchlinkDevice::kProductID,
                      nullptr, 0);
        // The constructor arguments don't include the link kind or the machine ID, so both are set
        // before the server is asked for a source.
        port.m_nCalculatorKind = kCalculatorLinkOlderInterfaceUSB;
        port.m_nCalculatorMachineID = kTIModelOlderInterface;
        const uint64_t nID = Server()->FindAndCreateCalculator(&port);
        return dynamic_cast<GTIBenchlinkImportSource*>(GStdObject::GetStdObjectPtr(nID));
    }
    static std::string Name(int64_t n) { return GTILabUnitLink::ConvertLongToCatalogName(n, false, true); }

    GFakeUSBBackend m_Backend;
    SimulatedBenchlink m_Interface;
    GSimulatedLabUnit m_Unit{66};
};

// Fills the four positions these tests care about in a set-up of 57 values and leaves the rest
// zero. ExperimentSetup(2, 7, true, false) sets v[53] to 2, v[56] to 7 and v[11] to 1.
Values ExperimentSetup(int64_t nMode, int64_t nStoredIndex, bool bCH1, bool bMotion1)
{
    Values v(57, 0.0);
    v[11] = bCH1 ? 1 : 0;
    v[7] = bMotion1 ? 1 : 0;
    v[53] = static_cast<double>(nMode);
    v[56] = static_cast<double>(nStoredIndex);
    return v;
}

TEST_F(BenchlinkImportTest, StoredExperimentsAreListedByLabelAndReadAsListsOrARestoredDataSet)
{
    m_Unit.SetStatus(GSimulatedLabUnit::CBL2Status(6.0, 0, false));
    // The two experiments differ in how their data is kept: this one has mode 0 and stored lists,
    // the next has mode 2 and a data set keyed by channel.
    GSimulatedLabUnit::SExperiment events;
    events.sLabel = "DROPS";
    events.vSetup = ExperimentSetup(0, 40, true, false);
    events.vStoredLists = {{1, 2, 3}, {0.5, 0.75, 1}};
    GSimulatedLabUnit::SExperiment run;
    run.sLabel = "COOLING";
    run.vSetup = ExperimentSetup(2, 7, true, false);
    run.mDataSet = {{-1, {0, 1}}, {1, {20, 19}}};
    run.nDataSetPoints = 2;
    m_Unit.AddExperiment(events);
    m_Unit.AddExperiment(run);

    GTIBenchlinkImportSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    // The source reports the interface's model, not the 66 of the unit behind it.
    EXPECT_EQ(pSource->GetModelCode(), kTIModelOlderInterface);
    bool bSaved = true;
    ASSERT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, &bSaved), 0);
    STIUserCatalog catalog;
    ASSERT_EQ(pSource->Message(GMsg::kTIGetCatalogNames, &catalog), 0);
    EXPECT_TRUE(catalog.m_vListNames.empty());
    EXPECT_EQ(catalog.m_vSavedExperimentNames, (std::vector<std::string>{"DROPS", "COOLING"}));
    ASSERT_EQ(pSource->GetCatalog().size(), 2u);
    // The explicit length keeps the zero byte; without it the string would end after the first
    // byte.
    EXPECT_EQ(pSource->GetCatalog()[1].m_sRawEntry, std::string("\x02\x00", 2));

    STIVar_SAVEDEXP drops;
    drops.m_sName = "DROPS";
    EXPECT_NE(pSource->Message(GMsg::kTIGetSavedExperiment, &drops), -1);
    EXPECT_TRUE(drops.m_bUserInput);
    EXPECT_EQ(drops.m_vChannels, (Values{-1, 1}));
    ASSERT_EQ(drops.m_vLists.size(), 2u);
    // The first list is named for -2 even though the matching channel is -1. In the restored data
    // set below, the channels are keyed by -1 and 1 directly.
    EXPECT_EQ(drops.m_vLists[0].m_sName, Name(-2));
    EXPECT_EQ(drops.m_vLists[0].m_vValues, (Values{1, 2, 3}));
    EXPECT_EQ(drops.m_vLists[1].m_sName, Name(1));

    STIVar_SAVEDEXP cooling;
    cooling.m_sName = "COOLING";
    EXPECT_NE(pSource->Message(GMsg::kTIGetSavedExperiment, &cooling), -1);
    EXPECT_FALSE(cooling.m_bUserInput);
    // Comes from v[56] of the set-up.
    EXPECT_EQ(cooling.m_nStoredIndex, 7);
    ASSERT_EQ(cooling.m_vLists.size(), 2u);
    EXPECT_EQ(cooling.m_vLists[1].m_sName, Name(1));
    EXPECT_EQ(cooling.m_vLists[1].m_vValues, (Values{20, 19}));
    EXPECT_EQ(pSource->GetPointsAvailable(), 2);

    STIVar_SAVEDEXP missing;
    missing.m_sName = "NONE";
    // An unknown label is no error: the result is 0 and the lists stay empty, so a caller must
    // look at the lists to tell.
    EXPECT_EQ(pSource->Message(GMsg::kTIGetSavedExperiment, &missing), 0);
    EXPECT_TRUE(missing.m_vLists.empty());
}

TEST_F(BenchlinkImportTest, ABusyUnitIsStoppedAndAStatusWithoutItsCheckValueFails)
{
    Values vStatus = GSimulatedLabUnit::CBL2Status(6.0, 0, false);
    m_Unit.SetStatus(vStatus);
    m_Unit.SetBusy(true);
    GTIBenchlinkImportSource* pSource = Connect();
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), 0);
    const std::vector<Values> vCommands = m_Unit.Commands();
    // The stop command has to be among those sent; its place in the sequence is left open.
    EXPECT_NE(std::find(vCommands.begin(), vCommands.end(), Values{6, 0}), vCommands.end());

    // Element 3 is the one change from the status accepted above, so the failure can be put down
    // to it.
    vStatus[3] = 8887;
    m_Unit.SetStatus(vStatus);
    StTraceCapture trace;
    EXPECT_EQ(pSource->Message(GMsg::kTIUpdateCatalog, nullptr), -1);
    // The capture starts after the successful update, so both messages belong to this one failed
    // update.
    EXPECT_EQ(trace.Count(L"Error receiving status response."), 2u);
}
} // namespace
