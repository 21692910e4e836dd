// Offering firmware updates and running them on their threads, with progress rows and statuses.
#include "Collection/CollectionTestSupport.h"

#include "Acquisition/GFirmwareUpdater.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GDeviceIO.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StVirtualClock.h"

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

using namespace std::chrono_literals;

namespace
{
constexpr EStdObjectType kSimulatedType = kStdObjectTypeSourceRUDProbebox;

// Answers the manager's alerts and dialogs for each test and keeps what was asked: alert texts in
// m_vAlerts, copies of the firmware offers in m_vOffered, with m_Choose playing the user. Updates
// run on their own threads while the progress timer follows the virtual clock, so a test that
// starts updates has to release held sources, move the clock and wait.
class ZIDIBrainFirmwareTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
                return 0;
            });
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request)
            {
                // Other dialogs are answered with 1 and not recorded. The check also guards the
                // cast below, which is right only for this dialog's record.
                if (request.m_sNibName != "SelectNamesDlg")
                    return 1L;
                auto* pOptions = static_cast<SSelectNamesOptions*>(request.m_pRecord);
                // The copy is taken before m_Choose edits the record, so m_vOffered shows what the
                // manager had selected beforehand.
                m_vOffered.push_back(*pOptions);
                // Without an m_Choose the answer is 0, which is Cancel. Tests that only look at
                // the offer rely on this to start no update.
                return m_Choose && m_Choose(pOptions) ? 1L : 0L;
            });
    }

    void TearDown() override
    {
        // A held update does not end, so the holds go first and the updates are finished after
        // them. This loop follows raw pointers: a test whose source has been removed must empty
        // m_vSources before it returns.
        for (ZIDISimulatedSource* pSource : m_vSources)
            pSource->m_bHoldFirmwareUpdate = false;
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeNone))
            if (ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, false))
                pSource->FinishFirmwareUpdate();
        Manager()->CheckFirmwareUpdateProgress();
        // Delivery and its queue are static state. A test that stops at a failed assertion during
        // an update would otherwise leave delivery off for the next one.
        GMessenger::g_bDeliverMessages = true;
        GMessenger::ClearPendingMessages();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        CollectionTest::TearDown();
    }

    // An updatable source: its device at the version given, the newest file and the required and
    // recommended versions as given.
    ZIDISimulatedSource* Updatable(double fDevice, double fFile, double fRequired, double fRecommended)
    {
        ZIDISimulatedSource* pSource = AddSource(0.01, 0, false, kSimulatedType);
        pSource->m_bFirmwareUpdatable = true;
        pSource->m_fFirmwareFileVersion = fFile;
        pSource->m_fRequiredFirmware = fRequired;
        pSource->m_fRecommendedFirmware = fRecommended;
        // A negative version sets none at all, which gives a device whose version cannot be read.
        if (fDevice >= 0)
            pSource->SetFirmwareVersion(fDevice);
        return pSource;
    }

    // Chooses every line offered.
    void ChooseAll()
    {
        m_Choose = [](SSelectNamesOptions* pOptions)
        {
            // A source asked for by ID comes with its line already selected; without clearing,
            // index 0 would be in the list twice.
            pOptions->m_vSelectedIndices.clear();
            for (std::size_t i = 0; i < pOptions->m_vNames.size(); ++i)
                pOptions->m_vSelectedIndices.push_back(i);
            return true;
        };
    }

    // Ticks the progress timer until the updates have ended and their messages are handled.
    static bool RunUntilUpdatesEnd(StVirtualClock& clock)
    {
        return WaitUntil(
            [&clock]
            {
                // The progress timer ticks on virtual time, so each look has to move the clock.
                // The timer's end alone is not enough, because the finished message may still be
                // waiting in the queue.
                clock.AdvanceBy(300);
                return !Manager()->m_pFirmwareProgressTimer &&
                       !GMessenger::IsMessageInPostedQueue(GMsg::kFirmwareUpdateFinished);
            },
            60s);
    }

    static const SFirmwareUpdateRow* RowOf(const std::vector<SFirmwareUpdateRow>& vRows, uint64_t nID)
    {
        for (const SFirmwareUpdateRow& row : vRows)
            if (row.m_nSourceID == nID)
                return &row;
        return nullptr;
    }

    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    std::vector<cppstring> m_vAlerts;
    std::vector<SSelectNamesOptions> m_vOffered;
    std::function<bool(SSelectNamesOptions*)> m_Choose;
};

