// The firmware-update sheet in the running program (under Xvfb): the acquisition manager runs two
// simulated updates on their threads, the sheet lists them in queue order with their results, OK waits for
// both, quitting is refused meanwhile, and OK ends the sheet.
#include "ShellDialogs/MCFirmwareUpdateWindow.h"
#include "Acquisition/GFirmwareUpdater.h"
#include "Collection/CollectionTestSupport.h"
#include "Dialogs/DialogWindowDriver.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/StVirtualClock.h"

#include <algorithm>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace
{
// The simulated sources keep their updates on hold until a test lets them go, so a test decides
// which update ends first and can look at the sheet in between.
class MCFirmwareUpdateWindowTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        if (!DialogWindowDriver::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Alerts are answered at once with 0, so none waits for a user.
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 0; });
        // Every device offered is chosen.
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request)
            {
                if (request.m_sNibName != "SelectNamesDlg")
                    return 1L;
                auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
                // Cleared first so that an index already chosen is not listed twice. With two
                // devices the result is 0 and 1.
                pOptions->m_vSelectedIndices.clear();
                for (std::size_t i = 0; i < pOptions->m_vNames.size(); ++i)
                    pOptions->m_vSelectedIndices.push_back(i);
                return 1L;
            });
    }
    void TearDown() override
    {
        // The holds are lifted before the updates are finished below, so none is still being held
        // back at that point. The loop writes through each pointer in m_vSources, so a source that
        // has been removed must be taken out of the list beforehand, as the test with the failing
        // update does.
        for (ZIDISimulatedSource* pSource : m_vSources)
            pSource->m_bHoldFirmwareUpdate = false;
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeNone))
            if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
                pSource->FinishFirmwareUpdate();
        // Lets the manager take in the finished updates before any sheet left over is ended.
        Manager()->CheckFirmwareUpdateProgress();
        // A sheet a failed test left up ends with it.
        if (std::shared_ptr<MCFirmwareUpdateWindow> pSheet = MCFirmwareUpdateWindow::showing())
            pSheet->onOkay();
        GMessenger::g_bDeliverMessages = true;
        GMessenger::ClearPendingMessages();
        // The handlers are shared by the whole program, so they are taken out again to keep them
        // from answering for later tests.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        CollectionTest::TearDown();
    }
    // Makes a source whose device is at 1.0, which meets the required 1.0 but is behind the file's
    // 1.1, so there is an update to offer. It is put on hold before it is handed out, so the
    // update cannot end before the test allows it.
    ZIDISimulatedSource* Updatable()
    {
        ZIDISimulatedSource* pSource = AddSource(0.01, 0, false, kStdObjectTypeSourceRUDProbebox);
        pSource->m_bFirmwareUpdatable = true;
        pSource->m_fFirmwareFileVersion = 1.1;
        pSource->m_fRequiredFirmware = 1.0;
        pSource->SetFirmwareVersion(1.0);
        pSource->m_bHoldFirmwareUpdate = true;
        return pSource;
    }
    // The progress timer's ticks on the virtual clock, until the condition holds.
    static bool TickUntil(StVirtualClock& clock, const std::function<bool()>& condition)
    {
        // The updates run on real threads while the progress timer follows the virtual clock. Each
        // try therefore moves the clock on first and then looks, repeating until a tick has picked
        // up what the threads did.
        return WaitUntil(
            [&]
            {
                clock.AdvanceBy(300);
                return condition();
            },
            30s);
    }
};

