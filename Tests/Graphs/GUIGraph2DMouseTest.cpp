#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GraphTestSupport.h"
#include "Graphs/SSetTableSelectionFromGraph.h"
#include "Pages/GDragInfo.h"
#include "Pages/GPageObjectTypes.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace
{
// A helper on the graph that records what its handles are told.
class RecordingHelper : public GUIHelperData
{
public:
    explicit RecordingHelper(GStdObject* pParent)
        : GUIHelperData(kStdObjectTypePageHelperDataIntegral, pParent)
    {
    }
    void XControlHandleMouseDown(int32_t nHandle, const SRealPoint& point, bool) override
    {
        m_vCalls.push_back("down " + std::to_string(nHandle));
        m_LastPoint = point;
    }
    void XControlHandleDidMove(int32_t nHandle, const SRealPoint&, const SRealPoint& point, const GRealRect&,
                               bool) override
    {
        m_vCalls.push_back("move " + std::to_string(nHandle));
        m_LastPoint = point;
    }
    void XControlHandleMouseUp(int32_t nHandle, const SRealPoint& point, bool) override
    {
        m_vCalls.push_back("up " + std::to_string(nHandle));
        m_LastPoint = point;
    }
    ECursorType XGetControlHandleCursor(int32_t) override { return ECursorType(21); }
    std::vector<std::string> m_vCalls;
    SRealPoint m_LastPoint;
};

// A page object that keeps what the graphs announce to every page object.
class Listener : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kToAllPageObjects && pData != nullptr)
            m_vSelections.push_back(*static_cast<const SSetTableSelectionFromGraph*>(pData));
        if (eMessage == GMsg::kToAllPageObjects3 && pData != nullptr)
            m_vExamined.push_back(*static_cast<const SExamineInfo*>(pData));
        return TestPageObject::Message(eMessage, pData);
    }
    std::vector<SSetTableSelectionFromGraph> m_vSelections;
    std::vector<SExamineInfo> m_vExamined;
};

class GUIGraph2DMouseTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_pListener = new Listener(Page());
        Page()->InsertObject(m_pListener, 0, false);
    }

    void Layout() { m_pGraph->ResizeElementAreas(Context()); }
    SRealPoint At(double x, double y, bool bRight = false)
    {
        return m_pGraph->XConvertDataToLogicalPoint(SRealPoint{x, y}, bRight);
    }
    // A state at the element point, in the area the graph's map gives there unless one is named.
    SXMouseState State(const SRealPoint& point, const wchar_t* pArea = nullptr)
    {
        SXMouseState state;
        state.m_Point = point;
        state.m_sAreaKey =
            pArea != nullptr ? cppstring(pArea) : m_pGraph->XGetHighestElementAreaKeyAtPoint(point);
        state.m_nClickCount = 1;
        state.m_nButton = 1;
        return state;
    }
    // Press at a, one move to each further point, release at the last.
    void Drag(const std::vector<SRealPoint>& vPoints, const wchar_t* pArea = nullptr)
    {
        m_pGraph->XMouseDown(State(vPoints.front(), pArea));
        SRealPoint last = vPoints.front();
        for (std::size_t i = 1; i < vPoints.size(); ++i)
        {
            EXPECT_EQ(m_pGraph->XMouseMoveWhileDown(State(vPoints[i], pArea), vPoints[i], last, i == 1),
                      kActionHandledByElement);
            last = vPoints[i];
        }
        m_pGraph->XMouseUp(State(last, pArea), last, last);
    }
    RecordingHelper* AddHelper(GColumn* pTrace, double fStart, double fEnd)
    {
        auto* pHelper = new RecordingHelper(Page());
        Page()->InsertObject(pHelper, 0, false);
        m_pGraph->AddSubordinateObject(pHelper);
        pHelper->SetInitialRange(fStart, fEnd, pTrace->GetID());
        Layout();
        return pHelper;
    }
    std::size_t UndoSteps() const { return Brain()->m_UndoStack.size(); }
    cppstring LastUndo() const
    {
        return Brain()->m_UndoStack.empty() ? cppstring() : Brain()->m_UndoStack.back().m_sLabel;
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    Listener* m_pListener = nullptr;
};

// ---- Press, drag and release in each area and mode

TEST_F(GUIGraph2DMouseTest, ARegionDragSelectsTheRowsBetweenTheEndsAndTellsTheTables)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6});
    Layout();
    Drag({At(2.5, 1), At(4, 2), At(5.5, 9)}, kGXE_Graph2DDataArea);
    EXPECT_EQ(m_pGraph->m_eMouseMode, kGraphMouseRegion);
    EXPECT_TRUE(m_pGraph->m_bHasSelection);
    EXPECT_NEAR(m_pGraph->m_SelectionRect.left, 2.5, 1e-9);
    EXPECT_NEAR(m_pGraph->m_SelectionRect.right, 5.5, 1e-9);
    ASSERT_FALSE(m_pListener->m_vSelections.empty());
    const SSetTableSelectionFromGraph& last = m_pListener->m_vSelections.back();
    EXPECT_TRUE(last.m_bHasSelection);
    EXPECT_EQ(last.m_nGraphID, m_pGraph->GetID());
    // Rows 2 to 4 (x 3, 4, 5), once for the base and once for the trace, base first.
    ASSERT_EQ(last.m_vColumnSelections.size(), 2u);
    EXPECT_EQ(last.m_vColumnSelections[0].m_nColumnID, m_pX->GetID());
    EXPECT_EQ(last.m_vColumnSelections[1].m_nColumnID, pY->GetID());
    EXPECT_EQ(last.m_vColumnSelections[1].m_vStarts, (std::vector<int64_t>{2}));
    EXPECT_EQ(last.m_vColumnSelections[1].m_vEnds, (std::vector<int64_t>{4}));
}