// When the user asks, a newer file is enough unless it is itself older than both versions; an
// automatic check also needs the device to be below the required or the recommended one. Each call
// returns true because no update starts: either nothing is offered or the empty m_Choose cancels.
TEST_F(ZIDIBrainFirmwareTest, OfferRulesFollowTheVersionsAndTheAsking)
{
    struct SCase
    {
        const char* pName;
        double fDevice, fFile, fRequired, fRecommended;
        bool bAutomatic;
        bool bOffered;
    };
    // In the fourth case the device at 1.0 meets the required 1.0 but is below the recommended
    // 1.05, so the automatic check offers 1.1. In the sixth the file 0.8 is newer than the
    // device's 0.5 and still not offered, being below both 1.0 and 0.9.
    const SCase aCases[] = {
        {"at required, file newer, asked", 1.0, 1.1, 1.0, 0, false, true},
        {"at required, file newer, automatic", 1.0, 1.1, 1.0, 0, true, false},
        {"below required, automatic", 0.9, 1.1, 1.0, 0, true, true},
        {"below recommended, automatic", 1.0, 1.1, 1.0, 1.05, true, true},
        {"up to date, asked", 1.1, 1.1, 1.0, 1.05, false, false},
        {"file older than both", 0.5, 0.8, 1.0, 0.9, false, false},
        {"version unreadable", -1, 1.1, 1.0, 0, false, false},
    };
    for (const SCase& c : aCases)
    {
        m_vOffered.clear();
        ZIDISimulatedSource* pSource = Updatable(c.fDevice, c.fFile, c.fRequired, c.fRecommended);
        EXPECT_TRUE(Manager()->UpdateFirmware(pSource->GetID(), c.bAutomatic)) << c.pName << ": cancelled";
        EXPECT_EQ(m_vOffered.size(), c.bOffered ? 1u : 0u) << c.pName;
        EXPECT_FALSE(pSource->m_bFirmwareUpdating) << c.pName;
        // Cancelling an automatic offer of a recommended version turns this flag off, which would
        // change the outcome of later cases.
        Manager()->m_bOfferRecommendedFirmware = true;
        pSource->m_bFirmwareUpdatable = false;
    }

    m_vAlerts.clear();
    // A file version of 0 stands for no firmware file: the user gets an alert and no offer. The
    // check of m_vOffered below counts on the last table case offering nothing, because the list
    // is not cleared here.
    ZIDISimulatedSource* pNoFile = Updatable(1.0, 0, 1.0, 0);
    EXPECT_TRUE(Manager()->UpdateFirmware(pNoFile->GetID(), false));
    ASSERT_EQ(m_vAlerts.size(), 1u) << "no firmware file";
    EXPECT_TRUE(m_vOffered.empty());
}

// The device is at the required version and below the recommended one, and the empty m_Choose
// cancels each offer. The first cancel clears m_bOfferRecommendedFirmware, which silences later
// automatic checks but not a request by the user.
TEST_F(ZIDIBrainFirmwareTest, CancellingStopsRecommendedOffersForTheRestOfTheRun)
{
    ZIDISimulatedSource* pSource = Updatable(1.0, 1.1, 1.0, 1.05);
    EXPECT_TRUE(Manager()->UpdateFirmware(0, true));
    ASSERT_EQ(m_vOffered.size(), 1u);
    EXPECT_FALSE(Manager()->m_bOfferRecommendedFirmware);
    EXPECT_TRUE(Manager()->UpdateFirmware(0, true));
    EXPECT_EQ(m_vOffered.size(), 1u) << "not offered again automatically";
    EXPECT_TRUE(Manager()->UpdateFirmware(pSource->GetID(), false));
    EXPECT_EQ(m_vOffered.size(), 2u) << "but still when the user asks";
}

TEST_F(ZIDIBrainFirmwareTest, AskingForOneSourceOffersItAloneChosenBeforehand)
{
    Updatable(1.0, 1.1, 1.0, 0);
    ZIDISimulatedSource* pAsked = Updatable(1.0, 1.1, 1.0, 0);
    uint64_t nID = pAsked->GetID();
    EXPECT_EQ(Manager()->Message(GMsg::kUpdateSourceFirmware, &nID), 0);
    ASSERT_EQ(m_vOffered.size(), 1u);
    ASSERT_EQ(m_vOffered[0].m_vNames.size(), 1u);
    EXPECT_NE(m_vOffered[0].m_vNames[0].find(pAsked->GetDescription(false)), cppstring::npos);
    EXPECT_EQ(m_vOffered[0].m_vSelectedIndices, std::vector<uint64_t>{0});
    EXPECT_FALSE(m_vOffered[0].m_bSingleSelection);

    m_vOffered.clear();
    EXPECT_TRUE(Manager()->UpdateFirmware(0, false));
    ASSERT_EQ(m_vOffered.size(), 1u);
    EXPECT_EQ(m_vOffered[0].m_vNames.size(), 2u) << "every source";
    EXPECT_TRUE(m_vOffered[0].m_vSelectedIndices.empty());
}

