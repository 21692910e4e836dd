/*
 * Checks the gauge's range, needle, links to graphs, units conversion, name layout, mouse editing
 * and saving. The range lives in the gauge's axis and is reached by several paths: the options,
 * the setters, autoscaling, messages from linked graphs, dragging and typing. The fixture
 * registers a listener on the gauge, and Heard() reports which axis messages it received since the
 * last call. Tests that need an exact range write the axis fields directly, because the options
 * would correct some of those ranges.
 */
#include "TablesMeters/GUIGauge.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Pages/GDrawing.h"
#include "Pages/GXStTextPen.h"
#include "Pages/PageTestSupport.h"

#include <cmath>
#include <numbers>
#include <sstream>

// A gauge of the default size on the page, a data set "Run" with a column "Temperature" in °C, and a
// listener that records what the gauge broadcasts.
class GUIGaugeTest : public PageObjectTest
{
protected:
    void SetUp() override
    {
        PageObjectTest::SetUp();
        m_pGauge = Create<GUIGauge>(kStdObjectTypePageGauge);
        ASSERT_NE(m_pGauge, nullptr);
        // The bounds must be set before the areas are laid out from them. At 72 to the unit they
        // come to 266.4 by 157.2, and the target of 267 by 158 is that rounded up.
        m_pGauge->SetXBounds(GRealRect(0, 0, 3.7, 2.183));
        m_pTarget = GXDrawingTarget::MakeRecording(267, 158);
        m_pGauge->ResizeElementAreas(m_pTarget->GetContext());
        m_pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
        m_pColumn = m_pSet->AddNewColumn(L"Temperature");
        m_pColumn->SetUnits(L"C");
        // Stands from 5 to 6 across, clear of the gauge that ends at 3.7.
        m_pListener = AddObject(GRealRect(5, 0, 6, 1));
        m_pGauge->RegisterListener(m_pListener->GetID());
    }

    SGUIGaugeDlgOptions Options() const { return m_pGauge->GetSGUIGaugeDlgOptions(); }
    // Goes through the options as the dialog's settings do, so the corrections for equal or
    // non-positive ends apply. The other options keep their current values.
    void SetRange(double fMin, double fMax, bool bLog = false)
    {
        SGUIGaugeDlgOptions options = Options();
        options.m_fMin = fMin;
        options.m_fMax = fMax;
        options.m_bLog = bLog;
        m_pGauge->SetSGUIGaugeDlgOptions(options);
    }
    // Keeps just the two axis messages, in the order received, and empties the listener's list. A
    // bare call therefore discards what came before, and the next call reports only what followed.
    std::vector<GMsg::EMessage> Heard()
    {
        std::vector<GMsg::EMessage> vHeard;
        for (GMsg::EMessage e : m_pListener->m_vReceived)
        {
            if (e == GMsg::kAxisRangeChanged || e == GMsg::kAxisLogChanged)
                vHeard.push_back(e);
        }
        m_pListener->m_vReceived.clear();
        return vHeard;
    }

    GUIGauge* m_pGauge = nullptr;
    std::unique_ptr<GXDrawingTarget> m_pTarget;
    GDataSet* m_pSet = nullptr;
    GColumn* m_pColumn = nullptr;
    TestPageObject* m_pListener = nullptr;
};

TEST_F(GUIGaugeTest, OptionRangesFallBackToTheDefaultsAndStayPositiveOnALogScale)
{
    struct Case
    {
        double fMin, fMax;
        bool bLog;
        double fExpectedMin, fExpectedMax;
    };
    // Equal ends give the default range, 0 to 100 on a linear scale and 1 to 1000000 on a log
    // scale. On a log scale the minimum -5 becomes 1 while the maximum 50 stays; on a linear scale
    // -5 is kept. A reversed range such as 80 to 20 is allowed and must not be swapped.
    const Case cases[] = {{5, 5, false, 0, 100},
                          {5, 5, true, 1, 1000000},
                          {-5, 50, true, 1, 50},
                          {-5, 50, false, -5, 50},
                          {80, 20, false, 80, 20}};
    for (const Case& c : cases)
    {
        // Returns to a linear 0 to 100 first, so a case does not inherit the range or scale of the
        // one before it.
        SetRange(0, 100, false);
        SetRange(c.fMin, c.fMax, c.bLog);
        EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), c.fExpectedMin) << c.fMin << " " << c.bLog;
        EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), c.fExpectedMax) << c.fMin << " " << c.bLog;
        EXPECT_EQ(m_pGauge->m_Axis.m_bLog, c.bLog);
    }
    EXPECT_FALSE(GUIGauge::GetDefaultSGUIGaugeDlgOptions().m_bAutoscale);
}

