#include "TablesMeters/GUITable.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Pages/GDeviceRect.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXPrintClient.h"
#include "Platform/Time/GClock.h"
#include "Shell/MCPrinting.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <string>

namespace
{
// The table's side of its print job: the sheets are the table printer's, the footers the application's
// numbered ones.
class TablePrintClient : public GXPrintClient
{
public:
    explicit TablePrintClient(GXDataTablePrinter* pPrinter) : m_pPrinter(pPrinter) {}
    unsigned long XPrGetNumberOfPages(GXDrawingContext* pContext, const GRealRect& rect) override
    {
        return static_cast<unsigned long>(m_pPrinter->GetNumberOfPages(pContext, rect));
    }
    void XPrDrawPage(unsigned long nPage, GXDrawingContext* pContext, const GRealRect& rect) override
    {
        m_pPrinter->XDrawPage(nPage, pContext, rect);
    }
    cppstring XPrGetFooterString(unsigned long nPage) override
    {
        GApplicationBrain* pBrain = GetAppBrain();
        return pBrain != nullptr ? pBrain->GetNumberedFooterString(nPage, false) : cppstring();
    }

private:
    GXDataTablePrinter* m_pPrinter; // not owned
};

// The page's context set up for the printer for the guard's life, and back as it was afterwards.
class StPrinterContext
{
public:
    explicit StPrinterContext(GXDrawingContext* pContext)
        : m_pContext(pContext), m_Logical(pContext->m_LogicalRect), m_Device(pContext->m_DeviceRect)
    {
        m_pContext->m_nPrinting = 1;
        const GDeviceRect& pixels = GDrawing::gPixelPrinterRect;
        if (GDrawing::gRealPrinterRect.Width() > 0 && GDrawing::gRealPrinterRect.Height() > 0 &&
            pixels.Width() > 0 && pixels.Height() > 0)
            m_pContext->SetTransformation(
                GDrawing::gRealPrinterRect,
                GRealRect(pixels.left, pixels.top, pixels.Width(), pixels.Height()));
    }
    ~StPrinterContext()
    {
        m_pContext->m_nPrinting = 0;
        m_pContext->m_LogicalRect = m_Logical;
        m_pContext->m_DeviceRect = m_Device;
    }
    StPrinterContext(const StPrinterContext&) = delete;
    StPrinterContext& operator=(const StPrinterContext&) = delete;

private:
    GXDrawingContext* m_pContext;
    GRealRect m_Logical;
    GRealRect m_Device;
};
} // namespace

bool GUITable::OSConfirmTablePrint(int32_t nPages)
{
    if (nPages < 3)
        return true;
    cppstring sQuestion = QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_PRINT_N_PAGES_APPROX");
    const cppstring sPlaceholder = QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_PRINT_N_PAGES_SUB");
    const size_t nAt = sPlaceholder.empty() ? cppstring::npos : sQuestion.find(sPlaceholder);
    if (nAt != cppstring::npos)
        sQuestion.replace(nAt, sPlaceholder.size(), std::to_wstring(nPages));
    return GUtils::YesNo(sQuestion);
}

void GUITable::PrintTableData()
{
    GApplicationBrain* pBrain = GetAppBrain();
    GPage* pPage = pBrain != nullptr ? pBrain->GetCurrentPage() : nullptr;
    GUtils::AssertPreamble(pPage != nullptr, __FILE__, __func__, __LINE__,
                           L"Printing a table without a page");
    if (pPage == nullptr)
        return;
    GXDataTablePrinter printer(this);
    GXDrawingContext* pContext = &pPage->m_DrawingContext;
    {
        StPrinterContext printing(pContext);
        // Counted first on the printer's own page, to ask before a long print.
        const size_t nPages = printer.GetNumberOfPages(pContext, GDrawing::gRealPrinterRect);
        if (nPages == 0)
            GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NO_DATA_FOR_TABLE"));
        else
        {
            pContext->m_nPrinting = 0;
            const bool bConfirmed = OSConfirmTablePrint(static_cast<int32_t>(nPages));
            pContext->m_nPrinting = 1;
            TablePrintClient client(&printer);
            if (bConfirmed && !MCPrinting::printUsingClient(&client, pContext, GetView()))
                GUtils::Trace(L"The table could not be printed", __FILE__, __func__, __LINE__);
        }
    }
    OS_XInvalidate();
}

void GUITable::OSDataObjectChangedDataRefresh(const SColumnDataChange& change)
{
    constexpr int64_t kThrottleUs = 500000;
    const ZIDIBrain* pDevBrain = DevUZABrain(false);
    const bool bCollecting = pDevBrain != nullptr && pDevBrain->m_bCollecting;
    // The rows on screen: from the start index, as many as the cells area holds.
    const auto it = m_ElementAreas.find(L"GXE_TableCells");
    const double fCells = it != m_ElementAreas.end() ? it->second.m_Rect.Height() : 0.0;
    const uint64_t nShown = m_fRowHeight > 0 ? static_cast<uint64_t>(fCells / m_fRowHeight) : 0;
    const uint64_t nFirstChanged = change.m_bRangeOnly ? change.m_nFirstRow : 0;
    const uint64_t nLastChanged = change.m_bRangeOnly ? change.m_nLastRow : ~uint64_t(0);
    const bool bChangeShown =
        nShown > 0 && nFirstChanged < m_nStartIndex + nShown && nLastChanged >= m_nStartIndex;
    const int64_t nNow = GClock::NowMicroseconds();
    if (bChangeShown || !bCollecting || m_nLastThrottledRefreshUs < 0 ||
        nNow - m_nLastThrottledRefreshUs >= kThrottleUs)
    {
        if (bCollecting)
            m_nLastThrottledRefreshUs = nNow;
        m_bRefreshPending = false;
        Refresh();
        return;
    }
    m_bRefreshPending = true;
}
