/*
 * Sends synthetic mouse events to a page through its view and draws the page into off-screen
 * targets, then checks pixels, selection, layering, undo steps, host-dialog hooks and tooltips.
 * The fixture packs a page point and button data into an SXMouseState for GXPageView::MouseEvent,
 * so a test reaches an object by position and not by calling its handler. Elements are laid out
 * when they are built, because the mouse tests send events without drawing first. Selection, child
 * order, the page's m_bMouseDown and the undo stack carry over from one event to the next, so the
 * order of events inside a test is part of what it checks.
 */
#include "Pages/GPage.h"

#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GMetadataElement.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "GraphHelpers/GUIHelper.h"
#include "PageTestSupport.h"
#include "Platform/Views/GXPageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
// Builds on PageTest with ready-to-hit objects and helpers, and with one-line gestures that fix
// the button, down flag and click count.
class GPageDrawingTest : public PageTest
{
protected:
    // Lays out the element areas straight after adding the object; no drawing target exists at
    // this point, hence the null argument.
    TestPageObject* Object(const GRealRect& bounds)
    {
        TestPageObject* pObject = AddObject(bounds);
        pObject->ResizeElementAreas(nullptr);
        return pObject;
    }
    // One event at a page point, through the page view's hit test.
    void Event(const SRealPoint& point, int32_t nButton, bool bDown, int32_t nClicks = 1, bool bShift = false,
               bool bControl = false)
    {
        // Button and down flag are set independently: a press is button 1 with down true, a
        // release is button 1 with down false, a drag is button 0 with down true, and a hover is
        // button 0 with down false and no clicks.
        SXMouseState state;
        state.m_Point = point;
        state.m_nButton = nButton;
        state.m_bButtonDown = bDown;
        state.m_nClickCount = nClicks;
        state.m_bShift = bShift;
        state.m_bControl = bControl;
        GXPageView::MouseEvent(Page(), state);
    }
    // Builds a statistics helper in a fixed order: it joins its owner first, is then initialised
    // and given its bounds, and has its areas laid out last, once its position is final.
    GUIHelper* Helper(GUIObject* pOwner, const GRealRect& bounds)
    {
        auto* pHelper = new GUIHelper(kStdObjectTypePageHelperDataStatistics, Page());
        pOwner->AddSubordinateObject(pHelper);
        pHelper->OS_XInitializeOSUIObject(Page());
        pHelper->SetXBounds(bounds);
        const GRealRect owner = pOwner->GetXBounds();
        // The offset is the helper's corner relative to its owner's. A helper at (5, 3) under an
        // owner at (5, 1) gets {0, 2}.
        pHelper->m_SubordinateOffset = SRealPoint{bounds.left - owner.left, bounds.top - owner.top};
        pHelper->ResizeElementAreas(nullptr);
        return pHelper;
    }
    void Press(const SRealPoint& point, bool bShift = false) { Event(point, 1, true, 1, bShift); }
    // The click count of 0 and button 0 tell a drag from a second press, which would also have the
    // down flag set.
    void Drag(const SRealPoint& point, bool bControl = false) { Event(point, 0, true, 0, false, bControl); }
    void Release(const SRealPoint& point) { Event(point, 1, false, 1); }

    // The runs of rows, down the column, whose pixels differ from the first row's.
    static int LineRuns(GXDrawingTarget& target, int32_t x, int32_t nHeight)
    {
        // Row 1 supplies the reference colour, so the chosen column must have plain paper there.
        const uint32_t background = target.GetPixel(x, 1);
        int nRuns = 0;
        bool bInRun = false;
        for (int32_t y = 0; y < nHeight; ++y)
        {
            const bool bLine = target.GetPixel(x, y) != background;
            // Counts the step into a line, not each line pixel, so a line two pixels thick still
            // counts once: paper, line, line, paper, line gives 2.
            nRuns += bLine && !bInRun ? 1 : 0;
            bInRun = bLine;
        }
        return nRuns;
    }
};

