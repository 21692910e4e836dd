/*
 * Checks how a page works out which element views lie in front of others, what mask a covered view
 * draws through, and how overlay partners stack above the page. The fixture puts a page of 576 by
 * 432 points into a holder of 592 by 448, so it sits at (8, 8) at its own size. Tests add elements
 * in points, run detectOverlap where they want a fresh result, and read lists and masks from the
 * element views. Others draw the page into an image and compare pixels. Log lines go to the
 * fixture through a process-wide observer, which TearDown has to clear.
 */
#include "Pages/PageTestSupport.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/MCOverlayView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"
#include "TablesMeters/GUITable.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// An element that may be transparent or draw a top layer (green, the whole element) in the overlay.
class LayeredObject : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    bool XIsTransparent() override { return m_bTransparent; }
    bool XGetNeedsOverlayWindowDrawing() override { return m_bOverlay; }
    void XDrawAfterCachedBitmap(GXDrawingContext* pContext) override
    {
        // Without the flag nothing is drawn on top, so the same class also serves as an ordinary
        // element in the tests that have no overlay.
        if (!m_bOverlay)
            return;
        const SColor green = GXColor::GetStandardColor(kColorGreen);
        GXStPen pen(pContext, green, 0.0, kTickStyleSolid, green, kFillStyleFilled);
        // The rectangle starts at 0, 0 because the drawing is in the element's own coordinates;
        // only the size is taken from the bounds.
        pen.OSRectangle(GRealRect(0, 0, GetXBounds().Width(), GetXBounds().Height()));
    }
    // Both flags are plain members that a test may turn after the view exists. Setting them tells
    // the page nothing, which is what the detection test relies on.
    bool m_bTransparent = false;
    bool m_bOverlay = false;
};

// A scroll bar inside a view, as the walks find it by class name.
class Scroller : public GXView
{
public:
    Scroller() : GXView(SXSystemRect{0, 0, 10, 50}) {}
    // The name has to match exactly, since the walks compare class names and not C++ types.
    const char* ClassName() const override { return "NSScroller"; }
};

class MCViewLayeringTest : public PageFixture<RecordingPage>
{
protected:
    void SetUp() override
    {
        PageFixture<RecordingPage>::SetUp();
        GSystemLog::SetObserver([this](const std::string& sLine) { m_vLog.push_back(sLine); });
        // 592 by 448 leaves a margin of 8 on each side of the 576 by 432 page, so one page point
        // is one pixel and the picture can be read without scaling.
        m_Holder.SetFrame(SXSystemRect{0, 0, 592, 448});
        m_Holder.swapInPage(Page()->GetView());
    }
    void TearDown() override
    {
        // SetUp is undone in reverse: the page view leaves the holder while both still exist, and
        // the observer, which captures this fixture, is cleared before the fixture goes.
        m_Holder.RemovePage(Page()->GetView());
        GSystemLog::SetObserver(nullptr);
        PageFixture<RecordingPage>::TearDown();
    }
    // An object at the bounds in points, in front of those added before.
    LayeredObject* Add(double fLeft, double fTop, double fRight, double fBottom, SColor color)
    {
        auto* pObject = new LayeredObject(Page());
        Page()->InsertObject(pObject, 0, false);
        pObject->OS_XInitializeOSUIObject(Page());
        // Bounds are kept in inches and a point is 1/72 inch, so 72 to 216 points become 1 to 3
        // inches.
        pObject->SetXBounds(GRealRect(fLeft / 72, fTop / 72, fRight / 72, fBottom / 72));
        pObject->m_bFill = true;
        pObject->m_FillColor = color;
        return pObject;
    }
    static MCView* ViewOf(GXPageElement* pElement) { return dynamic_cast<MCView*>(pElement->GetView()); }
    MCPage* PageView() const { return dynamic_cast<MCPage*>(Page()->GetView()); }
    // Reads one coverage byte of the A8 mask: 255 where the view draws, 0 where it is covered.
    // Rows are stepped by the stride, since cairo may pad them beyond the width. The mask must not
    // be null, so callers assert that first.
    static unsigned MaskAt(MCView* pView, int x, int y)
    {
        cairo_surface_t* pMask = pView->clippingMask();
        return cairo_image_surface_get_data(pMask)[y * cairo_image_surface_get_stride(pMask) + x];
    }
    // The page drawn through the holder at its own size; the pixel of a page point.
    struct SPicture
    {
        cairo_surface_t* m_pSurface;
        ~SPicture() { cairo_surface_destroy(m_pSurface); }
        uint32_t At(int x, int y) const
        {
            // The page's corner lies at (8, 8) in the image, so At(100, 100) reads the pixel at
            // (108, 108).
            const auto* pRow = cairo_image_surface_get_data(m_pSurface) +
                               (y + 8) * cairo_image_surface_get_stride(m_pSurface);
            return reinterpret_cast<const uint32_t*>(pRow)[x + 8];
        }
    };
    SPicture Draw()
    {
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 592, 448);
        cairo_t* pCairo = cairo_create(pSurface);
        m_Holder.Draw(pCairo, SXSystemRect{0, 0, 592, 448});
        cairo_destroy(pCairo);
        // Cairo requires a flush before the pixels are read directly, as At does.
        cairo_surface_flush(pSurface);
        // The picture is built in the return statement itself, so no copy exists whose destructor
        // would destroy the surface a second time.
        return SPicture{pSurface};
    }

    GXPageHolder m_Holder;
    std::vector<std::string> m_vLog;
};

