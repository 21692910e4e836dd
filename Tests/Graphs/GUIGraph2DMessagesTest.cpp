/*
 * Sends messages straight to a two-dimensional graph and checks the state they leave: traces,
 * ranges, autoscale modes, selection, struck cells and helpers. The fixture's ShowTrace puts data
 * on the graph first, then a test calls Message and reads the graph's public fields. The second
 * argument of Message is an untyped payload whose real type depends on the message: null, a
 * column, a vector of IDs, a vector of ID pairs or a units change. Autoscaling is observed through
 * a running count, so tests compare it with a value taken beforehand. Messages whose effect is a
 * single operation share one table; those that need a sequence of steps have tests of their own.
 */
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Graphs/GraphTestSupport.h"
#include "Graphs/SExamineInfo.h"
#include "Objects/GMessenger.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class GUIGraph2DMessagesTest : public GraphFixture
{
protected:
    // The examine helper the graph made and still keeps.
    bool HasExamineHelper() const
    {
        // The lookup goes through the graph's broadcast IDs, so it finds a helper only while the
        // graph is still linked to it. A helper that still exists but is tagged counts as gone,
        // which is why both conditions are needed.
        const uint64_t nID = m_pGraph->GetFirstBroadcastIDOfType(kStdObjectTypePageHelperPointsTangent);
        const GStdObject* pHelper = GStdObject::GetStdObjectPtr(nID);
        return pHelper != nullptr && !pHelper->IsTagged();
    }
};

// Messages whose whole effect is one operation of the graph, or one autoscale by a mode.
struct SMessageCase
{
    // Also becomes the test's name suffix, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* m_pName;
    GMsg::EMessage m_eMessage;
    int m_nExamineHelper;     // 1 kept, 0 none, -1 not asked
    // The sentinel works because the test treats any value from zero up as an expected mode; a row
    // with -1 also demands that the autoscale count stays put.
    int32_t m_nAutoscaleMode; // -1: no autoscale
};

class GUIGraph2DMessageTableTest : public GUIGraph2DMessagesTest,
                                   public testing::WithParamInterface<SMessageCase>
{
};

TEST_P(GUIGraph2DMessageTableTest, EachMessageDoesItsOperation)
{
    const SMessageCase& c = GetParam();
    ShowTrace({1, 2}, {1, 2});
    // Taken after ShowTrace, so autoscaling done while the trace is set up does not count towards
    // the message.
    const uint64_t nAutoscales = m_pGraph->m_nAutoscaleCount;
    EXPECT_EQ(m_pGraph->Message(c.m_eMessage, nullptr), 0);
    if (c.m_nExamineHelper >= 0)
    {
        EXPECT_EQ(HasExamineHelper(), c.m_nExamineHelper == 1);
    }
    if (c.m_nAutoscaleMode >= 0)
    {
        // Exactly one more: a message that autoscaled twice would fail here even if it ended in
        // the right mode.
        EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales + 1);
        EXPECT_EQ(m_pGraph->m_nLastAutoscaleMode, c.m_nAutoscaleMode);
    }
    else
        EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GUIGraph2DMessageTableTest,
    testing::Values(SMessageCase{"examineOn", GMsg::kExamineOn, 1, -1},
                    SMessageCase{"tangentOff", GMsg::kTangentOff, 0, -1},
                    SMessageCase{"collectionStopped", GMsg::kCollectionStopped, -1, kAutoscaleToData},
                    SMessageCase{"columnsGraphed", GMsg::kAutoscaleAfterColumnsGraphed, -1, kAutoscaleToData},
                    SMessageCase{"collectionEnded", GMsg::kCollectionEnded, -1, kAutoscaleEachByOwnMode},
                    SMessageCase{"boundsChanged", GMsg::kGraphLayoutChanged, -1, -1}),
    [](const testing::TestParamInfo<SMessageCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DMessagesTest, CommandsAreEnabledByTheGraphsContent)
{
    // With no trace shown yet, commands that need data or a selection are off, while zooming out
    // needs neither.
    EXPECT_FALSE(m_pGraph->IsEnabledForMessage(GMsg::kEditStrikeThrough));
    EXPECT_FALSE(m_pGraph->IsEnabledForMessage(GMsg::kExamineOn));
    EXPECT_FALSE(m_pGraph->IsEnabledForMessage(GMsg::kNewInterpolation));
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kZoomOut));
    ShowTrace({1, 2}, {1, 2});
    // The rectangle reaches from (0, 0) to (1, 1), so the first data point lies on its corner.
    m_pGraph->SetSelectionRect(GRealRect(0, 0, 1, 1), false);
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kEditStrikeThrough));
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kEditRestoreStruck));
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kCurveFit));
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kTangentOn));
    // Zoom in asks the zoom's check, which leaves no history behind.
    EXPECT_TRUE(m_pGraph->IsEnabledForMessage(GMsg::kZoomIn));
    EXPECT_TRUE(m_pGraph->m_vZoomHistory.empty());
    m_pGraph->m_bHasSelection = false;
    // A base range only 1e-12 wide leaves no room to zoom, so the command goes off although the
    // trace is still shown.
    SetRanges(0, 1e-12, 0, 10);
    EXPECT_FALSE(m_pGraph->IsEnabledForMessage(GMsg::kZoomIn));
}