TEST_F(MCFirmwareUpdateWindowTest, TwoUpdatesShowInQueueOrderWithTheirMarksAndOKWaitsForBoth)
{
    // The clock stands before the updates start, so the sheet's progress timer is set on virtual
    // time and moves only when TickUntil advances it.
    StVirtualClock clock;
    ZIDISimulatedSource* pFailing = Updatable();
    ZIDISimulatedSource* pFinishing = Updatable();
    // The outcome is set before the update starts, since its thread runs from then on.
    pFailing->m_nFirmwareUpdateOutcome = kFirmwareUpdateErrorFailed;
    TallyscopeAppController& app = TallyscopeAppController::appController();
    const bool bInDialogBefore = app.isInADialog();
    ASSERT_FALSE(bInDialogBefore);

    ASSERT_FALSE(Manager()->UpdateFirmware(0, false)) << "updates started";
    std::shared_ptr<MCFirmwareUpdateWindow> pSheet = MCFirmwareUpdateWindow::showing();
    ASSERT_TRUE(pSheet);
    ASSERT_EQ(pSheet->numberOfRows(), 2);
    EXPECT_TRUE(app.isInADialog());
    EXPECT_FALSE(pSheet->isOkayEnabled());
    EXPECT_TRUE(pSheet->isSpinning());
    // Quitting is refused while the sheet is up.
    app.handleAppQuit();
    EXPECT_FALSE(app.isUserQuitting());

    // The first queued fails: only its row turns red, and OK still waits for the second.
    pFailing->m_bHoldFirmwareUpdate = false;
    // A row has no mark until its result is in, so a mark on row 0 means the first update has been
    // noticed. It also makes sure that the comparison with the red dot below is not one of two
    // nulls.
    ASSERT_TRUE(TickUntil(clock, [&] { return pSheet->markOfRow(0) != nullptr; }));
    EXPECT_EQ(pSheet->markOfRow(0), MCFirmwareUpdateItem::NamedImage("red_dot"));
    EXPECT_EQ(pSheet->markOfRow(1), nullptr);
    EXPECT_FALSE(pSheet->messageOfRow(0).empty());
    EXPECT_FALSE(pSheet->isOkayEnabled());
    EXPECT_TRUE(pSheet->isSpinning());

    pFinishing->m_bHoldFirmwareUpdate = false;
    ASSERT_TRUE(TickUntil(clock, [&] { return pSheet->isOkayEnabled(); }));
    EXPECT_EQ(pSheet->markOfRow(1), MCFirmwareUpdateItem::NamedImage("green_dot"));
    // The comparison above would also hold if both the mark and the named image were null. This
    // rules that out.
    EXPECT_NE(pSheet->markOfRow(1), nullptr);
    EXPECT_FALSE(pSheet->isSpinning());
    // A device whose update failed is removed with its source.
    std::erase(m_vSources, pFailing);
    // The manager has let go; the sheet stays up, still counted, until the user ends it.
    EXPECT_FALSE(Manager()->m_pFirmwareUpdateWindow);
    EXPECT_TRUE(pSheet->isShowing());
    EXPECT_TRUE(app.isInADialog());

    // The test gives up its own reference and only watches the sheet, so what keeps it alive is no
    // longer the test. The pointer from lock() lasts to the end of its statement and holds the
    // sheet through onOkay, after which it must be gone.
    std::weak_ptr<MCFirmwareUpdateWindow> pWatched = pSheet;
    pSheet.reset();
    ASSERT_FALSE(pWatched.expired()) << "the sheet keeps itself until it has ended";
    pWatched.lock()->onOkay();
    EXPECT_TRUE(pWatched.expired());
    EXPECT_FALSE(app.isInADialog());
    EXPECT_FALSE(MCFirmwareUpdateWindow::showing());
}

TEST_F(MCFirmwareUpdateWindowTest, AStatusOfNoRowIsIgnoredAndAnEmptyInformationShowsTheStatusAlone)
{
    auto pSheet = std::make_shared<MCFirmwareUpdateWindow>();
    ASSERT_TRUE(pSheet->startSheetOnWindow(nullptr));
    EXPECT_FALSE(pSheet->startSheetOnWindow(nullptr)) << "one sheet per object";
    // Rows follow the order of the calls: source 7 gets row 0 and source 9 gets row 1. The updates
    // below come in another order and must find their rows by ID.
    pSheet->addEntryForID(7);
    pSheet->addEntryForID(9);
    SFirmwareUpdateStatus status;
    status.m_nSourceID = 11;
    status.m_sStatusText = L"Ignored";
    pSheet->updateEntry(&status);
    // The status and the information are joined as they are, so the space in "Writing block 3"
    // comes from the end of the status text.
    status.m_nSourceID = 9;
    status.m_sStatusText = L"Writing ";
    status.m_sInfoText = L"block 3";
    pSheet->updateEntry(&status);
    status.m_nSourceID = 7;
    status.m_sStatusText = L"Waiting";
    // The same record is used for each update. Without clearing it, the old information would
    // follow the new status and the row would read "Waitingblock 3".
    status.m_sInfoText.clear();
    pSheet->updateEntry(&status);
    EXPECT_EQ(pSheet->messageOfRow(0), "Waiting");
    EXPECT_EQ(pSheet->messageOfRow(1), "Writing block 3");
    // Rows of sources that are not there show no picture.
    EXPECT_EQ(pSheet->pictureOfRow(0), nullptr);
    // No manager is following updates here to enable OK, so the test does it itself before ending
    // the sheet.
    pSheet->setOkayButtonEnabled(true);
    pSheet->onOkay();
}

// The pictures are reached through static calls, so a display is enough and no collection or sheet
// is set up.
TEST(MCFirmwareUpdateItemTest, TheThreeFamiliesHaveTheirPicturesAndASecondGenerationHandheldNone)
{
    if (!DialogWindowDriver::OpenDisplay())
        GTEST_SKIP() << "no X display";
    EXPECT_NE(MCFirmwareUpdateItem::FamilyPicture(kStdObjectTypeSourceRUDBenchlink), nullptr) << "older interface";
    EXPECT_NE(MCFirmwareUpdateItem::FamilyPicture(kStdObjectTypeSourceRUDSpectrometer), nullptr) << "spectrometer";
    EXPECT_NE(MCFirmwareUpdateItem::FamilyPicture(kStdObjectTypeSourceRUDTrekpad), nullptr) << "handheld";
    EXPECT_EQ(MCFirmwareUpdateItem::FamilyPicture(kStdObjectTypeSourceRUDTrekpadTwo), nullptr) << "second-generation handheld";
    // A type of 0 belongs to none of the families and gives null, so callers must be ready for a
    // row without a picture.
    EXPECT_EQ(MCFirmwareUpdateItem::FamilyPicture(0), nullptr);
    EXPECT_NE(MCFirmwareUpdateItem::NamedImage("green_dot"), nullptr);
    EXPECT_NE(MCFirmwareUpdateItem::NamedImage("red_dot"), nullptr);
}
} // namespace
