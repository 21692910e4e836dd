/*
 * Runs print jobs through GTK and works out their rectangles and footers in points. The three
 * print functions build a print view and pass it to runJob, which creates the operation, runs it
 * with the dialog or as an export, and tells the view how it ended. During the run GTK calls
 * OnBeginPrint for the sheet count and OnDrawPage for the sheets. Footers are measured before the
 * printable rectangle is known, since their height is taken off it. The print settings and the
 * page setup are shared between jobs, but a job changes margins in its own copy of the setup.
 */
#include "Shell/MCPrinting.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/GFontSpec.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Graphics/GXCairo.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/MCView.h"
#include "Shell/MCPrintPagesView.h"
#include "Shell/MCPrintView.h"
#include "Shell/MCPrintViewsView.h"
#include "Shell/TallyscopeAppController.h"
#include "ShellDialogs/MCPrintOptionsDlg.h"

#include <gtk/gtk.h>

#include <cmath>

cppstring MCPrinting::s_sDestination;
MCPrinting::JobObserver MCPrinting::s_JobObserver;

namespace
{
constexpr double kfPointsPerInch = 72.0;
// The footer's font.
constexpr wchar_t kFooterFontName[] = L"Lucida Grande";
constexpr int32_t kFooterFontSize = 9;
constexpr int32_t kFooterJustification = 1;

// The settings and page setup all jobs share, kept for the run of the program.
GtkPrintSettings* SharedSettings()
{
    static GtkPrintSettings* pSettings = gtk_print_settings_new();
    return pSettings;
}

// Returns a reference to the pointer so that runPageLayout can put another setup in its place.
GtkPageSetup*& SharedPageSetup()
{
    static GtkPageSetup* pSetup = gtk_page_setup_new();
    return pSetup;
}

// The signals carry the view as a void pointer. It was connected as an MCPrintingView*, and the
// cast back must name that same type.
MCPrintingView* ViewOf(gpointer pData)
{
    return static_cast<MCPrintingView*>(pData);
}

void OnBeginPrint(GtkPrintOperation* pOperation, GtkPrintContext* pContext, gpointer pData)
{
    // GTK needs the number of sheets before it draws. With none the operation is cancelled, so
    // runJob sees a result other than APPLY and returns false.
    const int nPages = ViewOf(pData)->knowsPageRange(pContext);
    if (nPages > 0)
        gtk_print_operation_set_n_pages(pOperation, nPages);
    else
        gtk_print_operation_cancel(pOperation);
}

void OnDrawPage(GtkPrintOperation*, GtkPrintContext* pContext, gint nPage, gpointer pData)
{
    MCPrintingView* pView = ViewOf(pData);
    cairo_t* pCairo = gtk_print_context_get_cairo_context(pContext);
    // GTK counts sheets from 0 and the print views from 1. The call also sets the view's frame and
    // brings in the sheet's content, so it must come before GetFrame and drawPage.
    const SXSystemRect rect = pView->rectForPage(nPage + 1, pContext);
    cairo_save(pCairo);
    const SXSystemRect& frame = pView->GetFrame();
    // The origin moves to the frame's corner, because the rectangle and the drawing are in the
    // view's own coordinates.
    cairo_translate(pCairo, frame.x, frame.y);
    cairo_rectangle(pCairo, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(pCairo);
    pView->drawPage(pCairo);
    // Ends the shift and the clip: the footer is placed in sheet coordinates and lies outside the
    // view's rectangle.
    cairo_restore(pCairo);
    pView->drawPageBorderWithSize(pCairo, pContext);
}
} // namespace

// ---- The print view

void MCPrintingView::drawPage(cairo_t* pCairo)
{
    // The default shows whatever rectForPage has added as subviews; MCPrintView overrides it to
    // let its client draw.
    Display(pCairo, GetBounds());
}

// ---- Jobs

void MCPrinting::setDestination(const cppstring& sPath)
{
    // The path stays for later jobs until it is set again. While there is one, runJob exports to
    // it without a dialog.
    s_sDestination = sPath;
}

void MCPrinting::setJobObserver(JobObserver observer)
{
    s_JobObserver = std::move(observer);
}

bool MCPrinting::printDocument(GDocument* pDocument)
{
    GUtils::AssertPreamble(pDocument != nullptr, __FILE__, __func__, __LINE__,
                           L"Printing without a document");
    if (pDocument == nullptr)
        return false;
    MCPrintPagesView view;
    view.setDocument(pDocument);
    if (s_JobObserver)
        s_JobObserver(view.pageViews());
    return runJob(view);
}

bool MCPrinting::printViewsOnePerPage(const std::vector<GXView*>& vViews)
{
    // The observer hears of the job before setViews takes the views off their pages, and also when
    // the list is empty.
    if (s_JobObserver)
        s_JobObserver(vViews);
    // The callers hand at least one view; without one there is nothing to print.
    if (vViews.empty())
        return true;
    MCPrintViewsView view;
    view.setViews(vViews);
    return runJob(view);
}

bool MCPrinting::printUsingClient(GXPrintClient* pClient, GXDrawingContext* pContext, GXView* pObjectView)
{
    GUtils::AssertPreamble(pClient != nullptr && pContext != nullptr, __FILE__, __func__, __LINE__,
                           L"Printing without a client or its context");
    if (pClient == nullptr || pContext == nullptr)
        return false;
    // The object's view serves the observer alone; the job itself draws through the client and its
    // context.
    if (s_JobObserver)
        s_JobObserver(pObjectView != nullptr ? std::vector<GXView*>{pObjectView} : std::vector<GXView*>{});
    MCPrintView view(pClient, pContext);
    return runJob(view);
}

// The view gets its operation and is prepared before the run, because the signal handlers call it
// from inside gtk_print_operation_run. printingEndedWithResult follows whatever the result, so
// borrowed views go back after a cancelled job too. The callers keep the view on their stack until
// this returns.
bool MCPrinting::runJob(MCPrintingView& view)
{
    GtkPrintOperation* pOperation = tallyscopeSpecificPrintOpForView(&view);
    view.setPrintOperation(pOperation);
    view.prepareToBeginPrinting();
    GError* pError = nullptr;
    GtkPrintOperationResult eResult = GTK_PRINT_OPERATION_RESULT_ERROR;
    {
        // The print dialog runs as one of the program's modal dialogs.
        const StModalDialog modal;
        if (!s_sDestination.empty())
        {
            gtk_print_operation_set_export_filename(pOperation,
                                                    GCodecvtUTF8::WideToFileName(s_sDestination).c_str());
            eResult =
                gtk_print_operation_run(pOperation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &pError);
        }
        else
            eResult = gtk_print_operation_run(pOperation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, nullptr,
                                              &pError);
    }
    const bool bPrinted = eResult == GTK_PRINT_OPERATION_RESULT_APPLY;
    if (bPrinted)
    {
        // The dialog's settings stay for the next job.
        gtk_print_settings_set_n_copies(SharedSettings(), 1);
        if (GtkPrintSettings* pUsed = gtk_print_operation_get_print_settings(pOperation))
        {
            // The settings are merged key by key into the shared object, so a key the job does not
            // name keeps its former value. The plus sign turns the lambda, which captures nothing,
            // into the plain function pointer GTK expects.
            gtk_print_settings_foreach(
                pUsed,
                +[](const gchar* pKey, const gchar* pValue, gpointer)
                { gtk_print_settings_set(SharedSettings(), pKey, pValue); },
                nullptr);
        }
        GApplicationBrain* pBrain = GetAppBrain();
        if (pBrain != nullptr && pBrain->m_pPreferences != nullptr)
            pBrain->m_pPreferences->WriteApplicationPrefs();
    }
    else
    {
        // A cancelled dialog sets no error and logs just the second line; a failure that reports
        // an error logs both.
        if (pError != nullptr)
            GSystemLog::Write(std::string("Print operation failed: ") + pError->message);
        GSystemLog::Write(std::string("Print operation returned NO"));
    }
    if (pError != nullptr)
        g_error_free(pError);
    // The view ends the job and forgets the operation before the reference held here is dropped,
    // so it is not left with a pointer to a freed object.
    view.printingEndedWithResult(bPrinted);
    view.setPrintOperation(nullptr);
    g_object_unref(pOperation);
    return bPrinted;
}

// ---- Settings

GtkPageSetup* MCPrinting::tallyscopeSpecificPrintInfo()
{
    // Works on a copy, so the margins from the strings file do not alter the setup that
    // runPageLayout shows. The caller owns the copy.
    GtkPageSetup* pSetup = gtk_page_setup_copy(SharedPageSetup());
    struct SMargin
    {
        const wchar_t* m_pKey;
        double (*m_Get)(GtkPageSetup*, GtkUnit);
        void (*m_Set)(GtkPageSetup*, gdouble, GtkUnit);
    };
    const SMargin margins[] = {
        {L"IDSX_PRINT_MARGIN_LEFT", &gtk_page_setup_get_left_margin, &gtk_page_setup_set_left_margin},
        {L"IDSX_PRINT_MARGIN_TOP", &gtk_page_setup_get_top_margin, &gtk_page_setup_set_top_margin},
        {L"IDSX_PRINT_MARGIN_RIGHT", &gtk_page_setup_get_right_margin, &gtk_page_setup_set_right_margin},
        {L"IDSX_PRINT_MARGIN_BOTTOM", &gtk_page_setup_get_bottom_margin, &gtk_page_setup_set_bottom_margin},
    };
    for (const SMargin& margin : margins)
    {
        // The strings file speaks in inches and GTK gets points: 0.5 becomes 36. The setup's
        // present margin goes along as the second argument, turned into inches as well, so 18
        // points are passed as 0.25.
        const double fInches = QBXResourceStrings::GetRealFromStringsFile(
            margin.m_pKey, margin.m_Get(pSetup, GTK_UNIT_POINTS) / kfPointsPerInch);
        margin.m_Set(pSetup, fInches * kfPointsPerInch, GTK_UNIT_POINTS);
    }
    return pSetup;
}

// The caller owns the operation and releases it. The signals hold the bare view pointer, so the
// view has to live as long as the operation can run.
GtkPrintOperation* MCPrinting::tallyscopeSpecificPrintOpForView(MCPrintingView* pView)
{
    GtkPrintOperation* pOperation = gtk_print_operation_new();
    gtk_print_operation_set_print_settings(pOperation, SharedSettings());
    GtkPageSetup* pSetup = tallyscopeSpecificPrintInfo();
    gtk_print_operation_set_default_page_setup(pOperation, pSetup);
    // The operation holds its own reference to the setup, so the one from the copy is given up
    // here.
    g_object_unref(pSetup);
    gtk_print_operation_set_unit(pOperation, GTK_UNIT_POINTS);
    // With the full page in use the origin is the corner of the paper, not of the margins.
    // userMarginBounds and imageableBounds measure from that corner, so the two must stay in step.
    gtk_print_operation_set_use_full_page(pOperation, TRUE);
    // The dialog's own paper and orientation pop-ups show the page setup in use only when it is embedded;
    // left out, they show the toolkit's first entries, greyed.
    gtk_print_operation_set_embed_page_setup(pOperation, TRUE);
    g_signal_connect(pOperation, "begin-print", G_CALLBACK(OnBeginPrint), pView);
    g_signal_connect(pOperation, "draw-page", G_CALLBACK(OnDrawPage), pView);
    MCPrintOptionsDlg::addToPrintOperation(pOperation, pView);
    return pOperation;
}

void MCPrinting::runPageLayout()
{
    const StModalDialog modal;
    GtkPageSetup* pChosen = gtk_print_run_page_setup_dialog(nullptr, SharedPageSetup(), SharedSettings());
    if (pChosen == nullptr)
        return;
    // The dialog returns a setup that belongs to the caller. The old one is released before the
    // shared pointer takes the new one, and later jobs copy that.
    g_object_unref(SharedPageSetup());
    SharedPageSetup() = pChosen;
}

// ---- Footers

void MCPrinting::fillOutFooterInfoRecordWithFooterText(SFooterInfo* pInfo, const cppstring& sText,
                                                       float fTruncatingWidth)
{
    if (pInfo == nullptr)
        return;
    GFontSpec font;
    font.SetFontName(kFooterFontName);
    font.m_nFontSize = kFooterFontSize;
    font.m_nJustification = kFooterJustification;
    pInfo->m_sText = sText;
    pInfo->m_Attributes = MCDrawingUtils::AttributeDictionaryForFontSpec(font);
    // No wrap width is set, so the measured width is that of the text laid out unwrapped; the loop
    // below turns it into a number of lines.
    PangoLayout* pLayout = pango_layout_new(GXCairo::GetSharedContext());
    pango_layout_set_font_description(pLayout, pInfo->m_Attributes.m_pFont);
    const std::string sUTF8 = QBXStringConversion::utf8StringWithCppString(sText);
    pango_layout_set_text(pLayout, sUTF8.c_str(), static_cast<int>(sUTF8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(pLayout, nullptr, &logical);
    double fTextWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    const double fTextHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    double fDescender = 0.0;
    if (PangoFontMetrics* pMetrics =
            pango_context_get_metrics(GXCairo::GetSharedContext(), pInfo->m_Attributes.m_pFont, nullptr))
    {
        // Below the baseline, so negative.
        fDescender = -static_cast<double>(pango_font_metrics_get_descent(pMetrics)) / PANGO_SCALE;
        pango_font_metrics_unref(pMetrics);
    }
    g_object_unref(pLayout);
    // The descender is negative, so subtracting it adds room: a text height of 11 and a descender
    // of -2 give 11 + 2 + 5 = 18.
    const double h0 = fTextHeight - fDescender + 5.0;
    const double w = fTruncatingWidth;
    if (w > 0)
    {
        pInfo->m_fWidth = w;
        pInfo->m_fHeight = h0;
        const double fLineStep = static_cast<float>(h0 + 4.0);
        // Adds a line step for each further width the text needs. With w = 500, a text of 1200 and
        // h0 = 18 the step is 22: the height goes to 40 with 700 left, then to 62 with 200 left,
        // room for three lines. A text exactly w wide adds nothing.
        while (fTextWidth > w)
        {
            pInfo->m_fHeight += fLineStep;
            fTextWidth -= w;
        }
    }
    else
    {
        // Without a positive width to fit into, the footer is as wide as its text and one step
        // high.
        pInfo->m_fWidth = fTextWidth;
        pInfo->m_fHeight = h0;
    }
}

void MCPrinting::fillOutFooterInfoRecordForPageNumber(SFooterInfo* pInfo, int nPage, float fTruncatingWidth)
{
    // Without the application brain the text is empty: drawFooter then prints nothing, though the
    // record still gets a height and takes room from the sheet.
    GApplicationBrain* pBrain = GetAppBrain();
    fillOutFooterInfoRecordWithFooterText(
        pInfo,
        pBrain != nullptr ? pBrain->GetNumberedFooterString(static_cast<uint64_t>(nPage), false)
                          : cppstring(),
        fTruncatingWidth);
}

void MCPrinting::fillOutFooterInfoRecordForGPage(SFooterInfo* pInfo, GPage* pPage, float fTruncatingWidth)
{
    GApplicationBrain* pBrain = GetAppBrain();
    fillOutFooterInfoRecordWithFooterText(
        pInfo, pBrain != nullptr ? pBrain->GetFooterString(pPage) : cppstring(), fTruncatingWidth);
}

void MCPrinting::drawFooter(cairo_t* pCairo, const SFooterInfo& info, const SXSystemRect& imageable)
{
    if (info.m_sText.empty())
        return;
    // The footer stands on the bottom edge of the imageable rectangle: with y 18, height 756 and a
    // footer of 18 it starts at 18 + 756 - 18 = 756.
    const SXSystemRect rect{imageable.x, imageable.y + imageable.height - info.m_fHeight, imageable.width,
                            info.m_fHeight};
    PangoLayout* pLayout = pango_cairo_create_layout(pCairo);
    pango_layout_set_font_description(pLayout, info.m_Attributes.m_pFont);
    const std::string sUTF8 = QBXStringConversion::utf8StringWithCppString(info.m_sText);
    pango_layout_set_text(pLayout, sUTF8.c_str(), static_cast<int>(sUTF8.size()));
    // Pango centres and wraps within this width, so it has to be set for either to work. It is
    // counted in Pango units, hence the scale. A word too long for the line is broken between
    // characters.
    pango_layout_set_width(pLayout, static_cast<int>(rect.width * PANGO_SCALE));
    pango_layout_set_wrap(pLayout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(pLayout, PANGO_ALIGN_CENTER);
    cairo_save(pCairo);
    cairo_set_source_rgb(pCairo, info.m_Attributes.m_Color.red, info.m_Attributes.m_Color.green,
                         info.m_Attributes.m_Color.blue);
    cairo_move_to(pCairo, rect.x, rect.y);
    pango_cairo_show_layout(pCairo, pLayout);
    cairo_restore(pCairo);
    g_object_unref(pLayout);
}

// ---- The printable rectangle

SXSystemRect MCPrinting::imageableBoundsForShavedBounds(const SXSystemRect& shaved,
                                                        const SXSystemRect& margins)
{
    // Cuts the margins down to the part inside the shaved rectangle. Moving the left or top edge
    // shrinks the size by as much, so the opposite edge stays put until its own test. Shaved (18,
    // 18, 576, 738) and margins (10, 36, 592, 720) give x 18 and width 584, then width 576 at the
    // right edge: (18, 36, 576, 720). Rectangles that do not meet yield a negative size, which
    // MCPrintPagesView counts as empty.
    SXSystemRect m = margins;
    if (shaved.x > m.x)
    {
        m.width -= shaved.x - m.x;
        m.x = shaved.x;
    }
    if (shaved.y > m.y)
    {
        m.height -= shaved.y - m.y;
        m.y = shaved.y;
    }
    if (m.x + m.width > shaved.x + shaved.width)
        m.width -= m.x + m.width - (shaved.x + shaved.width);
    if (m.y + m.height > shaved.y + shaved.height)
        m.height -= m.y + m.height - (shaved.y + shaved.height);
    return m;
}

namespace
{
// The imageable rectangle less the footer along its bottom, and the margins clamped into it.
SXSystemRect Printable(const SFooterInfo& footer, const SXSystemRect& margins, const SXSystemRect& imageable)
{
    // Coordinates run downwards, so a smaller height takes the strip off the bottom: 756 less a
    // footer of 18 leaves 738.
    SXSystemRect shaved = imageable;
    shaved.height -= footer.m_fHeight;
    return MCPrinting::imageableBoundsForShavedBounds(shaved, margins);
}
} // namespace

// Measures the footer with the imageable width, the same width drawPageBorderWithSize passes, so
// the room kept here matches the height drawn there. The two must change together.
SXSystemRect MCPrinting::imageableBoundsForPageNumber(int nPage, const SXSystemRect& margins,
                                                      const SXSystemRect& imageable)
{
    SFooterInfo footer;
    fillOutFooterInfoRecordForPageNumber(&footer, nPage, static_cast<float>(imageable.width));
    return Printable(footer, margins, imageable);
}

SXSystemRect MCPrinting::imageableBoundsForGPage(GPage* pPage, const SXSystemRect& margins,
                                                 const SXSystemRect& imageable)
{
    SFooterInfo footer;
    fillOutFooterInfoRecordForGPage(&footer, pPage, static_cast<float>(imageable.width));
    return Printable(footer, margins, imageable);
}

// The area inside the page setup's margins, from the paper's corner: paper of 612 by 792 with
// margins of 36 gives (36, 36, 540, 720). It may reach beyond what the printer can print, which
// imageableBoundsForShavedBounds cuts off.
SXSystemRect MCPrinting::userMarginBounds(GtkPrintContext* pContext)
{
    GtkPageSetup* pSetup = gtk_print_context_get_page_setup(pContext);
    const double fLeft = gtk_page_setup_get_left_margin(pSetup, GTK_UNIT_POINTS);
    const double fTop = gtk_page_setup_get_top_margin(pSetup, GTK_UNIT_POINTS);
    const double fRight = gtk_page_setup_get_right_margin(pSetup, GTK_UNIT_POINTS);
    const double fBottom = gtk_page_setup_get_bottom_margin(pSetup, GTK_UNIT_POINTS);
    const double fWidth = gtk_page_setup_get_paper_width(pSetup, GTK_UNIT_POINTS);
    const double fHeight = gtk_page_setup_get_paper_height(pSetup, GTK_UNIT_POINTS);
    return SXSystemRect{fLeft, fTop, fWidth - fRight - fLeft, fHeight - fBottom - fTop};
}

SXSystemRect MCPrinting::imageableBounds(GtkPrintContext* pContext)
{
    GtkPageSetup* pSetup = gtk_print_context_get_page_setup(pContext);
    const double fWidth = gtk_page_setup_get_paper_width(pSetup, GTK_UNIT_POINTS);
    const double fHeight = gtk_page_setup_get_paper_height(pSetup, GTK_UNIT_POINTS);
    // What the printer cannot reach; nothing for a file.
    gdouble fTop = 0;
    gdouble fBottom = 0;
    gdouble fLeft = 0;
    gdouble fRight = 0;
    // When there are no hard margins to be had, the zeros make the whole paper imageable.
    if (!gtk_print_context_get_hard_margins(pContext, &fTop, &fBottom, &fLeft, &fRight))
        fTop = fBottom = fLeft = fRight = 0;
    return SXSystemRect{fLeft, fTop, fWidth - fLeft - fRight, fHeight - fTop - fBottom};
}

void MCPrinting::tellViewsAboutToPrint(const std::vector<GXView*>& vViews, bool bPrinting)
{
    // Walks a copy, because the argument may be a view's own list of subviews, and a change to
    // that list during setWillPrint would upset the loop. Views that are not an MCView are passed
    // over, and subviews further down are not visited here.
    for (GXView* pView : std::vector<GXView*>(vViews))
    {
        if (auto* pElementView = dynamic_cast<MCView*>(pView))
            pElementView->setWillPrint(bPrinting);
    }
}
