// The older interface's remote set-up in its real window (under Xvfb), over a simulated unit: the window
// shows the planned run, and only OK goes on with the set-up.
#include "OlderInterfaces/BenchlinkUnitFixture.h"

#include "Base/GTextUtils.h"
#include "Dialogs/DeviceWindowSteps.h"
#include "Platform/Responder/GDialogResponder.h"

#include <string>

namespace
{
namespace W = DeviceWindowSteps;

// Fixture for the remote set-up window over the simulated unit m_Unit. The test connects a source,
// plans a run on the current record, queues the window's steps and then calls DoRemoteSetupDlg,
// whose return value tells which button ended the window.
class MCBenchlinkRemoteSetupDlgTest : public BenchlinkUnitTest
{
protected:
    void SetUp() override
    {
        BenchlinkUnitTest::SetUp();
        if (!W::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Reached only with a display, as GTEST_SKIP returns from SetUp. With no handler set, the
        // set-up is expected to bring up the real window.
        GDialogResponder::SetLogicHostHandler(nullptr);
    }
    static std::string Narrow(const cppstring& sText) { return GTextUtils::ConvertUTF16WideStringToUTF8String(sText); }
};

TEST_F(MCBenchlinkRemoteSetupDlgTest, TheWindowShowsThePlannedRunAndOnlyOKGoesOn)
{
    m_Unit.SetAutoID(2, 2);
    m_Unit.SetField(2, SimulatedBenchlink::EField::kAnalog);
    ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kUSB);
    ASSERT_NE(pSource, nullptr);
    PlanRemoteLoggableRun(Manager()->GetCollectionRecord(true));
    // Cancel comes first, so the same source must still be able to show the window for the OK
    // round.
    for (const bool bOK : {false, true})
    {
        std::string sInstructions;
        std::string sMode;
        std::string sSensors;
        W::SSeen seen;
        // Queued beforehand because DoRemoteSetupDlg returns only once the window has closed; the
        // labels are read before the click that closes it.
        W::WhenNextModalWindowShows({W::Call(
                                         [&]
                                         {
                                             sInstructions = W::TextOf("mBenchlinkRemoteSetupInstructions1");
                                             sMode = W::TextOf("mBenchlinkRemoteSetupMode");
                                             sSensors = W::TextOf("mBenchlinkRemoteSetupSensors");
                                         }),
                                     W::Click(bOK ? "mOKButton" : "mCancelButton")},
                                    &seen);
        EXPECT_EQ(pSource->DoRemoteSetupDlg(), bOK);
        // Without a window the three strings stay empty, and the comparisons below would say
        // nothing about the labels.
        ASSERT_TRUE(seen.m_bWindowShown);
        EXPECT_TRUE(seen.m_vMissing.empty());
        EXPECT_EQ(sInstructions, Narrow(pSource->GetRemoteInstructions()));
        EXPECT_EQ(sMode, Narrow(GCollectionRecord::GetDescriptionForUserCollectMode(kUserCollectModeTimeBased)));
        EXPECT_EQ(sSensors, Narrow(pSource->GetDescriptionForRemoteSensors()));
    }
}
} // namespace