// A dialog hosting a page element: it takes the element's events when told to, and records what its
// hooks saw (the page's press state at the after-hook tells whether the page had handled the event).
class HostingDialog : public GXPlatformDlg
{
public:
    // Counts and remembers the call before answering, so a consumed event is recorded too.
    // Returning true claims the event.
    bool HandleHostedPageElementMouseEventBefore(const SXMouseState& /*state*/,
                                                 GXPageElement* pElement) override
    {
        ++m_nBefore;
        m_pBeforeElement = pElement;
        return m_bConsume;
    }
    void HandleHostedPageElementMouseEventAfter(const SXMouseState& state, GXPageElement* pElement) override
    {
        ++m_nAfter;
        m_pAfterElement = pElement;
        m_AfterPoint = state.m_Point;
        // Sampled inside the hook because the page's flag may change with the next event. With no
        // page set, it reads false.
        m_bPageDownAtAfter = m_pPage != nullptr && m_pPage->m_bMouseDown;
    }
    // Consuming is the default; a test of the after-hook has to switch it off.
    bool m_bConsume = true;
    // Borrowed from the fixture and optional; needed just for sampling the press state.
    GPage* m_pPage = nullptr;
    int m_nBefore = 0;
    int m_nAfter = 0;
    GXPageElement* m_pBeforeElement = nullptr;
    GXPageElement* m_pAfterElement = nullptr;
    SRealPoint m_AfterPoint{};
    // Overwritten by each after-hook, so it tells about the latest event and not about the whole
    // gesture.
    bool m_bPageDownAtAfter = false;
};

// One row for a single press: the first two fields are the input, the other three the expected
// outcome.
struct SHostedCase
{
    bool m_bConsume;
    int32_t m_nButton;
    int m_nAfter;
    bool m_bPageDownAtAfter;
    int m_nContextMenus;
};
} // namespace

// One page unit covers 72 pixels here, so a spacing of 0.25 puts lines near rows 18, 36 and 54.
// Column 5 and row 5 lie before the first line in either direction and show bare page colour.
TEST_F(GPageDrawingTest, PaintsThePageColourAndRulesGraphPaperInsideTheEdgesOnly)
{
    Page()->SetXBounds(GRealRect(0, 0, 1, 1));
    SPageDlgOptions options = GPage::GetDefaultSPageDlgOptions();
    options.m_PageColor = GXColor::GetStandardColor(kColorYellow);
    options.m_bGraphPaper = true;
    options.m_fGraphPaperLineSpacing = 0.25;
    options.m_GraphPaperLineColor = GXColor::GetStandardColor(kColorBlue);
    Page()->SetSPageDlgOptions(options);
    auto pTarget = GXDrawingTarget::MakeImage(72, 72);
    GXPageView::Draw(Page(), pTarget->GetContext());
    EXPECT_EQ(pTarget->GetPixel(5, 5), OpaquePixel(options.m_PageColor));
    // Lines at 0.25, 0.5 and 0.75: none on the edge at 1.0.
    EXPECT_EQ(LineRuns(*pTarget, 5, 72), 3);
    // The last row touches the edge at 1.0, where a fourth line would show.
    EXPECT_EQ(pTarget->GetPixel(5, 71), OpaquePixel(options.m_PageColor));
}

TEST_F(GPageDrawingTest, PrintingRulesGraphPaperWithoutPaintingTheBackground)
{
    Page()->SetXBounds(GRealRect(0, 0, 1, 1));
    Page()->m_bGraphPaper = true;
    auto pRecording = GXDrawingTarget::MakeRecording(72, 72);
    // Must be set before drawing, since it is what tells the page that this context prints.
    pRecording->GetContext()->m_nPrinting = 1;
    GXPageView::Draw(Page(), pRecording->GetContext());
    // A value of 0 is a pixel nothing was painted on; the image test above gets an opaque colour
    // at the same place.
    EXPECT_EQ(pRecording->GetPixel(5, 5), 0u);
    // No spacing is set in this test, so the three lines rest on the spacing the page already has.
    EXPECT_EQ(LineRuns(*pRecording, 5, 72), 3);

    // The same into a PDF page: lines, and no background rectangle.
    const std::string sPath = TempFile("page.pdf");
    auto pPDF = GXDrawingTarget::MakePDF(sPath);
    GXDrawingRecorder recorder;
    // Attached before the draw, so that it sees each primitive of the page.
    recorder.Attach(pPDF->GetContext()->GetGraphicsContext());
    GXPageView::Draw(Page(), pPDF->GetContext());
    // Finishing comes before the validity and file size checks, which look at the completed
    // document.
    pPDF->Finish();
    ASSERT_TRUE(pPDF->IsValid());
    int nRectangles = 0;
    int nLines = 0;
    for (const SXRecordedPrimitive& p : recorder.GetPrimitives())
    {
        nRectangles += p.m_eKind == EXRecordedKind::kRectangle ? 1 : 0;
        nLines += p.m_eKind == EXRecordedKind::kPolyline ? 1 : 0;
    }
    EXPECT_EQ(nRectangles, 0);
    EXPECT_GT(nLines, 0);
    EXPECT_GT(std::filesystem::file_size(sPath), 0u);
}