TEST_F(GUIGraph2DMessagesTest, StrikeThroughMarksTheSelectedRowsOfBothColumnsAndRestoreTakesItBack)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {5, 6, 7, 8});
    // Without a selection nothing happens.
    m_pGraph->Message(GMsg::kEditStrikeThrough, nullptr);
    EXPECT_EQ(pY->GetCellState(1), kCellStateValue);
    // The rectangle spans x 2 to 3 and y 0 to 10. The points (2, 6) and (3, 7) are inside, edges
    // included, so rows 1 and 2 are struck; (1, 5) and (4, 8) stay out.
    m_pGraph->SetSelectionRect(GRealRect(2, 0, 3, 10), false);
    m_pGraph->Message(GMsg::kEditStrikeThrough, nullptr);
    for (uint64_t nRow : {0u, 1u, 2u, 3u})
    {
        const ECellState eExpected = nRow == 1 || nRow == 2 ? kCellStateStruck : kCellStateValue;
        EXPECT_EQ(pY->GetCellState(nRow), eExpected) << nRow;
        // The base column is struck along with the trace, so both cells of a point share one
        // state.
        EXPECT_EQ(m_pX->GetCellState(nRow), eExpected) << nRow;
    }
    // Restoring works on the same selection, which striking through has left in place.
    m_pGraph->Message(GMsg::kEditRestoreStruck, nullptr);
    EXPECT_EQ(pY->GetCellState(1), kCellStateValue);
    EXPECT_EQ(m_pX->GetCellState(2), kCellStateValue);
}

TEST_F(GUIGraph2DMessagesTest, NewDataSetsReplaceTheTracesOfAGraphThatAddsNewData)
{
    ShowTrace({1, 2}, {1, 2});
    GDataSet* pNew = AddSet(L"Run 2");
    GColumn* pTime = AddColumn(pNew, L"Time", {1});
    GColumn* pForce = AddColumn(pNew, L"Force", {1});
    std::vector<uint64_t> vIDs{pNew->GetID()};
    // The graph has not been told to take new data yet, so the message must leave its base column
    // alone.
    m_pGraph->Message(GMsg::kNewDataObjectsAdded, &vIDs);
    EXPECT_NE(m_pGraph->GetBaseColumnID(), pTime->GetID());
    m_pGraph->m_bAddNewData = true;
    // The same payload now takes effect: the first column of the new set becomes the base, the
    // second the only trace, and the old trace is gone.
    m_pGraph->Message(GMsg::kNewDataObjectsAdded, &vIDs);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), pTime->GetID());
    EXPECT_EQ(m_pGraph->GetTraceIDs(false), std::vector<uint64_t>{pForce->GetID()});
    // A new column named like the base is not added.
    GColumn* pTwin = AddColumn(m_pSet, L"Time", {1});
    // The payload here names a single column, where before it named a whole data set; the message
    // accepts both kinds of ID.
    vIDs = {pTwin->GetID()};
    m_pGraph->Message(GMsg::kNewDataObjectsAdded, &vIDs);
    EXPECT_EQ(m_pGraph->GetNumberOfTraces(), 1u);
    m_pGraph->Message(GMsg::kRemoveAllTraces, nullptr);
    EXPECT_EQ(m_pGraph->GetNumberOfTraces(), 0u);
    // An ID of 0 stands for no base column, so removing all traces clears the base as well.
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), 0u);
}