SColor Blue()
{
    return GXColor::GetStandardColor(kColorBlue);
}

SColor Red()
{
    return GXColor::GetStandardColor(kColorRed);
}
} // namespace

TEST_F(MCViewLayeringTest, OnlyShownViewsInFrontThatMeetAViewAreListedAndOnlyOpaqueOnesAreMasked)
{
    struct SCase
    {
        const char* m_pName;
        bool m_bHidden;
        bool m_bTransparent;
        double m_fLeft;
        size_t m_nOpaque;
        size_t m_nTransparent;
        bool m_bMask;
    };
    // The back covers 72 to 216 across and 72 to 144 down. A front starting at 144 shares the part
    // 144 to 216 by 108 to 144 with it. One starting at 216 touches the right edge without sharing
    // any area, and that does not count as meeting.
    const SCase cases[] = {
        {"opaque in front", false, false, 144, 1, 0, true},
        {"transparent in front", false, true, 144, 0, 1, false},
        {"hidden in front", true, false, 144, 0, 0, false},
        {"beside, not meeting", false, false, 216, 0, 0, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        LayeredObject* pBack = Add(72, 72, 216, 144, Blue());
        LayeredObject* pFront = Add(c.m_fLeft, 108, c.m_fLeft + 144, 180, Red());
        pFront->m_bTransparent = c.m_bTransparent;
        pFront->SetVisible(!c.m_bHidden);
        PageView()->detectOverlap();
        EXPECT_EQ(ViewOf(pBack)->overlappingOpaqueViews().size(), c.m_nOpaque);
        EXPECT_EQ(ViewOf(pBack)->overlappingTransparentViews().size(), c.m_nTransparent);
        EXPECT_EQ(ViewOf(pBack)->clippingMask() != nullptr, c.m_bMask);
        // A transparent view in front gives no mask but still ends the default clipping, so this
        // holds when both lists are empty and not merely when the mask is absent.
        EXPECT_EQ(ViewOf(pBack)->wantsDefaultClipping(), c.m_nOpaque + c.m_nTransparent == 0);
        EXPECT_TRUE(ViewOf(pFront)->overlappingOpaqueViews().empty()) << "nothing lies in front of the front";
        // Both elements go at the end of the case, so the next one starts on an empty page and its
        // counts are not raised by leftovers.
        GStdObject::DeleteObject(Page(), pFront->GetID());
        GStdObject::DeleteObject(Page(), pBack->GetID());
    }
}

TEST_F(MCViewLayeringTest, TheMaskCoversExactlyTheFrontViewsPlaceAndGoesWhenItMovesAway)
{
    LayeredObject* pBack = Add(72, 72, 216, 144, Blue());
    LayeredObject* pFront = Add(144, 108, 288, 180, Red());
    // The element in front lays out its areas, its opaque interior among them, when it is drawn.
    Draw();
    PageView()->detectOverlap();
    MCView* pView = ViewOf(pBack);
    // Asserted and not merely expected, because the lines below read the surface.
    ASSERT_NE(pView->clippingMask(), nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(pView->clippingMask()), CAIRO_FORMAT_A8);
    EXPECT_EQ(cairo_image_surface_get_width(pView->clippingMask()), 144);
    EXPECT_EQ(cairo_image_surface_get_height(pView->clippingMask()), 72);
    // The front covers x 72 to 144, y 36 to 72 of the back, from the top-left corner.
    EXPECT_EQ(MaskAt(pView, 0, 0), 255u) << "the top-left corner is drawn";
    EXPECT_EQ(MaskAt(pView, 143, 71), 0u) << "the bottom-right corner is covered: the mask is not mirrored";
    EXPECT_EQ(MaskAt(pView, 143, 0), 255u);
    EXPECT_EQ(MaskAt(pView, 0, 71), 255u);
    // With the next check this pins the left edge of the covered part: in row 50, column 70 lies
    // just before x 72 and is drawn, column 100 lies behind it and is not.
    EXPECT_EQ(MaskAt(pView, 70, 50), 255u);
    EXPECT_EQ(MaskAt(pView, 100, 50), 0u);
    // The pointer test takes points of the view itself and must agree with the mask: (100, 50) is
    // covered, (10, 10) is free.
    EXPECT_TRUE(pView->mouseInOverlap(SRealPoint{100, 50}));
    EXPECT_FALSE(pView->mouseInOverlap(SRealPoint{10, 10}));

    // The front goes to 288 to 360 points both ways, clear of the back in both directions. The
    // next detection then has to drop the old mask as well as the list.
    pFront->SetXBounds(GRealRect(4, 4, 5, 5));
    PageView()->detectOverlap();
    EXPECT_EQ(pView->clippingMask(), nullptr);
    EXPECT_TRUE(pView->wantsDefaultClipping());
}

TEST_F(MCViewLayeringTest, AViewDrawnAloneLeavesOutWhatTheViewInFrontCoversAndTheFrontOnesPixelsShow)
{
    LayeredObject* pBack = Add(72, 72, 216, 144, Blue());
    LayeredObject* pFront = Add(144, 108, 288, 180, Red());
    {
        // The three points lie in the back alone, in the part both share, and in the front alone.
        // The test makes no detectOverlap call of its own, so the mask used further down must come
        // about without one.
        const SPicture picture = Draw();
        EXPECT_EQ(picture.At(100, 100), OpaquePixel(Blue()));
        EXPECT_EQ(picture.At(180, 120), OpaquePixel(Red())) << "the front one's pixels where both are";
        EXPECT_EQ(picture.At(250, 170), OpaquePixel(Red()));
    }
    // Only the back view drawn (as when it alone is redisplayed): the covered part stays untouched.
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 144, 72);
    cairo_t* pCairo = cairo_create(pSurface);
    // The view is displayed by itself in its own coordinates, with no front view painted
    // afterwards that could hide a missing mask.
    ViewOf(pBack)->Display(pCairo, SXSystemRect{0, 0, 144, 72});
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);
    const auto pixel = [&](int x, int y)
    {
        return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pSurface) +
                                                 y * cairo_image_surface_get_stride(pSurface))[x];
    };
    EXPECT_EQ(pixel(10, 10), OpaquePixel(Blue()));
    // A new image surface is all zero, so 0 here means that nothing was painted and not that
    // something transparent was.
    EXPECT_EQ(pixel(100, 50), 0u) << "masked out";
    EXPECT_EQ(pixel(60, 50), OpaquePixel(Blue()));
    cairo_surface_destroy(pSurface);
    (void)pFront;
}

