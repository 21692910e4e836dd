/*
 * Checks the text box an integral helper shows on a graph, and the points pass through which
 * helpers read a trace. The fixtures build on GraphFixture, which supplies the graph, the drawing
 * context and a recording target. Box tests lay out the graph first and the helper second, then
 * read its areas and bounds, or clear the recorder, draw, and look at what was recorded. Pass
 * tests hold a StHelperPointsPass in a scope and compare its answers, and the peak integrals
 * worked out under it, with results built from the data world's own points.
 */
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GUIHelperDataGCPeakIntegral.h"
#include "GraphHelpers/GUIHelperDataIntegral.h"
#include "GraphHelpers/StHelperPointsPass.h"
#include "Graphs/GraphTestSupport.h"
#include "Objects/GMessenger.h"
#include "Pages/GDrawing.h"
#include "Pages/SXMouseState.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Pasteboard/GPasteboard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace
{
// The box of a helper on a graph: one integral over a trace of four points.
class GUIHelperBoxTest : public GraphFixture
{
protected:
    GUIHelperDataIntegral* Integral(double fStart = 0.5, double fEnd = 2.5)
    {
        // The default range has both ends between rows. Its right end, 2.5, lies halfway between
        // (2, 2) and (3, 0), so the trace has the height 1 there.
        return AddHelper<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral,
                                                ShowTrace({0, 1, 2, 3}, {0, 2, 2, 0}), fStart, fEnd);
    }
    // Looks expected text up by its key, so a test compares with the resource and does not carry
    // its own copy of the wording.
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
};

TEST_F(GUIHelperBoxTest, HelperFontSizesShrinkFromTen)
{
    // Sizes below ten come back unchanged. The three from ten up fit nine tenths cut to a whole
    // number: 12 gives 10.8 and so 10, 10 gives 9, and 20 gives 18.
    const std::vector<std::pair<int32_t, int32_t>> vCases{{12, 10}, {9, 9}, {10, 9}, {20, 18}, {6, 6}};
    for (const auto& [nSize, nExpected] : vCases)
        EXPECT_EQ(GUIHelper::GetHelperFontSize(nSize), nExpected) << nSize;
    EXPECT_EQ(GUIHelper::GetHelperDefaultFontSize(), 10);
}

TEST_F(GUIHelperBoxTest, APassDrawsAtLeastTheMinimumSizeAndPutsTheStoredSizeBack)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // The minimum depends on the large-text preference, so the whole pass is gone through once for
    // each setting.
    for (bool bLarge : {false, true})
    {
        GetAppPrefs()->m_bLargeText = bLarge;
        // Six lies below the minimum expected for ordinary text, so the size drawn with differs
        // from the stored one and a lost restore would show.
        pHelper->m_fontSpec.m_nFontSize = 6;
        pHelper->SetFontSizeForDrawing();
        // A second start within the pass keeps what the first saved.
        pHelper->SetFontSizeForDrawing();
        EXPECT_EQ(pHelper->m_fontSpec.m_nFontSize, bLarge ? GDrawing::GetMinHelperFontSizeForLargeText() : 8);
        // If the second start had saved again, it would have saved the raised size, and this would
        // bring back 8 where 6 is wanted.
        pHelper->ResetFontSizeAfterDrawing();
        EXPECT_EQ(pHelper->m_fontSpec.m_nFontSize, 6);
        // After the reset the saved size is -1, which no real font size can be, so the next start
        // can tell that nothing is held and save afresh.
        EXPECT_EQ(pHelper->m_nSavedFontSize, -1);
        // A whole drawing leaves it too.
        m_pGraph->ResizeElementAreas(Context());
        pHelper->ResizeElementAreas(Context());
        pHelper->XDrawSelf(Context());
        EXPECT_EQ(pHelper->m_fontSpec.m_nFontSize, 6);
    }
    // The preferences are reached through a global function and outlive this test's helper, so the
    // flag is put back. The checks above are EXPECTs, which go on after a failure, so none of them
    // skips this line.
    GetAppPrefs()->m_bLargeText = false;
}