TEST_F(GUIGraph2DMouseTest, AClickWithoutAMoveClearsTheTablesSelection)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    Layout();
    m_pGraph->SetSelectionRect(GRealRect(1, 0, 2, 5), false);
    Drag({At(2, 2)}, kGXE_Graph2DDataArea);
    EXPECT_FALSE(m_pGraph->m_bHasSelection);
    ASSERT_FALSE(m_pListener->m_vSelections.empty());
    EXPECT_FALSE(m_pListener->m_vSelections.back().m_bHasSelection);
    EXPECT_TRUE(m_pListener->m_vSelections.back().m_vColumnSelections.empty());
}

TEST_F(GUIGraph2DMouseTest, SelectionRunsFollowTheRowsInTheirOrder)
{
    // x goes back and forth: rows 0-1 and 4 lie inside [2, 3.5], rows 2-3 do not.
    GColumn* pY = ShowTrace({2, 3, 7, 8, 3.5, 9}, {1, 1, 1, 1, 1, 1});
    m_pGraph->SetSelectionRect(GRealRect(2, 0, 3.5, 1), true);
    ASSERT_FALSE(m_pListener->m_vSelections.empty());
    const SColumnSelection& runs = m_pListener->m_vSelections.back().m_vColumnSelections.back();
    EXPECT_EQ(runs.m_nColumnID, pY->GetID());
    EXPECT_EQ(runs.m_vStarts, (std::vector<int64_t>{0, 4}));
    EXPECT_EQ(runs.m_vEnds, (std::vector<int64_t>{1, 4}));
}

namespace
{
// A region dragged across the plot with the mouse's y (or x) unchanged, then Zoom In: the flat axis keeps
// its range, the other takes the region's extent; the region is then used up and the next zoom halves.
struct SFlatRegionCase
{
    const char* m_pName;
    bool m_bLog;
    SRealPoint m_From;
    SRealPoint m_To;
    // The ranges after the zoom, x then y, and the right axis's (shown on the linear axes from 0 to 50).
    double m_fX1, m_fX2, m_fY1, m_fY2, m_fR1, m_fR2;
    // The flat axis's range after the next zoom.
    double m_fNext1, m_fNext2;
};

const SFlatRegionCase kFlatRegions[] = {
    {"noHeightLinear", false, {2.5, 4}, {7.5, 4}, 2.5, 7.5, 0, 10, 0, 50, 2.5, 7.5},
    {"noWidthLinear", false, {4, 2}, {4, 8}, 0, 10, 2, 8, 10, 40, 2.5, 7.5},
    {"noHeightLog", true, {10, 50}, {1000, 50}, 10, 1000, 1, 10000, 0, 0, 10, 1000},
    {"noWidthLog", true, {50, 1000}, {50, 10}, 1, 10000, 10, 1000, 0, 0, 10, 1000},
};

void PrintTo(const SFlatRegionCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GUIGraph2DFlatRegionZoomTest : public GUIGraph2DMouseTest,
                                     public testing::WithParamInterface<SFlatRegionCase>
{
};
} // namespace

TEST_P(GUIGraph2DFlatRegionZoomTest, TheFlatAxisKeepsItsRangeAndTheOtherTakesTheRegion)
{
    const SFlatRegionCase& c = GetParam();
    ShowTrace({1, 2, 3}, {1, 2, 3});
    if (c.m_bLog)
    {
        m_pGraph->SetXLog(true);
        m_pGraph->SetYLog(true);
        SetRanges(1, 10000, 1, 10000);
    }
    else
    {
        m_pGraph->SetRightYAxis(true);
        m_pGraph->SetRightYAxisTraceMin(0, false);
        m_pGraph->SetRightYAxisTraceMax(50, false);
    }
    Layout();
    const SGraphRanges before = m_pGraph->GetRanges();
    const SRealPoint middle{(c.m_From.x + c.m_To.x) / 2, (c.m_From.y + c.m_To.y) / 2};
    Drag({At(c.m_From.x, c.m_From.y), At(middle.x, middle.y), At(c.m_To.x, c.m_To.y)}, kGXE_Graph2DDataArea);
    ASSERT_TRUE(m_pGraph->DoZoomIn(true, true, true));

    const bool bFlatX = c.m_From.x == c.m_To.x;
    const SGraphRanges zoomed = m_pGraph->GetRanges();
    auto near = [](double fActual, double fExpected)
    { return std::fabs(fActual - fExpected) <= 1e-9 * std::max(1.0, std::fabs(fExpected)); };
    if (bFlatX)
    {
        EXPECT_EQ(zoomed.m_fBaseMin, before.m_fBaseMin);
        EXPECT_EQ(zoomed.m_fBaseMax, before.m_fBaseMax);
    }
    else
    {
        EXPECT_EQ(zoomed.m_fTraceMin, before.m_fTraceMin);
        EXPECT_EQ(zoomed.m_fTraceMax, before.m_fTraceMax);
        EXPECT_EQ(zoomed.m_fRightMin, before.m_fRightMin);
        EXPECT_EQ(zoomed.m_fRightMax, before.m_fRightMax);
    }
    EXPECT_PRED2(near, zoomed.m_fBaseMin, c.m_fX1);
    EXPECT_PRED2(near, zoomed.m_fBaseMax, c.m_fX2);
    EXPECT_PRED2(near, zoomed.m_fTraceMin, c.m_fY1);
    EXPECT_PRED2(near, zoomed.m_fTraceMax, c.m_fY2);
    EXPECT_PRED2(near, zoomed.m_fRightMin, c.m_fR1);
    EXPECT_PRED2(near, zoomed.m_fRightMax, c.m_fR2);

    ASSERT_TRUE(m_pGraph->DoZoomIn(true, true, true));
    const SGraphRanges next = m_pGraph->GetRanges();
    EXPECT_PRED2(near, bFlatX ? next.m_fBaseMin : next.m_fTraceMin, c.m_fNext1);
    EXPECT_PRED2(near, bFlatX ? next.m_fBaseMax : next.m_fTraceMax, c.m_fNext2);
    m_pGraph->DoZoomOut();
    m_pGraph->DoZoomOut();
    const SGraphRanges back = m_pGraph->GetRanges();
    EXPECT_EQ(back.m_fBaseMin, before.m_fBaseMin);
    EXPECT_EQ(back.m_fBaseMax, before.m_fBaseMax);
    EXPECT_EQ(back.m_fTraceMin, before.m_fTraceMin);
    EXPECT_EQ(back.m_fTraceMax, before.m_fTraceMax);
}

INSTANTIATE_TEST_SUITE_P(Regions, GUIGraph2DFlatRegionZoomTest, testing::ValuesIn(kFlatRegions),
                         [](const testing::TestParamInfo<SFlatRegionCase>& info)
                         { return info.param.m_pName; });

TEST_F(GUIGraph2DMouseTest, ABracketDragMovesOneEndWithinTheBaseRangeAndKeepsTheOther)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    RecordingHelper* pHelper = AddHelper(pY, 3, 6);
    ASSERT_EQ(m_pGraph->m_vBrackets.size(), 2u);
    const SRealPoint left = m_pGraph->m_vBrackets[0].m_Rect.Center();
    // Past the right bracket and beyond the axis: the range turns over and stops at the axis end.
    Drag({left, At(5, 5), At(14, 5)}, kGXE_Graph2DDataArea);
    EXPECT_EQ(m_pGraph->m_eMouseMode, kGraphMouseBracket);
    EXPECT_DOUBLE_EQ(pHelper->m_fRangeStart, 10);
    EXPECT_DOUBLE_EQ(pHelper->m_fRangeEnd, 6);
    EXPECT_TRUE(pHelper->m_bSelected);
    EXPECT_NEAR(m_pGraph->m_AnchorPoint.x, 6, 1e-9);
}

