/*
 * Checks what the meter base does for its column, using the digital meter as the concrete type. It
 * covers how a meter picks, follows and loses a column, which messages may change the shown value,
 * how drops and links to graphs work, and where the tone's range comes from. Most tests build
 * columns and graphs first, create a meter, and then drive it with messages or column broadcasts.
 * A meter from Create alone has no column; picking one takes the set-up message sent by NewMeter
 * or a call to ChangeToNewColumnID.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SChannelReadout.h"
#include "DataServer/GDSInterface.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

class GUIMeterTest : public TablesMetersFixture
{
protected:
    // Sends the set-up message that makes a new meter look for a column. Tests that call Create
    // directly skip this and get an empty meter.
    GUIDigitalMeter* NewMeter()
    {
        auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
        pMeter->Message(GMsg::kSetUpNewObject, nullptr);
        return pMeter;
    }
    // Plots one trace against a base column. The base is set first, and its ID is passed again
    // with the trace to pair the two.
    GUIGraphCartesian* GraphOf(GColumn* pBase, GColumn* pTrace)
    {
        auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        pGraph->SetBaseColumnID(ID(pBase), true);
        pGraph->AppendTraceID(ID(pTrace), ID(pBase));
        return pGraph;
    }
};

TEST_F(GUIMeterTest, NewMetersTakeTheFreePreferredColumnsFromTheEnd)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    GColumn* pA = AddColumn(pRun, L"A");
    GColumn* pB = AddColumn(pRun, L"B");
    // The first meter takes B, the last column, and the second takes A because B is in use. With
    // both taken the third returns to B. Time, the first column, is passed over.
    std::vector<uint64_t> vShown;
    for (int i = 0; i < 3; ++i)
        vShown.push_back(NewMeter()->m_nColumnID);
    EXPECT_EQ(vShown, (std::vector<uint64_t>{pB->GetID(), pA->GetID(), pB->GetID()}));
    EXPECT_NE(vShown.front(), pTime->GetID());

    // A data set of one column gives that column, though the first is otherwise never a candidate.
    World()->DestroyAllChildren();
    GColumn* pOnly = AddColumn(AddSet(L"Single"), L"Time");
    EXPECT_EQ(NewMeter()->m_nColumnID, pOnly->GetID());
    // Without any data set a new meter stays empty.
    World()->DestroyAllChildren();
    EXPECT_TRUE(NewMeter()->IsEmpty());
}

TEST_F(GUIMeterTest, CompareNewValueToOldCountsAllNonFiniteValuesAsOne)
{
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    // Plain inequality would call NaN different from NaN and one infinity different from the
    // other. Here they all mean that there is no number to show, so a change is reported only
    // between finite and non-finite or between two different finite values.
    const struct
    {
        double m_fLast;
        double m_fNew;
        bool m_bDiffers;
    } cases[] = {{kNaN, kNaN, false},  {kNaN, 2, true}, {2, kInf, true}, {kInf, kNaN, false},
                 {-kInf, kInf, false}, {2, 2, false},   {2, 3, true}};
    for (const auto& c : cases)
    {
        pMeter->m_fValue = c.m_fLast;
        EXPECT_EQ(pMeter->CompareNewValueToOld(c.m_fNew), c.m_bDiffers) << c.m_fLast << " then " << c.m_fNew;
    }
}

TEST_F(GUIMeterTest, NewSensorColumnsFillOnlyAnEmptyMeterAndNeverTheTimeColumn)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pTime = AddColumn(pRun, L"Time");
    pTime->m_bSensorInputColumn = true;
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pManual = AddColumn(pRun, L"Manual");
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    // Neither column qualifies, for different reasons: Time is a sensor column but carries the
    // time tag, and Manual is not a sensor column.
    std::vector<uint64_t> vNew{pTime->GetID(), pManual->GetID()};
    pMeter->Message(GMsg::kNewDataObjectsAdded, &vNew);
    EXPECT_TRUE(pMeter->IsEmpty());

    GColumn* pForce = AddColumn(pRun, L"Force", {1.5});
    pForce->m_bSensorInputColumn = true;
    // A data set stands for its columns.
    std::vector<uint64_t> vSet{pRun->GetID()};
    // The set's columns are gone through in place of the set. Time and Manual are passed over
    // again, Force is taken, and its value 1.5 shows at once.
    pMeter->Message(GMsg::kNewDataObjectsAdded, &vSet);
    EXPECT_EQ(pMeter->m_nColumnID, pForce->GetID());
    EXPECT_EQ(pMeter->m_fValue, 1.5);

    GColumn* pOther = AddColumn(pRun, L"Other");
    pOther->m_bSensorInputColumn = true;
    std::vector<uint64_t> vOther{pOther->GetID()};
    // Other is a sensor column and would qualify, but the meter already has a column and must keep
    // it.
    pMeter->Message(GMsg::kNewDataObjectsAdded, &vOther);
    EXPECT_EQ(pMeter->m_nColumnID, pForce->GetID());

    // Its column gone, the meter is empty and other columns' messages leave it so.
    uint64_t nGone = pForce->GetID();
    // The message carries the address of the ID. The column still exists at this point, so it is
    // the message alone that empties the meter.
    pMeter->Message(GMsg::kObjectDestroyed, &nGone);
    EXPECT_TRUE(pMeter->IsEmpty());
    pOther->m_fLiveValue = 9;
    pMeter->Message(GMsg::kColumnCellsChanged, pOther);
    EXPECT_TRUE(pMeter->IsEmpty());
}

TEST_F(GUIMeterTest, WhileAGraphExaminesTheColumnOnlyExaminedValuesAndCellChangesShow)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pX = AddColumn(pRun, L"X", {1, 2});
    GColumn* pY = AddColumn(pRun, L"Y", {3, 4});
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pY));
    // A column that is just attached shows its last cell, the 4 of {3, 4}.
    EXPECT_EQ(pMeter->m_fValue, 4);
    GUIGraphCartesian* pGraph = GraphOf(pX, pY);
    SChannelReadout readout;
    readout.m_fValue = 7;
    readout.m_nColumnID = pY->GetID();
    pMeter->Message(GMsg::kLiveValueChanged, &readout);
    EXPECT_EQ(pMeter->m_fValue, 7) << "without examine a live readout shows";

    // Set on the graph, not on the meter. The meter finds out by looking for a graph that plots
    // its column and has examine on.
    pGraph->m_bShowExamine = true;
    EXPECT_TRUE(pMeter->IsExamineOn());
    readout.m_fValue = 8;
    pMeter->Message(GMsg::kLiveValueChanged, &readout);
    // Together with the live readout of 8 above and the two messages below, this must not replace
    // the 7. While examining, the value belongs to the position being examined and not to the
    // newest data.
    SColumnDataChange change{pY->GetID(), 0, 1, true};
    pMeter->Message(GMsg::kColumnRangeChanged, &change);
    pMeter->Message(GMsg::kOptionsChanged, pMeter);
    pMeter->Message(GMsg::kCollectionSetupChanged, nullptr);
    EXPECT_EQ(pMeter->m_fValue, 7);
    EXPECT_FALSE(pMeter->m_sReadout.empty()) << "the start of a collection does not blank it";
    double fExamined = 3.25;
    pMeter->Message(GMsg::kExaminedValue, &fExamined);
    EXPECT_EQ(pMeter->m_fValue, 3.25);
    // A change of cells gets through even during examine and brings back the column's last value,
    // 4, in place of the examined 3.25.
    pMeter->Message(GMsg::kColumnCellsChanged, pY);
    EXPECT_EQ(pMeter->m_fValue, 4);

    // The base column counts as plotted too.
    auto* pOnX = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pOnX->ChangeToNewColumnID(ID(pX));
    EXPECT_TRUE(pOnX->IsExamineOn());
    pGraph->m_bShowExamine = false;
    // The same message that left the readout alone during examine now blanks it, since examine is
    // off.
    pMeter->Message(GMsg::kCollectionSetupChanged, nullptr);
    EXPECT_TRUE(pMeter->m_sReadout.empty());
}

TEST_F(GUIMeterTest, FollowingAnotherColumnMovesTheListenerAndRenewsTheClientID)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pA = AddColumn(pRun, L"A", {1});
    GColumn* pB = AddColumn(pRun, L"B", {2});
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pA));
    GDSInterface* pServer = GDSInterface::SharedInterface();
    // Noted before the change of column. The client ID is tied to the meter's object ID, which
    // stays the same, so a different text shows that the ID was renewed for the new column.
    const cppstring sFirst = pServer->ObjectIDToClientID(pMeter->GetID());
    pMeter->ChangeToNewColumnID(ID(pB));
    EXPECT_NE(pServer->ObjectIDToClientID(pMeter->GetID()), sFirst);
    EXPECT_EQ(pMeter->m_fValue, 2);
    // Only the column followed now reaches the meter.
    pA->m_fLiveValue = 10;
    // Sent through the column and not straight to the meter, so it arrives only if the meter is
    // still registered there. A listener left behind on A would turn the 2 into 10.
    pA->Broadcast(GMsg::kColumnCellsChanged, pA);
    EXPECT_EQ(pMeter->m_fValue, 2);
    pB->m_fLiveValue = 20;
    pB->Broadcast(GMsg::kColumnCellsChanged, pB);
    EXPECT_EQ(pMeter->m_fValue, 20);
    // An ID of no column changes nothing; 0 empties the meter.
    pMeter->ChangeToNewColumnID(987654);
    EXPECT_EQ(pMeter->m_nColumnID, pB->GetID());
    pMeter->ChangeToNewColumnID(0);
    EXPECT_TRUE(pMeter->IsEmpty());
}

TEST_F(GUIMeterTest, ADropTakesTheFirstColumnAndDropsTheYLinks)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pA = AddColumn(pRun, L"A", {1});
    GColumn* pB = AddColumn(pRun, L"B", {2});
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    GUIGraphCartesian* pGraph = GraphOf(pA, pB);
    // The link is set by hand to give the drop something to clear.
    pMeter->m_yLinkIDs = {pGraph->GetID()};
    EXPECT_TRUE(pMeter->CanAcceptDataType(kDataTypeDataObjects, SRealPoint{}));
    EXPECT_FALSE(pMeter->CanAcceptDataType(kDataTypeText, SRealPoint{}));

    // B comes first although A is the older column, so the order of the drop decides and not the
    // order in the data set.
    std::vector<uint64_t> vDropped{pB->GetID(), pA->GetID()};
    EXPECT_TRUE(pMeter->AcceptDragData(kDataTypeDataObjects, &vDropped, SRealPoint{}));
    EXPECT_EQ(pMeter->m_nColumnID, pB->GetID());
    EXPECT_TRUE(pMeter->m_yLinkIDs.empty());
    // Taking the column and clearing the links make a single undo step, labelled as a drag and
    // drop.
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_DRAGANDDROP"));
}

TEST_F(GUIMeterTest, ADropNamingNoColumnIsRefusedBeforeAnythingChanges)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pA = AddColumn(pRun, L"A", {1});
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pA));
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pMeter->m_yLinkIDs = {pGraph->GetID()};
    // Three ways to name no column: an ID that belongs to nothing, the ID of an object that is a
    // graph, and an empty list.
    for (std::vector<uint64_t> vDropped :
         {std::vector<uint64_t>{987654}, std::vector<uint64_t>{pGraph->GetID()}, std::vector<uint64_t>{}})
    {
        EXPECT_FALSE(pMeter->AcceptDragData(kDataTypeDataObjects, &vDropped, SRealPoint{}));
        EXPECT_EQ(pMeter->m_nColumnID, pA->GetID());
        // The links are checked because an accepted drop clears them. A refusal that came after
        // the clearing would keep the column and still lose the link.
        EXPECT_EQ(pMeter->m_yLinkIDs, std::vector<uint64_t>{pGraph->GetID()});
    }
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(GUIMeterTest, AMeterJoinsTheYLinksOfTheGraphOnItsPageThatPlotsItsColumn)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pX = AddColumn(pRun, L"X", {1});
    GColumn* pY = AddColumn(pRun, L"Y", {2});
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    GUIGraphCartesian* pGraph = GraphOf(pX, pY);
    // The two graphs start as a linked pair, each holding the other's ID. The meter plots with
    // pGraph's column, so it must join the whole pair and not just that graph.
    pGraph->m_yLinkIDs = {pOther->GetID()};
    pOther->m_yLinkIDs = {pGraph->GetID()};
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pY));
    pMeter->FindGraphToLinkTo();
    // Sorts and removes repeats, so the comparison depends on who is in the group and not on the
    // order of joining.
    auto group = [](std::vector<uint64_t> v)
    {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    // In a group of three, each member lists the other two and not itself.
    EXPECT_EQ(group(pMeter->m_yLinkIDs), group({pOther->GetID(), pGraph->GetID()}));
    EXPECT_EQ(group(pGraph->m_yLinkIDs), group({pOther->GetID(), pMeter->GetID()}));
    EXPECT_EQ(group(pOther->m_yLinkIDs), group({pGraph->GetID(), pMeter->GetID()}));
}

TEST_F(GUIMeterTest, SelectedMetersOrAllOfThePage)
{
    auto* pFirst = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    auto* pSecond = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    // A selected graph is no meter. It must not appear in the result, nor count as a selection
    // that would keep the unselected meters out.
    Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian)->m_bSelected = true;
    EXPECT_EQ(GUIMeter::GetSelectedMeters(), (std::vector<uint64_t>{pFirst->GetID(), pSecond->GetID()}));
    pSecond->m_bSelected = true;
    EXPECT_EQ(GUIMeter::GetSelectedMeters(), std::vector<uint64_t>{pSecond->GetID()});
}

TEST_F(GUIMeterTest, TheToneSpansTheAxisOfTheGraphThatPlotsTheColumn)
{
    GDataSet* pRun = AddSet(L"Run");
    GColumn* pX = AddColumn(pRun, L"X", {1});
    GColumn* pY = AddColumn(pRun, L"Y", {2});
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pY));
    // Starts from -1 so that the zeros below must have been written by the call. With no graph in
    // the document the range is 0 to 0.
    double fMin = -1;
    double fMax = -1;
    pMeter->GetAudioRange(&fMin, &fMax);
    EXPECT_EQ(fMin, 0);
    EXPECT_EQ(fMax, 0);
    // The first graph of the document, whatever it plots, stands in for one that plots the column.
    auto* pStranger = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pStranger->SetTraceMin(5, false, false);
    pStranger->SetTraceMax(6, false, false);
    pMeter->GetAudioRange(&fMin, &fMax);
    EXPECT_EQ(fMin, 5);
    EXPECT_EQ(fMax, 6);
    GUIGraphCartesian* pGraph = GraphOf(pX, pY);
    // Y is put on the right axis with a range of its own, -3 to 3. The result must be that range
    // and not the graph's left one, and this graph must win over the stranger, which comes first
    // in the document.
    pGraph->SetRightYAxis(true);
    pGraph->AppendRightYAxisTraceID(ID(pY));
    pGraph->SetRightYAxisTraceMin(-3, false);
    pGraph->SetRightYAxisTraceMax(3, false);
    pMeter->GetAudioRange(&fMin, &fMax);
    EXPECT_EQ(fMin, -3);
    EXPECT_EQ(fMax, 3);
}

TEST_F(GUIMeterTest, ZeroingShowsZeroOnlyForASensorThatSupportsIt)
{
    GColumn* pForce = AddColumn(AddSet(L"Run"), L"Force", {2.5});
    auto* pSensor = new ZIDISensor();
    pSensor->m_nSourceID = 41;
    pSensor->m_nChannelIndex = 2;
    // Ties the sensor to the column. Zeroing reports a source and channel, here 41 and 2, and this
    // entry leads from them to the meter's column.
    pSensor->m_vColumnMatches = {SColumnMatch{pForce->GetID(), L"Force"}};
    DevUZABrain(true)->InsertObject(pSensor, 0, false);
    auto* pMeter = Create<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter);
    pMeter->ChangeToNewColumnID(ID(pForce));
    // The first case matches but the sensor does not support zeroing. The next two miss by
    // channel, 1 for 2, and by source, 40 for 41. Only the last has support and both numbers
    // right, and it shows 0.
    const struct
    {
        bool m_bSupported;
        SSourceAndChannel m_Zeroed;
        double m_fShown;
    } cases[] = {{false, {41, 2}, 2.5}, {true, {41, 1}, 2.5}, {true, {40, 2}, 2.5}, {true, {41, 2}, 0.0}};
    for (const auto& c : cases)
    {
        pSensor->m_SensorRecord.ZeroSupported = c.m_bSupported;
        // Restores 2.5 before the message, so a zero can come from this case alone.
        pMeter->ChangeMeterValue(2.5);
        std::vector<SSourceAndChannel> vZeroed{c.m_Zeroed};
        pMeter->Message(GMsg::kSensorsZeroed, &vZeroed);
        EXPECT_EQ(pMeter->m_fValue, c.m_fShown) << c.m_bSupported << " " << c.m_Zeroed.m_nChannelIndex;
    }
    // The sensor was inserted under the device brain, so it is removed through that parent by its
    // ID and not with a plain delete.
    GStdObject::DeleteObject(DevUZABrain(true), pSensor->GetID());
}
