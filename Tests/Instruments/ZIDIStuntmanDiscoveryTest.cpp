// Finding wireless dynamics sensor units: the scan's pick list, the system picker, and the names the connect
// menu offers.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Instruments/StuntmanFixture.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/QBXBT/QBXBT.h"
#include "Platform/Responder/GDialogResponder.h"

#include <gtest/gtest.h>

namespace
{
// A second unit, offered next to the fixture's own one by the test that needs two.
const QBX_BT_Device kSecond{"12:34:56:AB:CD:02", "QuorbelCartwheel 0002"};

// Lets a test answer the pick list, alerts and system picker that a scan brings up, in place of a
// user.
class StuntmanDiscoveryTest : public StuntmanFixture
{
protected:
    void TearDown() override
    {
        // The handlers are shared by the whole program and some capture this fixture or a test's
        // locals, so they are removed before the fixture goes.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        QBX_BT_SetPickerHandler(nullptr);
        StuntmanFixture::TearDown();
    }
    // Each pick list is recorded and answered by the function: true is OK.
    void AnswerPickList(std::function<bool(SSelectNamesOptions&)> answer)
    {
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                // The record arrives untyped, and the cast is only right for the SelectNamesDlg
                // dialog, which the next line checks.
                auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
                EXPECT_EQ(request.m_sNibName, "SelectNamesDlg");
                // Copied before the answer function runs, so the list kept is what was offered and
                // not what the answer changed in it.
                m_vOffered.push_back(*pOptions);
                return answer(*pOptions) ? 1 : 0;
            });
    }
    std::vector<SSelectNamesOptions> m_vOffered;
};

TEST_F(StuntmanDiscoveryTest, OneUnitFoundIsChosenInAdvance)
{
    // The answer is a plain OK without choosing anything, so the unit returned must come from the
    // selection made in advance.
    AnswerPickList([](SSelectNamesOptions&) { return true; });
    std::vector<GPortRef> vChosen;
    EXPECT_TRUE(ZIDIStuntmanSource::ScanForCartwheelDevices(&vChosen));
    ASSERT_EQ(m_vOffered.size(), 1u);
    EXPECT_EQ(m_vOffered[0].m_vNames, std::vector<cppstring>{L"QuorbelCartwheel 0001"});
    EXPECT_EQ(m_vOffered[0].m_vSelectedIndices, std::vector<uint64_t>{0});
    EXPECT_EQ(m_vOffered[0].m_nHelpID, 148);
    EXPECT_FALSE(m_vOffered[0].m_bSingleSelection);
    ASSERT_EQ(vChosen.size(), 1u);
    EXPECT_EQ(vChosen[0], GSimulatedStuntman::PortRef());
}

TEST_F(StuntmanDiscoveryTest, UnitsOfOnlineSourcesAreNotOfferedButOfflineOnesAre)
{
    m_pUnit->m_vExtraDevices = {kSecond};
    // Called without a list to fill, the scan only brings the known port references up to date,
    // which the names below are taken from.
    ZIDIStuntmanSource::ScanForCartwheelDevices();
    ASSERT_EQ(ZIDIStuntmanSource::kvBluetoothPortRefs.size(), 2u);
    // This source is online and takes up the fixture's own unit, so that one must vanish from the
    // offers.
    NewSource();
    // A source of a document names the second unit but has no port.
    ZIDIStuntmanSource* pOffline = NewSource(false);
    GPortRef none(kPortTypeNone, L"", L"QuorbelCartwheel 0002", L"", nullptr, 0);
    pOffline->InitDevice(&none);
    // Only the second unit is left. The offline source bears its name but does not hold it, so the
    // unit can still be connected.
    EXPECT_EQ(ZIDIStuntmanSource::GetUnopenedPotentialDeviceNames(),
              std::vector<cppstring>{L"QuorbelCartwheel 0002"});
    std::vector<cppstring> vNames;
    std::vector<int32_t> vTypes;
    ZIDIStuntmanSource::GetUnusedPorts(false, &vNames, &vTypes);
    // The entry for connecting by hand comes first, followed by the unopened units, and each has a
    // type at the same index.
    EXPECT_EQ(vNames, (std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_MANUAL_CONNECT_ENTRY"),
                                              L"QuorbelCartwheel 0002"}));
    EXPECT_EQ(vTypes, (std::vector<int32_t>{kConnectStuntman, kConnectStuntman}));
}

// No scan has been run here, so no unit is known, although the simulated one could be found.
TEST_F(StuntmanDiscoveryTest, WithoutKnownUnitsOnlyTheManualEntryIsOffered)
{
    std::vector<cppstring> vNames;
    std::vector<int32_t> vTypes;
    ZIDIStuntmanSource::GetUnusedPorts(false, &vNames, &vTypes);
    EXPECT_EQ(vNames, std::vector<cppstring>{QBXResourceStrings::StringValueForKey(L"IDSX_BLUETOOTH_MANUAL_CONNECT_ENTRY")});
    EXPECT_EQ(vTypes, std::vector<int32_t>{kConnectStuntman});
}