TEST_F(GUIGaugeTest, SettersBroadcastOnlyARealChangeAndIgnoreNaN)
{
    Heard();
    // The minimum is already 0, so although a broadcast is asked for, nothing changes and nothing
    // is sent.
    m_pGauge->SetMin(0, true);
    EXPECT_TRUE(Heard().empty());
    m_pGauge->SetMin(NAN, true);
    m_pGauge->SetMax(NAN, true);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), 0);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), 100);
    EXPECT_TRUE(Heard().empty());
    // A log scale over a minimum of 0 takes 1 as its minimum: 262, then 261.
    m_pGauge->SetLog(true);
    // The order is part of the check: listeners hear of the log scale first and of the corrected
    // minimum after it. Setting the log scale a second time must stay silent.
    EXPECT_EQ(Heard(), (std::vector<GMsg::EMessage>{GMsg::kAxisLogChanged, GMsg::kAxisRangeChanged}));
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), 1);
    m_pGauge->SetLog(true);
    EXPECT_TRUE(Heard().empty());
    // The product overflows a double to infinity, which must not become the maximum.
    m_pGauge->SetMax(1e300 * 1e300, false);
    EXPECT_TRUE(std::isfinite(m_pGauge->GetMax()));
}

TEST_F(GUIGaugeTest, AutoscaleMovesOnlyTheEndTheValuePassed)
{
    m_pGauge->m_bAutoscale = true;
    // 133 passes the maximum of 100, so the maximum moves beyond the value and the minimum stays
    // at 0. The later -20 does the reverse and must leave the new maximum untouched.
    m_pGauge->ChangeMeterValue(133);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), 0);
    EXPECT_GT(m_pGauge->GetMax(), 133);
    const double fMax = m_pGauge->GetMax();
    m_pGauge->ChangeMeterValue(-20);
    EXPECT_LT(m_pGauge->GetMin(), -20);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), fMax);
    // Within the range nothing moves; without autoscale neither.
    m_pGauge->ChangeMeterValue(50);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), fMax);
    m_pGauge->m_bAutoscale = false;
    m_pGauge->ChangeMeterValue(1000);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), fMax);
}

TEST_F(GUIGaugeTest, TheNeedleIsPinnedAtThePassedEndAndAbsentForAnEmptyRange)
{
    // Both end angles are taken while the range is 0 to 100. The sweep is centred on pi/2, with
    // the minimum at the larger angle, so the angle falls as the value rises.
    const double fAtMax = m_pGauge->m_Axis.XGetHemisphereAngleFromData(100);
    const double fAtMin = m_pGauge->m_Axis.XGetHemisphereAngleFromData(0);
    EXPECT_NEAR(fAtMin, (std::numbers::pi + GUIGauge::kfSweep) / 2, 1e-12);
    EXPECT_NEAR(fAtMax, (std::numbers::pi - GUIGauge::kfSweep) / 2, 1e-12);
    struct Case
    {
        double fValue;
        double fAngle;
    };
    // 150 stops at the angle of the maximum and -3 at that of the minimum. 50 is the middle of the
    // range and points to pi/2.
    for (const Case& c : {Case{150, fAtMax}, Case{-3, fAtMin}, Case{50, std::numbers::pi / 2}})
    {
        m_pGauge->ChangeMeterValue(c.fValue);
        EXPECT_NEAR(m_pGauge->GetNeedleAngle(), c.fAngle, 1e-12) << c.fValue;
    }
    // Counts the polygons in one drawing of the part that comes after the cached bitmap, where the
    // needle is the one polygon expected.
    auto needles = [&]
    {
        m_pTarget->GetRecorder()->Clear();
        m_pGauge->XDrawAfterCachedBitmap(m_pTarget->GetContext());
        std::size_t n = 0;
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
            n += p.m_eKind == EXRecordedKind::kPolygon ? 1 : 0;
        return n;
    };
    EXPECT_EQ(needles(), 1u);
    // Written straight to the axis, since the options would replace equal ends with the default
    // range. A range without span has no angle for a value, so the angle is NaN and the needle
    // must not be drawn.
    m_pGauge->m_Axis.m_fMax = m_pGauge->m_Axis.m_fMin;
    EXPECT_TRUE(std::isnan(m_pGauge->GetNeedleAngle()));
    EXPECT_EQ(needles(), 0u);
    EXPECT_TRUE(std::isnan(m_pGauge->GetThetaInRadians(3)));
}

