// The page on screen through its views, onto an image (no display), each against its baseline in the same
// run: the 50-object page drawn through the holder, the page view and the element views against the page
// drawing layer's own page view drawing it directly (target within 1.2x); a dirty rectangle that touches one
// object against drawing that object alone (within 2x); a hover pass over 200 element views against a
// plain loop of rectangle tests over the same frames (within 3x). Everything draws from the elements'
// caches, filled before timing.
#include "BenchPage.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Views/GXPageView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace
{
using namespace BenchFiftyObjects;

// A holder 736 x 556: the page's 720 x 540 points at their own size inside the 8-point margin.
class BenchHolder : public GXPageHolder
{
public:
    bool PointerLocation(SRealPoint* pInRoot, SRealPoint* pOnScreen) const override
    {
        *pInRoot = m_Pointer;
        *pOnScreen = m_Pointer;
        return true;
    }
    SRealPoint m_Pointer;
};

struct SShown
{
    GPage* m_pPage;
    BenchHolder m_Holder;
    cairo_surface_t* m_pSurface;
    cairo_t* m_pCairo;
};

SShown& Shown()
{
    static SShown* pShown = []
    {
        auto* p = new SShown{FiftyObjectPage(), {}, nullptr, nullptr};
        p->m_Holder.SetFrame(SXSystemRect{0, 0, 736, 556});
        p->m_Holder.swapInPage(p->m_pPage->GetView());
        p->m_pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 736, 556);
        p->m_pCairo = cairo_create(p->m_pSurface);
        // The caches are filled once.
        p->m_pPage->Refresh();
        p->m_Holder.Draw(p->m_pCairo, SXSystemRect{0, 0, 736, 556});
        return p;
    }();
    return *pShown;
}

void PageThroughHolderAndViews(benchmark::State& state)
{
    SShown& shown = Shown();
    for (auto _ : state)
        shown.m_Holder.Draw(shown.m_pCairo, SXSystemRect{0, 0, 736, 556});
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PageThroughHolderAndViews)->Unit(benchmark::kMillisecond);