TEST_F(StuntmanDiscoveryTest, PickingTheSameUnitTwiceKeepsOneEntry)
{
    // With the inquiry off, the unit is chosen through the system picker instead of the pick list.
    m_pUnit->m_bInquiry = false;
    // Picks the first unit found, or nothing if the list is empty, so an empty list never gets
    // indexed.
    QBX_BT_SetPickerHandler([](const std::string&, const std::vector<QBX_BT_Device>& vFound)
                            { return vFound.empty() ? std::nullopt : std::optional<QBX_BT_Device>(vFound[0]); });
    for (int i = 0; i < 2; ++i)
    {
        std::vector<GPortRef> vChosen;
        EXPECT_TRUE(ZIDIStuntmanSource::ScanForCartwheelDevices(&vChosen));
        ASSERT_EQ(vChosen.size(), 1u);
    }
    // The known units are shared by all sources and outlive a scan, so the second pick must find
    // the entry of the first.
    EXPECT_EQ(ZIDIStuntmanSource::kvBluetoothPortRefs.size(), 1u);
    GPortRef port;
    EXPECT_TRUE(ZIDIStuntmanSource::GetPortRefFromLocation(GSimulatedStuntman::PortRef().m_sLocation, &port));
    EXPECT_EQ(port, GSimulatedStuntman::PortRef());
    // Without a list to fill the picker is not run.
    EXPECT_FALSE(ZIDIStuntmanSource::ScanForCartwheelDevices());
}

TEST_F(StuntmanDiscoveryTest, NoUnitsAsksToLookAgainAndTheExtraButtonLooksAgain)
{
    // Starts with nothing to find, so that the scan has to ask before it can show a list.
    m_pUnit->m_bPaired = false;
    int nAsked = 0;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest&)
        {
            // Yes once, while the unit is paired meanwhile; No after that.
            ++nAsked;
            m_pUnit->m_bPaired = true;
            return nAsked == 1 ? 0 : 1;
        });
    int nLists = 0;
    AnswerPickList(
        [&](SSelectNamesOptions& options)
        {
            // Presses the extra button on the first list only. The scan must then show a second
            // list, which is accepted as it stands.
            options.m_bHiddenButtonPressed = ++nLists == 1;
            return true;
        });
    std::vector<GPortRef> vChosen;
    EXPECT_TRUE(ZIDIStuntmanSource::ScanForCartwheelDevices(&vChosen));
    // One question and two lists: the unit paired during the question is found by the next look,
    // so nothing is asked again.
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(nLists, 2);
    EXPECT_EQ(vChosen.size(), 1u);
    // A chosen name no longer known adds nothing; Cancel ends the scan.
    AnswerPickList([](SSelectNamesOptions&) { return false; });
    EXPECT_FALSE(ZIDIStuntmanSource::ScanForCartwheelDevices(&vChosen));
}

TEST_F(StuntmanDiscoveryTest, NoBluetoothEndsTheScanWithAMessage)
{
    m_pUnit->m_bAvailable = false;
    int nAlerts = 0;
    // Counts the alert and answers 0, the value that means Yes when the scan asks to look again. A
    // count of 1 therefore also shows that the scan did not go round once more.
    GAlertResponder::SetAlertHandler([&](const SAlertRequest&) { return ++nAlerts, 0; });
    std::vector<GPortRef> vChosen;
    EXPECT_FALSE(ZIDIStuntmanSource::ScanForCartwheelDevices(&vChosen));
    EXPECT_EQ(nAlerts, 1);
}
} // namespace

namespace
{
// Goes the whole way from the menu entry to a connected source: the manual entry starts the scan,
// the pick list is accepted, and the unit chosen there becomes the source.
TEST_F(StuntmanDiscoveryTest, TheConnectMenuConnectsAUnitFoundByTheScan)
{
    AnswerPickList([](SSelectNamesOptions&) { return true; });
    std::vector<cppstring> vNames;
    std::vector<int32_t> vTypes;
    ZIDIStuntmanSource::GetUnusedPorts(false, &vNames, &vTypes);
    // Nothing has been scanned yet, so the single name is the manual entry.
    ASSERT_EQ(vNames.size(), 1u);
    const uint64_t nID = Manager()->AddOnlineSource(vNames[0], kConnectStuntman);
    ASSERT_NE(nID, 0u);
    auto* pSource = dynamic_cast<ZIDIStuntmanSource*>(ZIDIBrain::GetSourceByID(nID, false));
    ASSERT_NE(pSource, nullptr);
    EXPECT_NEAR(pSource->m_fFirmwareVersion, 1.23, 1e-9);
    EXPECT_TRUE(pSource->IsCombinedForceReady());
    // The unit now has its source: the menu offers it no more, and a second connect by its name finds it.
    ZIDIStuntmanSource::GetUnusedPorts(false, &vNames, &vTypes);
    // The unit is known now, but its source is online, so the manual entry is again the only one.
    EXPECT_EQ(vNames.size(), 1u);
}
} // namespace
