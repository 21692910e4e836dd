#pragma once

#include "Shell/MCPrinting.h"

#include <map>

class GDocument;
class GPage;

// Prints every page of the document on a sheet of its own: each page's view in turn is lent to this view,
// scaled uniformly into the printable rectangle and centred, and given back afterwards.
class MCPrintPagesView : public MCPrintingView
{
public:
    MCPrintPagesView() = default;
    ~MCPrintPagesView() override;

    void setDocument(GDocument* pDocument) { m_pDocument = pDocument; }
    // The pages' views, in page order.
    std::vector<GXView*> pageViews() const;

    int knowsPageRange(GtkPrintContext* pContext) override;
    SXSystemRect rectForPage(int nPage, GtkPrintContext* pContext) override;
    void drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext) override;
    void prepareToBeginPrinting() override;
    void printingEndedWithResult(bool bResult) override;

private:
    // A page's view as it was before printing.
    struct SPageInfo
    {
        GXView* m_pView = nullptr;
        GXView* m_pSuperview = nullptr;
        SXSystemRect m_Frame;
        // A page out of sight has its view hidden; on its sheet it shows.
        bool m_bHidden = false;
    };
    // The view printed last gives up the sheet.
    void ReleaseLastPrinted();

    GDocument* m_pDocument = nullptr; // not owned
    GXView* m_pLastPrintedView = nullptr;
    GPage* m_pPage = nullptr;
    std::map<int, SPageInfo> m_SavedPages;
};