TEST_F(GUIGaugeTest, OnlyLinkedGraphsMoveTheRange)
{
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    m_pGauge->AddYLinkIDs(static_cast<unsigned long>(pGraph->GetID()));
    Heard();
    // The message names the graph that is not linked, so the minimum stays 0. The same message
    // under the linked graph's ID moves it to -10, and the gauge then sends one range message of
    // its own.
    SRangeChange change{2, -10, static_cast<unsigned long>(pOther->GetID())};
    m_pGauge->Message(GMsg::kAxisRangeChanged, &change);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), 0);
    change.m_nGraphID = static_cast<unsigned long>(pGraph->GetID());
    m_pGauge->Message(GMsg::kAxisRangeChanged, &change);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), -10);
    EXPECT_EQ(Heard(), std::vector<GMsg::EMessage>{GMsg::kAxisRangeChanged});
    SLogChange log{1, true, static_cast<unsigned long>(pGraph->GetID())};
    m_pGauge->Message(GMsg::kAxisLogChanged, &log);
    EXPECT_TRUE(m_pGauge->m_Axis.m_bLog);
    // The link's range follows the gauge.
    EXPECT_DOUBLE_EQ(m_pGauge->GetYLinkMin(), m_pGauge->GetMin());
    // Setting the link's end writes the gauge's own range, so a graph in the group can move the
    // dial this way.
    m_pGauge->SetYLinkMax(40);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), 40);
}

TEST_F(GUIGaugeTest, AUnitsChangeByTheUserConvertsTheEnds)
{
    m_pGauge->ChangeToNewColumnID(m_pColumn->GetID());
    SColumnChangeUnits change;
    change.m_nColumnID = m_pColumn->GetID();
    // The shared pointer owns the parsed tree and frees it through DeleteTree instead of a plain
    // delete.
    change.m_Conversion.m_pTree = std::shared_ptr<GTreeNode>(
        GParser::ParseString(L"x*9/5+32"), [](GTreeNode* pRoot) { GTreeNode::DeleteTree(pRoot); });
    // The ends agree with the equation: 0*9/5+32 = 32 and 100*9/5+32 = 212.
    change.m_fFromMin = 0;
    change.m_fFromMax = 100;
    change.m_fToMin = 32;
    change.m_fToMax = 212;
    struct Case
    {
        double fMin, fMax, fNewMin, fNewMax;
    };
    // 10 and 40 become 50 and 104 by the same equation. The reversed range 100 to 0 becomes 212 to
    // 32, so the ends are converted one by one and keep their direction.
    for (const Case& c : {Case{0, 100, 32, 212}, Case{10, 40, 50, 104}, Case{100, 0, 212, 32}})
    {
        m_pGauge->m_Axis.m_fMin = c.fMin;
        m_pGauge->m_Axis.m_fMax = c.fMax;
        // Without the user's start of the change nothing converts.
        m_pGauge->Message(GMsg::kUnitsSwitched, &change);
        EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), c.fMin);
        // Arms the conversion for the next switch. The switch clears the flag, and for that reason
        // the next case can begin by showing that an unannounced switch does nothing.
        m_pGauge->Message(GMsg::kSensorUnitsChanging, m_pColumn);
        m_pGauge->Message(GMsg::kUnitsSwitched, &change);
        EXPECT_NEAR(m_pGauge->GetMin(), c.fNewMin, 1e-9);
        EXPECT_NEAR(m_pGauge->GetMax(), c.fNewMax, 1e-9);
        EXPECT_FALSE(m_pGauge->m_bUserUnitsChangePending);
    }
}