TEST_F(GUIHelperBoxTest, CloseAndMinimiseBoxesSitInTheTopLeftCornerUnlessLocked)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // The graph goes first because the helper's layout can depend on the plot's bounds, as the
    // test with the shrinking graph shows.
    m_pGraph->ResizeElementAreas(Context());
    pHelper->ResizeElementAreas(Context());
    const GRealRect interior = pHelper->GetXInteriorBounds();
    const double s = 0.16;
    // One system unit in logical units, since the gap between the two boxes is fixed in system
    // units while their side is fixed in logical ones.
    const double p = Context()->OSConvertSystemDistanceToLogicalDistance(1);
    // Held by value, so close and minimize refer to this copy and stay valid whatever a later
    // layout does to the helper's own map.
    const GXPageElement::AreaMap areas = pHelper->GetElementAreaMap();
    const GXElementArea& close = areas.at(GUIHelper::kGXE_HelperClose);
    const GXElementArea& minimize = areas.at(GUIHelper::kGXE_HelperMinimize);
    EXPECT_EQ(close.m_Rect, GRealRect(interior.left, interior.top, interior.left + s, interior.top + s));
    EXPECT_EQ(close.m_eAction, kActionClose);
    EXPECT_EQ(int(close.m_eCursorType), 44);
    EXPECT_EQ(int(minimize.m_eCursorType), 45);
    // The minimise box starts two system units after the close box ends, yet its right edge stays
    // at twice the side. The gap is taken from its width, which is 0.16 less those two units.
    ExpectRect(minimize.m_Rect, GRealRect(interior.left + s + 2 * p, interior.top, interior.left + 2 * s, interior.top + s));

    pHelper->m_bLocked = true;
    pHelper->ResizeElementAreas(Context());
    // Locking leaves both entries in the map, so at() still finds them. Their rectangles shrink to
    // a point at (-1, -1), outside the graph.
    for (const wchar_t* pKey : {GUIHelper::kGXE_HelperClose, GUIHelper::kGXE_HelperMinimize})
        EXPECT_EQ(pHelper->GetElementAreaMap().at(pKey).m_Rect, GRealRect(-1, -1, -1, -1));
    // No cross, no raised box of the close area.
    m_pTarget->GetRecorder()->Clear();
    pHelper->XDrawCloseBox(Context());
    EXPECT_TRUE(m_pTarget->GetRecorder()->GetPrimitives().empty());
}

TEST_F(GUIHelperBoxTest, TheMinimiseBoxTogglesBetweenOneLineAndAll)
{
    GUIHelperDataIntegral* pHelper = Integral();
    m_pGraph->ResizeElementAreas(Context());
    pHelper->ResizeElementAreas(Context());
    // The second part of the extents is the height, which is the part that minimising changes
    // here.
    const double fFull = pHelper->XComputeNewExtents(Context()).second;
    SXMouseState press;
    // A press of button 1 alone does the toggling. No release is sent in this test.
    press.m_nButton = 1;
    press.m_bButtonDown = true;
    press.m_Point = pHelper->GetElementAreaMap().at(GUIHelper::kGXE_HelperMinimize).m_Rect.Center();
    pHelper->XMouseDown(press);
    EXPECT_TRUE(pHelper->IsMinimized());
    const double fOne = pHelper->XComputeNewExtents(Context()).second;
    // The height is proportional to the lines shown: the full box has two, the minimised one has
    // one, so twice the small height gives the full one.
    EXPECT_NEAR(fOne * 2, fFull, 1e-6) << "two lines, then one";
    // The same point is pressed again without a layout asked for in between, so the box must still
    // answer where it was first laid out.
    pHelper->XMouseDown(press);
    EXPECT_FALSE(pHelper->IsMinimized());
    // Elsewhere nothing happens.
    press.m_Point = SRealPoint{-5, -5};
    pHelper->XMouseDown(press);
    EXPECT_FALSE(pHelper->IsMinimized());
}

// The extents cover the lines alone and the padding is added on top, so the bounds must equal the
// sum of the two in each direction.
TEST_F(GUIHelperBoxTest, ABoxIsAsLargeAsItsLinesAndItsPadding)
{
    GUIHelperDataIntegral* pHelper = Integral();
    m_pGraph->ResizeElementAreas(Context());
    pHelper->ResizeElementAreas(Context());
    const auto [w, h] = pHelper->XComputeNewExtents(Context());
    const auto [pw, ph] = pHelper->XGetPadding();
    EXPECT_DOUBLE_EQ(pw, 0.03);
    // The 0.16 equals the side of the close box, which sits above the text. With 0.04 twice it
    // makes 0.24.
    EXPECT_NEAR(ph, 0.16 + 0.04 + 0.04, 1e-12);
    EXPECT_NEAR(pHelper->GetXBounds().Width(), w + pw, 1e-9);
    EXPECT_NEAR(pHelper->GetXBounds().Height(), h + ph, 1e-9);
    EXPECT_GE(w, 0.3);
    // Two lines of the 10-point default font.
    EXPECT_GT(h, 2 * 10.0 / 72);
    // Division by 72 turns points into logical units. The two lines must take more than 0.278 and
    // less than 0.444, which leaves room for line spacing but not for a third line of 12 points.
    EXPECT_LT(h, 2 * 16.0 / 72);
    // Its text is drawn below the close box, indented.
    m_pTarget->GetRecorder()->Clear();
    pHelper->XDrawContent(Context());
    std::vector<SXRecordedPrimitive> vTexts;
    // Drawing may record other kinds of primitives too, so only the text is gathered before
    // counting.
    for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
        if (p.m_eKind == EXRecordedKind::kText)
            vTexts.push_back(p);
    // An ASSERT, because the next check reads the first entry and an empty list has none.
    ASSERT_EQ(vTexts.size(), 2u);
    EXPECT_EQ(vTexts[0].m_sText, pHelper->GetDisplayStrings()[0]);
}

