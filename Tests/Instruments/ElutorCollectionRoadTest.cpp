// Whole chromatograph runs: the collect command sets the program up through the scripted data-collection
// dialog, waits in the wait-until-ready dialog (its real logic on headless controls) for the simulated
// instrument to heat, starts the run and collects the detector on its worker into the columns. The
// instrument's clock is the virtual clock, which moves once the worker has taken what was measured.
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/SElutorCollect.h"
#include "Dialogs/GElutorWaitForCollectDlg.h"
#include "Instruments/Elutor/ElutorRecord.h"
#include "Instruments/ElutorFixture.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/ZipIO/ZipIOSimulatedKind.h"
#include "Sensors/ZIDISensor.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace std::chrono_literals;

namespace
{
// Each test calls Arrive, then sends the start/stop message. Every modal dialog that message
// raises lands in Answer, which plays the user and moves the clock until the instrument is ready.
// After a successful start, RunWhile moves the clock on until the collection ends.
class ElutorRoadTest : public ElutorFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because it prepares the document and the alert handler that
        // the collect command relies on.
        ElutorFixture::SetUp();
        m_Clock.emplace();
        GDialogResponder::SetModalDialogHandler([this](const SModalDialogRequest& request)
                                                { return Answer(request); });
    }
    void TearDown() override
    {
        // The base stops the collection, removes the sources and clears the dialog handler, which
        // captures this, while the virtual clock still exists. Resetting the clock first would
        // pull it away from a worker that might still be running.
        ElutorFixture::TearDown();
        m_Clock.reset();
    }
    // The user: OK in the data-collection dialog (as often as allowed), and in the wait dialog OK as soon as
    // it is enabled.
    long Answer(const SModalDialogRequest& request)
    {
        m_vDialogs.push_back(request.m_sNibName);
        // The count drops on every request. Starting at 1, the first set-up is accepted and a
        // second one is cancelled; starting at 0, the first is cancelled already.
        if (request.m_sNibName == "DataCollectionDlg")
            return m_nSetupOKs-- > 0 ? 1 : 0;
        if (request.m_sNibName != "ElutorWaitDlg")
            return 0;
        // Declared before the dialog so that it is destroyed after it, as the dialog works on the
        // store's controls.
        GHeadlessControlStore store;
        for (const GControlID nID : {IDC_ELUTOR_INFO, IDC_ELUTOR_CURRENT_TEMP, IDC_ELUTOR_CURRENT_PRESSURE})
            store.Add(OutletNameForControlID(nID), EControlKind::kLabel);
        GHeadlessControl& ok = store.Add(OutletNameForControlID(IDOK), EControlKind::kPushButton);
        GElutorWaitForCollectDlg dlg;
        dlg.Initialize(&store, static_cast<SElutorCollect*>(request.m_pRecord));
        // At most 30 steps of one second. Arrive makes the unit ready after 4000 ms, so the limit
        // matters just for an instrument that never gets ready, and that ends as a cancelled wait.
        for (int nSecond = 0; nSecond < 30 && !ok.IsEnabled(); ++nSecond)
            m_Clock->AdvanceBy(1000);
        if (!ok.IsEnabled())
        {
            dlg.OnCancel();
            return 0;
        }
        // Runs between readiness and the OK, so a test can change the instrument after it took the
        // program but before it is told to run.
        if (m_onReady)
            m_onReady();
        return dlg.OnOK() ? 1 : 0;
    }
    ZIDIElutorSource* Arrive()
    {
        GSimulatedHopper& unit = Plug();
        // Puts the unit on the system's time, which m_Clock controls; otherwise advancing the
        // clock would neither heat it nor produce samples.
        unit.Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        unit.Unit().SetTimedSignal([](double fSeconds, uint64_t nSample)
                                   { return ZipIOSimulatedKind::Find("chromatograph")->Raw(fSeconds, nSample); });
        unit.Unit().SetReadyAfterMs(4000);
        m_pUnit = &unit.Unit();
        ZIDIElutorSource* pSource = Connect(unit);
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->m_eUserCollectMode = kUserCollectModeGasChromatograph;
        // Hold times are entered in minutes and reach the instrument in seconds: 1 becomes 60 and
        // 2 becomes 120.
        pRecord->m_fElutorStartTemp = 40;
        pRecord->m_fElutorHoldTime = 1;
        pRecord->m_fElutorRampRate = 10;
        pRecord->m_fElutorFinalTemp = 90;
        pRecord->m_fElutorFinalHoldTime = 2;
        pRecord->m_fElutorPressure = 8;
        // Seconds here: a 2.0 s collection at 0.1 s gives 20 intervals, hence 21 samples with both
        // ends counted.
        pRecord->SetDeltaT(0.1);
        pRecord->SetMaxDuration(2.0);
        return pSource;
    }
    // Moves the clock while the condition holds, each step once the worker has read what was measured.
    bool RunWhile(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                // Tested before the clock moves, so time stands still once the condition has
                // ended. A true result means that it ended within the 60 seconds allowed.
                if (!condition())
                    return true;
                // Unread data holds the clock back, so measurements cannot pile up faster than the
                // worker drains them, however slowly its thread is scheduled.
                if (m_pUnit->Available() == 0)
                    m_Clock->AdvanceBy(5);
                return false;
            },
            60s);
    }
    std::string State() const { return ElutorGetStateText(m_pUnit->Record()); }
    static const GColumn* Column(uint64_t nID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }

    std::optional<StVirtualClock> m_Clock;
    // Not owned: the unit belongs to the fixture's m_vUnits. Arrive sets it, so State and RunWhile
    // need Arrive first.
    ZipIOSimulatedUnit* m_pUnit = nullptr;
    int m_nSetupOKs = 1;
    std::function<void()> m_onReady;
    std::vector<std::string> m_vDialogs;
};

