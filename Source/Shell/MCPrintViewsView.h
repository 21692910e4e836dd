#pragma once

#include "Shell/MCPrinting.h"

#include <memory>

class MCTransparentView;

// Prints chosen page objects one per sheet, each with the views of its subordinate objects: they move
// into a stand-in at their places relative to each other, which is scaled into the printable rectangle
// and centred; afterwards each goes back to the page it came from.
class MCPrintViewsView : public MCPrintingView
{
public:
    MCPrintViewsView();
    ~MCPrintViewsView() override;

    // Takes the views (and their subordinates) off their pages into one stand-in each.
    void setViews(const std::vector<GXView*>& vViews);
    const std::vector<std::unique_ptr<MCTransparentView>>& placeholders() const { return m_vPlaceholders; }

    int knowsPageRange(GtkPrintContext* pContext) override;
    SXSystemRect rectForPage(int nPage, GtkPrintContext* pContext) override;
    void drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext) override;
    void prepareToBeginPrinting() override;
    void printingEndedWithResult(bool bResult) override;

private:
    // A printed view's frame on its page.
    struct SMoved
    {
        GXView* m_pView;
        SXSystemRect m_Frame;
    };

    std::vector<GXView*> m_vViews;
    GXView* m_pLastPlaceholder = nullptr;
    std::vector<std::unique_ptr<MCTransparentView>> m_vPlaceholders;
    std::vector<GXView*> m_vSavedSuperviews;
    std::vector<std::vector<SMoved>> m_vMoved;
    bool m_bEnded = false;
};