TEST_F(GUIHelperBoxTest, CopyingAloneGoesToTheClipboardAsLinesEndedByReturns)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // With 1 the helper is copied as text and with 2 as a bitmap. The two answers are opposite for
    // each number, so a copy takes one form only.
    EXPECT_TRUE(pHelper->IsCopyText(1));
    EXPECT_FALSE(pHelper->IsCopyBitmap(1));
    EXPECT_FALSE(pHelper->IsCopyText(2));
    EXPECT_TRUE(pHelper->IsCopyBitmap(2));
    // Emptied first, so text found afterwards can only have come from this copy and not from
    // something copied earlier.
    GPasteboard::Clear();
    EXPECT_TRUE(pHelper->IsEnabledForMessage(GMsg::kEditCopy));
    EXPECT_EQ(pHelper->Message(GMsg::kEditCopy, nullptr), 1);
    cppstring sText;
    ASSERT_TRUE(GTextUtils::OSGetTextClipData(&sText));
    const std::vector<cppstring> vLines = pHelper->GetDisplayStrings();
    // The clipboard of this platform holds the returns as its newlines.
    EXPECT_EQ(sText, vLines[0] + L"\n" + vLines[1] + L"\n");
    // The helper itself hands out returns, and the last line ends with one as well, so a reader
    // must not take the final return for the start of a third line.
    EXPECT_EQ(pHelper->GetSelectedTabText(), vLines[0] + L"\r" + vLines[1] + L"\r");
    GPasteboard::Clear();
    // Not while it edits text in place.
    pHelper->m_bEditActive = true;
    // The qualified call goes past the virtual override and gives the base class's answer. While
    // text is being edited the helper must answer just as its base does.
    EXPECT_EQ(pHelper->IsEnabledForMessage(GMsg::kEditCopy), pHelper->GUIObject::IsEnabledForMessage(GMsg::kEditCopy));
    // The flag was set by hand and no editor was started, so it is cleared before the fixture
    // takes the helper down.
    pHelper->m_bEditActive = false;
}

TEST_F(GUIHelperBoxTest, ScreenReadersHearTheObjectThenEveryLine)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // The qualified call fetches the base class's text alone, which the helper's own version puts
    // before its lines.
    const cppstring sObject = pHelper->GUIObject::GetJAWSText();
    const std::vector<cppstring> vLines = pHelper->GetDisplayStrings();
    // The bar follows each line, the last included, so two lines give two bars.
    EXPECT_EQ(pHelper->GetJAWSText(), sObject + vLines[0] + L"|" + vLines[1] + L"|");
}

TEST_F(GUIHelperBoxTest, WhileItsColumnIsCollectedTheBoxShowsOnlyTheWaitingText)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // No trace: as a column being collected.
    pHelper->m_nTraceColumnID = 0;
    EXPECT_FALSE(pHelper->IsDisplayingFullContent());
    EXPECT_EQ(pHelper->GetDisplayStrings(), std::vector<cppstring>{Text(L"IDSX_WAITING")});
    // The two stored lines stay as they were. The waiting text takes their place only when the
    // strings are asked for, so they need not be built again for the full content to return.
    EXPECT_EQ(pHelper->m_vDisplayStrings.size(), 2u);
}

TEST_F(GUIHelperBoxTest, TheLineToTheDataEndsAtTheRangesEndInView)
{
    // With both ends in view, the line goes to the right one. Its height comes from the trace: 2.5
    // is halfway down from 2 to 0, which gives 1.
    GUIHelperDataIntegral* pHelper = Integral(0.5, 2.5);
    SRealPoint end;
    ASSERT_TRUE(pHelper->GetEndPointForHelperLine(&end));
    EXPECT_DOUBLE_EQ(end.x, 2.5);
    EXPECT_DOUBLE_EQ(end.y, 1);
    m_pGraph->ResizeElementAreas(Context());
    m_pTarget->GetRecorder()->Clear();
    pHelper->XDrawSubordinateData(Context());
    EXPECT_EQ(Lines(m_pTarget->GetRecorder()->GetPrimitives(), pHelper->m_fontSpec.m_Color).size(), 1u);
    // Both ends out of view: no line.
    SetRanges(5, 10, 0, 10);
    EXPECT_FALSE(pHelper->GetEndPointForHelperLine(&end));
    m_pTarget->GetRecorder()->Clear();
    pHelper->XDrawSubordinateData(Context());
    EXPECT_TRUE(m_pTarget->GetRecorder()->GetPrimitives().empty());
}

// One placing to check. In the cases below m_Box starts at the origin and so serves as a size,
// m_Centre says where its middle goes, and m_vOthers are boxes already on the graph.
struct SConstrainCase
{
    const char* m_pName;
    GRealRect m_Box;
    SRealPoint m_Centre;
    std::vector<GRealRect> m_vOthers;
    // Where the box ends up. One of 1 by 0.5 centred on (3, 2) runs from (2.5, 1.75) to (3.5,
    // 2.25).
    GRealRect m_Expected;
};

// Takes Integral() from the box fixture and adds the case as a parameter.
class GUIHelperConstrainTest : public GUIHelperBoxTest, public testing::WithParamInterface<SConstrainCase>
{
};