TEST_F(ElutorRoadTest, AProgramRunThroughTheDialogsYieldsAChromatogram)
{
    ZIDIElutorSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    ASSERT_NE(pSensor, nullptr);
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    EXPECT_EQ(m_vDialogs, (std::vector<std::string>{"DataCollectionDlg", "ElutorWaitDlg"}));
    EXPECT_EQ(State(), "RUN");
    const SElutorRecord record = m_pUnit->Record();
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetHoldTime), 60.0);
    EXPECT_EQ(ElutorGetFloat(record, kElutorOffsetFinalHoldTime), 120.0);
    EXPECT_EQ(record[kElutorOffsetSensitivity], 100);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));

    // The first hold alone lasts 60 s against 2 s of collection, so the program cannot have
    // finished by itself; STOP has to come from the end of the collection.
    EXPECT_EQ(State(), "STOP") << "the run ends with the collection";
    const GColumn* pTime = Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID());
    const GColumn* pValues = Column(pSensor->GetSensorColumnIDs().front());
    ASSERT_NE(pValues, nullptr);
    ASSERT_EQ(pTime->GetNumCells(), 21u);
    ASSERT_EQ(pValues->GetNumCells(), 21u);
    for (std::size_t i = 0; i < 21; ++i)
    {
        // A chromatogram's time runs in minutes.
        EXPECT_NEAR(pTime->GetCell(i).m_fValue, 0.1 * static_cast<double>(i) / 60.0, 1e-9) << i;
        // The detector's baseline, about 300 mV, on a 0 to 5 V input.
        EXPECT_NEAR(pValues->GetCell(i).m_fValue, 300.0, 10.0) << i;
    }
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(ElutorRoadTest, AProgramTheInstrumentDoesNotTakeIsReportedAndCountsAsACancelledWait)
{
    ZIDIElutorSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    // The fault is set before the program is sent, so the wait dialog is never reached: the first
    // set-up is accepted, the alert appears, and the set-up is asked for again.
    m_pUnit->SetRecordFault(true);
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    EXPECT_FALSE(Manager()->m_bCollecting);
    // Asked again, the user cancels the set-up.
    EXPECT_EQ(m_vDialogs, (std::vector<std::string>{"DataCollectionDlg", "DataCollectionDlg"}));
    ASSERT_EQ(m_vAlerts.size(), 1u);
    EXPECT_NE(m_vAlerts.front().find(pSource->GetDescription(false)), cppstring::npos);
}

TEST_F(ElutorRoadTest, ARunTheInstrumentDoesNotTakeStartsNoCollection)
{
    ZIDIElutorSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    // Set once the wait dialog enables OK, so the program has been accepted and it is the start of
    // the run that fails.
    m_onReady = [this] { m_pUnit->SetRecordFault(true); };
    Manager()->Message(GMsg::kStartStopCollection, nullptr);
    EXPECT_FALSE(Manager()->m_bCollecting);
    m_pUnit->SetRecordFault(false);
    EXPECT_NE(State(), "RUN");
}

TEST_F(ElutorRoadTest, CancellingTheSetUpStopsTheInstrument)
{
    ZIDIElutorSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    // Sent directly, without dialogs, so that the instrument is already heating and the later STOP
    // is a real change of state.
    ASSERT_EQ(pSource->SetGCParameters(40, 1, 10, 90, 1, 8, 100), 0);
    ASSERT_EQ(State(), "NOTRDY");
    m_nSetupOKs = 0;
    Manager()->Message(GMsg::kStartStopCollection, nullptr);
    EXPECT_FALSE(Manager()->m_bCollecting);
    EXPECT_EQ(State(), "STOP");
}
} // namespace
