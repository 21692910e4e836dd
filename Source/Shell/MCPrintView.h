#pragma once

#include "Shell/MCPrinting.h"

class GXDrawingContext;
class GXPrintClient;

// Prints a page object that lays its own sheets out: it asks the client for the number of sheets of the
// printable rectangle, has it draw each and prints the client's footer below.
class MCPrintView : public MCPrintingView
{
public:
    MCPrintView(GXPrintClient* pClient, GXDrawingContext* pContext);

    int knowsPageRange(GtkPrintContext* pContext) override;
    SXSystemRect rectForPage(int nPage, GtkPrintContext* pContext) override;
    void drawPage(cairo_t* pCairo) override;
    void drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext) override;
    void prepareToBeginPrinting() override;
    void printingEndedWithResult(bool bResult) override;

    // The sheet count asks about this page number, for the room of its footer.
    static constexpr int kCountingPageNumber = 999;

private:
    GXPrintClient* m_pClient;     // not owned
    GXDrawingContext* m_pContext; // not owned
};