// Two overlapping squares on a page drawn at 72 pixels per unit; the one added later has to cover
// the earlier one.
TEST_F(GPageDrawingTest, ObjectsDrawOverThePageInChildOrder)
{
    Page()->SetXBounds(GRealRect(0, 0, 2, 2));
    TestPageObject* pBack = Object(GRealRect(0, 0, 1, 1));
    TestPageObject* pFront = Object(GRealRect(0.5, 0.5, 1.5, 1.5));
    pBack->m_bFill = pFront->m_bFill = true;
    // The back object keeps its own default fill, so the overlap check can tell the two apart as
    // long as that default is not green.
    pFront->m_FillColor = GXColor::GetStandardColor(kColorGreen);
    auto pTarget = GXDrawingTarget::MakeImage(144, 144);
    GXPageView::Draw(Page(), pTarget->GetContext());
    // Pixel 20 is at 0.28, inside the back square alone. Pixel 60 is at 0.83, inside both. Pixel
    // 130 is at 1.81, past the front square's end at 1.5.
    EXPECT_EQ(pTarget->GetPixel(20, 20), OpaquePixel(pBack->m_FillColor));
    EXPECT_EQ(pTarget->GetPixel(60, 60), OpaquePixel(pFront->m_FillColor));
    EXPECT_EQ(pTarget->GetPixel(130, 130), OpaquePixel(Page()->m_PageColor));
}

TEST_F(GPageDrawingTest, APressSelectsAndBringsToFrontUnlessShiftKeepsTheOthers)
{
    TestPageObject* pFirst = Object(GRealRect(1, 1, 2, 2));
    TestPageObject* pSecond = Object(GRealRect(3, 3, 4, 4));
    TestPageObject* pThird = Object(GRealRect(5, 3, 6, 4));
    // Selected beforehand, so the first plain press has something to deselect.
    pSecond->m_bSelected = true;
    Press(SRealPoint{1.5, 1.5});
    Release(SRealPoint{1.5, 1.5});
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{pFirst->GetID()});
    // The last child is drawn last and so lies in front; the pressed object must have moved there
    // from the first place.
    EXPECT_EQ(Page()->GetChildIDVector().back(), pFirst->GetID());

    Press(SRealPoint{5.5, 3.5}, true);
    Release(SRealPoint{5.5, 3.5});
    std::vector<uint64_t> vSelected = Page()->GetSelectedObjectIDs();
    // Sorted because the order of the returned IDs is not what is being tested. The expected list
    // relies on the first object having the lower ID.
    std::sort(vSelected.begin(), vSelected.end());
    EXPECT_EQ(vSelected, (std::vector<uint64_t>{pFirst->GetID(), pThird->GetID()}));

    // On an object already selected: the others go, the layering stays.
    const std::vector<uint64_t> vOrder = Page()->GetChildIDVector();
    Press(SRealPoint{1.5, 1.5});
    Release(SRealPoint{1.5, 1.5});
    EXPECT_EQ(Page()->GetSelectedObjectIDs(), std::vector<uint64_t>{pFirst->GetID()});
    EXPECT_EQ(Page()->GetChildIDVector(), vOrder);

    // On the empty page: nothing stays selected.
    Press(SRealPoint{7, 5});
    // The press alone empties the selection; no release has been sent yet.
    EXPECT_TRUE(Page()->GetSelectedObjectIDs().empty());
}

// Button 3 is the secondary one. Its press selects and requests the menu but leaves no press held
// on the page, so no release has to follow.
TEST_F(GPageDrawingTest, TheSecondaryButtonSelectsAndAsksForTheContextMenu)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    Event(SRealPoint{1.5, 1.5}, 3, true);
    EXPECT_TRUE(pObject->m_bSelected);
    EXPECT_EQ(Page()->GetView()->m_nContextMenuRequests, 1);
    EXPECT_FALSE(Page()->m_bMouseDown);
}

