/*
 * Checks the element views, the page view and the holder around them, then the view walks, the
 * scroller, screen flipping, event times and the time-stamping button. MCViewTest shows a page in
 * FakeHost, which supplies the pointer, windows, screens and activity. Events are built by hand
 * and passed straight to the view's methods, and the outcome is read from what ViewedObject or the
 * page recorded. MCViewHoverTest runs one hover check over a table of page changes. The pressed
 * button, the view holding the mouse and the dialog count outlive a fixture, so tests that set
 * them have to put them back.
 */
#include "Platform/Views/MCView.h"
#include "Graphs/GUIGraph2D.h"
#include "Pages/GUIOvalAndRect.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCTimeStampingButton.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/GXPageView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCScroller.h"
#include "Platform/Views/SXViewEvent.h"
#include "Shell/TallyscopeAppController.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// An element that records what its view hands it.
class ViewedObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    void XMouseEvent(const SXMouseState& state) override { m_vStates.push_back(state); }
    void OnXScrollWheel(int nDelta, bool bHorizontal) override { m_vWheel.emplace_back(nDelta, bHorizontal); }
    bool XIsAcceptingKeyboardEvents() const override { return m_bAcceptsKeys; }
    // The key is recorded whether or not it is taken. The answer decides whether the view treats
    // it as used up or lets it go on.
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override
    {
        m_vKeys.push_back(eEvent);
        return m_bTakesKeys;
    }
    void XDraw(GXDrawingContext* pContext) override
    {
        // The hook runs before the element's own drawing, inside the view's drawing, so a test can
        // re-enter the view or change its frame at that moment.
        if (m_OnDraw)
            m_OnDraw();
        TestPageObject::XDraw(pContext);
    }

    std::vector<SXMouseState> m_vStates;
    std::vector<std::pair<int, bool>> m_vWheel;
    bool m_bAcceptsKeys = true;
    bool m_bTakesKeys = false;
    std::vector<EKeyboardEvent> m_vKeys;
    std::function<void()> m_OnDraw;
};

// The window and screen as a test sets them.
class FakeHost : public GXPageHolder
{
public:
    bool PointerLocation(SRealPoint* pInRoot, SRealPoint* pOnScreen) const override
    {
        *pInRoot = m_Pointer;
        *pOnScreen = m_Pointer;
        return true;
    }
    bool IsApplicationActive() const override { return m_bActive; }
    bool IsPointerOver() const override { return m_bPointerOver; }
    std::vector<SXSystemRect> VisibleNonMainWindowFrames() const override { return m_vWindows; }
    void SetArrowCursor() override { ++m_nArrowCursors; }
    // The menu is recorded and not shown, with the view it was asked for, so no window has to open
    // and a test can compare the description.
    void PopUpContextMenu(GXView* pView, const SXContextMenu& menu, const SXViewEvent&) override
    {
        m_vMenus.emplace_back(pView, menu.m_sDescription);
    }
    // Empty unless a test fills it, which stands for having no screen at all.
    std::vector<SXSystemRect> ScreenFrames() const override { return m_vScreens; }

    SRealPoint m_Pointer;
    bool m_bActive = true;
    bool m_bPointerOver = true;
    std::vector<SXSystemRect> m_vWindows;
    int m_nArrowCursors = 0;
    std::vector<std::pair<GXView*, cppstring>> m_vMenus;
    std::vector<SXSystemRect> m_vScreens;
};

class MCViewTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        GSystemLog::SetObserver([this](const std::string& sLine) { m_vLog.push_back(sLine); });
        m_Host.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Host.swapInPage(Page()->GetView());
    }
    void TearDown() override
    {
        // No press outlives its test.
        if (m_pLeftDown != nullptr)
            m_pLeftDown->mouseUp(Event(SXViewEvent::kLeftMouseUp, 0, 0));
        m_Host.RemovePage(Page()->GetView());
        GSystemLog::SetObserver(nullptr);
        PageFixture<RecordingPage>::TearDown();
    }

    // An object at the bounds in points.
    ViewedObject* Add(double fLeft, double fTop, double fRight, double fBottom)
    {
        auto* pObject = new ViewedObject(Page());
        Page()->InsertObject(pObject, 0, false);
        pObject->OS_XInitializeOSUIObject(Page());
        pObject->SetXBounds(Rect(fLeft, fTop, fRight, fBottom));
        return pObject;
    }
    static MCView* ViewOf(GXPageElement* pElement) { return dynamic_cast<MCView*>(pElement->GetView()); }
    MCPage* PageView() const { return dynamic_cast<MCPage*>(Page()->GetView()); }
    static SXViewEvent Event(SXViewEvent::EType eType, double x, double y, int32_t nClicks = 1,
                             uint32_t nModifiers = 0)
    {
        SXViewEvent event;
        event.m_eType = eType;
        event.m_LocationInWindow = SRealPoint{x, y};
        event.m_nClickCount = nClicks;
        event.m_nModifierFlags = nModifiers;
        return event;
    }
    static SXViewEvent Key(cppstring sCharacters, uint32_t nModifiers = 0)
    {
        SXViewEvent event;
        event.m_eType = SXViewEvent::kKeyDown;
        event.m_sCharacters = std::move(sCharacters);
        event.m_nModifierFlags = nModifiers;
        return event;
    }
    // Presses at the corner of the view's frame and remembers the view. TearDown releases whatever
    // is still remembered, since the pressed state is shared by all views and would reach into the
    // next test.
    void PressLeft(MCView* pView)
    {
        pView->mouseDown(Event(SXViewEvent::kLeftMouseDown, pView->GetFrame().x, pView->GetFrame().y));
        m_pLeftDown = pView;
    }

    FakeHost m_Host;
    std::vector<std::string> m_vLog;
    // A test that releases the button itself must set this to null; otherwise TearDown would send
    // the view a second release.
    MCView* m_pLeftDown = nullptr;
};

bool SameRect(const SXSystemRect& a, const SXSystemRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Show(const SXSystemRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
           std::to_string(r.height);
}
} // namespace

// ---- The element view

TEST_F(MCViewTest, PressesReachTheElementWithTheirButtonCodeAndTheCorrectedClickCount)
{
    ViewedObject* pObject = Add(72, 72, 216, 144);
    MCView* pView = ViewOf(pObject);
    struct SStep
    {
        SXViewEvent::EType eType;
        int32_t nClicks;
        int32_t nExpectedClicks;
        int32_t nExpectedButton;
        bool bExpectedDown;
    };
    // The steps run in order on one view, because the corrected count depends on the press before.
    // A second left press after a left one keeps its 2. A drag is passed on with button 0, one
    // click and the button down, and a release that the platform counts as the third click is
    // passed on as the second.
    const SStep steps[] = {
        {SXViewEvent::kRightMouseDown, 1, 1, 3, true},
        // The second click the platform counts right after a right click is the left button's first.
        {SXViewEvent::kLeftMouseDown, 2, 1, 1, true},
        {SXViewEvent::kLeftMouseUp, 2, 2, 1, false},
        {SXViewEvent::kLeftMouseDown, 2, 2, 1, true},
        {SXViewEvent::kLeftMouseDragged, 2, 1, 0, true},
        {SXViewEvent::kLeftMouseUp, 3, 2, 1, false},
    };
    for (const SStep& step : steps)
    {
        // (108, 90) lies 36 and 18 points inside the view at (72, 72), which gives the 0.5 and
        // 0.25 inch checked below.
        const SXViewEvent event =
            Event(step.eType, 72 + 36, 72 + 18, step.nClicks, SXViewEvent::kShiftKeyMask);
        switch (step.eType)
        {
        case SXViewEvent::kRightMouseDown:
            pView->rightMouseDown(event);
            break;
        case SXViewEvent::kLeftMouseDown:
            pView->mouseDown(event);
            break;
        case SXViewEvent::kLeftMouseDragged:
            pView->mouseDragged(event);
            break;
        default:
            pView->mouseUp(event);
            break;
        }
    }
    // The loop below indexes the states by step, so a missing or extra one has to stop the test
    // here.
    ASSERT_EQ(pObject->m_vStates.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        const SXMouseState& state = pObject->m_vStates[i];
        EXPECT_EQ(state.m_nClickCount, steps[i].nExpectedClicks) << "step " << i;
        EXPECT_EQ(state.m_nButton, steps[i].nExpectedButton) << "step " << i;
        EXPECT_EQ(state.m_bButtonDown, steps[i].bExpectedDown) << "step " << i;
        EXPECT_TRUE(state.m_bShift);
        EXPECT_FALSE(state.m_bCommand);
        EXPECT_EQ(state.m_pResponder, pObject);
        // The point in the element's inches.
        EXPECT_DOUBLE_EQ(state.m_Point.x, 0.5);
        EXPECT_DOUBLE_EQ(state.m_Point.y, 0.25);
    }
    EXPECT_FALSE(MCView::isLeftMouseButtonDown());
}

