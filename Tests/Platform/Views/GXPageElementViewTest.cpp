/*
 * Checks how page elements are drawn, dragged, laid out and redrawn through their views. Drawing
 * tests render into image targets and probe single pixels on both sides of an expected edge.
 * Layout tests put the page's view into a holder and compare its frame, its scale and the redraw
 * requests the holder records, which are in holder coordinates. The fixture also collects system
 * log lines, so a test can compare the messages a call leaves. Recorded requests and log lines
 * pile up, so tests clear them before the step they measure.
 */
#include "Base/QBXResourceStrings.h"
#include "Pages/GDragInfo.h"
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Pasteboard/GDragPasteboard.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/GXPageView.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <string>
#include <vector>

namespace
{
class GXPageElementViewTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        // The observer captures this fixture, so it must be taken off again before the fixture is
        // destroyed.
        GSystemLog::SetObserver([this](const std::string& sLine) { m_vLog.push_back(sLine); });
    }
    void TearDown() override
    {
        // Taken off first, so that nothing logged during the rest of the teardown reaches m_vLog.
        GSystemLog::SetObserver(nullptr);
        GDragPasteboard::Clear();
        PageFixture<RecordingPage>::TearDown();
    }

    // Takes a colour so that overlapping or neighbouring elements can be told apart by their
    // pixels.
    TestPageObject* Filled(const GRealRect& bounds, EColor eColor)
    {
        TestPageObject* pObject = AddObject(bounds);
        pObject->m_bFill = true;
        pObject->m_FillColor = GXColor::GetStandardColor(eColor);
        return pObject;
    }

    // Log lines in the order they arrived, since the start of the test or the last clear.
    std::vector<std::string> m_vLog;
};

// The unsigned numbers of a binary property list.
std::vector<uint64_t> NumbersOf(const std::string& sList)
{
    plist_t pList = nullptr;
    plist_from_bin(sList.data(), static_cast<uint32_t>(sList.size()), &pList);
    std::vector<uint64_t> vNumbers;
    // Data that does not parse, or whose root is not an array, gives an empty vector, which fails
    // the caller's comparison.
    if (pList == nullptr || plist_get_node_type(pList) != PLIST_ARRAY)
        return vNumbers;
    for (uint32_t i = 0; i < plist_array_get_size(pList); ++i)
    {
        // Starts at zero because libplist leaves the value alone when the item is not an integer.
        uint64_t nValue = 0;
        plist_get_uint_val(plist_array_get_item(pList, i), &nValue);
        vNumbers.push_back(nValue);
    }
    // The items belong to the array and go with it; they are not freed one by one.
    plist_free(pList);
    return vNumbers;
}
} // namespace

TEST_F(GXPageElementViewTest, ADragDeclaresEveryKindAndWritesTheDataObjectsAsAPropertyListOfNumbers)
{
    TestPageObject* pObject = AddObject(GRealRect(1, 1, 3, 3));
    GDragInfo drag;
    drag.SetObjectIDs({7, 9});
    drag.SetText(L"dragged");
    // Drops what setting up the object may have logged, because the list is compared as a whole
    // below.
    m_vLog.clear();
    pObject->OS_XBeginDataDrag(SXMouseState(), drag, L"multi_column", SRealPoint{});
    // The order counts here: text comes before the data objects.
    EXPECT_EQ(GDragPasteboard::GetTypes(),
              (std::vector<cppstring>{L"QBX_DragType_Text", L"QBX_DragType_DataObjects"}));
    EXPECT_EQ(GDragPasteboard::GetOwner(), pObject->GetView());
    const std::optional<std::string> sList = GDragPasteboard::GetData(L"QBX_DragType_DataObjects");
    ASSERT_TRUE(sList);
    EXPECT_EQ(NumbersOf(*sList), (std::vector<uint64_t>{7, 9}));
    EXPECT_FALSE(GDragPasteboard::GetData(L"QBX_DragType_Text")) << "other kinds are declared without data";
    // One line for each ID in the order given, and the end of the drag is already logged when the
    // call returns.
    EXPECT_EQ(m_vLog, (std::vector<std::string>{"Adding DataWorld ID: 7 to drag",
                                                "Adding DataWorld ID: 9 to drag", "Drag Image Ended"}));
}

