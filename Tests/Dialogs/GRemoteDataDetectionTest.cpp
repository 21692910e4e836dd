// The acquisition manager's offer of stored runs answered in the real dialogs on the dialog host.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/GRemoteDataDetectedDlg.h"
#include "Dialogs/GRemoteRetrieveDlg.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

// Scripts and the host look controls up by outlet name, while the tests name them by control ID.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

// The order matters: the row {1, 2} stored below is a time of 1 s and a force of 2 N.
std::vector<SRemoteColumnInfo> TimeAndForce()
{
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    time.m_sUnits = L"s";
    time.m_bTime = time.m_bBase = true;
    SRemoteColumnInfo force;
    force.m_sName = L"Force";
    force.m_sUnits = L"N";
    force.m_bGraph = true;
    return {time, force};
}

// Runs the manager's whole path, from finding a stored run through the two dialogs to the
// retrieval, against a simulated source that counts its clears and protects.
class GRemoteDataDetectionTest : public SensorConnectTest
{
protected:
    void SetUp() override
    {
        SensorConnectTest::SetUp();
        // The source made by the base set-up goes first, and both references to it are dropped, so
        // that each case works with just the source it adds.
        Manager()->DestroyRUDSource(m_pSource->GetID(), false);
        m_vSources.clear();
        m_pSource = nullptr;
        // The test delivers all pending messages, so those left by the set-up must not be among
        // them.
        GMessenger::ClearPendingMessages();
        // The window that waits for the interface to go is not one of these dialogs.
        GDialogResponder::SetModalDialogHandler([](const SModalDialogRequest&) -> long { return 1; });
    }
    void TearDown() override
    {
        // The modal handler and the pending messages are cleared before the base class tears down
        // what they may refer to.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        SensorConnectTest::TearDown();
    }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    StDialogHost m_Host;
};

TEST_F(GRemoteDataDetectionTest, TheAnswersGivenInTheDialogsDecideWhatIsRetrieved)
{
    struct SCase
    {
        const char* pWhat;
        std::vector<H::SStep> question;
        std::vector<H::SStep> destination; // empty: the dialog is not shown
        std::size_t nNewSets;
        int32_t nClears;
        int32_t nProtects;
    };
    // Retrieving into the document adds a set and clears the device. Refusing adds nothing but
    // still clears it. Cancelling the second dialog protects the runs, and keeping them on the
    // device both adds a set and protects.
    const SCase cases[] = {
        {"yes, into this document", {H::Click(Name(IDC_REMOTE_RETRIEVE_YES))}, {H::OK()}, 1, 1, 0},
        {"no", {H::Click(Name(IDC_REMOTE_RETRIEVE_NO))}, {}, 0, 1, 0},
        {"yes, then cancel", {H::Click(Name(IDC_REMOTE_RETRIEVE_YES))}, {H::Cancel()}, 0, 0, 1},
        {"yes, kept on the device",
         {H::Click(Name(IDC_REMOTE_RETRIEVE_YES))},
         {H::Click(Name(IDC_RETRIEVE_REMOTE_MAKE_AVAILABLE)), H::OK()},
         1,
         0,
         1},
    };
    for (const SCase& c : cases)
    {
        ZIDISimulatedSource* pSource = AddSource(kStdObjectTypeSourceRUDProbebox);
        pSource->m_nDelayedRetrieval = 0;
        pSource->m_bRemoteDataProtected = false;
        pSource->StoreRun(L"run", TimeAndForce(), {{0, 1}, {1, 2}});
        // Played as the first step of the question, before the answer closes it, to see that the
        // warning text was filled in.
        std::vector<H::SStep> vQuestion = {H::Call(
            [&](GHeadlessControlStore&)
            { EXPECT_FALSE(C(IDC_REMOTE_DATA_DETECTED_WARNING).m_sText.empty()) << c.pWhat; })};
        vQuestion.insert(vQuestion.end(), c.question.begin(), c.question.end());
        m_Host.m_vShown.clear();
        // One script for each dialog, in the order they open. The second is queued just for the
        // cases that expect the destination dialog.
        m_Host.Script(vQuestion);
        if (!c.destination.empty())
            m_Host.Script(c.destination);
        Manager()->m_bReadyForDeviceEvents = true;
        // Counted anew for each case, because the sets retrieved by earlier cases stay in the
        // document.
        const std::size_t nSetsBefore = World()->GetDataSetIDs().size();

        Manager()->CheckAndRetrieveRemoteData(0);
        // The outcome is checked only after the pending messages have been delivered, since part
        // of the work may be waiting in them.
        GMessenger::DeliverAllPendingMessages();
        std::vector<std::string> vShown{"RemoteDataDetectedDlg"};
        if (!c.destination.empty())
            vShown.push_back("RemoteRetrieveDlg");
        // Compares as many names as are expected. The min keeps the end iterator inside a shorter
        // list, so a missing dialog gives a mismatch and not a read past the end.
        EXPECT_EQ(std::vector<std::string>(m_Host.m_vShown.begin(),
                                           m_Host.m_vShown.begin() +
                                               static_cast<std::ptrdiff_t>(std::min(m_Host.m_vShown.size(), vShown.size()))),
                  vShown)
            << c.pWhat;
        EXPECT_EQ(World()->GetDataSetIDs().size(), nSetsBefore + c.nNewSets) << c.pWhat;
        // The source is new in each case, so the counts are this case's own.
        EXPECT_EQ(pSource->m_nRemoteClears, c.nClears) << c.pWhat;
        EXPECT_EQ(pSource->m_nRemoteProtects, c.nProtects) << c.pWhat;
        // Removed so that its run is not offered again in the next case.
        Manager()->DestroyRUDSource(pSource->GetID(), false);
        m_vSources.clear();
    }
}
} // namespace