TEST_P(GUIHelperConstrainTest, TheBoxIsCentredMovedPastOthersAndKeptInTheGraph)
{
    const SConstrainCase& c = GetParam();
    GUIHelperDataIntegral* pHelper = Integral();
    for (const GRealRect& other : c.m_vOthers)
    {
        auto* pOther = Create<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral);
        m_pGraph->AddSubordinateObject(pOther);
        // Set after the box has joined the graph, so these are the bounds in force when the helper
        // is placed.
        pOther->SetXBounds(other);
    }
    // Each box met moves this one by 0.75 across and 0.25 down: from (2.5, 1.75) to (3.25, 2), and
    // past the second box to (4, 2.25). The box met second is listed first, so a single walk
    // through the list would not be enough.
    pHelper->ConstrainBounds(c.m_Box, c.m_Centre);
    // Keeping inside comes after centring: around (5.9, 3.9) a box of 1 by 1 would reach (6.4,
    // 4.4), so it goes back by 0.4 both ways. For a box of 8 by 5 the left and top edges cannot be
    // kept as well, and the right and bottom ones win, which leaves its corner at (-2, -1).
    ExpectRect(pHelper->GetXBounds(), c.m_Expected);
}

// The graph lies at (0, 0, 6, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, GUIHelperConstrainTest,
    testing::Values(SConstrainCase{"centred", GRealRect(0, 0, 1, 0.5), {3, 2}, {}, GRealRect(2.5, 1.75, 3.5, 2.25)},
                    SConstrainCase{"pastOneCorner", GRealRect(0, 0, 1, 0.5), {3, 2}, {GRealRect(2.5, 1.75, 3, 2)},
                                   GRealRect(3.25, 2, 4.25, 2.5)},
                    // The second corner is met only after the first move: two passes.
                    SConstrainCase{"pastTwoInTurn", GRealRect(0, 0, 1, 0.5), {3, 2},
                                   {GRealRect(3.25, 2, 4, 3), GRealRect(2.5, 1.75, 3, 2)},
                                   GRealRect(4, 2.25, 5, 2.75)},
                    SConstrainCase{"backFromRightAndBottom", GRealRect(0, 0, 1, 1), {5.9, 3.9}, {},
                                   GRealRect(5, 3, 6, 4)},
                    SConstrainCase{"backFromLeftAndTop", GRealRect(0, 0, 1, 1), {0, 0}, {}, GRealRect(0, 0, 1, 1)},
                    // Larger than the graph: aligned with its right and bottom edges.
                    SConstrainCase{"largerThanTheGraph", GRealRect(0, 0, 8, 5), {3, 2}, {},
                                   GRealRect(-2, -1, 6, 4)}),
    [](const testing::TestParamInfo<SConstrainCase>& info) { return info.param.m_pName; });

// A box as its graph is made smaller: one its graph placed is kept inside the plot; one the user moved,
// and one read from a document, stay where they were put.
enum class EBoxOrigin
{
    kPlacedByTheGraph,
    kMovedByTheUser,
    kReadFromADocument,
};

class GUIHelperKeptOnGraphTest : public GUIHelperBoxTest, public testing::WithParamInterface<EBoxOrigin>
{
};

// Separates the boxes by who chose their place, though all three go through the same two layouts.
TEST_P(GUIHelperKeptOnGraphTest, OnlyABoxTheGraphPlacedIsKeptInsideThePlotAsTheGraphShrinks)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3}, {0, 2, 2, 0});
    auto* pHelper = Create<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral);
    ASSERT_NE(pHelper, nullptr);
    if (GetParam() == EBoxOrigin::kReadFromADocument)
    {
        // Stands for reading a document: the helper is added and its range and offset are filled
        // in directly, without the call by which the graph picks a place.
        m_pGraph->AddSubordinateObject(pHelper);
        pHelper->SetInitialRange(0, 3, pY->GetID());
        // On the graph later made 3 wide, this offset leaves 1.5 to the right. The last check
        // relies on the box being wider than that.
        pHelper->m_SubordinateOffset = SRealPoint{1.5, 1.5};
    }
    else
        m_pGraph->AddHelperDataObjectWithOffset(pHelper, pY);
    auto layOut = [&]
    {
        m_pGraph->ResizeElementAreas(Context());
        pHelper->ResizeElementAreas(Context());
    };
    // The first layout runs at the full size and gives the box real bounds, from which the user's
    // move starts.
    layOut();
    if (GetParam() == EBoxOrigin::kMovedByTheUser)
    {
        const GRealRect before = pHelper->GetXBounds();
        GRealRect moved = before;
        moved.Offset(0.5, 0.5);
        pHelper->SetXBounds(moved);
        pHelper->m_SubordinateOffset = SRealPoint{moved.left, moved.top};
        // Bounds and offset are already changed when this is called. It is the step that tells the
        // helper the user did it, with the old and the new rectangle.
        pHelper->XUserChangedBounds(before, moved);
    }
    // Taken after any move and before the graph shrinks, so it is the place that must survive.
    const SRealPoint put = pHelper->m_SubordinateOffset;
    // Half the former size in both directions, from 6 by 4 to 3 by 2.
    m_pGraph->SetXBounds(GRealRect(0, 0, 3, 2));
    layOut();
    const GRealRect box = pHelper->GetXBounds();
    if (GetParam() == EBoxOrigin::kPlacedByTheGraph)
    {
        EXPECT_TRUE(box.IsInside(m_pGraph->GetXDataBounds()));
        // The stored offset follows the box to its new corner. If it kept the old one, offset and
        // bounds would disagree about where the box is.
        EXPECT_EQ(pHelper->m_SubordinateOffset, (SRealPoint{box.left, box.top}));
    }
    else
    {
        // Equal offsets alone would not show that the box stayed, so the next check looks at its
        // right edge too.
        EXPECT_EQ(pHelper->m_SubordinateOffset, put);
        EXPECT_GT(box.right, 3.0) << "left sticking out where it was put";
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, GUIHelperKeptOnGraphTest,
                         testing::Values(EBoxOrigin::kPlacedByTheGraph, EBoxOrigin::kMovedByTheUser,
                                         EBoxOrigin::kReadFromADocument),
                         [](const testing::TestParamInfo<EBoxOrigin>& info)
                         {
                             switch (info.param)
                             {
                             case EBoxOrigin::kPlacedByTheGraph:
                                 return "PlacedByTheGraph";
                             case EBoxOrigin::kMovedByTheUser:
                                 return "MovedByTheUser";
                             // The document case falls under default, so the lambda returns a name
                             // on each path. The returned literals all become const char*, which
                             // gives it a single return type.
                             default:
                                 return "ReadFromADocument";
                             }
                         });

