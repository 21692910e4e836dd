#include "Shell/MCPrintViewsView.h"

#include "Base/GUtils.h"
#include "Pages/GPage.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCTransparentView.h"
#include "Platform/Views/MCView.h"
#include "Shell/TallyscopeAppController.h"

#include <algorithm>

MCPrintViewsView::MCPrintViewsView() = default;

MCPrintViewsView::~MCPrintViewsView()
{
    // Whatever happened, the views go back.
    if (!m_bEnded)
        printingEndedWithResult(false);
}

void MCPrintViewsView::setViews(const std::vector<GXView*>& vViews)
{
    m_vViews = vViews;
    for (GXView* pView : vViews)
    {
        // Read before the move, which cuts the link. The one superview serves the whole sheet: the
        // subordinates go back to it too.
        m_vSavedSuperviews.push_back(pView->GetSuperview());
        const std::vector<GXView*> vSheet = pView->SubordinateViewsAndSelf();
        const SXSystemRect U = GXView::UnionOfFrames(vSheet);
        auto pPlaceholder = std::make_unique<MCTransparentView>(SXSystemRect{0, 0, U.width, U.height});
        std::vector<SMoved> vMoved;
        for (GXView* pSubordinate : vSheet)
        {
            auto* pElementView = dynamic_cast<MCView*>(pSubordinate);
            MCPage* pPage = pElementView != nullptr ? pElementView->page() : nullptr;
            if (pElementView != nullptr)
                pElementView->setWillPrint(true);
            vMoved.push_back(SMoved{pSubordinate, pSubordinate->GetFrame()});
            pSubordinate->RemoveFromSuperview();
            if (pElementView != nullptr)
                pElementView->setPage(pPage);
            // The stand-in's coordinates begin at the union's corner: the views keep their places relative
            // to each other.
            const SXSystemRect& f = pSubordinate->GetFrame();
            pSubordinate->GXView::SetFrame(SXSystemRect{f.x - U.x, f.y - U.y, f.width, f.height});
            pPlaceholder->AddSubview(pSubordinate);
        }
        m_vMoved.push_back(std::move(vMoved));
        m_vPlaceholders.push_back(std::move(pPlaceholder));
    }
}

int MCPrintViewsView::knowsPageRange(GtkPrintContext* /*pContext*/)
{
    return static_cast<int>(m_vViews.size());
}

SXSystemRect MCPrintViewsView::rectForPage(int nPage, GtkPrintContext* pContext)
{
    m_nCurrentPage = nPage;
    const size_t i = static_cast<size_t>(nPage - 1);
    // A page number of 0 wraps to the largest size_t, so this one test turns away numbers at both
    // ends.
    if (i >= m_vPlaceholders.size())
        return SXSystemRect{};
    MCTransparentView* pPlaceholder = m_vPlaceholders[i].get();
    const SXSystemRect P = pPlaceholder->GetFrame();
    if (m_pLastPlaceholder != nullptr)
        m_pLastPlaceholder->RemoveFromSuperview();
    const SXSystemRect R = MCPrinting::imageableBoundsForPageNumber(
        nPage, MCPrinting::userMarginBounds(pContext), MCPrinting::imageableBounds(pContext));
    SetFrame(R);
    if (P.width > 0 && P.height > 0)
    {
        const double s = static_cast<float>(std::min(R.width / P.width, R.height / P.height));
        AddSubview(pPlaceholder);
        const SXSystemRect B = pPlaceholder->GetBounds();
        pPlaceholder->SetFrame(SXSystemRect{(R.width - s * P.width) / 2, (R.height - s * P.height) / 2,
                                            s * P.width, s * P.height});
        // The old bounds return after the frame has changed, so the contents are scaled with the
        // frame instead of keeping their size.
        pPlaceholder->SetBounds(B);
        m_pLastPlaceholder = pPlaceholder;
    }
    if (auto* pPage = dynamic_cast<MCPage*>(m_vSavedSuperviews[i]);
        pPage != nullptr && pPage->GetGPage() != nullptr)
        pPage->GetGPage()->m_DrawingContext.m_nPrinting = 1;
    return GetBounds();
}

void MCPrintViewsView::drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext)
{
    const SXSystemRect I = MCPrinting::imageableBounds(pContext);
    SFooterInfo footer;
    MCPrinting::fillOutFooterInfoRecordForPageNumber(&footer, m_nCurrentPage, static_cast<float>(I.width));
    MCPrinting::drawFooter(pCairo, footer, I);
}

// Leaves the vectors alone, because setViews has filled them before the job starts.
void MCPrintViewsView::prepareToBeginPrinting()
{
    m_pLastPlaceholder = nullptr;
    m_nCurrentPage = 0;
    TallyscopeAppController::appController().setIsPrinting(true);
}

void MCPrintViewsView::printingEndedWithResult(bool /*bResult*/)
{
    // Keeps the destructor from ending the job a second time.
    m_bEnded = true;
    GUtils::AssertPreamble(m_vPlaceholders.size() == m_vSavedSuperviews.size(), __FILE__, __func__, __LINE__,
                           L"Stand-ins and pages differ in number");
    if (m_pLastPlaceholder != nullptr)
        m_pLastPlaceholder->RemoveFromSuperview();
    for (size_t i = 0; i < m_vPlaceholders.size() && i < m_vSavedSuperviews.size(); ++i)
    {
        GXView* pSuperview = m_vSavedSuperviews[i];
        for (const SMoved& moved : m_vMoved[i])
        {
            moved.m_pView->RemoveFromSuperview();
            moved.m_pView->GXView::SetFrame(moved.m_Frame);
            if (pSuperview != nullptr)
                pSuperview->AddSubview(moved.m_pView);
            if (auto* pElementView = dynamic_cast<MCView*>(moved.m_pView))
                pElementView->setWillPrint(false);
        }
        if (auto* pPage = dynamic_cast<MCPage*>(pSuperview); pPage != nullptr && pPage->GetGPage() != nullptr)
            pPage->GetGPage()->m_DrawingContext.m_nPrinting = 0;
    }
    TallyscopeAppController::appController().setIsPrinting(false);
    // The page's stacking order comes back.
    for (GXView* pSuperview : m_vSavedSuperviews)
    {
        // This waits for a loop of its own because several printed views can come from one page,
        // and they all have to be back before it is put in order.
        if (auto* pPage = dynamic_cast<MCPage*>(pSuperview))
            pPage->syncToGPageZorder();
    }
    m_vPlaceholders.clear();
    m_vSavedSuperviews.clear();
    m_vMoved.clear();
    m_vViews.clear();
    m_pLastPlaceholder = nullptr;
}