TEST_F(MCViewTest, WhileOneViewHoldsTheMouseEveryOtherViewIgnoresItsEventsAndTheHolderLetsGoWhenItGoes)
{
    ViewedObject* pHolder = Add(0, 0, 72, 72);
    ViewedObject* pOther = Add(100, 100, 172, 172);
    // The element asks for the capture, and its view becomes the one that holds the mouse for all
    // views.
    pHolder->OS_XCaptureMouse(true);
    EXPECT_TRUE(ViewOf(pHolder)->wantsExclusiveMouseHandling());
    ViewOf(pOther)->mouseDown(Event(SXViewEvent::kLeftMouseDown, 110, 110));
    ViewOf(pOther)->mouseUp(Event(SXViewEvent::kLeftMouseUp, 110, 110));
    EXPECT_TRUE(pOther->m_vStates.empty());
    ViewOf(pHolder)->mouseDown(Event(SXViewEvent::kLeftMouseDown, 10, 10));
    ViewOf(pHolder)->mouseUp(Event(SXViewEvent::kLeftMouseUp, 10, 10));
    EXPECT_EQ(pHolder->m_vStates.size(), 2u);

    // The hold is a pointer shared by all views. Unless it were cleared with the view, it would
    // point to a view that is gone and the other views would go on ignoring their events.
    pHolder->OS_XDestroyOSUIObject();
    EXPECT_EQ(MCView::exclusiveMouseHandlingView(), nullptr);
    ViewOf(pOther)->mouseDown(Event(SXViewEvent::kLeftMouseDown, 110, 110));
    ViewOf(pOther)->mouseUp(Event(SXViewEvent::kLeftMouseUp, 110, 110));
    EXPECT_EQ(pOther->m_vStates.size(), 2u);
}

TEST_F(MCViewTest, WheelDeltasReachTheElementNegatedAndTruncatedVerticalFirst)
{
    ViewedObject* pObject = Add(0, 0, 72, 72);
    struct SCase
    {
        float fDeltaX;
        float fDeltaY;
        std::vector<std::pair<int, bool>> vExpected;
    };
    // Each axis is negated and cut towards zero: -2.7 becomes 2, and 0.5 becomes 0 but still
    // arrives. An axis with a delta of exactly 0 sends nothing, so the last case expects an empty
    // list. Where both axes move, the vertical entry comes first; true marks the horizontal one.
    const SCase cases[] = {
        {0.0f, 0.5f, {{0, false}}},  {0.0f, -0.99f, {{0, false}}},
        {0.0f, -2.7f, {{2, false}}}, {-1.0f, 1.0f, {{-1, false}, {1, true}}},
        {3.2f, 0.0f, {{-3, true}}},  {0.0f, 0.0f, {}},
    };
    for (const SCase& c : cases)
    {
        pObject->m_vWheel.clear();
        SXViewEvent event = Event(SXViewEvent::kScrollWheel, 10, 10);
        event.m_fDeltaX = c.fDeltaX;
        event.m_fDeltaY = c.fDeltaY;
        ViewOf(pObject)->scrollWheel(event);
        EXPECT_EQ(pObject->m_vWheel, c.vExpected) << c.fDeltaX << ", " << c.fDeltaY;
    }
}

TEST_F(MCViewTest, KeyDownEventsGiveTheKeyboardCommandsOfTheirFirstCharacter)
{
    // The first character decides, with the modifiers able to cancel it: d and D are commands
    // alone but not with Command held. Two different characters give the delete key. An unknown
    // character, an empty string and an event that is no key press all give kKeyNone.
    const std::pair<SXViewEvent, EKeyboardEvent> cases[] = {
        {Key(cppstring(1, 0xF702)), kKeyLeft},
        {Key(cppstring(1, 0xF703)), kKeyRight},
        {Key(cppstring(1, 0xF700)), kKeyUp},
        {Key(cppstring(1, 0xF701)), kKeyDown},
        {Key(cppstring(1, 0x7F)), kKeyDelete},
        {Key(cppstring(1, 0xF728)), kKeyDelete},
        {Key(cppstring(1, 0x1B)), kKeyCancel},
        {Key(cppstring(1, 0x0D)), kKeyReturn},
        {Key(cppstring(1, 0x09)), kKeyTab},
        {Key(cppstring(1, 0xF72C)), kKeyPageUp},
        {Key(cppstring(1, 0xF72D)), kKeyPageDown},
        {Key(cppstring(1, 0xF729)), kKeyHome},
        {Key(cppstring(1, 0xF72B)), kKeyEnd},
        {Key(L" "), kKeySpace},
        {Key(cppstring(1, 0x19), SXViewEvent::kShiftKeyMask), kKeyBackTab},
        {Key(cppstring(1, 0xF727)), kKeyInsert},
        {Key(L"d"), kKeyLowerD},
        {Key(L"D", SXViewEvent::kShiftKeyMask), kKeyUpperD},
        {Key(L"d", SXViewEvent::kCommandKeyMask), kKeyNone},
        {Key(L"D", SXViewEvent::kCommandKeyMask), kKeyNone},
        {Key(L"x"), kKeyNone},
        {Key(L""), kKeyNone},
        {Event(SXViewEvent::kLeftMouseDown, 0, 0), kKeyNone},
    };
    // The message shows the code of the first character, since many of these cannot be printed; an
    // empty string has none and shows 0.
    for (const auto& [event, eExpected] : cases)
        EXPECT_EQ(event.keyboardEvent(), eExpected)
            << (event.m_sCharacters.empty() ? 0 : int(event.m_sCharacters[0]));
}

TEST_F(MCViewTest, AKeyGoesToAnAcceptingElementAndOnOnlyWhenNeitherItNorThePageTakesIt)
{
    ViewedObject* pObject = Add(0, 0, 72, 72);
    MCView* pView = ViewOf(pObject);
    pObject->m_bTakesKeys = true;
    EXPECT_TRUE(pView->keyDown(Key(cppstring(1, 0xF702))));
    // The element took the key, so keyDown answers true and the key goes no further.
    EXPECT_EQ(pObject->m_vKeys, std::vector<EKeyboardEvent>{kKeyLeft});
    // A key without a command is not offered to the element.
    EXPECT_FALSE(pView->keyDown(Key(L"x")));
    EXPECT_EQ(pObject->m_vKeys.size(), 1u);
    pObject->m_bAcceptsKeys = false;
    // With keys refused, the element is passed over: the key is not recorded, and false tells the
    // caller that the page did not take it either.
    EXPECT_FALSE(pView->keyDown(Key(cppstring(1, 0xF702))));
    EXPECT_EQ(pObject->m_vKeys.size(), 1u);
    pObject->m_bAcceptsKeys = true;
    // The view's own paging command arrives at the element as the same keyboard event that the key
    // would give.
    pView->pageDown();
    EXPECT_EQ(pObject->m_vKeys.back(), kKeyPageDown);
}

TEST_F(MCViewTest, FramesBecomeIntegralAndAreLeftAloneDuringFiveNestedDrawings)
{
    ViewedObject* pObject = Add(0, 0, 72, 72);
    MCView* pView = ViewOf(pObject);
    // The frame grows outwards to whole points. In the first case x goes from 10.2 down to 10, and
    // the right edge 40.3 up to 41, which makes the width 31; the bottom edge 61.1 becomes 62,
    // which makes the height 42. The last case is whole already, and it is the frame the view
    // still has in the drawing test below.
    const std::pair<SXSystemRect, SXSystemRect> cases[] = {
        {{10.2, 20.7, 30.1, 40.4}, {10, 20, 31, 42}},
        {{-0.5, 0, 1, 1}, {-1, 0, 2, 1}},
        {{5, 6, 7, 8}, {5, 6, 7, 8}},
    };
    for (const auto& [frame, expected] : cases)
    {
        pView->SetFrame(frame);
        EXPECT_TRUE(SameRect(pView->GetFrame(), expected)) << Show(pView->GetFrame());
    }

    // The element draws its view again and again; at the fifth level a frame change is refused.
    int nDepth = 0;
    SXSystemRect atFifth;
    // Display brings the first level, and each drawContentRect below the fifth adds one more. At
    // the fifth the hook changes the frame and stops nesting, so the recursion ends there.
    pObject->m_OnDraw = [&]
    {
        if (++nDepth < 5)
            pView->drawContentRect(SXSystemRect{0, 0, 7, 8});
        else if (nDepth == 5)
        {
            pView->SetFrame(SXSystemRect{50, 50, 10, 10});
            atFifth = pView->GetFrame();
        }
    };
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    cairo_t* pCairo = cairo_create(pSurface);
    pView->Display(pCairo, SXSystemRect{0, 0, 7, 8});
    cairo_destroy(pCairo);
    cairo_surface_destroy(pSurface);
    EXPECT_TRUE(SameRect(atFifth, SXSystemRect{5, 6, 7, 8})) << Show(atFifth);
    // Every level has been counted down again. A count left above 0 would bring later frame
    // changes nearer to the refusal.
    EXPECT_EQ(pView->nestedDrawContentsCount(), 0);
    EXPECT_EQ(std::count(m_vLog.begin(), m_vLog.end(),
                         "*** -[MCView setFrame:] has detected recursive pathology. Exiting."),
              1);
}