// A click count of 2 is enough; no single click is sent first. The first point misses the object
// and the second hits it.
TEST_F(GPageDrawingTest, DoubleClicksOpenThePageOptionsOrTheObjectsOptions)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    Event(SRealPoint{6, 5}, 1, true, 2);
    EXPECT_EQ(Page()->m_nPageOptionEdits, 1);
    Event(SRealPoint{1.5, 1.5}, 1, true, 2);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(Page()->m_vEdits.size(), 1u);
    EXPECT_EQ(Page()->m_vEdits[0].second, std::vector<GUIObject*>{pObject});
}

// Selects a free object, a locked object and a locked helper, then drags in two moves. The free
// object and the helper move, the locked object stays, and both moves share one undo step.
TEST_F(GPageDrawingTest, ADragMovesTheUnlockedSelectionWithOneUndoStepAtItsFirstMove)
{
    TestPageObject* pMoved = Object(GRealRect(1, 1, 2, 2));
    TestPageObject* pLocked = Object(GRealRect(3, 3, 4, 4));
    TestPageObject* pOwner = Object(GRealRect(5, 1, 6, 2));
    GUIHelper* pHelper = Helper(pOwner, GRealRect(5, 3, 6, 4));
    pLocked->m_bLocked = pHelper->m_bLocked = true;
    pLocked->m_bSelected = pHelper->m_bSelected = true;

    // Shift keeps the two objects selected above; a plain press on the unselected object would
    // drop them.
    Press(SRealPoint{1.5, 1.5}, true);
    // A drag event without any distance must not record an undo step.
    Drag(SRealPoint{1.5, 1.5});
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    Drag(SRealPoint{2.0, 1.75});
    Drag(SRealPoint{2.5, 2.0});
    Release(SRealPoint{2.5, 2.0});
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_MOVEORRESIZE"));
    // The whole drag runs from (1.5, 1.5) to (2.5, 2.0), a shift of (1, 0.5), which takes (1, 1,
    // 2, 2) to (2, 1.5, 3, 2.5).
    ExpectRect(pMoved->GetXBounds(), GRealRect(2, 1.5, 3, 2.5));
    ExpectRect(pLocked->GetXBounds(), GRealRect(3, 3, 4, 4));
    // A locked subordinate moves with a drag.
    ExpectRect(pHelper->GetXBounds(), GRealRect(6, 3.5, 7, 4.5));
    EXPECT_FALSE(Page()->m_bMouseDown);
}

TEST_F(GPageDrawingTest, ControlFlipsTheAspectRuleOfAResize)
{
    // Runs one resize on a fresh 2 by 1 object, pulling the corner one unit to the right, and
    // returns the resulting bounds.
    auto resized = [this](bool bControl)
    {
        TestPageObject* pObject = Object(GRealRect(1, 1, 3, 2));
        // The bottom-right handle.
        Press(SRealPoint{2.99, 1.99});
        // Control goes with the drag and not with the press, so the rule is read while the mouse
        // moves.
        Drag(SRealPoint{3.99, 1.99}, bControl);
        Release(SRealPoint{3.99, 1.99});
        // Copied before the deletion below, after which the object can't be asked. Deleting it
        // keeps the next run from stacking a second object on the same spot.
        const GRealRect bounds = pObject->GetXBounds();
        GStdObject::DeleteObject(Page(), pObject->GetID());
        return bounds;
    };
    ExpectRect(resized(false), GRealRect(1, 1, 4, 2));
    const GRealRect kept = resized(true);
    // Checks the 2:1 ratio alone and leaves open which side decides the new size.
    EXPECT_NEAR(kept.Width() / kept.Height(), 2.0, 1e-6);
}

TEST_F(GPageDrawingTest, AHelpersCloseBoxClosesItWithAnUndoStep)
{
    TestPageObject* pOwner = Object(GRealRect(1, 1, 4, 4));
    GUIHelper* pHelper = Helper(pOwner, GRealRect(2, 2, 3, 3));
    // The ID is saved first because the press destroys the helper; looking it up afterwards is the
    // way to see that it is gone without touching a dead pointer.
    const uint64_t nHelper = pHelper->GetID();
    // The point is 0.05 inside the helper's top-left corner, where the close box is. The press
    // alone closes the helper.
    Press(SRealPoint{2.05, 2.05});
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nHelper), nullptr);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_HELPEROBJECTCLOSED"));
    EXPECT_FALSE(Page()->m_bMouseDown);
}