TEST_F(GUIGaugeTest, TheColumnNameTakesTheFirstFormThatFits)
{
    m_pColumn->SetName(L"A Rather Long Temperature Name", false);
    m_pColumn->SetShortName(L"T");
    m_pGauge->ChangeToNewColumnID(m_pColumn->GetID());
    GXDrawingContext* pContext = m_pTarget->GetContext();
    m_pGauge->ResizeElementAreas(pContext);
    EXPECT_GE(m_pGauge->m_nColumnNameFontSize, 3);
    GFontSpec font;
    GDrawing::SetFontFromDefaultFontSpec(&font, true);
    // The pen measures with the size the gauge chose, so the widths below are those the gauge
    // compares against.
    font.m_nFontSize = m_pGauge->m_nColumnNameFontSize;
    GXStTextPen pen(pContext, &font);
    const double fLong = pen.OSGetDrawAtPointExtent(m_pColumn->GetNameWithUnits()).x;
    const double fShort = pen.OSGetDrawAtPointExtent(m_pColumn->GetShortNameWithUnits()).x;
    // A little more than the long text's width takes the full name, and just over the short text's
    // width takes the short name. When neither fits, as with 0.001, the full name is used again
    // rather than none.
    EXPECT_EQ(m_pGauge->ChooseColumnNameText(pContext, fLong + 1), m_pColumn->GetNameWithUnits());
    EXPECT_EQ(m_pGauge->ChooseColumnNameText(pContext, fShort + 0.001), m_pColumn->GetShortNameWithUnits());
    EXPECT_EQ(m_pGauge->ChooseColumnNameText(pContext, 0.001), m_pColumn->GetNameWithUnits());
    // A hidden name leaves the whole interior to the dial.
    m_pGauge->m_bHideColumnName = true;
    m_pGauge->ResizeElementAreas(pContext);
    EXPECT_NEAR(m_pGauge->m_Axis.m_AxisRect.top, m_pGauge->GetXInteriorBounds().top, 1e-9);
}

TEST_F(GUIGaugeTest, TheInitialRangeComesFromAGraphOfTheColumn)
{
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    pGraph->AppendTraceID(static_cast<unsigned long>(m_pColumn->GetID()), 0);
    pGraph->SetTraceMin(-4, false, false);
    pGraph->SetTraceMax(16, false, false);
    SGUIGaugeDlgOptions options = Options();
    options.m_sColumnName = m_pColumn->GetName();
    // With both ends marked unknown, the options' own numbers do not count and the gauge takes -4
    // to 16 from the graph that plots the column. The column is named by text in the options and
    // found from it.
    options.m_bMinKnown = options.m_bMaxKnown = false;
    m_pGauge->SetSGUIGaugeDlgOptions(options);
    EXPECT_EQ(m_pGauge->m_nColumnID, m_pColumn->GetID());
    EXPECT_DOUBLE_EQ(m_pGauge->GetMin(), -4);
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), 16);
    EXPECT_EQ(Options().m_sColumnName, m_pColumn->GetName());
    // A gauge copying the newest one keeps its own column.
    GColumn* pOther = m_pSet->AddNewColumn(L"Pressure");
    auto* pSecond = Create<GUIGauge>(kStdObjectTypePageGauge);
    pSecond->ChangeToNewColumnID(pOther->GetID());
    pSecond->CopyFromMostRecentlyCreated(m_pGauge);
    EXPECT_EQ(pSecond->m_nColumnID, pOther->GetID());
}