TEST_F(GUIGraph2DMessagesTest, ErrorBarsSwitchOnForTheColumnsOfTheGraph)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    // Both flags start off, so each one seen on later must come from a message.
    m_pGraph->m_bShowTraceErrorBars = m_pGraph->m_bShowBaseErrorBars = false;
    const uint64_t nAutoscales = m_pGraph->m_nAutoscaleCount;
    // The column in the payload decides which flag is set: a trace column turns on the trace bars
    // only, the base column the base bars.
    m_pGraph->Message(GMsg::kErrorCalculationsSwitched, pY);
    EXPECT_TRUE(m_pGraph->m_bShowTraceErrorBars);
    EXPECT_FALSE(m_pGraph->m_bShowBaseErrorBars);
    m_pGraph->Message(GMsg::kErrorCalculationsSwitched, m_pX);
    EXPECT_TRUE(m_pGraph->m_bShowBaseErrorBars);
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales + 2);
    // The base bars are already on, so repeating the message must not autoscale again and the
    // count stays at two more than at the start.
    m_pGraph->Message(GMsg::kErrorCalculationsSwitched, m_pX);
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales + 2);
}

TEST_F(GUIGraph2DMessagesTest, TheScreenReaderHearsTheRangesAndTheColumns)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    const cppstring sText = m_pGraph->GetJAWSText();
    // The four range limits are expected in a row, each closed by a bar; the search accepts them
    // anywhere in the text.
    EXPECT_NE(sText.find(L"0|10|0|10|"), cppstring::npos)
        << GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
    EXPECT_NE(sText.find(m_pX->GetFullNameWithUnits() + L"|" + pY->GetFullNameWithUnits() + L"|"),
              cppstring::npos);
    EXPECT_EQ(m_pGraph->GetStdTypeNameForJAWS(),
              GStdObject::GetStdTypeName(kStdObjectTypePageGraphCartesian));
    // The spoken type name depends on the base autoscale mode, not on the object's type alone.
    m_pGraph->SetBaseAutoscale(kAutoscaleStripChart);
    EXPECT_EQ(m_pGraph->GetStdTypeNameForJAWS(),
              QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_PAGEGRAPHCARTESIAN_STRIPCHART"));
}

TEST_F(GUIGraph2DMessagesTest, AReplayOfTheGraphsDataHoldsItsRangesStill)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    // Two different modes, so a restore that mixed up the axes or used one value for both would
    // show.
    m_pGraph->m_nLeftAutoscale = kAutoscaleToData;
    m_pGraph->m_nBaseAutoscale = kAutoscaleLargerOnly;
    // An ID that belongs to no column of this graph, so the suspension does not concern it.
    std::vector<uint64_t> vOther{999999};
    m_pGraph->Message(GMsg::kSuspendCalculatedColumns, &vOther);
    EXPECT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleToData);
    std::vector<uint64_t> vOwn{pY->GetID()};
    m_pGraph->Message(GMsg::kSuspendCalculatedColumns, &vOwn);
    // Manual mode is what holds the ranges still; the earlier modes have to be remembered until
    // the resume message brings them back.
    EXPECT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleManual);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleManual);
    m_pGraph->Message(GMsg::kResumeCalculatedColumns, &vOwn);
    EXPECT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleToData);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleLargerOnly);
    // A strip chart keeps scrolling.
    m_pGraph->m_nBaseAutoscale = kAutoscaleStripChart;
    m_pGraph->Message(GMsg::kSuspendCalculatedColumns, &vOwn);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleStripChart);
}

