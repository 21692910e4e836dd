// The table's side of its print job on this platform: the question before a long print and the hand-over
// to the print layer.
#include "TablesMeters/GUITable.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/GXPrintClient.h"
#include "Platform/UI/GShellServices.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <string>

namespace
{
// The print layer's client: every question passes to the table.
class TablePrintClient : public GXPrintClient
{
public:
    explicit TablePrintClient(GUITable* pTable) : m_pTable(pTable) {}
    unsigned long XPrGetNumberOfPages(GXDrawingContext* pContext, const GRealRect& rect) override
    {
        return m_pTable->XPrGetNumberOfPages(pContext, rect);
    }
    void XPrDrawPage(unsigned long nPage, GXDrawingContext* pContext, const GRealRect& rect) override
    {
        m_pTable->XPrDrawPage(nPage, pContext, rect);
    }
    cppstring XPrGetFooterString(unsigned long nPage) override { return m_pTable->XPrGetFooterString(nPage); }

private:
    GUITable* m_pTable; // not owned
};
} // namespace

bool GUITable::OSConfirmTablePrint(int32_t nPages)
{
    if (nPages < 3)
        return true;
    return GUtils::YesNo(GTextUtils::StringReplace(
        QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_PRINT_N_PAGES_APPROX"),
        QBXResourceStrings::StringValueForKey(L"IDSX_TABLE_PRINT_N_PAGES_SUB"), std::to_wstring(nPages)));
}

size_t GUITable::OSEstimateNumberOfPrintedPages(GXDataTablePrinter* pPrinter, GXDrawingContext* pContext,
                                                const GRealRect& rect)
{
    return pPrinter != nullptr ? pPrinter->GetNumberOfPages(pContext, rect) : 0;
}

bool GUITable::OSPrintTableData(unsigned long /*nPages*/)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return false;
    // The page's context, as PrintTableData set it up for the printer.
    TablePrintClient client(this);
    return GShellServices::Get().PrintUsingClient(&client, &pPage->m_DrawingContext, GetView());
}