TEST_F(MCViewLayeringTest, TheTopLayerDrawsAboveThePageAndAViewInFrontOfItIsPushedAboveItWithoutMasking)
{
    LayeredObject* pBack = Add(72, 72, 216, 144, Blue());
    pBack->m_bOverlay = true;
    LayeredObject* pFront = Add(144, 108, 288, 180, Red());
    LayeredObject* pAside = Add(360, 72, 432, 144, Blue());
    // The overlay flag was set after the view was made, so the page is first told to go over its
    // overlays. Detection comes second because whether the front is pushed depends on which
    // elements it meets have a top layer.
    PageView()->cycleOverlays();
    PageView()->detectOverlap();
    EXPECT_TRUE(ViewOf(pFront)->pushIntoOverlay());
    EXPECT_FALSE(ViewOf(pAside)->pushIntoOverlay()) << "it does not meet the overlay element";
    EXPECT_TRUE(ViewOf(pBack)->overlappingOpaqueViews().empty()) << "a pushed view is not listed";
    EXPECT_EQ(ViewOf(pBack)->clippingMask(), nullptr);
    ASSERT_NE(ViewOf(pBack)->overlayView(), nullptr);
    ASSERT_NE(ViewOf(pFront)->overlayView(), nullptr);
    GXView* pLayer = m_Holder.overlayWindowCreatingIfNeeded(false);
    ASSERT_NE(pLayer, nullptr);
    // Later subviews lie above earlier ones, so the back's partner comes first. The pixel at (180,
    // 120) below depends on this order: reversed, the green layer would cover the red view.
    EXPECT_EQ(pLayer->GetSubviews(),
              (std::vector<GXView*>{ViewOf(pBack)->overlayView(), ViewOf(pFront)->overlayView()}))
        << "partners in the page's stacking order";
    EXPECT_EQ(ViewOf(pAside)->overlayView(), nullptr);
    {
        const SPicture picture = Draw();
        EXPECT_EQ(picture.At(100, 100), OpaquePixel(GXColor::GetStandardColor(kColorGreen)))
            << "the top layer above the element";
        EXPECT_EQ(picture.At(180, 120), OpaquePixel(Red())) << "the pushed view covers the top layer";
    }
    // The log has been collected since SetUp, so this covers the whole set-up of the overlay: a
    // pushed view without a top layer of its own is the ordinary case and gives no complaint.
    EXPECT_TRUE(std::none_of(m_vLog.begin(), m_vLog.end(),
                             [](const std::string& s)
                             { return s.find("AT THE SAME TIME") != std::string::npos; }));

    // The partner follows its view; the page leaving the holder takes every partner away.
    pFront->SetXBounds(GRealRect(2.5, 1.5, 4, 2.5));
    // 2.5 inches are 180 points. No detection runs in between, so the partner's frame must follow
    // from the change of bounds alone.
    EXPECT_EQ(ViewOf(pFront)->overlayView()->GetFrame().x, 180.0);
    m_Holder.RemovePage(Page()->GetView());
    EXPECT_EQ(ViewOf(pBack)->overlayView(), nullptr);
    EXPECT_EQ(ViewOf(pFront)->overlayView(), nullptr);
    EXPECT_TRUE(pLayer->GetSubviews().empty());
    m_Holder.swapInPage(Page()->GetView());
    EXPECT_NE(ViewOf(pBack)->overlayView(), nullptr) << "swapped in again, the partners come back";

    // A view that itself pushes others, pushed: logged and done.
    ViewOf(pBack)->setPushIntoOverlay(true);
    // This element has a top layer and is now pushed as well, the combination the log complains
    // about. The push takes effect all the same.
    EXPECT_TRUE(ViewOf(pBack)->pushIntoOverlay());
    EXPECT_TRUE(std::any_of(m_vLog.begin(), m_vLog.end(),
                            [](const std::string& s)
                            { return s.find("AT THE SAME TIME! Please fix.") != std::string::npos; }));
}