TEST_F(GUIGraph2DMouseTest, AHandleOnABracketIsPressedFirstAndOnlyTheHelperMovesIt)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    RecordingHelper* pHelper = AddHelper(pY, 3, 6);
    ASSERT_FALSE(m_pGraph->m_vBrackets.empty());
    const SRealPoint on = m_pGraph->m_vBrackets[0].m_Rect.Center();
    const SRealPoint data = m_pGraph->XConvertLogicalToDataPoint(on, false);
    m_pGraph->RegisterHelperControlHandle(static_cast<unsigned long>(pHelper->GetID()), 2, data,
                                          SRealPoint{0.2, 0.2}, false);
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(on, kGXE_Graph2DDataArea)), ECursorType(21));
    Drag({on, At(7, 7)}, kGXE_Graph2DDataArea);
    EXPECT_EQ(m_pGraph->m_eMouseMode, kGraphMouseControlHandle);
    EXPECT_EQ(pHelper->m_vCalls, (std::vector<std::string>{"down 2", "move 2", "move 2", "up 2"}));
    EXPECT_NEAR(pHelper->m_LastPoint.x, 7, 1e-9);
    EXPECT_DOUBLE_EQ(pHelper->m_fRangeStart, 3);
    EXPECT_EQ(m_pGraph->GetControlHandlePosition(static_cast<unsigned long>(pHelper->GetID()), 2), data);
    m_pGraph->UnregisterHelperControlHandle(static_cast<unsigned long>(pHelper->GetID()), 2);
    EXPECT_EQ(m_pGraph->GetControlHandlePosition(static_cast<unsigned long>(pHelper->GetID()), 2),
              (SRealPoint{0, 0}));
}