TEST_F(MCViewTest, ARightPressShowsTheElementsMenuButAPreviewGraphInADialogShowsNone)
{
    auto* pRectangle = Create<GUIOvalAndRect>(kStdObjectTypePageRectangle);
    pRectangle->OS_XInitializeOSUIObject(Page());
    pRectangle->SetXBounds(Rect(0, 0, 72, 72));
    // The element sits on the page here, so the menu is asked of the host together with the view
    // that was pressed.
    ViewOf(pRectangle)->rightMouseDown(Event(SXViewEvent::kRightMouseDown, 10, 10));
    ASSERT_EQ(m_Host.m_vMenus.size(), 1u);
    EXPECT_EQ(m_Host.m_vMenus[0].first, pRectangle->GetView());
    EXPECT_EQ(m_Host.m_vMenus[0].second, L"Rectangle Menu");

    // In a dialog: no page, no menu, and its drawing context is its own.
    GXPlatformDlg* pSomeDialog = reinterpret_cast<GXPlatformDlg*>(&m_Host);
    // From here the element counts as living in a dialog. The view is also taken off the page, so
    // neither the page's host nor its drawing context is within its reach.
    pRectangle->m_pHostDialog = pSomeDialog;
    ViewOf(pRectangle)->RemoveFromSuperview();
    ViewOf(pRectangle)->rightMouseDown(Event(SXViewEvent::kRightMouseDown, 10, 10));
    // Still the one menu from the press on the page.
    EXPECT_EQ(m_Host.m_vMenus.size(), 1u);
    EXPECT_EQ(ViewOf(pRectangle)->m_pMenu, nullptr);
    GXDrawingContext* pContext = ViewOf(pRectangle)->checkOutDrawingContext();
    EXPECT_NE(pContext, &Page()->m_DrawingContext);
    // The view away from the page hands out a context of its own, and it too must have its y axis
    // running down.
    EXPECT_NE(pContext->m_nViewFlags & GXDrawingContext::kViewFlipped, 0u);
    // The context goes back before the element is returned to the page, so that checking out and
    // in stay paired.
    ViewOf(pRectangle)->checkInDrawingContext(pContext);
    // The element is put back as it was, with no dialog and its view under the page's, before the
    // fixture takes the page down.
    pRectangle->m_pHostDialog = nullptr;
    Page()->GetView()->AddSubview(pRectangle->GetView());
}

TEST_F(MCViewTest, TheViewDescribesItselfAndItsContentArea)
{
    ViewedObject* pObject = Add(0, 0, 144, 72);
    MCView* pView = ViewOf(pObject);
    EXPECT_EQ(pView->stdObjectType(), kStdObjectTypePageDummy);
    EXPECT_EQ(pView->page(), PageView());
    EXPECT_NE(pView->description().find("<MCView 0x"), std::string::npos);
    EXPECT_FALSE(pView->isPageElementTransparent());
    // A view without an element must still be able to describe itself: its type is 0 and prints as
    // a question mark.
    MCView lone(SXSystemRect{0, 0, 10, 10});
    EXPECT_NE(lone.description().find(", type=(?)>"), std::string::npos);
    EXPECT_EQ(lone.stdObjectType(), EStdObjectType(0));
}

// ---- The page view