TEST_F(GPageDrawingTest, ClosingAnEventMarkerDeletesItsMarkFromItsDataSet)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pColumn = pSet->AddNewColumn(L"Time");
    const uint64_t nKey =
        pSet->AddMetadataElement(GMetadataElement(1, L"", {GMetadataColumnInfo(pColumn->GetID())}, true));
    TestPageObject* pOwner = Object(GRealRect(1, 1, 4, 4));
    // Built by hand because the fixture's Helper makes statistics helpers. The order of steps is
    // the same, and the offset is (2, 2) minus (1, 1).
    auto* pMarker = new GUIHelper(kStdObjectTypePageHelperDataEventMarker, Page());
    pOwner->AddSubordinateObject(pMarker);
    pMarker->OS_XInitializeOSUIObject(Page());
    pMarker->SetXBounds(GRealRect(2, 2, 3, 3));
    pMarker->m_SubordinateOffset = SRealPoint{1, 1};
    pMarker->ResizeElementAreas(nullptr);
    // Data set ID and element key together name the mark; closing the marker needs both to find
    // what to delete.
    pMarker->m_nMetadataDataSetID = pSet->GetID();
    pMarker->m_nMetadataElementKey = nKey;
    Press(SRealPoint{2.05, 2.05});
    EXPECT_EQ(pSet->GetMetadata().GetNumberOfMetadataElements(), 0u);
    // The data set belongs to the data world and not to the page, so it is cleared away
    // separately.
    Brain()->m_pDataWorld->DestroyAllChildren();
}

TEST_F(GPageDrawingTest, AHostDialogThatTakesTheEventLeavesNoPress)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    HostingDialog dialog;
    pObject->m_pHostDialog = &dialog;
    Press(SRealPoint{1.5, 1.5});
    EXPECT_EQ(dialog.m_nBefore, 1);
    EXPECT_FALSE(Page()->m_bMouseDown);
    // Consuming the event stops the press but not the selection.
    EXPECT_TRUE(pObject->m_bSelected);
    // The dialog is a local that ends with this test body while the object lives on, so the link
    // is cut first.
    pObject->m_pHostDialog = nullptr;
}

class GPageHostedElement : public GPageDrawingTest, public ::testing::WithParamInterface<SHostedCase>
{
};

TEST_P(GPageHostedElement, HooksBracketThePagesOwnHandlingUnlessBeforeConsumes)
{
    const SHostedCase& c = GetParam();
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    HostingDialog dialog;
    dialog.m_bConsume = c.m_bConsume;
    dialog.m_pPage = Page();
    pObject->m_pHostDialog = &dialog;
    // The point's x and y differ inside the element, 0.5 and 0.25, so swapped coordinates would be
    // noticed.
    Event(SRealPoint{1.5, 1.25}, c.m_nButton, true);
    EXPECT_EQ(dialog.m_nBefore, 1);
    // The cast gives both sides of the comparison the same base type.
    EXPECT_EQ(dialog.m_pBeforeElement, static_cast<GXPageElement*>(pObject));
    EXPECT_EQ(dialog.m_nAfter, c.m_nAfter);
    EXPECT_EQ(dialog.m_bPageDownAtAfter, c.m_bPageDownAtAfter);
    if (c.m_nAfter > 0)
    {
        EXPECT_EQ(dialog.m_pAfterElement, static_cast<GXPageElement*>(pObject));
        // The same state as the element saw: in the element's own coordinates.
        EXPECT_NEAR(dialog.m_AfterPoint.x, 0.5, 1e-12);
        EXPECT_NEAR(dialog.m_AfterPoint.y, 0.25, 1e-12);
    }
    // A consumed event still reaches the secondary-button check.
    EXPECT_EQ(Page()->GetView()->m_nContextMenuRequests, c.m_nContextMenus);
    // Ends the press the page still holds, which happens in the unconsumed button 1 case. It is
    // sent after the checks because it runs the hooks again and would raise their counts.
    if (Page()->m_bMouseDown)
        Event(SRealPoint{1.5, 1.25}, c.m_nButton, false);
    pObject->m_pHostDialog = nullptr;
}