TEST_F(GUIGraph2DMouseTest, APredictionStrokeDrawsANewColumnAndRestoresAutoscale)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    Layout();
    m_pGraph->SetBaseAutoscale(kAutoscaleToData);
    m_pGraph->m_nLeftAutoscale = kAutoscaleFromZero;
    Page()->m_bDrawPrediction = true;
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(At(2, 2), kGXE_Graph2DDataArea)), ECursorType(46));
    m_pGraph->XMouseDown(State(At(1, 1), kGXE_Graph2DDataArea));
    EXPECT_EQ(m_pGraph->m_eMouseMode, kGraphMousePrediction);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleManual);
    EXPECT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleManual);
    const unsigned long nColumn = m_pGraph->m_nPredictionColumnID;
    auto* pPrediction = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumn));
    ASSERT_NE(pPrediction, nullptr);
    EXPECT_EQ(LastUndo(), Text(L"IDSX_DRAWPREDICTION"));
    const SRealPoint a = At(1, 1);
    const SRealPoint b = At(2, 3);
    m_pGraph->XMouseMoveWhileDown(State(b, kGXE_Graph2DDataArea), b, a, true);
    // No move, no point; outside the data area, no point.
    m_pGraph->XMouseMoveWhileDown(State(b, kGXE_Graph2DDataArea), b, b, false);
    const SRealPoint outside{-1, -1};
    m_pGraph->XMouseMoveWhileDown(State(outside, kGXE_Graph2DDataArea), outside, b, false);
    EXPECT_EQ(pPrediction->GetNumCells(), 1u);
    m_pGraph->XMouseUp(State(b, kGXE_Graph2DDataArea), b, b);
    EXPECT_FALSE(Page()->m_bDrawPrediction);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleToData);
    EXPECT_EQ(m_pGraph->m_nLeftAutoscale, kAutoscaleFromZero);
    double y = 0;
    ASSERT_TRUE(pPrediction->GetValidCellValue(0, &y, true));
    EXPECT_NEAR(y, 3, 1e-9);
}

TEST_F(GUIGraph2DMouseTest, AnAxisDragScrollsWithOneUndoStepAndClearsTheZoomHistory)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    Layout();
    m_pGraph->m_vZoomHistory.push_back(SUnzoomInfo{});
    const GRealRect middle = m_pGraph->m_BaseAxis.Area(GAxis::kAreaScrollMiddle)->m_Rect;
    const SRealPoint a = middle.Center();
    const SRealPoint b{a.x - m_pGraph->GetAreaRect(kGXE_Graph2DDataArea).Width() / 10, a.y};
    const std::size_t nSteps = UndoSteps();
    Drag({a, b, b});
    EXPECT_EQ(m_pGraph->m_eMouseMode, kGraphMouseBaseAxis);
    EXPECT_EQ(UndoSteps(), nSteps + 1);
    EXPECT_EQ(LastUndo(), Text(L"IDSX_GRAPHCHANGE"));
    EXPECT_NEAR(m_pGraph->GetBaseMin(), 1, 1e-6);
    EXPECT_NEAR(m_pGraph->GetBaseMax(), 11, 1e-6);
    EXPECT_TRUE(m_pGraph->m_vZoomHistory.empty());
}

TEST_F(GUIGraph2DMouseTest, AClickOnAnAxisEndEditsItAndAcceptingRecordsOneUndoStep)
{
    ShowTrace({1, 2, 3}, {1, 2, 3});
    // The tick labels' drawing lays out the edit areas.
    DrawAll();
    const SRealPoint end = m_pGraph->m_BaseAxis.Area(GAxis::kAreaEditMax)->m_Rect.Center();
    Drag({end});
    ASSERT_TRUE(m_pGraph->m_bEditActive);
    ASSERT_TRUE(m_pGraph->m_BaseAxis.m_Editor.IsEditing());
    m_pGraph->m_BaseAxis.m_Editor.OSSetSelection(0, -1);
    m_pGraph->m_BaseAxis.m_Editor.OSInsertText(L"20");
    const std::size_t nSteps = UndoSteps();
    m_pGraph->OnXSpecialEdit(kKeyReturn);
    EXPECT_FALSE(m_pGraph->m_bEditActive);
    EXPECT_DOUBLE_EQ(m_pGraph->GetBaseMax(), 20);
    EXPECT_EQ(m_pGraph->m_nBaseAutoscale, kAutoscaleManual);
    EXPECT_EQ(UndoSteps(), nSteps + 1);
    // Escape drops the typed value.
    Drag({end});
    m_pGraph->m_BaseAxis.m_Editor.OSSetSelection(0, -1);
    m_pGraph->m_BaseAxis.m_Editor.OSInsertText(L"30");
    m_pGraph->OnXSpecialEdit(kKeyCancel);
    EXPECT_DOUBLE_EQ(m_pGraph->GetBaseMax(), 20);
    EXPECT_EQ(UndoSteps(), nSteps + 1);
}

struct STabCase
{
    const char* m_pName;
    bool m_bRightAxis;
    EKeyboardEvent m_eKey;
    // The (mode, area) visited from the base minimum, one per key.
    std::vector<std::pair<EGraphMouseMode, uint32_t>> m_vVisited;
    // The left axis's ends equal, so that it draws no labels.
    bool m_bFlatLeft = false;
};

class GUIGraph2DTabTest : public GUIGraph2DMouseTest, public testing::WithParamInterface<STabCase>
{
};