TEST_F(MCViewLayeringTest, AnOverlappedTableHidesItsScrollBarsAndPrintingEmptiesTheListsAndShowsNoMask)
{
    auto* pTable = Create<GUITable>(kStdObjectTypePageTable);
    pTable->OS_XInitializeOSUIObject(Page());
    // 1 to 3 by 1 to 2 inches are 72 to 216 by 72 to 144 points, so the front element below covers
    // the table's lower right quarter.
    pTable->SetXBounds(GRealRect(1, 1, 3, 2));
    auto* pScroller = new Scroller;
    pTable->GetView()->AddSubview(pScroller);
    LayeredObject* pFront = Add(144, 108, 288, 180, Red());
    PageView()->detectOverlap();
    EXPECT_TRUE(pScroller->IsHidden());
    EXPECT_TRUE(pTable->IsStateChanged()) << "its image is rendered again";

    // Printing empties the lists and drops the mask, yet the scroll bars stay hidden. Ending it
    // finds the overlap again without a detectOverlap call from the test.
    ViewOf(pTable)->setWillPrint(true);
    EXPECT_FALSE(ViewOf(pTable)->isOverlapped());
    EXPECT_EQ(ViewOf(pTable)->clippingMask(), nullptr);
    EXPECT_TRUE(pScroller->IsHidden()) << "printed without scroll bars";
    ViewOf(pTable)->setWillPrint(false);
    EXPECT_TRUE(ViewOf(pTable)->isOverlapped()) << "the page detects again after printing";

    GStdObject::DeleteObject(Page(), pFront->GetID());
    PageView()->detectOverlap();
    EXPECT_FALSE(pScroller->IsHidden()) << "no longer overlapped";
    // The test made the scroll bar and deletes it itself, while the table's view still exists.
    delete pScroller;
}

