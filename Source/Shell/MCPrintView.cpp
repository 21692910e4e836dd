/*
 * Prints through a client that draws its own sheets, while the view supplies the printable
 * rectangle, the page number and the cairo context. After the sheet count, rectForPage stores the
 * number and frame that drawPage and drawPageBorderWithSize read, so it comes first for a sheet.
 * The context's printing flag is on from prepareToBeginPrinting to printingEndedWithResult.
 */
#include "Shell/MCPrintView.h"

#include "Pages/GXDrawingContext.h"
#include "Pages/GXPrintClient.h"

MCPrintView::MCPrintView(GXPrintClient* pClient, GXDrawingContext* pContext)
    : m_pClient(pClient), m_pContext(pContext)
{
}

int MCPrintView::knowsPageRange(GtkPrintContext* pContext)
{
    // Top-down already: the rectangle needs no flipping.
    const SXSystemRect R = MCPrinting::imageableBoundsForPageNumber(
        kCountingPageNumber, MCPrinting::userMarginBounds(pContext), MCPrinting::imageableBounds(pContext));
    const GRealRect logical =
        m_pContext->OSConvertSystemRectToLogicalRect(SXSystemRect{0, 0, R.width, R.height});
    return static_cast<int>(m_pClient->XPrGetNumberOfPages(m_pContext, logical));
}

SXSystemRect MCPrintView::rectForPage(int nPage, GtkPrintContext* pContext)
{
    m_nCurrentPage = nPage;
    SetFrame(MCPrinting::imageableBoundsForPageNumber(nPage, MCPrinting::userMarginBounds(pContext),
                                                      MCPrinting::imageableBounds(pContext)));
    return GetBounds();
}

void MCPrintView::drawPage(cairo_t* pCairo)
{
    // The cairo context belongs to the print job, so the former one is put back as soon as the
    // client has drawn.
    const GXPlatformContextRef saved = m_pContext->m_GraphicsContext;
    m_pContext->SetGraphicsContext(pCairo);
    m_pClient->XPrDrawPage(static_cast<unsigned long>(m_nCurrentPage), m_pContext,
                           m_pContext->OSConvertSystemRectToLogicalRect(GetBounds()));
    m_pContext->m_GraphicsContext = saved;
}

void MCPrintView::drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext)
{
    const cppstring sFooter = m_pClient->XPrGetFooterString(static_cast<unsigned long>(m_nCurrentPage));
    // No text means no footer; the room rectForPage kept for the numbered footer then stays blank.
    if (sFooter.empty())
        return;
    const SXSystemRect I = MCPrinting::imageableBounds(pContext);
    SFooterInfo footer;
    MCPrinting::fillOutFooterInfoRecordWithFooterText(&footer, sFooter, static_cast<float>(I.width));
    MCPrinting::drawFooter(pCairo, footer, I);
}

void MCPrintView::prepareToBeginPrinting()
{
    m_nCurrentPage = 0;
    m_pContext->m_nPrinting = 1;
}

void MCPrintView::printingEndedWithResult(bool /*bResult*/)
{
    m_pContext->m_nPrinting = 0;
}