TEST_F(MCViewTest, StackingPutsViewsOfNoElementInFrontAndNeverOrdersTwoViewsOfOneObject)
{
    ViewedObject* pBack = Add(0, 0, 10, 10);
    ViewedObject* pFront = Add(0, 0, 10, 10);
    // A second view of an object that already has one. Its place among the children is the same,
    // so neither of the two may come out in front.
    MCView second(SXSystemRect{0, 0, 10, 10});
    second.setPageElement(pBack);
    // A view with no element behind it, such as a control put straight on the page. It has no
    // place among the children and counts as in front of those that do.
    GXView plain(SXSystemRect{0, 0, 10, 10});
    const std::vector<GUIObject*> vObjects = Page()->GetGUIObjectPtrVector();
    struct SCase
    {
        const GXView* a;
        const GXView* b;
        bool bInFront;
    };
    const SCase cases[] = {
        {ViewOf(pFront), ViewOf(pBack), true}, {ViewOf(pBack), ViewOf(pFront), false},
        {ViewOf(pBack), &second, false},       {&second, ViewOf(pBack), false},
        {&plain, ViewOf(pFront), true},        {ViewOf(pFront), &plain, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(MCPage::IsInFrontOf(vObjects, cases[i].a, cases[i].b), cases[i].bInFront) << "case " << i;
    // A view whose object is not listed is in front of none and has none in front of it.
    EXPECT_FALSE(MCPage::IsInFrontOf({pFront}, ViewOf(pBack), ViewOf(pFront)));
    EXPECT_FALSE(MCPage::IsInFrontOf({pFront}, ViewOf(pFront), ViewOf(pBack)));

    // Re-sorted, the page's subviews follow the children, with the plain view in front.
    Page()->GetView()->AddSubview(&plain);
    // Sorts by address to upset the order first; otherwise the list could come out right merely
    // because the views were added that way.
    Page()->GetView()->SortSubviews([](GXView* a, GXView* b, void*) { return a < b ? 1 : -1; }, nullptr);
    PageView()->syncToGPageZorder();
    EXPECT_EQ(Page()->GetView()->GetSubviews(),
              (std::vector<GXView*>{ViewOf(pBack), ViewOf(pFront), &plain}));
    // The plain view lives on the stack, so it has to leave the page before the test returns.
    plain.RemoveFromSuperview();
}

TEST_F(MCViewTest, TheHoverPassHandsMovesToTheObjectUnderThePointerOrElseToThePage)
{
    ViewedObject* pObject = Add(72, 72, 216, 144);
    // Runs one hover pass at a point of the page. It calls the timer's method directly, so the
    // number of passes is known.
    auto Pass = [&](double x, double y)
    {
        m_Host.m_Pointer = SRealPoint{x, y};
        PageView()->mouseOverTimer();
    };
    Pass(72 + 36, 72 + 18);
    ASSERT_EQ(pObject->m_vStates.size(), 1u);
    EXPECT_EQ(pObject->m_vStates[0].m_nButton, 0);
    EXPECT_FALSE(pObject->m_vStates[0].m_bButtonDown);
    EXPECT_DOUBLE_EQ(pObject->m_vStates[0].m_Point.x, 0.5);
    EXPECT_DOUBLE_EQ(pObject->m_vStates[0].m_Point.y, 0.25);
    EXPECT_EQ(m_Host.m_nArrowCursors, 0);
    // The same point again is no move.
    Pass(72 + 36, 72 + 18);
    EXPECT_EQ(pObject->m_vStates.size(), 1u);

    Page()->m_vMouseEvents.clear();
    // No object lies at (10, 20), so the page is the responder and gets the point in its own
    // inches. The arrow is set because no element is there to choose a cursor.
    Pass(10, 20);
    ASSERT_EQ(Page()->m_vMouseEvents.size(), 1u);
    EXPECT_EQ(Page()->m_vMouseEvents[0].m_pResponder, Page());
    EXPECT_DOUBLE_EQ(Page()->m_vMouseEvents[0].m_Point.y, 20.0 / 72);
    EXPECT_EQ(m_Host.m_nArrowCursors, 1);

    // Over a utility window the page hears of each move, and the arrow is set only once.
    m_Host.m_vWindows = {SXSystemRect{60, 60, 300, 300}};
    Page()->m_vMouseEvents.clear();
    const int nArrows = m_Host.m_nArrowCursors;
    // Both points lie over the object, but also inside the window's 60 to 360, and the window
    // wins. They differ by one point because a pass at an unchanged point is no move.
    Pass(72 + 40, 72 + 20);
    Pass(72 + 41, 72 + 20);
    EXPECT_EQ(Page()->m_vMouseEvents.size(), 2u);
    EXPECT_EQ(pObject->m_vStates.size(), 1u);
    EXPECT_EQ(m_Host.m_nArrowCursors, nArrows + 1);
    m_Host.m_vWindows.clear();

    // Nothing while the program is not active or a dialog is up.
    Page()->m_vMouseEvents.clear();
    // Both passes use points not seen before, so it is the inactive program and then the open
    // dialog that keep the page silent, and not the rule about an unchanged point.
    m_Host.m_bActive = false;
    Pass(30, 30);
    m_Host.m_bActive = true;
    TallyscopeAppController::appController().setDialogCount(1);
    Pass(31, 31);
    TallyscopeAppController::appController().setDialogCount(0);
    EXPECT_TRUE(Page()->m_vMouseEvents.empty());
}

TEST_F(MCViewTest, WhileAViewHoldsTheMouseWithTheButtonDownOnlyAPredictingGraphHearsTheHoverPass)
{
    ViewedObject* pObject = Add(0, 0, 72, 72);
    pObject->OS_XCaptureMouse(true);
    PressLeft(ViewOf(pObject));
    // The press itself has reached the element; it is cleared so that only the pass is judged.
    pObject->m_vStates.clear();
    Page()->m_vMouseEvents.clear();
    m_Host.m_Pointer = SRealPoint{300, 300};
    // The pass stops before it records where the pointer is. A later pass at the same point
    // therefore still counts as a move once the mouse is let go.
    PageView()->mouseOverTimer();
    EXPECT_TRUE(pObject->m_vStates.empty());
    EXPECT_TRUE(Page()->m_vMouseEvents.empty());
    EXPECT_EQ(PageView()->lastOverTimerPoint(), SRealPoint{}) << "the point is not recorded";
    pObject->OS_XCaptureMouse(false);
    // The release comes after the capture has ended, and the remembered view is cleared so that
    // TearDown does not release it again.
    m_pLeftDown->mouseUp(Event(SXViewEvent::kLeftMouseUp, 0, 0));
    m_pLeftDown = nullptr;

    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    ASSERT_NE(pGraph, nullptr);
    pGraph->OS_XInitializeOSUIObject(Page());
    pGraph->SetXBounds(Rect(300, 0, 444, 144));
    // The page's prediction mode is what makes a graph want moves from the timer; an ordinary
    // element still does not, as the check after it shows.
    Page()->m_bDrawPrediction = true;
    EXPECT_TRUE(ViewOf(pGraph)->wantsAcceleratedMouseMovedEvents());
    EXPECT_FALSE(ViewOf(pObject)->wantsAcceleratedMouseMovedEvents());
    // Its drags are ignored; the timer brings the pointer instead.
    ViewOf(pGraph)->setWantsExclusiveMouseHandling(true);
    PressLeft(ViewOf(pGraph));
    Page()->m_vMouseEvents.clear();
    ViewOf(pGraph)->mouseDragged(Event(SXViewEvent::kLeftMouseDragged, 310, 10));
    m_Host.m_Pointer = SRealPoint{100, 100};
    PageView()->mouseOverTimer();
    // Under a hold with the button down a pass normally leaves this point alone. That it is
    // recorded shows the pass went on for the graph.
    EXPECT_EQ(PageView()->lastOverTimerPoint(), (SRealPoint{100, 100}));
    // The hold and the prediction end here; the press on the graph is still remembered, and
    // TearDown releases it.
    ViewOf(pGraph)->setWantsExclusiveMouseHandling(false);
    Page()->m_bDrawPrediction = false;
}

TEST_F(MCViewTest, TheHoverTimerRunsWhileThePointerIsOverThePageAndALastPassSeesWhereItWent)
{
    // A host that cannot tell where the pointer is keeps the timer going while the page is shown.
    EXPECT_NE(PageView()->overTimer(), nullptr);
    // Leaving the holder ends the timer at once, whether the pointer has moved away or not.
    m_Host.RemovePage(Page()->GetView());
    EXPECT_EQ(PageView()->overTimer(), nullptr);
    m_Host.m_bPointerOver = false;
    m_Host.swapInPage(Page()->GetView());
    EXPECT_EQ(PageView()->overTimer(), nullptr) << "shown with the pointer elsewhere";

    ViewedObject* pObject = Add(72, 72, 216, 144);
    m_Host.m_Pointer = SRealPoint{100, 100};
    // The page is shown but had no timer, as the pointer was elsewhere. Entering is what starts
    // it.
    PageView()->pointerEntered();
    ASSERT_NE(PageView()->overTimer(), nullptr);
    PageView()->mouseOverTimer();
    ASSERT_EQ(pObject->m_vStates.size(), 1u);

    // It went over a utility window above the page: the page hears of it, the arrow is set, the timer
    // ends.
    m_Host.m_vWindows = {SXSystemRect{90, 90, 100, 100}};
    m_Host.m_Pointer = SRealPoint{120, 110};
    Page()->m_vMouseEvents.clear();
    const int nArrows = m_Host.m_nArrowCursors;
    // The point (120, 110) lies over the object and also inside the window at 90 to 190. Leaving
    // runs one last pass before the timer ends, and without it neither the page nor the cursor
    // would follow where the pointer went.
    PageView()->pointerLeft();
    EXPECT_EQ(PageView()->overTimer(), nullptr);
    ASSERT_EQ(Page()->m_vMouseEvents.size(), 1u);
    EXPECT_EQ(Page()->m_vMouseEvents[0].m_pResponder, Page());
    EXPECT_EQ(pObject->m_vStates.size(), 1u);
    EXPECT_EQ(m_Host.m_nArrowCursors, nArrows + 1);
    // Gone already: no pass.
    m_Host.m_Pointer = SRealPoint{130, 110};
    // The point is new, so a pass would have been recorded. With the timer already ended, leaving
    // again does nothing.
    PageView()->pointerLeft();
    EXPECT_EQ(Page()->m_vMouseEvents.size(), 1u);
    m_Host.m_vWindows.clear();

    // Not shown, the page starts no timer when told of the pointer.
    m_Host.RemovePage(Page()->GetView());
    PageView()->pointerEntered();
    EXPECT_EQ(PageView()->overTimer(), nullptr);
    // TearDown takes the page out of the host, so it is put back first.
    m_Host.swapInPage(Page()->GetView());
}

// The hover pass keeps its own copy of the element views' frames. In each case a first pass over A fills it,
// the change comes, and a pass at each probe must find what a fresh look finds: the object, with the point
// in its own coordinates and the area under it, or the bare page.
struct SHoverScene
{
    // A change that deletes an object sets its pointer to null here, and c stays null unless the
    // change adds an object. A probe may name only an object that exists after the change.
    TestPageObject* a = nullptr;
    TestPageObject* b = nullptr;
    TestPageObject* c = nullptr;
};

struct SHoverProbe
{
    SRealPoint m_Point;                  // points
    char m_cExpected;                    // 'a', 'b', 'c' or 'p' for the page
    const wchar_t* m_pAreaKey = nullptr; // none: the area the object finds under the point itself
};

class MCViewHoverTest;
struct SHoverChange
{
    const char* m_pName;
    // A plain function pointer, so the changes below capture nothing and reach everything through
    // the test and the scene. That is why the test class is declared ahead of this struct.
    void (*m_pChange)(MCViewHoverTest& test, SHoverScene& scene);
    std::vector<SHoverProbe> m_vProbes;
};

// The changes are free functions and not members, so what they need from the protected fixture is
// made public here.
class MCViewHoverTest : public MCViewTest, public ::testing::WithParamInterface<SHoverChange>
{
public:
    void Pass(const SRealPoint& point)
    {
        m_Host.m_Pointer = point;
        PageView()->mouseOverTimer();
    }
    // B over the right half of A, in front of it or behind it.
    void Overlap(SHoverScene& scene, TestPageObject* pFront)
    {
        // A covers 72 to 216 and B now 144 to 288, so they share 144 to 216. The layering acts on
        // the selection, so everything is deselected first, the wanted front alone is selected,
        // and nothing stays selected afterwards.
        scene.b->SetXBounds(Rect(144, 72, 288, 144));
        Page()->SelectAll(false);
        pFront->SetSelected(true);
        Page()->LayerObjects(GMsg::kLayerToFront, false);
        Page()->SelectAll(false);
    }
    void PressLeft(MCView* pView) { MCViewTest::PressLeft(pView); }
    void ReleaseLeft()
    {
        m_pLeftDown->mouseUp(Event(SXViewEvent::kLeftMouseUp, 0, 0));
        // Cleared so that TearDown does not send a second release.
        m_pLeftDown = nullptr;
    }
    FakeHost& Host() { return m_Host; }
    using MCViewTest::Document;
    using MCViewTest::Page;
    using MCViewTest::ViewOf;
    TestPageObject* AddAt(double fLeft, double fTop, double fRight, double fBottom)
    {
        return AddObject(Rect(fLeft, fTop, fRight, fBottom));
    }
};

TEST_P(MCViewHoverTest, TheHoverPassFindsTheViewUnderThePointerAfterTheChange)
{
    SHoverScene scene;
    scene.a = AddAt(72, 72, 216, 144);
    scene.b = AddAt(288, 72, 432, 144);
    // This pass fills the copied frames with the scene as it was before the change. Without it the
    // copy would be made after the change and could not be out of date.
    Pass(SRealPoint{100, 100});
    ASSERT_FALSE(Page()->m_vMouseEvents.empty());
    ASSERT_EQ(Page()->m_vMouseEvents.back().m_pResponder, scene.a);
    GetParam().m_pChange(*this, scene);
    // A pass at an unchanged point is no move and would record nothing. So each probe differs from
    // the point before it, which is why many are at 101 where the first pass was at 100.
    for (const SHoverProbe& probe : GetParam().m_vProbes)
    {
        SCOPED_TRACE(std::to_string(probe.m_Point.x) + ", " + std::to_string(probe.m_Point.y));
        Page()->m_vMouseEvents.clear();
        Pass(probe.m_Point);
        ASSERT_EQ(Page()->m_vMouseEvents.size(), 1u);
        const SXMouseState& state = Page()->m_vMouseEvents[0];
        if (probe.m_cExpected == 'p')
        {
            EXPECT_EQ(state.m_pResponder, Page());
            EXPECT_DOUBLE_EQ(state.m_Point.x, probe.m_Point.x / 72);
            EXPECT_DOUBLE_EQ(state.m_Point.y, probe.m_Point.y / 72);
            continue;
        }
        TestPageObject* pExpected = probe.m_cExpected == 'a'   ? scene.a
                                    : probe.m_cExpected == 'b' ? scene.b
                                                               : scene.c;
        EXPECT_EQ(state.m_pResponder, pExpected);
        const GRealRect bounds = pExpected->GetXBounds();
        // The expected point is worked out from the bounds as they are now. After the move in
        // ViewMoved, A starts at (72, 216), so the probe (100, 230) must arrive as 28/72 and 14/72
        // inch.
        const SRealPoint inObject{probe.m_Point.x / 72 - bounds.left, probe.m_Point.y / 72 - bounds.top};
        EXPECT_NEAR(state.m_Point.x, inObject.x, 1e-9);
        EXPECT_NEAR(state.m_Point.y, inObject.y, 1e-9);
        EXPECT_EQ(state.m_sAreaKey, probe.m_pAreaKey != nullptr
                                        ? cppstring(probe.m_pAreaKey)
                                        : pExpected->XGetHighestElementAreaKeyAtPoint(state.m_Point));
    }
}

// The names at the end become part of the test names, so they have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, MCViewHoverTest,
    ::testing::Values(
        SHoverChange{"ViewAdded",
                     [](MCViewHoverTest& t, SHoverScene& s) { s.c = t.AddAt(288, 216, 360, 288); },
                     {{{300, 230}, 'c'}, {{100, 101}, 'a'}}},
        SHoverChange{"ViewRemoved",
                     [](MCViewHoverTest& t, SHoverScene& s)
                     {
                         // Deleting takes the element's view off the page, and the copied frame
                         // must go with it: a pass that still used it would reach an object that
                         // no longer exists.
                         GStdObject::DeleteObject(t.Page(), s.a->GetID());
                         s.a = nullptr;
                     },
                     {{{100, 101}, 'p'}, {{300, 100}, 'b'}}},
        SHoverChange{"ViewMoved",
                     [](MCViewHoverTest&, SHoverScene& s)
                     { s.a->SetXBounds(DrawingTest::Rect(72, 216, 216, 288)); },
                     {{{100, 101}, 'p'}, {{100, 230}, 'a'}}},
        SHoverChange{"ViewResized",
                     [](MCViewHoverTest&, SHoverScene& s)
                     { s.a->SetXBounds(DrawingTest::Rect(72, 72, 144, 108)); },
                     {{{100, 101}, 'a'}, {{150, 101}, 'p'}, {{100, 120}, 'p'}, {{143, 107}, 'a'}}},
        SHoverChange{"ViewsReordered",
                     [](MCViewHoverTest& t, SHoverScene& s)
                     {
                         // B goes in front and a pass confirms that it is found there, so the copy
                         // holds that order when A is brought forward again. No frame changes in
                         // the second step, so the order alone must be noticed.
                         t.Overlap(s, s.b);
                         t.Pass(SRealPoint{180, 100});
                         EXPECT_EQ(t.Page()->m_vMouseEvents.back().m_pResponder, s.b);
                         t.Overlap(s, s.a);
                     },
                     {{{180, 101}, 'a'}, {{250, 101}, 'b'}}},
        SHoverChange{"FrontViewHidden",
                     [](MCViewHoverTest& t, SHoverScene& s)
                     {
                         t.Overlap(s, s.b);
                         t.Pass(SRealPoint{180, 100});
                         EXPECT_EQ(t.Page()->m_vMouseEvents.back().m_pResponder, s.b);
                         // B keeps its frame and its place in front and is merely hidden, so the
                         // pass has to look past it to A.
                         s.b->SetVisible(false);
                     },
                     {{{180, 101}, 'a'}}},
        SHoverChange{"PageSwitchedAwayAndBackWithAViewMovedMeanwhile",
                     [](MCViewHoverTest& t, SHoverScene& s)
                     {
                         // The second page gets a pass of its own, so whatever the first page had
                         // copied is now old. A moves while its page is not shown and has to be
                         // found at the new place after the return.
                         auto* pOther = new RecordingPage(t.Document());
                         t.Document()->InsertObject(pOther, 1, false);
                         pOther->SetXBounds(GRealRect(0, 0, 8, 6));
                         t.Document()->m_nCurrentPageIndex = 1;
                         t.Host().swapInPage(pOther->GetView());
                         t.Host().m_Pointer = SRealPoint{100, 230};
                         dynamic_cast<MCPage*>(pOther->GetView())->mouseOverTimer();
                         EXPECT_EQ(pOther->m_vMouseEvents.size(), 1u);
                         s.a->SetXBounds(DrawingTest::Rect(72, 216, 216, 288));
                         t.Document()->m_nCurrentPageIndex = 0;
                         t.Host().swapInPage(t.Page()->GetView());
                         // The other page is off the host by now. It leaves the document first and
                         // is then deleted here, since taking a child out does not delete it.
                         t.Document()->RemoveChild(pOther->GetID());
                         delete pOther;
                     },
                     {{{100, 231}, 'a'}, {{100, 101}, 'p'}}},
        SHoverChange{"Zoomed",
                     [](MCViewHoverTest& t, SHoverScene&) {
                         // The holder's 1168 by 880 doubles the page's scale. The pointer is given
                         // in page points, so the same places must be found as at the page's own
                         // size.
                         t.Host().SetFrame(SXSystemRect{0, 0, 1168, 880});
                     },
                     {{{100, 101}, 'a'}, {{300, 101}, 'b'}, {{250, 101}, 'p'}}},
        SHoverChange{"CaptureTakenAndReleased",
                     [](MCViewHoverTest& t, SHoverScene& s)
                     {
                         // The mouse is captured and the button held, which makes the pass at
                         // (300, 100) stop early. Then both are let go so the probe can be handed
                         // on.
                         s.a->OS_XCaptureMouse(true);
                         t.PressLeft(t.ViewOf(s.a));
                         t.Page()->m_vMouseEvents.clear();
                         t.Pass(SRealPoint{300, 100});
                         EXPECT_TRUE(t.Page()->m_vMouseEvents.empty());
                         s.a->OS_XCaptureMouse(false);
                         t.ReleaseLeft();
                     },
                     // The pass under the capture stopped before it recorded the point.
                     {{{300, 100}, 'b'}}},
        SHoverChange{"AreaUnderTheStillPointerChanged",
                     [](MCViewHoverTest&, SHoverScene& s)
                     {
                         // The area of 2 by 1 inch covers the whole object. It is set in the
                         // element directly, with no change of a frame, so the area has to be
                         // looked up at the pass and not taken from the copy.
                         GXElementArea area;
                         area.m_Rect = GRealRect(0, 0, 2, 1);
                         area.m_nPriority = 0;
                         s.a->m_ElementAreas[L"Probe"] = area;
                     },
                     {{{101, 100}, 'a', L"Probe"}, {{300, 100}, 'b'}, {{102, 100}, 'a', L"Probe"}}}),
    [](const ::testing::TestParamInfo<SHoverChange>& info) { return std::string(info.param.m_pName); });

TEST_F(MCViewTest, LosingTheActiveStateHidesTheControlsOfTheBackViewsButNotTheViewsThemselves)
{
    ViewedObject* pBack = Add(0, 0, 72, 72);
    ViewedObject* pFront = Add(100, 0, 172, 72);
    // A child of the back element's view, standing for a control inside it. It lives on the stack
    // and so is taken out again before the test ends.
    GXView backControl(SXSystemRect{0, 0, 10, 10});
    pBack->GetView()->AddSubview(&backControl);
    PageView()->appSuspendResume(false);
    EXPECT_FALSE(pBack->GetView()->IsHidden());
    EXPECT_TRUE(backControl.IsHidden());
    EXPECT_FALSE(pFront->GetView()->IsHidden());
    PageView()->appSuspendResume(true);
    EXPECT_FALSE(backControl.IsHidden());
    EXPECT_TRUE(PageView()->isTopSubview(pFront->GetView()));
    backControl.RemoveFromSuperview();
}

TEST_F(MCViewTest, ThePageNodeDescribesThePageAndTakesANewTitle)
{
    Page()->m_sTitle = L"Motion";
    // The number counts from 1, though the document's page index starts at 0. The help text adds
    // the title to it.
    EXPECT_EQ(PageView()->accessibilityDescription(), "Page number 1");
    EXPECT_EQ(PageView()->accessibilityHelp(), "Page number 1. Motion.");
    PageView()->setAccessibilityTitle("Forces");
    EXPECT_EQ(Page()->m_sTitle, L"Forces");
    EXPECT_STREQ(MCPage::accessibilityRoleDescription(), "page");
}

TEST_F(MCViewTest, PressesOnTheBarePageReachThePageWithTheirClickCountUnchanged)
{
    Page()->m_vMouseEvents.clear();
    // A click count of 2 with no press before it arrives as it is; the page view does no
    // correcting of the kind the element view does.
    PageView()->mouseDown(Event(SXViewEvent::kLeftMouseDown, 36, 72, 2, SXViewEvent::kCommandKeyMask));
    PageView()->mouseUp(Event(SXViewEvent::kLeftMouseUp, 36, 72, 2));
    ASSERT_EQ(Page()->m_vMouseEvents.size(), 2u);
    EXPECT_EQ(Page()->m_vMouseEvents[0].m_nClickCount, 2);
    EXPECT_TRUE(Page()->m_vMouseEvents[0].m_bCommand);
    EXPECT_TRUE(Page()->m_vMouseEvents[0].m_bButtonDown);
    EXPECT_FALSE(Page()->m_vMouseEvents[1].m_bButtonDown);
    // The point is given in the page's points, so 36 becomes half an inch.
    EXPECT_DOUBLE_EQ(Page()->m_vMouseEvents[0].m_Point.x, 0.5);
}

// ---- The holder

TEST_F(MCViewTest, TheHolderFitsThePageAtItsOwnSizeFirstAndScaledAfterwards)
{
    // 8 x 6 inches: at the first layout the bounds are the fitted frame.
    const SXSystemRect& frame = Page()->GetView()->GetFrame();
    // The holder keeps a margin of 8 on each side: 592 less 16 is 576, and 448 less 16 is 432.
    // That is exactly the page's size, so no scaling is needed.
    EXPECT_TRUE(SameRect(frame, SXSystemRect{8, 8, 576, 432})) << Show(frame);
    EXPECT_TRUE(SameRect(Page()->GetView()->GetBounds(), SXSystemRect{0, 0, 576, 432}));
    EXPECT_FALSE(m_Host.IsPageTransformActive());

    struct SCase
    {
        SXSystemRect holder;
        SXSystemRect expectedFrame;
        bool bActive;
    };
    // In the first case the width decides: 304 less 16 is 288, half of 576, so the height is 216.
    // It is centred in the 432 left between the margins, at 8 + 108 = 116. The second case doubles
    // the page. The bounds stay 576 by 432 throughout, so views keep working in page points and
    // the scale lies in the frame alone.
    const SCase cases[] = {
        {{0, 0, 304, 448}, {8, 116, 288, 216}, true},
        {{0, 0, 1168, 880}, {8, 8, 1152, 864}, true},
        {{0, 0, 592, 448}, {8, 8, 576, 432}, false},
    };
    for (const SCase& c : cases)
    {
        m_Host.SetFrame(c.holder);
        EXPECT_TRUE(SameRect(Page()->GetView()->GetFrame(), c.expectedFrame))
            << Show(Page()->GetView()->GetFrame());
        EXPECT_TRUE(SameRect(Page()->GetView()->GetBounds(), SXSystemRect{0, 0, 576, 432}));
        EXPECT_EQ(m_Host.IsPageTransformActive(), c.bActive) << Show(c.holder);
    }

    // A page of no height gives no frame change.
    const SXSystemRect before = Page()->GetView()->GetFrame();
    // With no height there is no ratio to fit, so the page keeps the frame it had. The size is
    // restored afterwards for the rest of the test.
    Page()->SetXBounds(GRealRect(0, 0, 8, 0));
    EXPECT_TRUE(SameRect(Page()->GetView()->GetFrame(), before)) << Show(Page()->GetView()->GetFrame());
    Page()->SetXBounds(GRealRect(0, 0, 8, 6));

    // The same page view again leaves and comes back.
    m_Host.swapInPage(Page()->GetView());
    // Swapping in the page that is already shown must not leave it without a host at the end.
    EXPECT_EQ(m_Host.currentPage(), Page()->GetView());
    EXPECT_EQ(Page()->GetView()->GetHost(), &m_Host);
}

TEST_F(MCViewTest, TheLargestRectangleOfARatioSitsCentredInWholePoints)
{
    // The ratio is width to height. In 400 by 300 a ratio of 1 is limited by the height, giving
    // 300 by 300 at x 50; a ratio of 2 is limited by the width, giving 400 by 200 at y 50. In the
    // last case the spare 51 points put x at 8 + 25.5 = 33.5, which is rounded to 34.
    const std::tuple<SXSystemRect, float, SXSystemRect> cases[] = {
        {{0, 0, 400, 300}, 1.0f, {50, 0, 300, 300}},
        {{0, 0, 400, 300}, 2.0f, {0, 50, 400, 200}},
        {{8, 8, 576, 432}, 4.0f / 3.0f, {8, 8, 576, 432}},
        {{8, 8, 101, 50}, 1.0f, {34, 8, 50, 50}},
    };
    for (const auto& [rect, fRatio, expected] : cases)
    {
        const SXSystemRect fitted = MCDrawingUtils::largestRectInsideRect(rect, fRatio);
        EXPECT_TRUE(SameRect(fitted, expected)) << Show(fitted);
    }
}

TEST_F(MCViewTest, ThePageDrawnThroughTheHolderAndItsViewsShowsItsObjectsScaledAndInOrder)
{
    ViewedObject* pBack = Add(72, 72, 216, 144);
    pBack->m_bFill = true;
    pBack->m_FillColor = GXColor::GetStandardColor(kColorBlue);
    ViewedObject* pFront = Add(144, 108, 288, 180);
    pFront->m_bFill = true;
    // Scaled to half: the page of 576 x 432 points in 288 x 216 pixels.
    m_Host.SetFrame(SXSystemRect{0, 0, 304, 448});
    // The picture covers the whole holder, margins included, so the page's pixels start at the
    // frame's corner and not at 0.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 304, 448);
    cairo_t* pCairo = cairo_create(pSurface);
    m_Host.Draw(pCairo, SXSystemRect{0, 0, 304, 448});
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    auto Pixel = [&](int x, int y)
    {
        const auto* pRow =
            cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface);
        return reinterpret_cast<const uint32_t*>(pRow)[x];
    };
    // The fitted frame's corner is (8, 116): 288 by 216 centred between the margins of the holder.
    // Offsets from it are half the page points, so 40, 40 is the point (80, 80) inside the back
    // object, and 100, 70 is (200, 140), where both objects lie.
    const double x0 = 8;
    const double y0 = 116;
    EXPECT_EQ(Pixel(x0 + 40, y0 + 40), OpaquePixel(pBack->m_FillColor));
    EXPECT_EQ(Pixel(x0 + 100, y0 + 70), OpaquePixel(pFront->m_FillColor)) << "the front object covers";
    EXPECT_EQ(Pixel(x0 + 10, y0 + 10), OpaquePixel(Page()->m_PageColor));
    cairo_surface_destroy(pSurface);
}