TEST_P(GUIGraph2DTabTest, TabWalksTheAxisEndsInItsOrder)
{
    const STabCase& c = GetParam();
    GColumn* pY = ShowTrace({1, 2, 3}, {1, 2, 3});
    if (c.m_bRightAxis)
    {
        GColumn* pZ = AddColumn(m_pSet, L"Z", {3, 2, 1});
        m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(pZ->GetID()));
    }
    (void)pY;
    DrawAll();
    // Once the first layout's autoscale has run.
    if (c.m_bFlatLeft)
    {
        m_pGraph->SetTraceMax(m_pGraph->m_fLeftMin, false, false);
        DrawAll();
    }
    Drag({m_pGraph->m_BaseAxis.Area(GAxis::kAreaEditMin)->m_Rect.Center()});
    ASSERT_TRUE(m_pGraph->m_bEditActive);
    for (const auto& [eMode, nArea] : c.m_vVisited)
    {
        m_pGraph->OnXSpecialEdit(c.m_eKey);
        EXPECT_EQ(m_pGraph->m_eMouseMode, eMode);
        const GAxis& axis = eMode == kGraphMouseBaseAxis   ? m_pGraph->m_BaseAxis
                            : eMode == kGraphMouseLeftAxis ? m_pGraph->m_LeftAxis
                                                           : m_pGraph->m_RightAxis;
        EXPECT_EQ(axis.m_nHitArea, nArea);
        EXPECT_TRUE(axis.m_Editor.IsEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DTabTest,
                         testing::Values(STabCase{"leftOnly",
                                                  false,
                                                  kKeyTab,
                                                  {{kGraphMouseBaseAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseLeftAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseLeftAxis, GAxis::kHitEditMin},
                                                   {kGraphMouseBaseAxis, GAxis::kHitEditMin}}},
                                         STabCase{"withRight",
                                                  true,
                                                  kKeyTab,
                                                  {{kGraphMouseBaseAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseRightAxis, GAxis::kHitEditMin},
                                                   {kGraphMouseRightAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseLeftAxis, GAxis::kHitEditMax}}},
                                         STabCase{"backTab",
                                                  true,
                                                  kKeyBackTab,
                                                  {{kGraphMouseLeftAxis, GAxis::kHitEditMin},
                                                   {kGraphMouseLeftAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseRightAxis, GAxis::kHitEditMax}}},
                                         // Ends without a drawn label are passed over.
                                         STabCase{"skipsEndsWithoutLabels",
                                                  false,
                                                  kKeyTab,
                                                  {{kGraphMouseBaseAxis, GAxis::kHitEditMax},
                                                   {kGraphMouseBaseAxis, GAxis::kHitEditMin},
                                                   {kGraphMouseBaseAxis, GAxis::kHitEditMax}},
                                                  true}),
                         [](const testing::TestParamInfo<STabCase>& info) { return info.param.m_pName; });

namespace
{
// A Cartesian graph that notes the axis titles clicked instead of showing their column menu.
class TitleClickGraph : public GUIGraphCartesian
{
public:
    using GUIGraphCartesian::GUIGraphCartesian;
    void OS_XHandleAxisLabelClick(const SXMouseState&, EAxisType eAxis) override
    {
        m_vClicked.push_back(eAxis);
    }
    std::vector<EAxisType> m_vClicked;
};
} // namespace

// The minimum's edit area reaches left over the axis title beside the lowest label; there the title's hint
// and cursor show, and a press offers the axis's columns as they say. On the label itself it edits the end.
TEST_F(GUIGraph2DMouseTest, APressOnAnAxisTitleOffersItsColumnsWhereAnEndsEditAreaReachesToo)
{
    auto* pGraph = static_cast<TitleClickGraph*>(MakePageObject<TitleClickGraph>(Page()));
    Page()->InsertObject(pGraph, 0, false);
    pGraph->SetXBounds(GRealRect(0, 0, 6, 2));
    m_pGraph = pGraph;
    ShowTrace({1, 2, 3}, {1, 2, 3});
    DrawAll();
    const GRealRect title = pGraph->GetAreaRect(kGXE_Graph2DYAxisTitle);
    const GRealRect editMin = pGraph->m_LeftAxis.Area(GAxis::kAreaEditMin)->m_Rect;
    ASSERT_LT(editMin.left, title.right);
    const double y = (editMin.top + std::min(editMin.bottom, title.bottom)) / 2;
    const SRealPoint onTitle{(title.left + title.right) / 2, y};
    ASSERT_TRUE(editMin.IsInside(onTitle));
    ASSERT_EQ(State(onTitle).m_sAreaKey, kGXE_Graph2DYAxisTitle);
    EXPECT_EQ(pGraph->GetXTooltipText(State(onTitle)), Text(L"IDSX_GRAPH_TOOLTIP_Y_LABEL"));
    Drag({onTitle});
    EXPECT_EQ(pGraph->m_vClicked, std::vector<EAxisType>{kAxisY});
    EXPECT_EQ(pGraph->m_eMouseMode, kGraphMouseNone);
    EXPECT_FALSE(pGraph->m_bEditActive);
    EXPECT_FALSE(pGraph->m_LeftAxis.m_Editor.IsEditing());

    Drag({SRealPoint{(title.right + pGraph->GetAreaRect(kGXE_Graph2DDataArea).left) / 2, y}});
    EXPECT_EQ(pGraph->m_vClicked.size(), 1u);
    EXPECT_TRUE(pGraph->m_LeftAxis.m_Editor.IsEditing());
    pGraph->OnXSpecialEdit(kKeyCancel);
}

// ---- Cursors, tooltips, hover and double click

TEST_F(GUIGraph2DMouseTest, CursorsAndTooltipsFollowTheAreaAndTheBrackets)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    RecordingHelper* pHelper = AddHelper(pY, 3, 6);
    ASSERT_EQ(m_pGraph->m_vBrackets.size(), 2u);
    const SRealPoint left = m_pGraph->m_vBrackets[0].m_Rect.Center();
    const SRealPoint right = m_pGraph->m_vBrackets[1].m_Rect.Center();
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(SRealPoint{0.01, 0.01})), kCursorArrow);
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(At(8, 1))), ECursorType(18));
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(left)), ECursorType(34));
    EXPECT_EQ(m_pGraph->XGetCursorTypeFromMouse(State(right)), ECursorType(35));
    // A data helper without text keeps the area's tooltip; with text it names the helper.
    EXPECT_EQ(m_pGraph->GetXTooltipText(State(left, kGXE_Graph2DDataArea)),
              m_pGraph->m_ElementAreas[kGXE_Graph2DDataArea].m_sTooltip);
    pHelper->m_vDisplayStrings = {L"Integral: 7"};
    cppstring sExpected = Text(L"IDSX_GRAPH_TOOLTIP_MAXBRACKET_WITH_HELPER");
    GTextUtils::StringReplace(&sExpected, Text(L"IDSX_GRAPH_TOOLTIP_BRACKET_WITH_HELPER_SUB"),
                              L"Integral: 7");
    EXPECT_EQ(m_pGraph->GetXTooltipText(State(right, kGXE_Graph2DDataArea)), sExpected);
}