TEST_F(GUIHelperBoxTest, ChangeNoticesRecalculateAndDeferredOnesArePosted)
{
    GUIHelperDataIntegral* pHelper = Integral();
    // Building the helper may already have calculated, so the test counts from here. The sum runs:
    // six for the notices, none for another column, one for the trace's cells, none while
    // deferred, one for the mapping, eight in all.
    const int nBefore = pHelper->m_nCalculations;
    for (GMsg::EMessage e : {GMsg::kAllDataChanged, GMsg::kRefreshData, GMsg::kLatestRunStored,
                             GMsg::kColumnRangeChanged, GMsg::kCollectionEnded, GMsg::kOptionsChanged})
        pHelper->Message(e, nullptr);
    EXPECT_EQ(pHelper->m_nCalculations, nBefore + 6);
    // Cells of another column change nothing; of the trace, they recalculate.
    GColumn* pOther = AddColumn(m_pSet, L"Other", {1});
    pHelper->Message(GMsg::kColumnCellsChanged, pOther);
    EXPECT_EQ(pHelper->m_nCalculations, nBefore + 6);
    // The notice carries the column itself, while the helper keeps only its ID, so the ID is
    // looked up first.
    pHelper->Message(GMsg::kColumnCellsChanged, GStdObject::GetStdObjectPtr(pHelper->m_nTraceColumnID));
    EXPECT_EQ(pHelper->m_nCalculations, nBefore + 7);
    // All data cleared: later.
    GMessenger::ClearPendingMessages();
    pHelper->Message(GMsg::kDeleteAllColumnData, nullptr);
    // Clearing the data does not calculate at once but posts a refresh. The queue is then emptied
    // by hand, so that refresh never adds to the count here.
    EXPECT_EQ(pHelper->m_nCalculations, nBefore + 7);
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kRefreshData));
    GMessenger::ClearPendingMessages();
    // The latest run stored maps the trace along and recalculates.
    const uint64_t nOld = pHelper->m_nTraceColumnID;
    // Each pair holds the old ID first and the new one second. The message passes the list by
    // address, so it has to live until the call returns.
    std::vector<SStdIDPair> vPairs{{nOld, pOther->GetID()}};
    pHelper->Message(GMsg::kLatestRunColumns, &vPairs);
    EXPECT_EQ(pHelper->m_nTraceColumnID, pOther->GetID());
    EXPECT_EQ(pHelper->m_nCalculations, nBefore + 8);
}

TEST_F(GUIHelperBoxTest, TheRangeKeepsItsOrderAndTheEntireRangeHoldsEveryX)
{
    // Start lies after end on purpose. The helper keeps both as given and does not swap them, yet
    // still finds 3 between them, so code that reads the fields must not take the start for the
    // smaller.
    GUIHelperDataIntegral* pHelper = Integral(5, 2);
    EXPECT_EQ(pHelper->m_fRangeStart, 5);
    EXPECT_EQ(pHelper->m_fRangeEnd, 2);
    EXPECT_TRUE(pHelper->IsXInRange(3));
    EXPECT_FALSE(pHelper->IsXInRange(6));
    pHelper->m_bUseEntireRange = true;
    // The flag overrides the stored ends: the value lies far beyond both them and the trace, whose
    // last x is 3.
    EXPECT_TRUE(pHelper->IsXInRange(1e9));
}