TEST_F(GUIGaugeTest, DraggingOrTypingAnEndIsOneUndoStep)
{
    // As if the gauge stood 4 in right and 3 in down on the page.
    const ElementDrag drag(m_pGauge, {4, 3});
    GAxis& axis = m_pGauge->m_Axis;
    // Lays the scroll area over the whole axis by hand, so the press at (3.2, 1.0) is sure to
    // start a scroll.
    axis.Area(GAxis::kAreaScrollMiddle)->m_Rect = axis.m_AxisRect;
    SXMouseState state;
    state.m_Point = {3.2, 1.0};
    ASSERT_TRUE(axis.m_AxisRect.IsInside(state.m_Point));
    m_pGauge->XMouseDown(state);
    ASSERT_EQ(m_pGauge->m_nMouseTarget, 1);
    // Read after the press, so the single step counted later comes from the drag and its release.
    // Two moves and a release must not leave a step apiece.
    std::size_t nSteps = Brain()->m_UndoStack.size();
    EXPECT_EQ(drag.MoveTo(state, {3.2, 0.8}, true), kActionHandledByElement);
    drag.MoveTo(state, {3.2, 0.6}, false);
    drag.ReleaseAt(state, {3.2, 0.6});
    ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_GAUGECHANGE"));
    // Scrolled by the 0.4 in dragged up, the span kept.
    EXPECT_NEAR(m_pGauge->GetMin(), -0.4 * 100 / axis.m_AxisRect.Height(), 1e-9);
    // A scroll shifts both ends by the same amount. A span other than 100 would mean that the drag
    // had stretched the axis.
    EXPECT_NEAR(m_pGauge->GetMax() - m_pGauge->GetMin(), 100, 1e-9);

    // A click on the maximum's value opens the editor; what is typed becomes the end.
    m_pGauge->OS_XInitializeOSUIObject(Page());
    // Emptied because it still covers the axis from the drag above. The press must land in the
    // maximum's edit area alone.
    axis.Area(GAxis::kAreaScrollMiddle)->m_Rect = GRealRect();
    axis.Area(GAxis::kAreaEditMax)->m_Rect = GRealRect(3.0, 1.6, 3.5, 1.9);
    state.m_Point = {3.2, 1.7};
    m_pGauge->XMouseDown(state);
    // Released where it was pressed, which makes it a click rather than a drag and opens the
    // editor.
    drag.ReleaseAt(state, state.m_Point);
    ASSERT_TRUE(axis.m_Editor.IsEditing());
    // Selects the whole text, so the 250 replaces the old number instead of being added to it.
    axis.m_Editor.OSSetSelection(0, -1);
    axis.m_Editor.OSInsertText(L"250");
    nSteps = Brain()->m_UndoStack.size();
    // Return closes the editor and applies the typed text as one undo step. The count is taken
    // again just before it, so the earlier drag is not included.
    m_pGauge->OnXSpecialEdit(kKeyReturn);
    EXPECT_FALSE(axis.m_Editor.IsEditing());
    EXPECT_DOUBLE_EQ(m_pGauge->GetMax(), 250);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    // A press outside the axis drags nothing.
    state.m_Point = {-10, -10};
    m_pGauge->XMouseDown(state);
    EXPECT_EQ(m_pGauge->m_nMouseTarget, 0);
}

TEST_F(GUIGaugeTest, TheElementRoundTripsAndIgnoresABackgroundColour)
{
    m_pGauge->ChangeToNewColumnID(m_pColumn->GetID());
    SGUIGaugeDlgOptions options = Options();
    options.m_fMin = 2;
    options.m_fMax = 2000;
    options.m_bLog = true;
    options.m_bAutoscale = true;
    options.m_bHideColumnName = true;
    m_pGauge->SetSGUIGaugeDlgOptions(options);
    m_pGauge->m_backgroundColor = GXColor::GetStandardColor(kColorLemon);
    auto* pRead = Create<GUIGauge>(kStdObjectTypePageGauge);
    // Noted before the reading. The written gauge has another colour, and the one read must end
    // with the colour it was created with.
    const SColor background = pRead->m_backgroundColor;
    RoundTripThroughFile(*m_pGauge, *pRead, kTagPageGauge);
    EXPECT_EQ(pRead->m_nColumnID, m_pColumn->GetID());
    EXPECT_DOUBLE_EQ(pRead->GetMin(), 2);
    EXPECT_DOUBLE_EQ(pRead->GetMax(), 2000);
    EXPECT_TRUE(pRead->m_Axis.m_bLog && pRead->m_bAutoscale && pRead->m_bHideColumnName);
    EXPECT_EQ(pRead->m_backgroundColor, background);
    // The column and the sound are the meter base's, written once.
    std::wostringstream out;
    m_pGauge->WriteToVODEStream(&out);
    for (const wchar_t* pTag : {L"<MeterColumnID>", L"<MeterAudio>"})
    {
        const std::wstring sText = out.str();
        const std::size_t nFirst = sText.find(pTag);
        EXPECT_NE(nFirst, std::wstring::npos) << pTag;
        // Searches on from just past the first hit, so finding nothing proves that the tag was
        // written a single time.
        EXPECT_EQ(sText.find(pTag, nFirst + 1), std::wstring::npos) << pTag;
    }

    // Ends that do not read as numbers leave the range alone.
    std::wistringstream in(L"<MeterAxisMin>nan</MeterAxisMin><MeterAxisMax>abc</MeterAxisMax></PageGauge>\n");
    GFileIO reader(&in, 0, L"gauge");
    auto* pDamaged = Create<GUIGauge>(kStdObjectTypePageGauge);
    // A new gauge has a finite range to begin with. "nan" does parse as a floating-point number in
    // some readers, so it needs refusing as much as "abc" does.
    pDamaged->ReadFromFile(reader);
    EXPECT_TRUE(std::isfinite(pDamaged->GetMin()) && std::isfinite(pDamaged->GetMax()));
}
