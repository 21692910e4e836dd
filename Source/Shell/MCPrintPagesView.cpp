/*
 * Lends the document's page views to the print view, one per sheet, scaled into the area that
 * margins and footer leave, and hands them back. prepareToBeginPrinting clears the state of the
 * last job. rectForPage then sets a sheet up and keeps its page, which drawPageBorderWithSize
 * reads for the footer, so it has to run first for that sheet. The map of saved pages, keyed by
 * the page number from 1, carries superview, frame and hidden flag over to
 * printingEndedWithResult, which puts the views back.
 */
#include "Shell/MCPrintPagesView.h"

#include "Base/GUtils.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Views/GXPageHolder.h"
#include "Shell/TallyscopeAppController.h"

#include <algorithm>
#include <cmath>

namespace
{
// Every child of the document is a page.
uint64_t PageCount(const GDocument* pDocument)
{
    return pDocument != nullptr ? pDocument->GetChildPtrList().size() : 0;
}

bool IsEmpty(const SXSystemRect& r)
{
    return r.width <= 0.0 || r.height <= 0.0;
}

// Stricter than IsEmpty: a rectangle of 0 by 500 is empty but not zero.
bool IsZero(const SXSystemRect& r)
{
    return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0;
}
} // namespace

MCPrintPagesView::~MCPrintPagesView()
{
    ReleaseLastPrinted();
}

// Pages without a view are left out, so a place in the result need not be the page's index.
std::vector<GXView*> MCPrintPagesView::pageViews() const
{
    std::vector<GXView*> vViews;
    for (uint64_t i = 0; i < PageCount(m_pDocument); ++i)
    {
        if (GXView* pView = m_pDocument->GetPageByIndex(i)->GetView())
            vViews.push_back(pView);
    }
    return vViews;
}

int MCPrintPagesView::knowsPageRange(GtkPrintContext* /*pContext*/)
{
    return static_cast<int>(PageCount(m_pDocument));
}

// Takes back what rectForPage did to the view last printed, except its frame and superview, which
// wait for printingEndedWithResult. The pointer is cleared at the end, so a further call, such as
// the destructor's after a finished job, does nothing.
void MCPrintPagesView::ReleaseLastPrinted()
{
    if (m_pLastPrintedView == nullptr)
        return;
    MCPrinting::tellViewsAboutToPrint(m_pLastPrintedView->GetSubviews(), false);
    for (const auto& [nPage, info] : m_SavedPages)
    {
        if (info.m_pView == m_pLastPrintedView)
            m_pLastPrintedView->SetHidden(info.m_bHidden);
    }
    m_pLastPrintedView->RemoveFromSuperview();
    m_pLastPrintedView = nullptr;
}