TEST_F(ZIDIBrainFirmwareTest, NothingChosenStartsNothingAndMessagesKeepFlowing)
{
    Updatable(1.0, 1.1, 1.0, 0);
    // This is OK with an empty selection, not Cancel: the dialog returns 1 and the manager has to
    // notice that there is nothing to do. If it had turned delivery off or prevented sleep, no
    // finished update would come to undo it.
    m_Choose = [](SSelectNamesOptions* pOptions)
    {
        pOptions->m_vSelectedIndices.clear();
        return true;
    };
    EXPECT_TRUE(Manager()->UpdateFirmware(0, false));
    EXPECT_TRUE(GMessenger::g_bDeliverMessages.load());
    EXPECT_FALSE(Manager()->m_pFirmwareProgressTimer);
    EXPECT_EQ(Brain()->m_nPreventSleepCount, 0);
}

// Message delivery and the sleep block belong to the whole batch and may change back only after
// the last update, while each source keeps its own row and status.
TEST_F(ZIDIBrainFirmwareTest, TwoUpdatesRunAtOnceEachWithItsRowAndMessagesFlowAfterTheLast)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pFirst = Updatable(1.0, 1.1, 1.0, 0);
    ZIDISimulatedSource* pSecond = Updatable(1.0, 1.1, 1.0, 0);
    // The holds are set before the start; otherwise an update could end on its thread before the
    // running state is checked.
    pFirst->m_bHoldFirmwareUpdate = true;
    pSecond->m_bHoldFirmwareUpdate = true;
    ChooseAll();
    ASSERT_FALSE(Manager()->UpdateFirmware(0, false)) << "updates started";
    EXPECT_TRUE(Manager()->IsUpdatingFirmware());
    EXPECT_EQ(Manager()->m_nFirmwareUpdatesRunning.load(), 2);
    EXPECT_FALSE(GMessenger::g_bDeliverMessages.load());
    EXPECT_GE(Brain()->m_nPreventSleepCount, 1);
    ASSERT_TRUE(Manager()->m_pFirmwareUpdateWindow);
    ASSERT_EQ(Manager()->m_pFirmwareUpdateWindow->m_vRows.size(), 2u);
    EXPECT_EQ(Manager()->GetFUIndex(pFirst->GetID()), 0);
    EXPECT_EQ(Manager()->GetFUIndex(pSecond->GetID()), 1);
    EXPECT_TRUE(pFirst->m_bFirmwareUpdating && pSecond->m_bFirmwareUpdating);

    pFirst->m_bHoldFirmwareUpdate = false;
    // The running count goes down without the virtual clock moving, so the test waits for it
    // first. The progress timer then ticks with one update ended and one still held.
    ASSERT_TRUE(WaitUntil([] { return Manager()->m_nFirmwareUpdatesRunning.load() == 1; }, 30s));
    clock.AdvanceBy(300);
    EXPECT_FALSE(GMessenger::g_bDeliverMessages.load()) << "one update still runs";
    EXPECT_TRUE(Manager()->m_pFirmwareUpdateWindow);
    EXPECT_EQ(Manager()->GetFUStatus(pFirst->GetID()).m_eResult, kUpdateResultSucceeded);

    pSecond->m_bHoldFirmwareUpdate = false;
    ASSERT_TRUE(RunUntilUpdatesEnd(clock));
    EXPECT_TRUE(GMessenger::g_bDeliverMessages.load());
    EXPECT_FALSE(Manager()->IsUpdatingFirmware());
    EXPECT_FALSE(Manager()->m_pFirmwareUpdateWindow) << "closed by the user";
    EXPECT_EQ(Manager()->GetFUIndex(pFirst->GetID()), -1) << "the records are gone";
    EXPECT_EQ(Brain()->m_nPreventSleepCount, 0);
    // The live readouts asked for at the start run again; once they stop, the main thread holds the
    // devices as before the updates.
    Manager()->StopLiveReadouts();
    for (ZIDISimulatedSource* pSource : {pFirst, pSecond})
    {
        EXPECT_FALSE(pSource->m_bFirmwareUpdating);
        EXPECT_FALSE(pSource->HasFirmwareUpdater());
        const SFirmwareUpdateRow* pRow = RowOf(Manager()->m_vLastFirmwareUpdateRows, pSource->GetID());
        ASSERT_NE(pRow, nullptr);
        ASSERT_FALSE(pRow->m_vShown.empty());
        const SFirmwareUpdateStatus& last = pRow->m_vShown.back();
        EXPECT_EQ(last.m_eResult, kUpdateResultSucceeded);
        EXPECT_EQ(last.m_nMaxValue, 4u);
        EXPECT_EQ(last.m_nProgressValue, 4u);
        EXPECT_NE(last.m_sStatusText.find(pSource->GetDescription(false)), cppstring::npos);
        EXPECT_TRUE(pSource->GetDevice()->LockDevice(0)) << "the main thread holds the device again";
        pSource->GetDevice()->UnlockDevice();
    }
}