TEST_F(GUIGraph2DMessagesTest, TheLatestRunAddsItsColumnsBesideTheTracesTheyCameFrom)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    m_pGraph->SetSelectionRect(GRealRect(0, 0, 1, 1), false);
    GColumn* pStored = AddColumn(m_pSet, L"Stored", {3, 4});
    // Each pair holds the source column first and the stored column second. The second pair's
    // source is not on this graph, so its partner must not be added.
    std::vector<SStdIDPair> vPairs{{pY->GetID(), pStored->GetID()}, {123456, 654321}};
    m_pGraph->Message(GMsg::kLatestRunColumns, &vPairs);
    EXPECT_TRUE(m_pGraph->IsTraceID(static_cast<unsigned long>(pStored->GetID())));
    // Adding the stored run drops the selection made above.
    EXPECT_FALSE(m_pGraph->m_bHasSelection);
    EXPECT_EQ(m_pGraph->GetNumberOfTraces(), 2u);
}

TEST_F(GUIGraph2DMessagesTest, UnitsRescaleOnlyAfterTheyWereAnnounced)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    SColumnChangeUnits change;
    change.m_nColumnID = pY->GetID();
    change.m_Conversion.m_sEquation = L"x*100";
    // No parsed equation: the display ranges map linearly.
    change.m_fFromMax = 10;
    change.m_fToMax = 1000;
    // Sent without an announcement, so the left axis must keep its maximum of 10.
    m_pGraph->Message(GMsg::kUnitsSwitched, &change);
    EXPECT_EQ(m_pGraph->m_fLeftMax, 10);
    m_pGraph->Message(GMsg::kSensorUnitsChanging, pY);
    EXPECT_TRUE(m_pGraph->m_bUnitsChangePending);
    m_pGraph->Message(GMsg::kUnitsSwitched, &change);
    // The old maximum of 10 sits at the top of the old range and so lands at the top of the new
    // one, 1000.
    EXPECT_EQ(m_pGraph->m_fLeftMax, 1000);
    // The switch uses up the announcement, so another switch needs another one.
    EXPECT_FALSE(m_pGraph->m_bUnitsChangePending);
}

// A column computed from the switched one comes computed again in new units, with no conversion of its own:
// once the switch is over, its axis follows its data, whatever its autoscale, while the switched column's
// axis converts. The right axis kept its old range, far from its data.
TEST_F(GUIGraph2DMessagesTest, AnAxisOfAColumnComputedFromASwitchedOneFollowsItsData)
{
    GColumn* pY = ShowTrace({1, 2}, {100, 200});
    // The formula refers to the first column by its quoted name, so the values start as 200 and
    // 400 and become 2 and 4 after the switch.
    GColumn* pTwice = m_pSet->AddNewCalcColumn(L"Twice", L"T", L"", L"2*\"" + pY->GetName() + L"\"");
    ASSERT_NE(pTwice, nullptr);
    m_pGraph->AppendTraceID(static_cast<unsigned long>(pTwice->GetID()), 0);
    m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pTwice->GetID()));
    m_pGraph->m_bPlotDoubleYAxis = true;
    m_pGraph->m_nRightAutoscale = kAutoscaleLargerOnly;
    // Laid out as the window shows it, which runs what autoscale waited for the layout.
    m_pGraph->ResizeElementAreas(Context());
    // Deliver what is queued before setting the ranges by hand; otherwise a late autoscale could
    // overwrite the 1000s below.
    GMessenger::DeliverAllPendingMessages();
    m_pGraph->m_fLeftMax = 1000;
    m_pGraph->m_fRightMax = 1000;

    SColumnChangeUnits change;
    change.m_nColumnID = pY->GetID();
    change.m_Conversion.m_sEquation = L"x/100";
    change.m_fFromMax = 1000;
    change.m_fToMax = 10;
    m_pGraph->Message(GMsg::kSensorUnitsChanging, pY);
    // The switch arrives before the cells change, so at this moment the computed column still
    // holds values in the old units.
    m_pGraph->Message(GMsg::kUnitsSwitched, &change);
    for (uint64_t nRow = 0; nRow < 2; ++nRow)
        pY->SetCellValue(nRow, pY->GetCell(nRow).m_fValue / 100);
    // Announcing the changed cells makes the dependent column compute again: its second value
    // becomes 2 * 2 = 4.
    pY->Broadcast(GMsg::kColumnCellsChanged, pY);
    ASSERT_DOUBLE_EQ(pTwice->GetCell(1).m_fValue, 4);
    // The switched column's axis converts its range instead of fitting the data: 1000 / 100 = 10.
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, 10);
    GMessenger::DeliverAllPendingMessages();
    // The right axis must contain 2 to 4, with a little slack for rounding, and span less than 10,
    // which rules out the old maximum of 1000.
    EXPECT_LE(m_pGraph->m_fRightMin, 2 + 1e-9);
    EXPECT_GE(m_pGraph->m_fRightMax, 4 - 1e-9);
    EXPECT_LT(m_pGraph->m_fRightMax - m_pGraph->m_fRightMin, 10);
}