SXSystemRect MCPrintPagesView::rectForPage(int nPage, GtkPrintContext* pContext)
{
    // Kept before the early returns, because the footer falls back on this number when there is no
    // page.
    m_nCurrentPage = nPage;
    GPage* pPage =
        m_pDocument != nullptr ? m_pDocument->GetPageByIndex(static_cast<uint64_t>(nPage - 1)) : nullptr;
    GXView* pView = pPage != nullptr ? pPage->GetView() : nullptr;
    if (pView == nullptr)
        return SXSystemRect{};
    // Just the first call for a page records its state; by a later one the view has a scaled frame
    // and has left its own superview.
    if (m_SavedPages.find(nPage) == m_SavedPages.end())
        m_SavedPages[nPage] = SPageInfo{pView, pView->GetSuperview(), pView->GetFrame(), pView->IsHidden()};
    // A page never shown takes the geometry of the page on screen.
    if (IsEmpty(pView->GetFrame()))
    {
        GXPageHolder* pHolder = GXPageHolder::Main();
        GXView* pCurrent = pHolder != nullptr ? pHolder->currentPage() : nullptr;
        GUtils::AssertPreamble(pCurrent != nullptr, __FILE__, __func__, __LINE__, L"No page on screen");
        if (pCurrent != nullptr)
        {
            pView->SetFrame(pCurrent->GetFrame());
            pView->SetBounds(pCurrent->GetBounds());
        }
    }
    // The previous view leaves before the next is added, so the sheet holds one page at a time.
    ReleaseLastPrinted();
    // The footer's height depends on this page's footer text, so R can differ from sheet to sheet.
    const SXSystemRect R = MCPrinting::imageableBoundsForGPage(pPage, MCPrinting::userMarginBounds(pContext),
                                                               MCPrinting::imageableBounds(pContext));
    SetFrame(R);
    const SXSystemRect P = pView->GetFrame();
    // A page of no size shows nothing; its sheet keeps its footer.
    m_pPage = pPage;
    if (IsEmpty(P) || IsEmpty(R))
        return GetBounds();
    // The smaller ratio makes both sides fit. With R 540 by 700 and P 1080 by 1000 the ratios are
    // 0.5 and 0.7, so s is 0.5 and the view becomes 540 by 500, 100 below the top of R.
    const double s = static_cast<float>(std::min(R.width / P.width, R.height / P.height));
    AddSubview(pView);
    // The page keeps what its bounds show; only its frame is scaled onto the sheet, so the page fills the
    // printable rectangle as it fills its holder on screen.
    const SXSystemRect bounds = pView->GetBounds();
    pView->SetFrame(
        SXSystemRect{(R.width - s * P.width) / 2, (R.height - s * P.height) / 2, s * P.width, s * P.height});
    pView->SetBounds(bounds);
    pView->SetHidden(false);
    MCPrinting::tellViewsAboutToPrint(pView->GetSubviews(), true);
    m_pLastPrintedView = pView;
    pPage->m_DrawingContext.m_nPrinting = 1;
    m_pPage = pPage;
    return GetBounds();
}

void MCPrintPagesView::drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext)
{
    const SXSystemRect I = MCPrinting::imageableBounds(pContext);
    SFooterInfo footer;
    if (m_pPage != nullptr)
        MCPrinting::fillOutFooterInfoRecordForGPage(&footer, m_pPage, static_cast<float>(I.width));
    else
    {
        GSystemLog::Write(std::string("*** -[MCPrintPagesView drawPageBorderWithSize:] has no GPage."));
        MCPrinting::fillOutFooterInfoRecordForPageNumber(&footer, m_nCurrentPage,
                                                         static_cast<float>(I.width));
    }
    MCPrinting::drawFooter(pCairo, footer, I);
}

void MCPrintPagesView::prepareToBeginPrinting()
{
    m_pLastPrintedView = nullptr;
    m_nCurrentPage = 0;
    TallyscopeAppController::appController().setIsPrinting(true);
    m_SavedPages.clear();
}

void MCPrintPagesView::printingEndedWithResult(bool /*bResult*/)
{
    // Every saved size is the holder's; the last wins.
    SXSystemRect size;
    // The map runs in page order, so the highest numbered page with a frame decides. Pages never
    // shown were saved with a zero frame and are passed over.
    for (const auto& [nPage, info] : m_SavedPages)
    {
        if (!IsZero(info.m_Frame))
            size = SXSystemRect{0, 0, info.m_Frame.width, info.m_Frame.height};
    }
    // Has to come before the loop: it takes the last view out of its superview, which after the
    // loop would be its own holder again.
    ReleaseLastPrinted();
    for (uint64_t a = 0; a < PageCount(m_pDocument); ++a)
    {
        GPage* pPage = m_pDocument->GetPageByIndex(a);
        if (GXView* pView = pPage->GetView())
        {
            pView->SetFrame(size);
            pView->SetBounds(size);
            // The map counts pages from 1 and the loop from 0, so index 0 looks up key 1. A view
            // goes back just when it is the one saved and had a superview.
            const auto it = m_SavedPages.find(static_cast<int>(a + 1));
            if (it != m_SavedPages.end() && it->second.m_pView == pView && it->second.m_pSuperview != nullptr)
                it->second.m_pSuperview->AddSubview(pView);
            pView->SetNeedsDisplay();
        }
        pPage->m_DrawingContext.m_nPrinting = 0;
    }
    // The page on screen is fitted into its holder again.
    if (GXPageHolder* pHolder = GXPageHolder::Main())
        pHolder->adjustForNewPageBounds();
    TallyscopeAppController::appController().setIsPrinting(false);
    m_pLastPrintedView = nullptr;
    m_pPage = nullptr;
}