TEST_F(GXPageElementViewTest, APartialRedrawReachesOnlyTheElementsItMeetsAndCopiesTheirShareWithAMargin)
{
    // Two elements of 100 x 100 points at (0, 0) and (200, 0); the update rectangle lies in the first.
    TestPageObject* pFirst = Filled(Rect(0, 0, 100, 100), kColorRed);
    TestPageObject* pSecond = Filled(Rect(200, 0, 300, 100), kColorBlue);
    auto pFull = GXDrawingTarget::MakeImage(300, 100);
    // A full draw first, so that the element has a picture from which the partial draw can copy.
    GXPageView::Draw(Page(), pFull->GetContext());
    ASSERT_EQ(pFirst->m_nDrawSelf, 1);

    auto pPartial = GXDrawingTarget::MakeImage(300, 100);
    // The update rectangle must be set before Draw. It spans 10 to 30 both ways and meets the
    // first element but not the second, which starts at 200.
    pPartial->GetContext()->m_UpdateRect = Rect(10, 10, 30, 30);
    GXPageView::Draw(Page(), pPartial->GetContext());
    EXPECT_EQ(pFirst->m_nDrawSelf, 1) << "drawn from its picture";
    const uint32_t red = OpaquePixel(pFirst->m_FillColor);
    // The copied share reaches 2 points beyond the update rectangle, from 8 to 32, so pixels 8 and
    // 31 are the first and last ones painted.
    EXPECT_EQ(pPartial->GetPixel(8, 8), red);
    EXPECT_EQ(pPartial->GetPixel(31, 31), red);
    EXPECT_NE(pPartial->GetPixel(7, 50), red);
    EXPECT_NE(pPartial->GetPixel(50, 32), red);
    EXPECT_NE(pPartial->GetPixel(250, 50), OpaquePixel(pSecond->m_FillColor))
        << "the other element is not drawn";
}

TEST_F(GXPageElementViewTest, AnElementDoesNotPaintWhereAnOpaqueElementInFrontCoversIt)
{
    // The two overlap from x = 50 to 100: the probe at x = 20 sees the back element alone, the one
    // at x = 80 lies under the front one.
    TestPageObject* pBack = Filled(Rect(0, 0, 100, 100), kColorRed);
    TestPageObject* pFront = Filled(Rect(50, 0, 150, 100), kColorBlue);
    ASSERT_EQ(Page()->GetObjectsInFrontOf(pBack), std::vector<GUIObject*>{pFront});
    // The element in front has laid out its areas.
    GXPageView::Draw(Page(), GXDrawingTarget::MakeImage(1, 1)->GetContext());
    // The element's view draws it through the mask of what lies in front.
    auto pTarget = GXDrawingTarget::MakeImage(100, 100);
    pBack->GetView()->Display(pTarget->GetContext()->GetGraphicsContext(), SXSystemRect{0, 0, 100, 100});
    EXPECT_EQ(pTarget->GetPixel(20, 50), OpaquePixel(pBack->m_FillColor));
    // Zero is a pixel nobody painted. The front element is not drawn into this target, so the mask
    // shows as a hole and not as blue.
    EXPECT_EQ(pTarget->GetPixel(80, 50), 0u) << "covered by the interior of the element in front";
    // In print the element draws everything.
    auto pPrint = GXDrawingTarget::MakeImage(100, 100);
    // Must be set before XDraw, which is called directly here instead of through the view's
    // Display.
    pPrint->GetContext()->m_nPrinting = 1;
    pBack->XDraw(pPrint->GetContext());
    EXPECT_NE(pPrint->GetPixel(80, 50), 0u);
    // A hidden element in front covers nothing.
    pFront->SetVisible(false);
    // A fresh target, so that the pixel at x = 80 can come only from this draw.
    auto pAgain = GXDrawingTarget::MakeImage(100, 100);
    pBack->GetView()->Display(pAgain->GetContext()->GetGraphicsContext(), SXSystemRect{0, 0, 100, 100});
    EXPECT_EQ(pAgain->GetPixel(80, 50), OpaquePixel(pBack->m_FillColor));
}