TEST_F(GUIGraph2DMouseTest, HoverMovesTheExamineLineOnlyInsideTheDataArea)
{
    ShowTrace({1, 2, 3, 4}, {1, 4, 9, 16});
    Layout();
    m_pGraph->Message(GMsg::kExamineOn, nullptr);
    m_pListener->m_vExamined.clear();
    m_pGraph->m_MousePosition = At(3, 0.5);
    m_pGraph->XHandleMousePositionChange();
    EXPECT_NEAR(m_pGraph->m_ExaminePoint.x, 3, 1e-9);
    ASSERT_EQ(m_pListener->m_vExamined.size(), 1u);
    // The same position again, and a position outside the data area, move nothing.
    m_pGraph->XHandleMousePositionChange();
    m_pGraph->m_MousePosition = SRealPoint{0.01, 0.01};
    m_pGraph->XHandleMousePositionChange();
    EXPECT_EQ(m_pListener->m_vExamined.size(), 1u);
    EXPECT_NEAR(m_pGraph->m_ExaminePoint.x, 3, 1e-9);
}

TEST_F(GUIGraph2DMouseTest, ADoubleClickBesideEveryMarkerOpensTheGraphsOptions)
{
    ShowTrace({2, 5}, {2, 5});
    DrawPlot();
    m_pGraph->HandleDoubleClick(State(At(5, 5.8), kGXE_Graph2DDataArea));
    ASSERT_EQ(Page()->m_vEdits.size(), 1u);
    EXPECT_EQ(std::get<0>(Page()->m_vEdits.front()), kStdObjectTypePageGraphCartesian);
    // On a marker it is the column's options instead.
    Page()->m_vEdits.clear();
    m_pGraph->HandleDoubleClick(State(At(5, 5), kGXE_Graph2DDataArea));
    EXPECT_TRUE(Page()->m_vEdits.empty());
}

// ---- Keys

TEST_F(GUIGraph2DMouseTest, NudgesWithTheAnchorExtendTheRegionFromIt)
{
    ShowTrace({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    Layout();
    EXPECT_FALSE(m_pGraph->OnXKeyboardEvent(kKeyRight)); // examine off: not taken
    m_pGraph->Message(GMsg::kExamineOn, nullptr);
    m_pGraph->DoUpdateExamine(SRealPoint{2, 0});
    EXPECT_FALSE(m_pGraph->OnXKeyboardEvent(kKeyInsert));
    EXPECT_TRUE(m_pGraph->m_bKeyboardAnchorActive);
    EXPECT_TRUE(m_pGraph->OnXKeyboardEvent(kKeyRight));
    EXPECT_TRUE(m_pGraph->OnXKeyboardEvent(kKeyRight));
    EXPECT_DOUBLE_EQ(m_pGraph->m_ExaminePoint.x, 4);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.left, 2);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.right, 4);
    ASSERT_FALSE(m_pListener->m_vSelections.empty());
    EXPECT_EQ(m_pListener->m_vSelections.back().m_vColumnSelections.back().m_vStarts,
              (std::vector<int64_t>{1}));
    EXPECT_EQ(m_pListener->m_vSelections.back().m_vColumnSelections.back().m_vEnds,
              (std::vector<int64_t>{3}));
    // Insert again lets go of the anchor; the region stays.
    m_pGraph->OnXKeyboardEvent(kKeyInsert);
    EXPECT_FALSE(m_pGraph->m_bKeyboardAnchorActive);
    m_pGraph->OnXKeyboardEvent(kKeyLeft);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.right, 4);
}

// ---- Drops