namespace
{
// An image of the holder, and how many of its pixels differ from another's, with the first that does.
struct SHolderImage
{
    explicit SHolderImage(const SXSystemRect& holder)
        : m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(holder.width),
                                                static_cast<int>(holder.height)))
    {
    }
    ~SHolderImage() { cairo_surface_destroy(m_pSurface); }
    // The image owns its surface, so copying is forbidden; two owners would destroy it twice.
    SHolderImage(const SHolderImage&) = delete;
    SHolderImage& operator=(const SHolderImage&) = delete;

    void CopyFrom(const SHolderImage& other)
    {
        cairo_t* pCairo = cairo_create(m_pSurface);
        // The source operator replaces the pixels, alpha included. The default operator would
        // blend and let the old contents show through where the other image is transparent.
        cairo_set_operator(pCairo, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(pCairo, other.m_pSurface, 0, 0);
        cairo_paint(pCairo);
        cairo_destroy(pCairo);
    }
    void Fill(const SXSystemRect& r, double fRed, double fGreen, double fBlue)
    {
        cairo_t* pCairo = cairo_create(m_pSurface);
        cairo_set_source_rgb(pCairo, fRed, fGreen, fBlue);
        cairo_rectangle(pCairo, r.x, r.y, r.width, r.height);
        cairo_fill(pCairo);
        cairo_destroy(pCairo);
    }
    // Both images must have the same size, since this one's width, height and stride are used for
    // both. The text is written at the first difference and otherwise left as it was, so it means
    // something only when the count is above 0.
    int Differences(const SHolderImage& other, std::string* pFirst) const
    {
        cairo_surface_flush(m_pSurface);
        cairo_surface_flush(other.m_pSurface);
        const int nWidth = cairo_image_surface_get_width(m_pSurface);
        const int nHeight = cairo_image_surface_get_height(m_pSurface);
        const int nStride = cairo_image_surface_get_stride(m_pSurface);
        int nDiffer = 0;
        for (int y = 0; y < nHeight; ++y)
        {
            const auto* a =
                reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_pSurface) + y * nStride);
            const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(other.m_pSurface) +
                                                              y * nStride);
            for (int x = 0; x < nWidth; ++x)
            {
                if (a[x] == b[x])
                    continue;
                if (nDiffer++ == 0)
                {
                    // The text needs 23 characters and the closing zero, so 32 are enough.
                    char sPixels[32];
                    std::snprintf(sPixels, sizeof sPixels, " %08x, not %08x", a[x], b[x]);
                    *pFirst = std::to_string(x) + "," + std::to_string(y) + sPixels;
                }
            }
        }
        return nDiffer;
    }

    cairo_surface_t* m_pSurface;
};
} // namespace