TEST_F(MCViewLayeringTest, DetectionSeesEveryChangeOfWhatDecidesTheOverlapsEvenWhenThePageIsNotTold)
{
    struct SCase
    {
        const char* m_pName;
        std::function<void(LayeredObject* pBack, LayeredObject* pFront)> m_Change;
        size_t m_nOpaque;
        size_t m_nTransparent;
        size_t m_nFrontOpaque;
    };
    const SCase cases[] = {
        {"nothing", [](LayeredObject*, LayeredObject*) {}, 1, 0, 0},
        {"front turns transparent", [](LayeredObject*, LayeredObject* f) { f->m_bTransparent = true; }, 0, 1,
         0},
        {"front view moves away",
         [](LayeredObject*, LayeredObject* f) {
             // The qualified call goes past any SetFrame of the view's own class straight to the
             // base, so the frame changes without the page hearing of it. The new place, 400 to
             // 450 by 300 to 350, is clear of the back.
             f->GetView()->GXView::SetFrame(SXSystemRect{400, 300, 50, 50});
         },
         0, 0, 0},
        {"front view hides", [](LayeredObject*, LayeredObject* f) { f->GetView()->SetHidden(true); }, 0, 0,
         0},
        {"the stacking order turns",
         [this](LayeredObject* b, LayeredObject* f) {
             // The roles change: the back's list empties, and the former front now lists the one
             // view above it. This is the case with a count in the last column.
             Page()->ReorderChildList({f->GetID(), b->GetID()});
         },
         0, 0, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        LayeredObject* pBack = Add(72, 72, 216, 144, Blue());
        LayeredObject* pFront = Add(144, 108, 288, 180, Red());
        PageView()->detectOverlap();
        // The overlap is established before the change; otherwise an empty list afterwards would
        // prove nothing.
        ASSERT_EQ(ViewOf(pBack)->overlappingOpaqueViews().size(), 1u);
        c.m_Change(pBack, pFront);
        PageView()->detectOverlap();
        EXPECT_EQ(ViewOf(pBack)->overlappingOpaqueViews().size(), c.m_nOpaque);
        EXPECT_EQ(ViewOf(pBack)->overlappingTransparentViews().size(), c.m_nTransparent);
        EXPECT_EQ(ViewOf(pFront)->overlappingOpaqueViews().size(), c.m_nFrontOpaque);
        // Lists set from elsewhere are set afresh by the next detection.
        ViewOf(pBack)->setOverlappingOpaqueViews({}, {});
        // None of the things that decide the overlap changed since the last detection, so a
        // detection that merely compared those would leave the emptied lists as they are. In the
        // first case the count has to return from 0 to 1.
        PageView()->detectOverlap();
        EXPECT_EQ(ViewOf(pBack)->overlappingOpaqueViews().size(), c.m_nOpaque);
        GStdObject::DeleteObject(Page(), pFront->GetID());
        GStdObject::DeleteObject(Page(), pBack->GetID());
    }
}