class GUIGraph2DDropTest : public GUIGraph2DMouseTest
{
protected:
    void SetUp() override
    {
        GUIGraph2DMouseTest::SetUp();
        m_pY = ShowTrace({1, 2, 3}, {1, 2, 3});
        m_pZ = AddColumn(m_pSet, L"Z", {3, 2, 1});
        Layout();
    }
    std::unique_ptr<GDragInfo> DragOf(const std::vector<uint64_t>& vIDs, bool bFromHere)
    {
        auto pDrag = std::make_unique<GDragInfo>();
        pDrag->SetObjectIDs(vIDs);
        pDrag->m_pSourceElement = bFromHere ? m_pGraph : nullptr;
        pDrag->m_vOperations = {kDragOperationCopy, kDragOperationMove};
        m_pGraph->XDragPrepareElementAreas(*pDrag);
        return pDrag;
    }
    bool Allowed(GDragInfo& drag, const wchar_t* pArea)
    {
        m_pGraph->XClearCurrentDropArea();
        return m_pGraph->XDragOperationAllowedInArea(drag, pArea, SXMouseState());
    }
    GColumn* m_pY = nullptr;
    GColumn* m_pZ = nullptr;
};

struct SAllowedCase
{
    const char* m_pName;
    int m_nWhat; // 0 the new column Z, 1 the trace Y, 2 the base X, 3 the data set
    bool m_bFromHere;
    bool m_bBase, m_bData, m_bLeft, m_bRight;
};

class GUIGraph2DAllowedTest : public GUIGraph2DDropTest, public testing::WithParamInterface<SAllowedCase>
{
};

TEST_P(GUIGraph2DAllowedTest, DropTargetsTakeWhatTheyCanAdd)
{
    const SAllowedCase& c = GetParam();
    const uint64_t nID = c.m_nWhat == 0   ? m_pZ->GetID()
                         : c.m_nWhat == 1 ? m_pY->GetID()
                         : c.m_nWhat == 2 ? m_pX->GetID()
                                          : m_pSet->GetID();
    std::unique_ptr<GDragInfo> pDrag = DragOf({nID}, c.m_bFromHere);
    EXPECT_EQ(Allowed(*pDrag, kGXE_Graph2DXAxisDropTarget), c.m_bBase);
    EXPECT_EQ(Allowed(*pDrag, kGXE_Graph2DDataArea), c.m_bData);
    EXPECT_EQ(Allowed(*pDrag, kGXE_Graph2DYAxisDropTarget), c.m_bLeft);
    EXPECT_EQ(Allowed(*pDrag, kGXE_Graph2DRightYAxisDropTarget), c.m_bRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIGraph2DAllowedTest,
                         testing::Values(SAllowedCase{"newColumn", 0, false, true, true, true, true},
                                         SAllowedCase{"ownTrace", 1, true, true, false, false, false},
                                         SAllowedCase{"ownBase", 2, true, false, false, false, false},
                                         SAllowedCase{"traceFromElsewhere", 1, false, true, false, false,
                                                      true},
                                         SAllowedCase{"dataSet", 3, false, false, true, false, false}),
                         [](const testing::TestParamInfo<SAllowedCase>& info) { return info.param.m_pName; });

TEST_F(GUIGraph2DDropTest, DropsPutColumnsOnTheAxes)
{
    // On the left axis: a new trace.
    std::unique_ptr<GDragInfo> pDrag = DragOf({m_pZ->GetID()}, false);
    EXPECT_TRUE(m_pGraph->XDragPerformDropInArea(*pDrag, kGXE_Graph2DYAxisDropTarget));
    EXPECT_TRUE(m_pGraph->IsLeftYAxisTraceID(static_cast<unsigned long>(m_pZ->GetID())));
    EXPECT_EQ(LastUndo(), Text(L"IDSX_DRAGANDDROP"));
    // Right to left moves it.
    m_pGraph->RemoveTraceID(static_cast<unsigned long>(m_pZ->GetID()));
    m_pGraph->AppendRightYAxisTraceID(static_cast<unsigned long>(m_pZ->GetID()));
    EXPECT_TRUE(m_pGraph->XDragPerformDropInArea(*pDrag, kGXE_Graph2DYAxisDropTarget));
    EXPECT_FALSE(m_pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(m_pZ->GetID())));
    EXPECT_TRUE(m_pGraph->IsLeftYAxisTraceID(static_cast<unsigned long>(m_pZ->GetID())));
    // Already there: nothing to add.
    EXPECT_FALSE(m_pGraph->XDragPerformDropInArea(*pDrag, kGXE_Graph2DYAxisDropTarget));
    // On the base axis.
    std::unique_ptr<GDragInfo> pOwn = DragOf({m_pY->GetID()}, true);
    EXPECT_TRUE(m_pGraph->XDragPerformDropInArea(*pOwn, kGXE_Graph2DXAxisDropTarget));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pY->GetID());
}

TEST_F(GUIGraph2DDropTest, ADataSetDroppedOnThePlotReplacesEveryTrace)
{
    GDataSet* pOther = AddSet(L"Other");
    GColumn* pT = AddColumn(pOther, L"T", {0, 1});
    GColumn* pA = AddColumn(pOther, L"A", {5, 6});
    GColumn* pB = AddColumn(pOther, L"B", {7, 8});
    std::unique_ptr<GDragInfo> pDrag = DragOf({pOther->GetID()}, false);
    EXPECT_TRUE(m_pGraph->XDragPerformDropInArea(*pDrag, kGXE_Graph2DDataArea));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), pT->GetID());
    EXPECT_EQ(m_pGraph->GetTraceIDs(false), (std::vector<uint64_t>{pA->GetID(), pB->GetID()}));
}