// With button 1, the after-hook runs and sees the page's press, unless the dialog consumed the
// event. With button 3, the page holds no press and the menu is requested either way.
INSTANTIATE_TEST_SUITE_P(Events, GPageHostedElement,
                         ::testing::Values(SHostedCase{false, 1, 1, true, 0},
                                           SHostedCase{true, 1, 0, false, 0},
                                           SHostedCase{false, 3, 1, false, 1},
                                           SHostedCase{true, 3, 0, false, 1}));

TEST_F(GPageDrawingTest, AfterHookOfAReleaseComesOnceThePageLetGo)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 2, 2));
    HostingDialog dialog;
    dialog.m_bConsume = false;
    dialog.m_pPage = Page();
    pObject->m_pHostDialog = &dialog;
    Press(SRealPoint{1.5, 1.5});
    Release(SRealPoint{1.5, 1.5});
    // One before-hook for the press and one for the release.
    EXPECT_EQ(dialog.m_nBefore, 2);
    EXPECT_EQ(dialog.m_nAfter, 2);
    // The press set this flag and the release's hook overwrote it, so false means the page had let
    // go before that hook ran.
    EXPECT_FALSE(dialog.m_bPageDownAtAfter);
    pObject->m_pHostDialog = nullptr;
}

TEST_F(GPageDrawingTest, ATooltipWaitsForItsTimerAndAMoveElsewhereHidesIt)
{
    TestPageObject* pObject = Object(GRealRect(1, 1, 3, 2));
    // Both areas get the text, so the test does not depend on which of them the hit test picks.
    pObject->m_ElementAreas[kGXE_Background].m_sTooltip = L"tip";
    pObject->m_ElementAreas[kGXE_Move].m_sTooltip = L"tip";
    Event(SRealPoint{2, 1.5}, 0, false, 0);
    EXPECT_TRUE(Page()->m_TooltipTimer.IsRunning());
    // The same point again cancels a tooltip still waiting.
    Event(SRealPoint{2, 1.5}, 0, false, 0);
    EXPECT_FALSE(Page()->m_TooltipTimer.IsRunning());

    // A new point starts the wait again; the message below then takes the place of the timer
    // running out.
    Event(SRealPoint{2.5, 1.5}, 0, false, 0);
    Page()->Message(GMsg::kShowTooltip, nullptr);
    EXPECT_EQ(Page()->GetView()->m_sTooltip, L"tip");
    EXPECT_FALSE(Page()->m_TooltipTimer.IsRunning());
    // A shown tooltip stays at the same point, and goes at another.
    Event(SRealPoint{2.5, 1.5}, 0, false, 0);
    EXPECT_EQ(Page()->GetView()->m_sTooltip, L"tip");
    Event(SRealPoint{7, 5}, 0, false, 0);
    EXPECT_TRUE(Page()->GetView()->m_sTooltip.empty());
}

TEST_F(GPageDrawingTest, AMoveGivesTheObjectUnderItTheMousePositionAndEveryOtherObjectForgetsItsOwn)
{
    TestPageObject* pFirst = Object(GRealRect(1, 1, 2, 2));
    TestPageObject* pSecond = Object(GRealRect(3, 3, 4, 4));
    // The value an object holds while the mouse is not over it.
    const SRealPoint kForgotten{-1, -1};
    struct SStep
    {
        const char* m_pName;
        SRealPoint m_At;
        SRealPoint m_First;
        SRealPoint m_Second;
    };
    // The steps run in sequence on the same two objects, so each also checks what the one before
    // left behind. Positions are relative to the object's corner: (3.5, 3.25) over the object at
    // (3, 3) gives (0.5, 0.25).
    const SStep steps[] = {
        {"over the first", {1.5, 1.5}, {0.5, 0.5}, kForgotten},
        {"over the first again", {1.25, 1.5}, {0.25, 0.5}, kForgotten},
        {"over the second", {3.5, 3.25}, kForgotten, {0.5, 0.25}},
        {"over the bare page", {7, 5}, kForgotten, kForgotten},
        {"over the bare page again", {7, 6}, kForgotten, kForgotten},
        {"back over the first", {1.5, 1.75}, {0.5, 0.75}, kForgotten},
        {"over the second from the first", {3.25, 3.5}, kForgotten, {0.25, 0.5}},
    };
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.m_pName);
        Event(step.m_At, 0, false, 0);
        EXPECT_EQ(pFirst->m_MousePosition, step.m_First);
        EXPECT_EQ(pSecond->m_MousePosition, step.m_Second);
    }
}