TEST_F(GXPageElementViewTest, TheHolderFitsThePageAndPassesRedrawsOnInItsPixels)
{
    GXPageHolder holder;
    // Less 8 points on each side this leaves 800 x 600, the same aspect as the page.
    holder.SetFrame(SXSystemRect{0, 0, 816, 616});
    holder.swapInPage(Page()->GetView());
    // The first layout draws the 8 x 6 page at 72 points to the inch, centred in the holder less 8 points.
    EXPECT_EQ(Page()->GetView()->GetFrame().x, 8);
    EXPECT_EQ(Page()->GetView()->GetFrame().width, 800);
    EXPECT_DOUBLE_EQ(holder.GetScale(), 1.0);
    // Leaves 400 x 600, so the width now limits the page: 432 points x 400 / 576 = 300 high, with
    // 150 spare above and below.
    holder.SetFrame(SXSystemRect{0, 0, 416, 616});
    // Later ones map the page's 576 x 432 points onto the largest rectangle of its aspect.
    EXPECT_DOUBLE_EQ(holder.GetScale(), 400.0 / 576);
    EXPECT_NEAR(Page()->GetView()->GetFrame().y, 8 + (600 - 300) / 2.0, 1e-4)
        << "the aspect is single precision";
    EXPECT_TRUE(holder.IsPageTransformActive());
    // The window's side sees the same holder as its page holder view.
    MCPageHolderView& view = holder;
    EXPECT_EQ(view.frame(), GRealRect(0, 0, 416, 616));
    EXPECT_EQ(view.clientRect(), GRealRect(8, 8, 408, 608));
    holder.SetFrame(SXSystemRect{0, 0, 816, 616});
    view.adjustForNewPageBounds();
    // The same frame gave a scale of 1.0 on the first layout; now it is 800 / 576, about 1.39.
    EXPECT_DOUBLE_EQ(holder.GetScale(), 800.0 / 576);
    // Back to the narrow frame, on which the scale and the offset of 158 used below depend.
    holder.SetFrame(SXSystemRect{0, 0, 416, 616});

    TestPageObject* pObject = AddObject(Rect(72, 72, 144, 144));
    // The layouts above may have asked for redraws of their own.
    holder.m_vDisplayRequests.clear();
    pObject->OS_XInvalidate();
    ASSERT_EQ(holder.m_vDisplayRequests.size(), 1u);
    const SXSystemRect& r = holder.m_vDisplayRequests[0];
    const double s = 400.0 / 576;
    // At 400 / 576 the 72 points become 50, so the area starts at x = 8 + 50 = 58 and y = 158 + 50
    // = 208 and is 50 wide.
    EXPECT_NEAR(r.x, 8 + 72 * s, 1e-4);
    EXPECT_NEAR(r.y, 158 + 72 * s, 1e-4);
    EXPECT_NEAR(r.width, 72 * s, 1e-4);

    Page()->OS_XShowTooltip(L"Column", SRealPoint{}, 0);
    // The tooltip is set through the page but shows up on the holder that hosts it.
    EXPECT_EQ(holder.m_sTooltip, L"Column");
    EXPECT_EQ(m_vLog.back(), "setToolTip: Column");
    Page()->OS_XHideTooltip();
    EXPECT_TRUE(holder.m_sTooltip.empty());
    EXPECT_TRUE(Page()->GetView()->m_sTooltip.empty());

    // Removal clears both ends of the link: the holder's current page and the view's host.
    holder.RemovePage(Page()->GetView());
    EXPECT_EQ(holder.currentPage(), nullptr);
    EXPECT_EQ(Page()->GetView()->GetHost(), nullptr);
}

TEST_F(GXPageElementViewTest, ShowingAPageSwapsItIntoTheMainHolderAndHidingTakesItOut)
{
    GXPageHolder holder;
    // OSShow takes no holder and uses the main one, so this has to come first.
    GXPageHolder::SetMain(&holder);
    holder.SetFrame(SXSystemRect{0, 0, 816, 616});
    Page()->OSShow();
    EXPECT_EQ(holder.currentPage(), Page()->GetView());
    Page()->OSHide();
    EXPECT_EQ(holder.currentPage(), nullptr);
    // The main holder is a pointer to a local object, so it is reset before that object goes out
    // of scope.
    GXPageHolder::SetMain(nullptr);
    EXPECT_EQ(Page()->OS_XGetContextualMenuPtr()->m_sDescription,
              QBXResourceStrings::StringValueForKey(L"IDSX_RMB_PAGE"));
}

TEST_F(GXPageElementViewTest, AViewMadeWithoutAPageJoinsThePageItIsPlacedOnAndHidingRedrawsItsArea)
{
    // Made by hand instead of with AddObject, so that the view can be created without a parent.
    auto* pObject = new TestPageObject(Page());
    Page()->InsertObject(pObject, 0, false);
    pObject->OS_XInitializeOSUIObject(nullptr);
    GXView* pView = pObject->GetView();
    EXPECT_EQ(pView->GetSuperview(), nullptr);
    // Until the object gets bounds, its view has a placeholder frame of 10 x 10.
    EXPECT_EQ(std::make_pair(pView->GetFrame().width, pView->GetFrame().height), std::make_pair(10.0, 10.0));
    // Setting the bounds is what places the view: it joins the page's view and takes its frame
    // from the new rectangle.
    pObject->SetXBounds(Rect(72, 72, 144, 108));
    EXPECT_EQ(pView->GetSuperview(), Page()->GetView()) << "re-parented into the page's view";
    EXPECT_EQ(pView->GetFrame().x, 72);

    GXPageHolder holder;
    holder.SetFrame(SXSystemRect{0, 0, 816, 616});
    holder.swapInPage(Page()->GetView());
    holder.m_vDisplayRequests.clear();
    pObject->OS_XVisibilityChanged(false);
    EXPECT_TRUE(pView->IsHidden());
    ASSERT_EQ(holder.m_vDisplayRequests.size(), 1u);
    // On the first layout the scale is 1.0, so the object's 72 points are only shifted by the 8
    // point margin.
    EXPECT_EQ(holder.m_vDisplayRequests[0].x, 8 + 72);
    EXPECT_EQ(holder.m_vDisplayRequests[0].width, 72);
    pObject->OS_XShowOSUIObject();
    EXPECT_FALSE(pView->IsHidden());
    // The list was not cleared in between: one request is from hiding, the second from showing.
    EXPECT_EQ(holder.m_vDisplayRequests.size(), 2u);
}