// A calibration with units of its own brings no equation text: the old display range is mapped onto the
// new one by a parsed equation alone, and the axis takes the new range.
TEST_F(GUIGraph2DMessagesTest, AUnitsSwitchWithOnlyAParsedRangeMapRescales)
{
    GColumn* pY = ShowTrace({1, 2}, {1, 2});
    m_pGraph->m_fLeftMin = -10;
    m_pGraph->m_fLeftMax = 10;
    SColumnChangeUnits change;
    change.m_nColumnID = pY->GetID();
    // The tree is released through DeleteTree, so the shared pointer needs its own deleter. The
    // equation maps -10 to 0 * 100 / 20 = 0 and 10 to 20 * 100 / 20 = 100.
    change.m_Conversion.m_pTree =
        std::shared_ptr<GTreeNode>(GParser::ParseString(L"(x - -10) * (100) / (20) + 0"),
                                   [](GTreeNode* p) { GTreeNode::DeleteTree(p); });
    // A failed parse would leave no conversion to test, so stop here.
    ASSERT_NE(change.m_Conversion.m_pTree, nullptr);
    change.m_Conversion.m_sFrom = L"V";
    change.m_Conversion.m_sTo = L"U";
    change.m_fFromMin = -10;
    change.m_fFromMax = 10;
    change.m_fToMax = 100;
    m_pGraph->Message(GMsg::kSensorUnitsChanging, pY);
    m_pGraph->Message(GMsg::kUnitsSwitched, &change);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMin, 0);
    EXPECT_DOUBLE_EQ(m_pGraph->m_fLeftMax, 100);
    EXPECT_FALSE(m_pGraph->m_bUnitsChangePending);
}

TEST_F(GUIGraph2DMessagesTest, AGraphInADialogIgnoresValidation)
{
    ShowTrace({1, 2}, {1, 2});
    const uint64_t nAutoscales = m_pGraph->m_nAutoscaleCount;
    // Only the presence of a dialog counts.
    m_pGraph->m_pHostDialog = reinterpret_cast<GXPlatformDlg*>(m_pGraph);
    m_pGraph->Message(GMsg::kValidateGraph, nullptr);
    m_pGraph->Message(GMsg::kRevalidateGraphs, nullptr);
    // Cleared before the last message, which shows that the same validation autoscales once no
    // dialog is set.
    m_pGraph->m_pHostDialog = nullptr;
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales);
    m_pGraph->Message(GMsg::kValidateGraph, nullptr);
    EXPECT_EQ(m_pGraph->m_nAutoscaleCount, nAutoscales + 1);
}

TEST_F(GUIGraph2DMessagesTest, InterpolateTurnsExamineOnAndOffAgain)
{
    ShowTrace({1, 2}, {1, 2});
    // Interpolating builds on examine, so one message sets both flags and creates the helper.
    m_pGraph->Message(GMsg::kInterpolateOn, nullptr);
    EXPECT_TRUE(m_pGraph->m_bShowInterpolate);
    EXPECT_TRUE(m_pGraph->m_bShowExamine);
    EXPECT_TRUE(HasExamineHelper());
    // Turning examine off takes interpolation down with it, so neither flag may outlive the
    // helper.
    m_pGraph->Message(GMsg::kExamineOff, nullptr);
    EXPECT_FALSE(m_pGraph->m_bShowInterpolate);
    EXPECT_FALSE(m_pGraph->m_bShowExamine);
    EXPECT_FALSE(HasExamineHelper());
}

} // namespace
