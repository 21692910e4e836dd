/*
 * Checks that sensor rows appended to their columns show up correctly in a graph, a digital meter
 * and a table. The first fixture plays the acquisition side by hand: it appends cells, broadcasts
 * the notices and delivers the queued messages. The second lets a simulated source and the
 * acquisition manager produce the rows while the test moves a virtual clock. Both measure what a
 * drawing costs through the data world's running count of trace rows read, so the plot must be
 * drawn once before a test can tell appended rows from a full redraw.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/SChannelReadout.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUITable.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>

// The rows of one collection tick reach a sensor column as the acquisition manager hands them over on the
// main thread: appended cells, then the column's notice of the appended rows and the channel's readout. A
// laid-out graph, a digital meter and a table on the page show them.
class RoadOfOneEventTest : public TablesMetersFixture
{
protected:
    // The columns come before the meter and the table, which choose theirs when they get
    // kSetUpNewObject. The closing draw takes the four starting rows out of the way, so a later
    // draw fetches just what was added since.
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pRun = AddSet(L"Run");
        // The last row reaches out to time 10 and force 9, which gives the autoscaled axes room: a
        // row of time 3 and force 2.5 falls inside them, while a force of 12 lies above all the
        // starting data.
        m_pTime = AddColumn(m_pRun, L"Time", {0, 1, 2, 10});
        m_pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
        m_pForce = AddColumn(m_pRun, L"Force", {1, 2, 3, 9});
        m_pForce->m_bSensorInputColumn = true;

        m_pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
        m_pGraph->SetBaseColumnID(ID(m_pTime), true);
        m_pGraph->AppendTraceID(ID(m_pForce), ID(m_pTime));
        m_pGraph->m_nBaseAutoscale = m_pGraph->m_nLeftAutoscale = kAutoscaleToData;
        m_pTarget = GXDrawingTarget::MakeRecording(432, 288);
        m_pGraph->ResizeElementAreas(m_pTarget->GetContext());
        m_pGraph->DoAutoscale(kAutoscaleToData, nullptr);

        m_pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
        m_pMeter->Message(GMsg::kSetUpNewObject, nullptr);
        SGUIDigitalMeterDlgOptions alarm = m_pMeter->GetSGUIDigitalMeterDlgOptions();
        alarm.m_bAlarmEnabled = true;
        // The starting forces stop at 9 and the first collected one is 2.5, so the alarm stays off
        // until the reading of 12.
        alarm.m_fAlarmValue = 10;
        m_pMeter->SetSGUIDigitalMeterDlgOptions(alarm);

        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
        m_pTable->Message(GMsg::kSetUpNewObject, nullptr);
        DrawPlot();
    }
    void DrawPlot()
    {
        m_pGraph->ResizeElementAreas(m_pTarget->GetContext());
        m_pGraph->XDrawPlotData(m_pTarget->GetContext());
    }
    // One tick: a row of time and force, its notices, and the live readout.
    void Collect(double fTime, double fForce)
    {
        // Both cells go in before either notice goes out, so a receiver that reacts to the time
        // column already finds the force of the same row.
        m_pTime->AddValueCell(fTime);
        m_pForce->AddValueCell(fForce);
        // Both columns have equal length, so one index serves for both: with four starting rows
        // the first tick appends row 4.
        const uint64_t nRow = m_pForce->GetNumCells() - 1;
        for (GColumn* pColumn : {m_pTime, m_pForce})
        {
            // First and last changed row are the same index, because a tick adds a single row.
            SColumnDataChange change{pColumn->GetID(), nRow, nRow, true};
            pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
        }
        SChannelReadout readout;
        readout.m_fValue = fForce;
        readout.m_nColumnID = m_pForce->GetID();
        m_pForce->Broadcast(GMsg::kLiveValueChanged, &readout);
        // Empties the message queue here, so the checks after Collect see the effect of messages
        // that were posted rather than handled at once.
        GMessenger::DeliverAllPendingMessages();
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pForce = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
    GUIDigitalMeter* m_pMeter = nullptr;
    GUITable* m_pTable = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

TEST_F(RoadOfOneEventTest, ACollectedRowReachesTheGraphTheMeterAndTheTable)
{
    EXPECT_EQ(m_pMeter->m_nColumnID, m_pForce->GetID()) << "a new meter takes the last column";
    EXPECT_EQ(m_pTable->GetColumnIDVector(), (std::vector<uint64_t>{m_pTime->GetID(), m_pForce->GetID()}));
    // Kept from before the first tick, to show that a reading inside the range leaves the axis
    // exactly where it was.
    const double fLeftMax = m_pGraph->m_fLeftMax;
    EXPECT_FALSE(m_pMeter->m_bAlarmActive);

    // Inside the range the scale stays; the drawing fetches only the new row.
    Collect(3, 2.5);
    EXPECT_EQ(m_pGraph->m_fLeftMax, fLeftMax);
    // Taken after the tick and right before the draw, so the difference counts the rows of that
    // draw and none that the notices may have caused to be read.
    uint64_t nRead = World()->m_nTraceRowsRead;
    DrawPlot();
    EXPECT_EQ(World()->m_nTraceRowsRead - nRead, 1u);
    EXPECT_EQ(m_pMeter->m_fValue, 2.5);
    EXPECT_NE(m_pMeter->GetReadoutWithUnits().find(L"2.5"), cppstring::npos);

    // Beyond the range: the graph scales to take it, the meter's alarm goes on.
    Collect(4, 12);
    EXPECT_GE(m_pGraph->m_fLeftMax, 12);
    nRead = World()->m_nTraceRowsRead;
    DrawPlot();
    // Four starting rows plus two collected ones make 6. The points already drawn were placed by
    // the old scale, so fetching the new row alone would not do.
    EXPECT_EQ(World()->m_nTraceRowsRead - nRead, 6u) << "a new scale draws the whole trace again";
    EXPECT_EQ(m_pMeter->m_fValue, 12);
    EXPECT_TRUE(m_pMeter->m_bAlarmActive);
    EXPECT_EQ(m_pTable->GetMaxRow(), 6u);

    // A new sensor column is announced: the table takes it, an empty meter too.
    auto* pEmpty = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    GColumn* pSecond = AddColumn(m_pRun, L"Force 2", {7});
    pSecond->m_bSensorInputColumn = true;
    // The message carries a pointer to a vector of column IDs, which has to live until the three
    // calls below return.
    std::vector<uint64_t> vNew{pSecond->GetID()};
    for (GUIObject* pObject : std::initializer_list<GUIObject*>{m_pTable, m_pMeter, pEmpty})
        pObject->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_EQ(m_pTable->GetColumnIDVector().back(), pSecond->GetID());
    EXPECT_EQ(pEmpty->m_nColumnID, pSecond->GetID());
    // The meter that already shows the force keeps it; a new column is taken by a meter that has
    // none.
    EXPECT_EQ(m_pMeter->m_nColumnID, m_pForce->GetID());
}

// The same road from a simulated interface: a voltage probe on a channel that reads 200 sin(2π t), half a
// period long, is connected by the acquisition manager, the collect command runs on the virtual clock, and
// each 5 ms tick drains what the worker took into the latest run.
class CollectedRoadTest : public TablesMetersFixture
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        // The time column is made before the probe's, and the table is later expected to list them
        // in that order.
        m_pTime = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(L"Time");
        m_pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
        m_pTime->m_bUserCreated = false;
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDProbebox);
        pServer->AddNewSource(m_pSource);
        m_pSource->m_fDeltaT = 0.01;
        m_pSource->m_PortRef.m_ePortType = kPortTypeSerial;
        GPortRef port = m_pSource->m_PortRef;
        ASSERT_EQ(m_pSource->OpenDevice(&port), 0);
        m_pSource->RUDCreateCollectHandler();
        // The simulated channels count from 0 while the connect call below names channel 1; both
        // mean the same input. The values give a sine of amplitude 200 at one cycle per second.
        m_pSource->m_vSimulatedChannels[0] = SSimulatedChannel{kSimulatedWaveSine, 200.0, 1.0};
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), 1, L"VP", 0, false));
        Manager()->HandlePrimaryColumns(false, false);
        // The messages of the connection are delivered before the sensor and its column are looked
        // up and before the page objects are made.
        GMessenger::DeliverAllPendingMessages();
        const ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1);
        ASSERT_NE(pSensor, nullptr);
        m_pVolts = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().at(0)));
        ASSERT_NE(m_pVolts, nullptr);
        // The clock runs ahead of a worker that a loaded machine holds up: its silence is no trouble.
        Handler()->m_nDeadAfterMs = ~uint64_t(0) / 2;
        Manager()->GetCollectionRecord(true)->SetDeltaT(0.01);
        // Half a second at 0.01 s per sample is 50 intervals, hence 51 rows with the one at time
        // 0. It covers the positive half of the sine, which rises to 200 and falls back to 0.
        Manager()->GetCollectionRecord(true)->SetMaxDuration(0.5);

        m_pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
        m_pGraph->SetBaseColumnID(ID(m_pTime), true);
        m_pGraph->AppendTraceID(ID(m_pVolts), ID(m_pTime));
        // Time spans the run; the readings scale themselves.
        m_pGraph->m_nBaseAutoscale = kAutoscaleManual;
        // With fixed time limits a change in Scale() can only come from the readings. Were time
        // autoscaled too, its growth could move the scale and hide the draws that merely append.
        m_pGraph->SetBaseMin(0, true);
        m_pGraph->SetBaseMax(0.5, true);
        m_pGraph->m_nLeftAutoscale = kAutoscaleToData;
        m_pTarget = GXDrawingTarget::MakeRecording(432, 288);
        m_pGraph->ResizeElementAreas(m_pTarget->GetContext());

        m_pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
        m_pMeter->Message(GMsg::kSetUpNewObject, nullptr);
        SGUIDigitalMeterDlgOptions alarm = m_pMeter->GetSGUIDigitalMeterDlgOptions();
        alarm.m_bAlarmEnabled = true;
        // 200 sin(2π t) lies above 100 from about t = 0.083 to 0.417, that is for rows 9 to 41, so
        // one run sees the alarm off, on and off again.
        alarm.m_fAlarmValue = 100;
        m_pMeter->SetSGUIDigitalMeterDlgOptions(alarm);

        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
        m_pTable->Message(GMsg::kSetUpNewObject, nullptr);
    }
    // Runs even when an ASSERT leaves the test in the middle of a run, so collection is stopped
    // first. Pending messages and undo steps are dropped before the base class destroys the data
    // objects they may refer to.
    void TearDown() override
    {
        Manager()->StopCollection();
        m_pSource->RUDStopCollection();
        m_pSource->RUDStopLiveReadouts();
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        TablesMetersFixture::TearDown();
    }
    // Gives null if the source has no handler or one of another kind, so it is of use only after
    // RUDCreateCollectHandler.
    ZIDISimulatedCollectHandler* Handler() const
    {
        return dynamic_cast<ZIDISimulatedCollectHandler*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    }
    // The rows a drawing of the plot fetches.
    uint64_t DrawPlot()
    {
        const uint64_t nRead = World()->m_nTraceRowsRead;
        m_pGraph->ResizeElementAreas(m_pTarget->GetContext());
        m_pGraph->XDrawPlotData(m_pTarget->GetContext());
        return World()->m_nTraceRowsRead - nRead;
    }
    // All four axis limits in one value, compared exactly: the slightest move of any limit counts
    // as a new scale.
    std::array<double, 4> Scale() const
    {
        return {m_pGraph->m_fBaseMin, m_pGraph->m_fBaseMax, m_pGraph->m_fLeftMin, m_pGraph->m_fLeftMax};
    }

    ZIDISimulatedSource* m_pSource = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pVolts = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
    GUIDigitalMeter* m_pMeter = nullptr;
    GUITable* m_pTable = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
};

TEST_F(CollectedRoadTest, ACollectedRunReachesTheGraphTheMeterAndTheTable)
{
    EXPECT_EQ(m_pMeter->m_nColumnID, m_pVolts->GetID()) << "a new meter takes the sensor's column";
    EXPECT_EQ(m_pTable->GetColumnIDVector(), (std::vector<uint64_t>{m_pTime->GetID(), m_pVolts->GetID()}));
    // Brings the plot up to date before the run, so the first draw in the loop owes nothing to the
    // setup.
    DrawPlot();

    StVirtualClock clock;
    // The same message starts and stops a collection, so the next line makes sure that it started
    // one.
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    std::size_t nDrawn = m_pVolts->GetNumCells();
    std::array<double, 4> scale = Scale();
    int nAppendedOnly = 0;
    int nRescaled = 0;
    int nAlarmed = 0;
    // The clock is virtual but the worker takes real time, so the step is repeated until the run
    // has ended, with a real limit of 60 seconds. Samples are 10 ms apart and steps 5 ms, so some
    // steps bring no row; a worker that was held up may bring several at once. The checks
    // therefore compare row counts and never assume one row per step.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            const std::size_t nRows = m_pVolts->GetNumCells();
            // Without new rows there is nothing to draw or compare, and the loop ends here if
            // collecting is over.
            if (nRows == nDrawn)
                return !Manager()->m_bCollecting;
            const double fLast = m_pVolts->GetCell(nRows - 1).m_fValue;
            // Every row the graph fetches was appended since it last drew, unless the scale moved.
            const uint64_t nFetched = DrawPlot();
            // scale still holds the limits of the previous draw. If they are unchanged and the
            // rows went from 30 to 32, the draw must fetch 2; if they moved, it must fetch all 32.
            if (Scale() == scale)
            {
                ++nAppendedOnly;
                EXPECT_EQ(nFetched, nRows - nDrawn) << "rows " << nDrawn << " to " << nRows;
            }
            else
            {
                ++nRescaled;
                EXPECT_EQ(nFetched, nRows) << "a new scale draws the whole trace again";
            }
            EXPECT_GE(m_pGraph->m_fLeftMax, fLast);
            EXPECT_EQ(m_pMeter->m_fValue, fLast);
            nAlarmed += m_pMeter->m_bAlarmActive ? 1 : 0;
            EXPECT_EQ(m_pMeter->m_bAlarmActive, fLast > 100) << "at " << fLast;
            EXPECT_EQ(m_pTable->GetMaxRow(), nRows);
            nDrawn = nRows;
            scale = Scale();
            // The last rows may arrive in the very step that ends the run, so they are checked
            // before the loop is left.
            return !Manager()->m_bCollecting;
        },
        std::chrono::seconds(60)));

    ASSERT_EQ(m_pVolts->GetNumCells(), 51u);
    // Row 25 lies at t = 0.25, the crest of the sine: 200 sin(π/2) = 200.
    EXPECT_NEAR(m_pVolts->GetCell(25).m_fValue, 200, 1e-4);
    EXPECT_GT(nAppendedOnly, 0) << "the falling half fits the scale";
    EXPECT_GT(nRescaled, 0) << "the rising half outgrows the first scale";
    EXPECT_GT(nAlarmed, 0);
    EXPECT_FALSE(m_pMeter->m_bAlarmActive) << "back below the alarm at the end";
    EXPECT_GE(m_pGraph->m_fLeftMax, 200);
    EXPECT_LE(m_pGraph->m_fLeftMin, 0);
    EXPECT_EQ(m_pGraph->m_fBaseMin, 0);
    EXPECT_EQ(m_pGraph->m_fBaseMax, 0.5);
    const cppstring sReadout = m_pMeter->GetReadoutWithUnits();
    // Checked first, because every readout ends with an empty text and the suffix test below would
    // then prove nothing.
    EXPECT_FALSE(m_pVolts->GetUnits().empty());
    EXPECT_EQ(sReadout.substr(sReadout.size() - m_pVolts->GetUnits().size()), m_pVolts->GetUnits());

    // A second probe connected after the run announces its column: the table takes it, an empty meter too.
    auto* pEmpty = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), 2, L"VP", 0, false));
    // The new column is announced through the queue, so the table and the empty meter know of it
    // only after this.
    GMessenger::DeliverAllPendingMessages();
    const ZIDISensor* pSecond = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 2);
    ASSERT_NE(pSecond, nullptr);
    const uint64_t nSecondID = pSecond->GetSensorColumnIDs().at(0);
    const std::vector<uint64_t> vColumns = m_pTable->GetColumnIDVector();
    EXPECT_NE(std::find(vColumns.begin(), vColumns.end(), nSecondID), vColumns.end());
    EXPECT_EQ(pEmpty->m_nColumnID, nSecondID);
    EXPECT_EQ(m_pMeter->m_nColumnID, m_pVolts->GetID());
}