TEST_F(GUIGraph2DDropTest, DroppedIDsThatNameNoColumnAreLeftOutBeforeAnythingChanges)
{
    GDataSet* pOther = AddSet(L"Other");
    const uint64_t nGone = m_pZ->GetID() + 100000;
    const std::size_t nSteps = UndoSteps();
    const std::vector<uint64_t> vTraces = m_pGraph->GetTraceIDs(false);
    // Nothing that names a column: no step, no change, refused.
    for (const std::vector<uint64_t>& vIDs :
         {std::vector<uint64_t>{nGone}, std::vector<uint64_t>{Page()->GetID()},
          std::vector<uint64_t>{pOther->GetID(), nGone}})
    {
        std::unique_ptr<GDragInfo> pDrag = DragOf(vIDs, false);
        for (const wchar_t* pArea : {kGXE_Graph2DXAxisDropTarget, kGXE_Graph2DYAxisDropTarget,
                                     kGXE_Graph2DRightYAxisDropTarget, kGXE_Graph2DDataArea})
            EXPECT_FALSE(m_pGraph->XDragPerformDropInArea(*pDrag, pArea));
    }
    EXPECT_EQ(UndoSteps(), nSteps);
    EXPECT_EQ(m_pGraph->GetTraceIDs(false), vTraces);
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pX->GetID());
    EXPECT_FALSE(m_pGraph->HasRightYAxis());
    // A stale ID before a column on the base axis: the column is taken, not the stale ID.
    std::unique_ptr<GDragInfo> pMixed = DragOf({nGone, m_pZ->GetID()}, false);
    EXPECT_TRUE(m_pGraph->XDragPerformDropInArea(*pMixed, kGXE_Graph2DXAxisDropTarget));
    EXPECT_EQ(m_pGraph->GetBaseColumnID(), m_pZ->GetID());
}

// ---- Selections both ways

TEST_F(GUIGraph2DMouseTest, SelectionsGoBothWaysBetweenAGraphAndTwoTablesWithoutEcho)
{
    GColumn* pY = ShowTrace({1, 2, 3, 4}, {1, 2, 3, 4});
    auto* pLinked = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    GDataSet* pOther = AddSet(L"Other");
    GColumn* pT = AddColumn(pOther, L"X", {1, 3});
    GColumn* pU = AddColumn(pOther, L"U", {5, 6});
    pLinked->SetBaseColumnID(static_cast<unsigned long>(pT->GetID()), true);
    pLinked->AppendTraceID(static_cast<unsigned long>(pU->GetID()), 0);
    m_pGraph->SetXLinkIDs({pLinked->GetID()});
    auto* pTable1 = Create<GUITable>(kStdObjectTypePageTable);
    auto* pTable2 = Create<GUITable>(kStdObjectTypePageTable);
    ASSERT_NE(pTable1, nullptr);
    ASSERT_NE(pTable2, nullptr);
    m_pGraph->SetSelectionRect(GRealRect(2.5, 0, 4, 0), true);
    // One record to every page object, tables included, with the rows of the linked graph's pairs too.
    ASSERT_EQ(m_pListener->m_vSelections.size(), 1u);
    const SSetTableSelectionFromGraph& record = m_pListener->m_vSelections.front();
    ASSERT_EQ(record.m_vColumnSelections.size(), 4u);
    EXPECT_EQ(record.m_vColumnSelections[2].m_nColumnID, pT->GetID());
    EXPECT_EQ(record.m_vColumnSelections[3].m_vStarts, (std::vector<int64_t>{1}));
    // Each table takes the graph's runs as its selection, without answering back.
    for (GUITable* pTable : {pTable1, pTable2})
    {
        ASSERT_EQ(pTable->m_vSelection.size(), record.m_vColumnSelections.size());
        EXPECT_EQ(pTable->m_vSelection[3].m_vStarts, (std::vector<int64_t>{1}));
    }
    (void)pY;
    // Back from a table through the base column: the graph takes the range and says nothing more.
    SSetGraphSelectionFromTable fromTable{m_pX->GetID(), 1, 2, 0};
    m_pX->Broadcast(GMsg::kTableSelectionChanged, &fromTable);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.left, 1);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.right, 2);
    EXPECT_TRUE(m_pGraph->m_bHasSelection);
    EXPECT_EQ(m_pListener->m_vSelections.size(), 1u);
    // The graph's own selection coming back, or a column it does not plot, is ignored.
    SSetGraphSelectionFromTable own{m_pX->GetID(), 3, 4, m_pGraph->GetID(), 2, 3};
    m_pX->Broadcast(GMsg::kTableSelectionChanged, &own);
    SSetGraphSelectionFromTable ownRows{pY->GetID(), 3, 4, m_pGraph->GetID(), 2, 3};
    pY->Broadcast(GMsg::kTableSelectionChanged, &ownRows);
    // Rows of a plotted column: the base values of those rows, for the graph that plots it alone.
    SSetGraphSelectionFromTable rows{pU->GetID(), 5, 6, 0, 0, 1};
    pU->Broadcast(GMsg::kTableSelectionChanged, &rows);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.left, 1);
    EXPECT_DOUBLE_EQ(m_pGraph->m_SelectionRect.right, 2);
    EXPECT_DOUBLE_EQ(pLinked->m_SelectionRect.left, 1);
    EXPECT_DOUBLE_EQ(pLinked->m_SelectionRect.right, 3);
    EXPECT_TRUE(pLinked->m_bHasSelection);
    EXPECT_EQ(m_pListener->m_vSelections.size(), 1u);
}
} // namespace