TEST_F(GUIHelperBoxTest, AHelperReadWithoutItsGraphLaysOutWithoutFailing)
{
    // A damaged document: no graph to lie on.
    auto* pHelper = Create<GUIHelperDataIntegral>(kStdObjectTypePageHelperDataIntegral);
    ASSERT_NE(pHelper, nullptr);
    // Without a graph to place it, the helper gets its bounds by hand. Layout and drawing below
    // have no checks of their own, as getting through them is the test.
    pHelper->SetXBounds(GRealRect(1, 1, 2, 2));
    pHelper->ResizeElementAreas(Context());
    pHelper->XDrawSelf(Context());
    SRealPoint end;
    EXPECT_FALSE(pHelper->GetEndPointForHelperLine(&end));
    // A visibility notice for a trace that is no column answers as for a missing column.
    pHelper->m_nTraceColumnID = m_pGraph->GetID();
    uint64_t nID = pHelper->m_nTraceColumnID;
    pHelper->Message(GMsg::kVisibilityChanged, &nID);
    EXPECT_TRUE(pHelper->IsVisible());
}
} // namespace

namespace
{
// A trace to slice. Both lists have the same length, one x and one y to a row.
struct SPassCase
{
    const char* m_pName;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
};

class GUIHelperPointsPassTest : public GraphFixture, public testing::WithParamInterface<SPassCase>
{
};

// A pass gives every range exactly the points the data world gives it.
TEST_P(GUIHelperPointsPassTest, APassSlicesTheTraceAsTheDataWorldDoes)
{
    const SPassCase& c = GetParam();
    GColumn* pY = ShowTrace(c.m_vX, c.m_vY);
    const uint64_t nBase = m_pX->GetID();
    const double kNaN = std::nan("");
    // Covers ends between rows and on them, ranges that run past one end of the trace or lie
    // wholly outside it, a single x, a very narrow range, and NaN for both ends.
    const std::vector<std::pair<double, double>> vRanges{{0.5, 2.5}, {1, 3}, {-5, 1}, {2, 2}, {3.5, 20},
                                                          {-9, -8}, {30, 40}, {kNaN, kNaN}, {2, 2.0001}};
    // Named and held to the end of the test, so all the ranges are asked for within one pass. The
    // calls below are static and do not use the object directly, but an unnamed temporary would
    // end the pass on this very line.
    const StHelperPointsPass pass;
    for (const auto& [fLow, fHigh] : vRanges)
    {
        std::vector<SRealPoint> vExpected;
        Brain()->m_pDataWorld->GetValidPointsInRangeWithEndPoints(&vExpected, nBase, pY->GetID(), fLow, fHigh,
                                                                  m_pGraph->GetID());
        std::vector<SRealPoint> vSliced;
        // Must be true for each range, even one that yields no points, so the result does not say
        // whether the list is empty. EndsInRange differs: it returns false when there is no point.
        ASSERT_TRUE(StHelperPointsPass::PointsInRange(nBase, pY->GetID(), m_pGraph->GetID(), fLow, fHigh, &vSliced));
        EXPECT_EQ(vSliced, vExpected) << fLow << " " << fHigh;
        // Its ends alone, without the points between.
        SRealPoint first;
        SRealPoint last;
        const bool bEnds =
            StHelperPointsPass::EndsInRange(nBase, pY->GetID(), m_pGraph->GetID(), fLow, fHigh, &first, &last);
        EXPECT_EQ(bEnds, !vExpected.empty());
        // Both conditions are needed. A failed EXPECT goes on, and front() or back() on an empty
        // list is undefined.
        if (bEnds && !vExpected.empty())
        {
            EXPECT_EQ(first, vExpected.front());
            EXPECT_EQ(last, vExpected.back());
        }
    }
}

// The traces differ in the order of their x values, which is what a search by halving depends on:
// rising, rising with repeats, falling, unordered, and a single row.
INSTANTIATE_TEST_SUITE_P(Cases, GUIHelperPointsPassTest,
                         testing::Values(SPassCase{"rising", {0, 1, 2, 3, 4}, {0, 2, 2, 0, 1}},
                                         SPassCase{"risingWithRepeats", {0, 1, 1, 2, 2, 3}, {5, 1, 2, 3, 4, 6}},
                                         SPassCase{"falling", {4, 3, 2, 1, 0}, {1, 0, 2, 2, 0}},
                                         SPassCase{"backAndForth", {0, 2, 1, 3}, {1, 2, 3, 4}},
                                         SPassCase{"onePoint", {2}, {7}}),
                         [](const testing::TestParamInfo<SPassCase>& info) { return info.param.m_pName; });
} // namespace