TEST_F(MCViewTest, SmallRedrawsPaintThePixelsOfTheWholeDrawingAfterEveryChangeOfThePage)
{
    Page()->m_bGraphPaper = true;
    // A quarter inch is 18 points, so grid lines run close enough for the small rectangles below
    // to cut across them.
    Page()->m_fGraphPaperLineSpacing = 0.25;
    ViewedObject* pBack = Add(40, 40, 150, 100);
    pBack->m_bFill = true;
    pBack->m_FillColor = GXColor::GetStandardColor(kColorBlue);
    ViewedObject* pFront = Add(120, 80, 263, 171);
    pFront->m_bFill = true;
    pFront->m_FillColor = GXColor::GetStandardColor(kColorYellow);

    SColor translucent = GXColor::GetStandardColor(kColorRed);
    translucent.alpha = 0x8000;
    // The page is not reset between cases, so a change stays in force for those after it: the
    // green page, for example, lasts to the end. The first four change nothing but the holder's
    // size.
    struct SCase
    {
        const char* m_pName;
        SXSystemRect m_Holder;
        std::function<void(GPage*)> m_Change;
    };
    const SCase cases[] = {
        {"own size", {0, 0, 592, 448}, [](GPage*) {}},
        {"zoomed in twice", {0, 0, 1168, 880}, [](GPage*) {}},
        {"zoomed out", {0, 0, 304, 448}, [](GPage*) {}},
        {"zoomed by a fraction", {0, 0, 1000, 700}, [](GPage*) {}},
        {"another page colour",
         {0, 0, 1000, 700},
         [](GPage* p) { p->m_PageColor = GXColor::GetStandardColor(kColorGreen); }},
        {"another spacing", {0, 0, 1000, 700}, [](GPage* p) { p->m_fGraphPaperLineSpacing = 0.3; }},
        {"translucent lines", {0, 0, 1000, 700}, [&](GPage* p) { p->m_GraphPaperLineColor = translucent; }},
        {"no graph paper", {0, 0, 1000, 700}, [](GPage* p) { p->m_bGraphPaper = false; }},
        {"graph paper again", {0, 0, 592, 448}, [](GPage* p) { p->m_bGraphPaper = true; }},
        {"a wider page", {0, 0, 592, 448}, [](GPage* p) { p->SetXBounds(GRealRect(0, 0, 9, 6)); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        c.m_Change(Page());
        m_Host.SetFrame(c.m_Holder);
        // The whole holder is drawn for the reference, margins included, so that pixels outside
        // the page are compared too.
        const SXSystemRect all{0, 0, c.m_Holder.width, c.m_Holder.height};

        // Drawn whole through a recording, which paints every operation as it is.
        SHolderImage reference(c.m_Holder);
        cairo_rectangle_t extents{0, 0, c.m_Holder.width, c.m_Holder.height};
        cairo_surface_t* pRecording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        cairo_t* pCairo = cairo_create(pRecording);
        m_Host.Draw(pCairo, all);
        cairo_destroy(pCairo);
        pCairo = cairo_create(reference.m_pSurface);
        cairo_set_source_surface(pCairo, pRecording, 0, 0);
        cairo_paint(pCairo);
        cairo_destroy(pCairo);
        cairo_surface_destroy(pRecording);

        // The same drawing straight into an image. If it already differed from the recording, a
        // difference in the partial redraws would say nothing about them.
        SHolderImage whole(c.m_Holder);
        pCairo = cairo_create(whole.m_pSurface);
        m_Host.Draw(pCairo, all);
        cairo_destroy(pCairo);
        std::string sFirst;
        EXPECT_EQ(whole.Differences(reference, &sFirst), 0) << "whole, first at " << sFirst;

        // Rectangles of whole pixels on the bare page across grid lines, across the page's edges and
        // corner, across the objects' edges, and a single pixel.
        const SXSystemRect f = Page()->GetView()->GetFrame();
        const double s = m_Host.GetScale();
        // The corner is a page point turned into a whole pixel of the holder, while width and
        // height are pixels already and are not scaled. At twice the size, At(10, 10, 40, 20)
        // starts at 8 + 20 = 28. Without the rounding, a fractional scale would give rectangles
        // with half-covered edge pixels, which could not match.
        auto At = [&](double x, double y, double w, double h) {
            return SXSystemRect{std::round(f.x + x * s), std::round(f.y + y * s), w, h};
        };
        const SXSystemRect dirty[] = {
            At(10, 10, 40, 20), At(17, 17, 3, 30),
            At(-3, -3, 30, 25), SXSystemRect{f.x + f.width - 12, f.y + f.height - 9, 25, 20},
            At(38, 38, 17, 9),  At(145, 95, 30, 12),
            At(118, 78, 5, 5),  At(260, 168, 9, 9),
            At(300, 200, 1, 1),
        };
        SHolderImage part(c.m_Holder);
        for (const SXSystemRect& d : dirty)
        {
            // Outside the page the holder paints nothing but its top line.
            part.CopyFrom(reference);
            // The part of the rectangle on the page is spoiled with magenta first, so a pixel the
            // redraw leaves out is seen. At the page's own size At(-3, -3, 30, 25) starts at (5,
            // 5); clipped to the page it is 27 by 22 at (8, 8).
            const double x0 = std::max(d.x, f.x);
            const double y0 = std::max(d.y, f.y);
            part.Fill(SXSystemRect{x0, y0, std::min(d.x + d.width, f.x + f.width) - x0,
                                   std::min(d.y + d.height, f.y + f.height) - y0},
                      1, 0, 1);
            pCairo = cairo_create(part.m_pSurface);
            m_Host.Draw(pCairo, d);
            cairo_destroy(pCairo);
            // The whole image is compared and not just the rectangle, so painting outside it is
            // caught as well as a gap within.
            EXPECT_EQ(part.Differences(reference, &sFirst), 0) << Show(d) << ", first at " << sFirst;
        }
    }
}

TEST_F(MCViewTest, RedisplayOfAnElementViewIsAskedOfItsSuperviewAtItsPlace)
{
    ViewedObject* pObject = Add(72, 36, 144, 72);
    // Adding the element may have asked for redraws of its own. They are cleared so that the
    // request below is the only one in the list.
    Page()->GetView()->ClearNeedsDisplay();
    MCPage::requestDisplayForView(pObject->GetView(), SXSystemRect{1, 2, 3, 4});
    ASSERT_EQ(Page()->GetView()->m_vInvalidRects.size(), 1u);
    // The rectangle is moved by the view's corner into the superview's coordinates: 72 + 1 is 73
    // and 36 + 2 is 38. The size stays.
    EXPECT_TRUE(SameRect(Page()->GetView()->m_vInvalidRects[0], SXSystemRect{73, 38, 3, 4}));
    MCPage::requestDisplayForView(Page()->GetView(), SXSystemRect{5, 6, 7, 8});
    // The page view is not moved by its place in the holder; its rectangle goes into its own list
    // unchanged.
    EXPECT_TRUE(SameRect(Page()->GetView()->m_vInvalidRects.back(), SXSystemRect{5, 6, 7, 8}));
}

// ---- The walks

namespace
{
// A control of the tree: it answers the enabling, under the class name given.
class TestControl : public GXView
{
public:
    TestControl(const char* pClassName) : GXView(SXSystemRect{0, 0, 10, 10}), m_pClassName(pClassName) {}
    const char* ClassName() const override { return m_pClassName; }
    // Declares that the control can be enabled, which a plain view need not. The walk has
    // containers and controls in one tree and must tell them apart.
    bool AnswersSetEnabled() const override { return true; }
    void SetEnabled(bool bEnabled) override { m_bEnabled = bEnabled; }
    const char* m_pClassName;
    bool m_bEnabled = true;
};
} // namespace

TEST(GXViewWalksTest, TheWalksReachEveryLevelAndCompareClassNamesExactly)
{
    GXView root(SXSystemRect{0, 0, 100, 100});
    GXView box(SXSystemRect{0, 0, 50, 50});
    GXView inner(SXSystemRect{0, 0, 20, 20});
    TestControl scroller("NSScroller");
    TestControl subclass("MCScroller");
    TestControl button("NSButton");
    // Builds root over box and button, box over inner and the second scroller, and inner over the
    // first scroller, which puts that one three levels down.
    root.AddSubview(&box);
    box.AddSubview(&inner);
    inner.AddSubview(&scroller);
    box.AddSubview(&subclass);
    root.AddSubview(&button);

    root.enableSubControls(false);
    EXPECT_FALSE(scroller.m_bEnabled);
    EXPECT_FALSE(button.m_bEnabled);
    root.enableSubControls(true);
    EXPECT_TRUE(scroller.m_bEnabled);

    // Hides by name through all levels. The view named MCScroller stays although its name ends the
    // same, and the containers on the way down stay as well. The last argument asks for the redraw
    // counted below.
    root.setControlsHidden(true, "NSScroller", true);
    EXPECT_TRUE(scroller.IsHidden());
    EXPECT_FALSE(subclass.IsHidden());
    EXPECT_FALSE(inner.IsHidden());
    EXPECT_EQ(scroller.m_nFullRedraws, 1);

    box.hideSubControls(true);
    EXPECT_TRUE(box.IsHidden()) << "the view itself hides too";
    EXPECT_TRUE(subclass.IsHidden());
    // The button hangs under root and not under box, so a walk from box does not come to it.
    EXPECT_FALSE(button.IsHidden());

    // The search starts with the superview and goes upwards, stopping at the nearest match, so
    // inner is found before box and root, which carry the same name.
    EXPECT_EQ(scroller.superviewWithClassName("NSView"), &inner);
    EXPECT_EQ(inner.superviewWithClassName("NSScroller"), nullptr);
    EXPECT_EQ(scroller.superviewWithClassName("NSScroller"), nullptr) << "never the view itself";
}

// ---- The scroller

TEST(MCScrollerTest, TheKnobFollowsTheValueAndThePartsMoveItByLinesAndPages)
{
    MCScroller scroller;
    int nForwarded = 0;
    scroller.setForwardAction([&] { ++nForwarded; });
    // 0 to 99 with a page of 10 leaves 99 - 10 + 1 = 90 as the last value a page can start at. The
    // value 45 is half of that, which gives the knob position 0.5, and the page is 10 of 100
    // values, which gives the proportion 0.1.
    scroller.setMinAndMaxAndPage(0, 99, 10);
    scroller.setScrollValue(45);
    EXPECT_FLOAT_EQ(scroller.knobPosition(), 0.5f);
    EXPECT_FLOAT_EQ(scroller.knobProportion(), 0.1f);
    EXPECT_EQ(scroller.scrollValue(), 45);
    struct SCase
    {
        MCScroller::EPart ePart;
        int32_t nExpected;
    };
    // A page step is the page less one, 9, so one line of the old page stays in view: 45 becomes
    // 54 or 36. A line step is 1. The knob part moves nothing here, as the knob's own position
    // gives the value.
    const SCase cases[] = {
        {MCScroller::EPart::kIncrementPage, 54}, {MCScroller::EPart::kDecrementPage, 36},
        {MCScroller::EPart::kIncrementLine, 46}, {MCScroller::EPart::kDecrementLine, 44},
        {MCScroller::EPart::kKnob, 45},
    };
    for (const SCase& c : cases)
    {
        // The value is set back for each part, so the rows do not depend on each other.
        scroller.setScrollValue(45);
        scroller.scrolled(c.ePart);
        EXPECT_EQ(scroller.scrollValue(), c.nExpected);
    }
    // The action is forwarded for all five parts, also for the knob, which left the value as it
    // was.
    EXPECT_EQ(nForwarded, 5);
    // Past the end the knob stops at the end of its track: the value read is the last page's.
    scroller.setScrollValue(200);
    EXPECT_FLOAT_EQ(scroller.knobPosition(), 1.0f);
    // The value is read back from the knob's position: 1.0 times 90 is 90, and the 200 that was
    // set is gone.
    EXPECT_EQ(scroller.scrollValue(), 90);
    scroller.scrolled(MCScroller::EPart::kIncrementLine);
    EXPECT_EQ(scroller.scrollValue(), 90) << "a line further stays at the last page";
    // The page is the whole range: the knob at the start, full size.
    scroller.setMinAndMaxAndPage(0, 9, 10);
    // Here 9 - 10 + 1 leaves 0 values to move over, so the position cannot come from a division by
    // that range and is 0.
    EXPECT_FLOAT_EQ(scroller.knobPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroller.knobProportion(), 1.0f);
}

// ---- Screen coordinates

TEST(FlippedScreenTest, PointsAndRectanglesFlipAgainstTheScreenHeightAndBack)
{
    // A rectangle is named by its other edge after the flip, so its height goes off too: 900 - 20
    // - 200 = 680. A point has no height, so 4 becomes 896. Flipping twice gives back the start in
    // both cases.
    const SXSystemRect flipped = GGtkWindow::FlipRect(SXSystemRect{10, 20, 300, 200}, 900);
    EXPECT_TRUE(SameRect(flipped, SXSystemRect{10, 680, 300, 200}));
    EXPECT_TRUE(SameRect(GGtkWindow::FlipRect(flipped, 900), SXSystemRect{10, 20, 300, 200}));
    EXPECT_EQ(GGtkWindow::FlipPoint(SRealPoint{3, 4}, 900), (SRealPoint{3, 896}));
    EXPECT_EQ(GGtkWindow::FlipPoint(GGtkWindow::FlipPoint(SRealPoint{3, 4}, 900), 900), (SRealPoint{3, 4}));
    // Without a screen the height is 0.
    EXPECT_EQ(GGtkWindow::FlipPoint(SRealPoint{3, 4}, 0), (SRealPoint{3, -4}));
}

TEST_F(MCViewTest, AViewPointFlipsAgainstTheScreenThatHoldsIt)
{
    ViewedObject* pObject = Add(72, 72, 144, 144);
    m_Host.m_vScreens = {SXSystemRect{0, 0, 1280, 1024}};
    // The view's point (1, 2) plus the view's corner (72, 72) and the page's margin of 8 is (81,
    // 82). This host adds no window position, so that is the screen point too.
    const SRealPoint onScreen = pObject->GetView()->convertToScreenPoint(SRealPoint{1, 2});
    EXPECT_EQ(onScreen, (SRealPoint{8 + 73, 8 + 74}));
    EXPECT_EQ(pObject->GetView()->convertToFlippedScreenPoint(SRealPoint{1, 2}), (SRealPoint{81, 1024 - 82}));
    m_Host.m_vScreens.clear();
    // With no screens none can hold the point. The flip then goes against a height of 0, which
    // turns 82 into -82 and leaves x alone.
    EXPECT_FALSE(pObject->GetView()->screenContainingViewPoint(SRealPoint{1, 2}, nullptr));
    EXPECT_EQ(pObject->GetView()->convertToFlippedScreenPoint(SRealPoint{1, 2}), (SRealPoint{81, -82}));
}

TEST(SXViewEventTest, EventTimesRunOnTheMonotonicClockAndConvertToTheEpochs)
{
    SXViewEvent event;
    event.m_fTimestamp = SXViewEvent::currentTimestamp();
    EXPECT_GT(event.m_fTimestamp, 0.0);
    // The clock gives microseconds, hence the division to seconds.
    const double fNow = static_cast<double>(g_get_real_time()) / 1e6;
    // The event's time is from the monotonic clock and has to be carried over to wall-clock time.
    // The two are read one after the other, so a second of difference is allowed.
    EXPECT_NEAR(event.absoluteEventTimeInBSDEpochSeconds(), fNow, 1.0);
    EXPECT_NEAR(event.absoluteEventTimeInBSDEpochSeconds() - event.absoluteEventTimeInEpochSeconds(),
                978307200.0, 1e-3);
}

// ---- The time-stamping button

TEST(MCTimeStampingButtonTest, TheDefaultBehaviourFiresOnThePressWithItsTimeAndTheOthersOnReleaseOrDrag)
{
    struct SCase
    {
        int32_t nBehavior;
        int nAfterPress;
        int nAfterDragInside;
        int nAfterReleaseInside;
        double fLastTimestamp;
    };
    // Behaviour 0 fires on the press, 1 on the release and 2 on the drag. The three counts are
    // running totals, so a row that reaches 1 and stays there also shows that no later event fires
    // again. The last time is that of the event which fired: 10, 12 or 11.
    const SCase cases[] = {
        {0, 1, 1, 1, 10.0},
        {1, 0, 0, 1, 12.0},
        {2, 0, 1, 1, 11.0},
    };
    for (const SCase& c : cases)
    {
        MCTimeStampingButton button(nullptr, c.nBehavior);
        // The button tells inside from outside by its size, so this has to be set before the mouse
        // events.
        button.setSize(40, 20);
        int nFired = 0;
        button.setAction([&] { ++nFired; });
        button.mouseDown(SRealPoint{5, 5}, 10.0);
        EXPECT_EQ(nFired, c.nAfterPress) << c.nBehavior;
        // The highlight comes with the press for all three behaviours, also where nothing has
        // fired yet.
        EXPECT_TRUE(button.isHighlighted());
        button.mouseDragged(SRealPoint{6, 6}, 11.0);
        EXPECT_EQ(nFired, c.nAfterDragInside) << c.nBehavior;
        button.mouseUp(SRealPoint{6, 6}, 12.0);
        EXPECT_EQ(nFired, c.nAfterReleaseInside) << c.nBehavior;
        EXPECT_DOUBLE_EQ(button.lastTimestamp(), c.fLastTimestamp) << c.nBehavior;
    }
    // Released outside, a tracking button does not fire.
    MCTimeStampingButton button(nullptr, 1);
    button.setSize(40, 20);
    int nFired = 0;
    button.setAction([&] { ++nFired; });
    button.mouseDown(SRealPoint{5, 5}, 1.0);
    // The button is 40 wide, so x 60 is outside. The highlight goes during the drag already,
    // before the release decides that nothing fires.
    button.mouseDragged(SRealPoint{60, 5}, 2.0);
    EXPECT_FALSE(button.isHighlighted());
    button.mouseUp(SRealPoint{60, 5}, 3.0);
    EXPECT_EQ(nFired, 0);
}
