#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Graphics/MCDrawingUtils.h"
#include "Platform/Views/GXView.h"

#include <functional>
#include <memory>
#include <vector>

typedef struct _GtkPageSetup GtkPageSetup;
typedef struct _GtkPrintContext GtkPrintContext;
typedef struct _GtkPrintOperation GtkPrintOperation;
typedef struct _GtkPrintSettings GtkPrintSettings;
class GDocument;
class GPage;
class GXDrawingContext;
class GXPrintClient;
class MCPrintOptionsDlg;

// The footer line of a sheet: its text, the width it is laid out in and the height it needs (points), and
// its font and paragraph.
struct SFooterInfo
{
    cppstring m_sText;
    double m_fWidth = 0.0;
    double m_fHeight = 0.0;
    SXTextAttributes m_Attributes;
};

// A view a print operation prints, sheet by sheet. GTK's print space is top-down, in points, from the
// paper's top-left corner (the operation uses the full page).
class MCPrintingView : public GXView
{
public:
    MCPrintingView() : GXView(SXSystemRect{}) {}
    // The sheets to print; 0 for none.
    virtual int knowsPageRange(GtkPrintContext* pContext) = 0;
    // Places what sheet n shows in the view and answers the rectangle to draw.
    virtual SXSystemRect rectForPage(int nPage, GtkPrintContext* pContext) = 0;
    // Draws the sheet's contents; by default the view's tree.
    virtual void drawPage(cairo_t* pCairo);
    // The footer and whatever else goes on the sheet outside the view, on the paper's size.
    virtual void drawPageBorderWithSize(cairo_t* pCairo, GtkPrintContext* pContext) = 0;
    virtual void prepareToBeginPrinting() {}
    virtual void printingEndedWithResult(bool /*bResult*/) {}
    // The dialog whose OK the print panel's confirmation runs; none by default.
    virtual void setPostPrintPanelTarget(MCPrintOptionsDlg* /*pTarget*/) {}
    // The printed sheet's rectangle in the paper, from the operation's settings.
    void setPrintOperation(GtkPrintOperation* pOperation) { m_pOperation = pOperation; }
    GtkPrintOperation* printOperation() const { return m_pOperation; }

protected:
    GtkPrintOperation* m_pOperation = nullptr; // not owned
    int m_nCurrentPage = 0;
};

// Printing of the document's pages, of chosen page objects with their subordinates and of page objects
// that lay their own sheets out, through GTK's print operation and dialog (to a CUPS printer or a file):
// the program's margins ("IDSX_PRINT_MARGIN_LEFT" and the others, in inches), the print options as the
// dialog's own tab, a footer along the bottom of the printable area and a uniform, centred scale.
class MCPrinting
{
public:
    MCPrinting() = delete;

    // -- The three kinds of job; false when the job did not print.
    static bool printDocument(GDocument* pDocument);
    static bool printViewsOnePerPage(const std::vector<GXView*>& vViews);
    // The view is the printed page object's, for the job's observer only.
    static bool printUsingClient(GXPrintClient* pClient, GXDrawingContext* pContext,
                                 GXView* pObjectView = nullptr);
    // --

    // -- The print settings every job starts from: the shared settings and page setup, the latter with
    // the program's margins. Owned by the caller (g_object_unref).
    static GtkPageSetup* tallyscopeSpecificPrintInfo();
    static GtkPrintOperation* tallyscopeSpecificPrintOpForView(MCPrintingView* pView);
    // Opens GTK's page setup dialog on the shared settings.
    static void runPageLayout();
    // --

    // -- Footers and the printable rectangle, in points, top-down.
    static void fillOutFooterInfoRecordWithFooterText(SFooterInfo* pInfo, const cppstring& sText,
                                                      float fTruncatingWidth);
    static void fillOutFooterInfoRecordForPageNumber(SFooterInfo* pInfo, int nPage, float fTruncatingWidth);
    static void fillOutFooterInfoRecordForGPage(SFooterInfo* pInfo, GPage* pPage, float fTruncatingWidth);
    // Draws the footer along the bottom of the imageable rectangle, centred and wrapped to the record's
    // width.
    static void drawFooter(cairo_t* pCairo, const SFooterInfo& info, const SXSystemRect& imageable);
    // The margin rectangle cut to what is left of the imageable one.
    static SXSystemRect imageableBoundsForShavedBounds(const SXSystemRect& shaved,
                                                       const SXSystemRect& margins);
    static SXSystemRect imageableBoundsForPageNumber(int nPage, const SXSystemRect& margins,
                                                     const SXSystemRect& imageable);
    static SXSystemRect imageableBoundsForGPage(GPage* pPage, const SXSystemRect& margins,
                                                const SXSystemRect& imageable);
    // The margin and imageable rectangles of a sheet of the operation.
    static SXSystemRect userMarginBounds(GtkPrintContext* pContext);
    static SXSystemRect imageableBounds(GtkPrintContext* pContext);
    static void tellViewsAboutToPrint(const std::vector<GXView*>& vViews, bool bPrinting);
    // --

    // -- Where the sheets go: GTK's print dialog, or without it a PDF file at the path (tests, scripts).
    static void setDestination(const cppstring& sPath);
    static cppstring destination() { return s_sDestination; }
    // Sees every print job's views before they are printed (null: none).
    using JobObserver = std::function<void(const std::vector<GXView*>&)>;
    static void setJobObserver(JobObserver observer);
    // --

private:
    static bool runJob(MCPrintingView& view);

    static cppstring s_sDestination;
    static JobObserver s_JobObserver;
};
