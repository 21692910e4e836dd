#include "Data/SChannelReadout.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUITable.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

// The rows of one collection tick reach a sensor column as the acquisition manager hands them over on the
// main thread: appended cells, then the column's notice of the appended rows and the channel's readout. A
// laid-out graph, a digital meter and a table on the page show them.
class RoadOfOneEventTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pRun = AddSet(L"Run");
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
        m_pTime->AddValueCell(fTime);
        m_pForce->AddValueCell(fForce);
        const uint64_t nRow = m_pForce->GetNumCells() - 1;
        for (GColumn* pColumn : {m_pTime, m_pForce})
        {
            SColumnDataChange change{pColumn->GetID(), nRow, nRow, true};
            pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
        }
        SChannelReadout readout;
        readout.m_fValue = fForce;
        readout.m_nColumnID = m_pForce->GetID();
        m_pForce->Broadcast(GMsg::kLiveValueChanged, &readout);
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
    const double fLeftMax = m_pGraph->m_fLeftMax;
    EXPECT_FALSE(m_pMeter->m_bAlarmActive);

    // Inside the range the scale stays; the drawing fetches only the new row.
    Collect(3, 2.5);
    EXPECT_EQ(m_pGraph->m_fLeftMax, fLeftMax);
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
    EXPECT_EQ(World()->m_nTraceRowsRead - nRead, 6u) << "a new scale draws the whole trace again";
    EXPECT_EQ(m_pMeter->m_fValue, 12);
    EXPECT_TRUE(m_pMeter->m_bAlarmActive);
    EXPECT_EQ(m_pTable->GetMaxRow(), 6u);

    // A new sensor column is announced: the table takes it, an empty meter too.
    auto* pEmpty = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    GColumn* pSecond = AddColumn(m_pRun, L"Force 2", {7});
    pSecond->m_bSensorInputColumn = true;
    std::vector<uint64_t> vNew{pSecond->GetID()};
    for (GUIObject* pObject : std::initializer_list<GUIObject*>{m_pTable, m_pMeter, pEmpty})
        pObject->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_EQ(m_pTable->GetColumnIDVector().back(), pSecond->GetID());
    EXPECT_EQ(pEmpty->m_nColumnID, pSecond->GetID());
    EXPECT_EQ(m_pMeter->m_nColumnID, m_pForce->GetID());
}