namespace
{
// Only the x values are given. The test derives each y from the row's index.
struct SPeakPassCase
{
    const char* m_pName;
    std::vector<double> m_vX;
};

class GCPeakPassTest : public GraphFixture, public testing::WithParamInterface<SPeakPassCase>
{
protected:
    // All that one calculation yields, gathered so that two calculations can be compared as a
    // whole.
    struct SResult
    {
        double m_fArea = 0.0;
        std::vector<SRealPoint> m_vOutline;
        SRealPoint m_Highest;
        // Bit for bit: a baseline whose ends share an x puts NaN into the outline.
        bool operator==(const SResult& other) const
        {
            // Compared as doubles, a NaN would not even equal itself, and two identical outlines
            // would differ. Bits also tell 0.0 from -0.0 and show the smallest rounding
            // difference. Three fixed values come first and then two for each outline point, so
            // outlines of different lengths never match.
            const auto bits = [](const SResult& r)
            {
                std::vector<uint64_t> v{std::bit_cast<uint64_t>(r.m_fArea),
                                        std::bit_cast<uint64_t>(r.m_Highest.x),
                                        std::bit_cast<uint64_t>(r.m_Highest.y)};
                for (const SRealPoint& p : r.m_vOutline)
                {
                    v.push_back(std::bit_cast<uint64_t>(p.x));
                    v.push_back(std::bit_cast<uint64_t>(p.y));
                }
                return v;
            };
            return bits(*this) == bits(other);
        }
    };
    static SResult Calculate(GUIHelperDataGCPeakIntegral* pPeak)
    {
        SResult result;
        // Comes first, since the calculation leaves behind the outline that the next line reads.
        result.m_fArea = pPeak->CalculateIntegral();
        result.m_vOutline = pPeak->m_vAreaOutline;
        result.m_Highest = pPeak->GetMaxYValuePoint();
        return result;
    }
    // The peak's result worked out plainly from the points the data world gives the peak and its group's
    // outer peaks: trapezoids, the baseline through the group's first and last point under the same steps,
    // the outline's ends on the baseline, the first highest point.
    static SResult Reference(GUIHelperDataGCPeakIntegral* pPeak)
    {
        SResult result;
        const std::vector<SRealPoint> v = pPeak->GetPointsForIntegralCalculation();
        if (!v.empty())
        {
            result.m_Highest = v.front();
            for (const SRealPoint& p : v)
                result.m_Highest = p.y > result.m_Highest.y ? p : result.m_Highest;
        }
        // A single point still has a highest point, but no area and no outline.
        if (v.size() < 2)
            return result;
        // The baseline belongs to the group and not to the peak, so it changes for all three
        // members when the last one's end moves.
        const std::vector<SRealPoint> vLeft = pPeak->GetGroupLeftmost()->GetPointsForIntegralCalculation();
        const std::vector<SRealPoint> vRight = pPeak->GetGroupRightmost()->GetPointsForIntegralCalculation();
        // Stays at zero when either outer peak has no points. The baseline is then y = 0 and
        // nothing is taken off the area.
        double m = 0.0;
        double c = 0.0;
        if (!vLeft.empty() && !vRight.empty())
        {
            const SRealPoint a = vLeft.front();
            const SRealPoint b = vRight.back();
            // From (0, 1) to (2, 5) the slope is 2 and c is 1. When both ends share an x, the
            // slope is 0 but c becomes NaN, and so do the outline's two ends.
            m = a.x != b.x ? (a.y - b.y) / (a.x - b.x) : 0.0;
            c = a.y - a.x * (a.x != b.x ? (a.y - b.y) / (a.x - b.x) : std::nan(""));
        }
        double fTotal = 0.0;
        double fBaseline = 0.0;
        for (std::size_t i = 1; i < v.size(); ++i)
        {
            // A step of no width adds nothing, but zero times a NaN baseline is NaN, so going
            // through it would spoil an area that should stay 0.
            if (v[i].x != v[i - 1].x)
            {
                fTotal += (v[i].x - v[i - 1].x) * (v[i - 1].y + v[i].y) * 0.5;
                // Terms, grouping and order matter here, as results are compared by their bits and
                // another order of the same sums can round differently.
                fBaseline += (v[i].x - v[i - 1].x) * ((m * v[i].x + c) + (m * v[i - 1].x + c)) * 0.5;
            }
        }
        result.m_fArea = fTotal - fBaseline;
        // The outline has two points more than the peak: down on the baseline at the first x,
        // along the trace, and back on the baseline at the last x.
        result.m_vOutline.push_back(SRealPoint{v.front().x, m * v.front().x + c});
        result.m_vOutline.insert(result.m_vOutline.end(), v.begin(), v.end());
        result.m_vOutline.push_back(SRealPoint{v.back().x, m * v.back().x + c});
        return result;
    }
};

// Each peak's area, outline and highest point are what the data world's points make of them, worked out
// alone, within a pass (the graph's linking, the summary's table) whether it halves an ordered base or
// slices a gathered trace, and again in the same pass; a result the pass keeps is not given for a range
// that has changed since.
TEST_P(GCPeakPassTest, APassGivesEachPeakWhatTheDataWorldsPointsMakeOfIt)
{
    const SPeakPassCase& c = GetParam();
    std::vector<double> vY;
    // A wave on a slow rise. It follows the index and not x, so rows that share an x still get
    // different heights.
    for (std::size_t i = 0; i < c.m_vX.size(); ++i)
        vY.push_back(std::sin(0.7 * static_cast<double>(i)) * 3.0 + 0.1 * static_cast<double>(i));
    GColumn* pY = ShowTrace(c.m_vX, vY);
    auto peak = [&](double fStart, double fEnd)
    {
        return AddHelper<GUIHelperDataGCPeakIntegral>(kStdObjectTypePageHelperDataGCPeakIntegral, pY, fStart,
                                                      fEnd);
    };
    // A group of three and a peak of its own, with ends between rows and on rows, a peak over a single
    // row and one over none.
    const std::vector<GUIHelperDataGCPeakIntegral*> vPeaks{peak(0.3, 2.5), peak(2.5, 4), peak(4, 6.2),
                                                           peak(6.6, 8.9), peak(9, 9),   peak(20, 30)};
    // Each of the three gets the same outer peaks, the outer ones included, so all of them draw
    // one baseline.
    for (GUIHelperDataGCPeakIntegral* pPeak : {vPeaks[0], vPeaks[1], vPeaks[2]})
    {
        pPeak->SetGroupLeftmost(vPeaks[0]);
        pPeak->SetGroupRightmost(vPeaks[2]);
    }
    auto expectAll = [&](const char* pWhen)
    {
        std::vector<SResult> vWant;
        // Worked out before the pass below begins, so the pass cannot have supplied the points it
        // is measured against.
        for (GUIHelperDataGCPeakIntegral* pPeak : vPeaks)
            vWant.push_back(Reference(pPeak));
        for (std::size_t i = 0; i < vPeaks.size(); ++i)
            EXPECT_EQ(Calculate(vPeaks[i]), vWant[i]) << pWhen << ", alone, peak " << i;
        const StHelperPointsPass pass;
        // The second round asks for the same peaks again, when the pass may answer from what it
        // kept in the first.
        for (int nRound = 0; nRound < 2; ++nRound)
        {
            for (std::size_t i = 0; i < vPeaks.size(); ++i)
                EXPECT_EQ(Calculate(vPeaks[i]), vWant[i])
                    << pWhen << ", in a pass, round " << nRound << ", peak " << i;
        }
    };
    expectAll("as made");
    // The field is written directly, with no notice sent. The first two peaks change as well,
    // though their own ranges do not, because their baseline ends at this peak's last point.
    vPeaks[2]->m_fRangeEnd = 5.1;
    expectAll("moved");
    // Moved back within a pass: the group's others work it out again.
    const SResult moved = Calculate(vPeaks[0]);
    {
        const StHelperPointsPass pass;
        EXPECT_EQ(Calculate(vPeaks[0]), moved);
        // Changes the range while the pass already holds a result for the first peak. Checking
        // only that peak's own range would wrongly give the kept result back.
        vPeaks[2]->m_fRangeEnd = 6.2;
        EXPECT_FALSE(Calculate(vPeaks[0]) == moved);
    }
    // Inside the pass only a difference was asked for. Here, after it has ended, the value itself
    // is checked.
    EXPECT_EQ(Calculate(vPeaks[0]), Reference(vPeaks[0]));
}

// A thousand rows from 0 by 0.01, a row in every 97 blank when asked.
std::vector<double> Hundredths(bool bBlanks)
{
    std::vector<double> v;
    // The blanks fall on rows 50, 147 and so on up to 923, ten in all. The first stands where x
    // would be 0.5, inside the first peak's range from 0.3. Each x is multiplied out and not
    // summed, so rounding does not build up.
    for (int i = 0; i < 1000; ++i)
        v.push_back(bBlanks && i % 97 == 50 ? std::nan("") : 0.01 * i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GCPeakPassTest,
    testing::Values(SPeakPassCase{"rising", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    SPeakPassCase{"longRising", Hundredths(false)},
                    SPeakPassCase{"longRisingWithBlanks", Hundredths(true)},
                    SPeakPassCase{"risingWithRepeatsAndBlanks",
                                  {0, 1, 1, std::nan(""), 3, 4, 4, 5.5, 6, std::nan(""), 7, 9}},
                    SPeakPassCase{"backAndForth", {0, 2, 1, 3, 5, 4, 6, 8, 7, 9}}),
    [](const testing::TestParamInfo<SPeakPassCase>& info) { return info.param.m_pName; });

class GUIHelperPointsPassAppendTest : public GraphFixture
{
};

TEST_F(GUIHelperPointsPassAppendTest, APassAppendsARangesPointsAfterThoseTheListHolds)
{
    GColumn* pY = ShowTrace({0, 1, 2, 3}, {4, 5, 6, 7});
    // One range has ordinary ends between rows, the other a NaN start with a real end.
    for (const auto& [fLow, fHigh] : std::vector<std::pair<double, double>>{{0.5, 2.5}, {std::nan(""), 0}})
    {
        std::vector<SRealPoint> vExpected;
        Brain()->m_pDataWorld->GetValidPointsInRangeWithEndPoints(&vExpected, m_pX->GetID(), pY->GetID(),
                                                                  fLow, fHigh, m_pGraph->GetID());
        // The expected list is the data world's answer with the marker put in front, so losing,
        // moving or overwriting the marker would show.
        vExpected.insert(vExpected.begin(), SRealPoint{-1, -1});
        const StHelperPointsPass pass;
        // The point (-1, -1) is not on the trace, so it cannot be mistaken for one that the pass
        // added.
        std::vector<SRealPoint> vPoints{{-1, -1}};
        ASSERT_TRUE(StHelperPointsPass::AppendPointsInRange(m_pX->GetID(), pY->GetID(), m_pGraph->GetID(),
                                                            fLow, fHigh, &vPoints));
        EXPECT_EQ(vPoints, vExpected);
    }
}
} // namespace