TEST_F(ZIDIBrainFirmwareTest, AFailedUpdateShowsItsFailureAndRemovesItsSource)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pFailing = Updatable(1.0, 1.1, 1.0, 0);
    pFailing->m_nFirmwareUpdateOutcome = kFirmwareUpdateErrorFailed;
    AddSensor(pFailing, 1);
    // The ID and the description are copied now because the source is removed after the failure
    // and pFailing must not be followed then.
    const uint64_t nID = pFailing->GetID();
    const cppstring sDescription = pFailing->GetDescription(false);
    ChooseAll();
    ASSERT_FALSE(Manager()->UpdateFirmware(nID, false));
    ASSERT_TRUE(RunUntilUpdatesEnd(clock));
    clock.RunDue();
    // TearDown follows the pointers in m_vSources, and the one here leads to a removed source.
    m_vSources.clear();
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nID, false), nullptr);
    EXPECT_EQ(Manager()->GetNumSensors(kSensorTypeAll, nID), 0u);
    const SFirmwareUpdateRow* pRow = RowOf(Manager()->m_vLastFirmwareUpdateRows, nID);
    ASSERT_NE(pRow, nullptr);
    ASSERT_FALSE(pRow->m_vShown.empty());
    EXPECT_EQ(pRow->m_vShown.back().m_eResult, kUpdateResultFailed);
    EXPECT_EQ(pRow->m_vShown.back().m_sStatusText,
              GTextUtils::StringReplace(Text(L"IDSX_FIRMWAREUPDATER_FAILED"),
                                        Text(L"IDSX_FIRMWAREUPDATER_FAILED_SUB"), sDescription));
}

TEST_F(ZIDIBrainFirmwareTest, SleepWaitsForARunningUpdateBeforeDisconnecting)
{
    ZIDISimulatedSource* pSource = Updatable(1.0, 1.1, 1.0, 0);
    pSource->m_PortRef.m_ePortType = kPortTypeUSB;
    pSource->m_PortRef.m_nVendorID = GDeviceIO::GetMakerUSBVendorID();
    pSource->m_bHoldFirmwareUpdate = true;
    ChooseAll();
    ASSERT_FALSE(Manager()->UpdateFirmware(0, false));
    // Let go only once the sleep has begun to wait for the thread.
    GQBXThread* pThread = pSource->m_pFirmwareUpdaterThread;
    // HandleSleepDemand waits on the main thread, so the hold has to be cleared from another one.
    // The update is still held while IsRunning is polled, so its turning false cannot mean that
    // the work has ended. After 30 s the hold is cleared in either case, which keeps the test from
    // hanging.
    std::thread releaser(
        [pSource, pThread]
        {
            WaitUntil([pThread] { return !pThread->IsRunning(); }, 30s);
            pSource->m_bHoldFirmwareUpdate = false;
        });
    Brain()->HandleSleepDemand();
    releaser.join();
    EXPECT_EQ(pSource->m_nFirmwareUpdateStep.load(), pSource->m_nFirmwareUpdateSteps)
        << "the update ran to its end";
    EXPECT_FALSE(pSource->HasFirmwareUpdater());
    EXPECT_FALSE(pSource->m_bFirmwareUpdating);
    EXPECT_FALSE(Manager()->IsUpdatingFirmware());
    EXPECT_TRUE(GMessenger::g_bDeliverMessages.load());
    EXPECT_TRUE(pSource->m_bDisconnectedForSleep);
    EXPECT_TRUE(pSource->IsOfflinePlaceholder()) << "disconnected after the update";
    m_vSources.clear();
}

TEST_F(ZIDIBrainFirmwareTest, VersionTextOfTheOlderInterface)
{
    // The whole 1 drops out and the fraction 0.0612 counts in hundredths: 6.12, written with three
    // decimals. Values that are not finite give an empty text.
    EXPECT_EQ(ZIDIBrain::ConvertFirmwareVersionToString(1.0612), L"6.120");
    EXPECT_TRUE(ZIDIBrain::ConvertFirmwareVersionToString(std::numeric_limits<double>::infinity()).empty());
    EXPECT_TRUE(ZIDIBrain::ConvertFirmwareVersionToString(std::nan("")).empty());
}
} // namespace