void PageDrawnDirectlyByThePageView(benchmark::State& state)
{
    SShown& shown = Shown();
    auto pTarget = GXDrawingTarget::MakeImage(720, 540);
    GXPageView::Draw(shown.m_pPage, pTarget->GetContext());
    for (auto _ : state)
        GXPageView::Draw(shown.m_pPage, pTarget->GetContext());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(PageDrawnDirectlyByThePageView)->Unit(benchmark::kMillisecond);

// The first object, a rectangle at (0.2, 0.2) inches, 1.8 x 0.68, that no other object meets (the text
// boxes, 3.75 wide, reach over the two objects to their right): a dirty rectangle inside it, of whole
// pixels as the display hands them out.
const GRealRect kOneObject = ObjectRect(0);
const SXSystemRect kDirty{33, 33, 40, 20};
const GRealRect kDirtyOnThePage((kDirty.x - 8) / 72, (kDirty.y - 8) / 72, (kDirty.x - 8 + kDirty.width) / 72,
                                (kDirty.y - 8 + kDirty.height) / 72);

// The page object at those bounds, and how many objects the dirty rectangle meets.
GUIObject* TheOneObject(GPage* pPage, int* pMet)
{
    GUIObject* pFound = nullptr;
    *pMet = 0;
    for (GUIObject* pObject : pPage->GetGUIObjectPtrVector())
    {
        const GRealRect bounds = pObject->GetXBounds();
        if (bounds.IsIntersects(&kDirtyOnThePage))
            ++*pMet;
        if (bounds.left == kOneObject.left && bounds.top == kOneObject.top)
            pFound = pObject;
    }
    return pFound;
}

void DirtyRectangleTouchingOneObject(benchmark::State& state)
{
    SShown& shown = Shown();
    int nMet = 0;
    if (TheOneObject(shown.m_pPage, &nMet) == nullptr || nMet != 1)
    {
        state.SkipWithError("the dirty rectangle does not meet exactly one object");
        return;
    }
    for (auto _ : state)
        shown.m_Holder.Draw(shown.m_pCairo, kDirty);
}
BENCHMARK(DirtyRectangleTouchingOneObject)->Unit(benchmark::kMicrosecond);

void ThatObjectAlone(benchmark::State& state)
{
    SShown& shown = Shown();
    int nMet = 0;
    GUIObject* pObject = TheOneObject(shown.m_pPage, &nMet);
    if (pObject == nullptr)
    {
        state.SkipWithError("no object at the dirty rectangle");
        return;
    }
    GXDrawingContext& context = shown.m_pPage->m_DrawingContext;
    context.SetGraphicsContext(shown.m_pCairo);
    for (auto _ : state)
    {
        cairo_save(shown.m_pCairo);
        cairo_translate(shown.m_pCairo, 8 + kOneObject.left * 72, 8 + kOneObject.top * 72);
        context.m_UpdateRect =
            GRealRect(kDirtyOnThePage.left - kOneObject.left, kDirtyOnThePage.top - kOneObject.top,
                      kDirtyOnThePage.right - kOneObject.left, kDirtyOnThePage.bottom - kOneObject.top);
        pObject->XDraw(&context);
        context.m_UpdateRect = GRealRect();
        cairo_restore(shown.m_pCairo);
    }
}
BENCHMARK(ThatObjectAlone)->Unit(benchmark::kMicrosecond);

// A page of 200 small objects in a grid of 20 by 10; the pointer moves on every pass, to the last
// object's place, so every view is looked at.
struct SHover
{
    GPage* m_pPage;
    BenchHolder m_Holder;
    std::vector<SXSystemRect> m_vFrames;
};

SHover& Hover()
{
    static SHover* pHover = []
    {
        auto* p = new SHover{MakeBenchPage(GRealRect(0, 0, 10, 7.5)), {}, {}};
        for (int i = 0; i < 200; ++i)
        {
            auto* pObject =
                dynamic_cast<GUIObject*>(GDocument::FactoryCreate(kStdObjectTypePageRectangle, p->m_pPage));
            p->m_pPage->InsertObject(pObject, 0, false);
            const double x = 0.1 + (i % 20) * 0.49;
            const double y = 0.1 + (i / 20) * 0.72;
            pObject->SetXBounds(GRealRect(x, y, x + 0.45, y + 0.6));
        }
        p->m_Holder.SetFrame(SXSystemRect{0, 0, 736, 556});
        p->m_Holder.swapInPage(p->m_pPage->GetView());
        for (GXView* pView : p->m_pPage->GetView()->GetSubviews())
            p->m_vFrames.push_back(pView->GetFrame());
        return p;
    }();
    return *pHover;
}

void HoverPassOverTwoHundredViews(benchmark::State& state)
{
    SHover& hover = Hover();
    auto* pPageView = dynamic_cast<MCPage*>(hover.m_pPage->GetView());
    const SXSystemRect last = hover.m_vFrames.back();
    double fShift = 0.0;
    for (auto _ : state)
    {
        fShift = fShift == 0.0 ? 1.0 : 0.0;
        hover.m_Holder.m_Pointer = SRealPoint{last.x + 2 + fShift, last.y + 2};
        pPageView->mouseOverTimer();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(HoverPassOverTwoHundredViews)->Unit(benchmark::kMicrosecond);

void RectangleTestsOverTheSameFrames(benchmark::State& state)
{
    SHover& hover = Hover();
    const SXSystemRect last = hover.m_vFrames.back();
    double fShift = 0.0;
    for (auto _ : state)
    {
        fShift = fShift == 0.0 ? 1.0 : 0.0;
        const SRealPoint p{last.x + 2 + fShift, last.y + 2};
        int nFound = -1;
        for (size_t i = 0; i < hover.m_vFrames.size(); ++i)
        {
            const SXSystemRect& r = hover.m_vFrames[i];
            if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height)
            {
                nFound = static_cast<int>(i);
                break;
            }
        }
        benchmark::DoNotOptimize(nFound);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(RectangleTestsOverTheSameFrames)->Unit(benchmark::kMicrosecond);
} // namespace
