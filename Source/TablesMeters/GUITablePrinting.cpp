// The table's data printed over as many sheets as it needs, its columns written as text, and the
// tooltips of its parts.
#include "TablesMeters/GUITable.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GDeviceRect.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GXDataTablePrinter.h"

#include <memory>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// For the life of a print: the table's printer, and the page's context in the printer's units. Whatever
// way the print ends, the context is back at the monitor's units without the printing flag, the table
// refreshes and the printer goes.
class StTablePrinting
{
public:
    StTablePrinting(GUITable* pTable, GXDrawingContext* pContext)
        : m_pTable(pTable), m_pContext(pContext), m_Logical(pContext->m_LogicalRect),
          m_Device(pContext->m_DeviceRect)
    {
        // XPrGetNumberOfPages and XPrDrawPage work through this member, so it must be set before
        // printing calls them. This object deletes it again.
        m_pTable->m_pTablePrinter = new GXDataTablePrinter(m_pTable);
        m_pContext->m_nPrinting = 1;
        const GRealRect& page = GDrawing::gRealPrinterRect;
        const GDeviceRect& pixels = GDrawing::gPixelPrinterRect;
        // A printer without a size (none set up) leaves the context's own transformation.
        if (page.Width() > 0 && page.Height() > 0 && pixels.Width() > 0 && pixels.Height() > 0)
            m_pContext->SetTransformation(
                page, GRealRect(pixels.left, pixels.top, pixels.Width(), pixels.Height()));
    }
    ~StTablePrinting()
    {
        // The flag and both rectangles go back before Refresh, so that the table is not redrawn
        // with the printer's settings.
        m_pContext->m_nPrinting = 0;
        m_pContext->m_LogicalRect = m_Logical;
        m_pContext->m_DeviceRect = m_Device;
        m_pTable->Refresh();
        delete m_pTable->m_pTablePrinter;
        // The XPr methods test this pointer, so it must not keep the address of the deleted
        // printer.
        m_pTable->m_pTablePrinter = nullptr;
    }
    // A copy would delete the same printer a second time.
    StTablePrinting(const StTablePrinting&) = delete;
    StTablePrinting& operator=(const StTablePrinting&) = delete;

private:
    GUITable* m_pTable;
    GXDrawingContext* m_pContext;
    GRealRect m_Logical;
    GRealRect m_Device;
};

cppstring ColumnNameTooltip(const GColumn& column)
{
    cppstring sText = Text(L"IDSX_TABLE_COLUMNNAME");
    // Tested first, so the time column keeps the general text even if it is calculated or belongs
    // to a sensor.
    if (column.m_sMatchTag == GColumn::k_sIdentifierTime)
        return sText;
    if (column.IsCalculatedColumn())
    {
        const auto* pSource = dynamic_cast<const GCalcColumnSource*>(column.GetDataSourcePtr());
        // The equation replaces a placeholder inside the translated sentence; a source of another
        // kind shows the text for unknown instead.
        return GTextUtils::StringReplace(Text(L"IDSX_TABLE_COLUMNNAME_EQUATION"),
                                         Text(L"IDSX_TABLE_COLUMNNAME_EQUATION_SUB"),
                                         pSource != nullptr ? pSource->GetEquation() : Text(L"IDSX_UNKNOWN"));
    }
    // Other columns are looked up among the device's sensors by their ID. Without a device brain
    // or a matching sensor the general text remains.
    if (const ZIDIBrain* pDevBrain = DevUZABrain(false))
    {
        if (const ZIDISensor* pSensor = pDevBrain->GetSensorPtrByDataObjectID(column.GetID()))
            return pSensor->GetSensorDescription(true, true);
    }
    return sText;
}
} // namespace

void GUITable::PrintTableData()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    GUtils::AssertPreamble(pPage != nullptr, __FILE__, __func__, __LINE__,
                           L"Printing a table without a page");
    if (pPage == nullptr)
        return;
    GXDrawingContext* pContext = &pPage->m_DrawingContext;
    // Lives until the function returns, so the early returns below also restore the context and
    // delete the printer.
    StTablePrinting printing(this, pContext);
    const size_t nPages =
        OSEstimateNumberOfPrintedPages(m_pTablePrinter, pContext, GDrawing::gRealPrinterRect);
    // No pages means that there is nothing to print; the user is told and no confirmation is
    // asked.
    if (nPages == 0)
    {
        GUtils::MessageBox(Text(L"IDSX_NO_DATA_FOR_TABLE"));
        return;
    }
    // The printing flag is down while the user is asked, and goes up again only after a yes.
    pContext->m_nPrinting = 0;
    const bool bConfirmed = OSConfirmTablePrint(static_cast<int32_t>(nPages));
    if (!bConfirmed)
        return;
    pContext->m_nPrinting = 1;
    // A failed print is only traced; the user gets no message from here.
    if (!OSPrintTableData(static_cast<unsigned long>(nPages)))
        GUtils::Trace(L"The table could not be printed", __FILE__, __func__, __LINE__);
}

unsigned long GUITable::XPrGetNumberOfPages(GXDrawingContext* pContext, const GRealRect& rect)
{
    GUtils::AssertPreamble(m_pTablePrinter != nullptr, __FILE__, __func__, __LINE__, L"No table printer");
    // Without a printer the answer is zero pages, so a call outside PrintTableData has nothing to
    // draw.
    return m_pTablePrinter != nullptr
               ? static_cast<unsigned long>(m_pTablePrinter->GetNumberOfPages(pContext, rect))
               : 0;
}

void GUITable::XPrDrawPage(unsigned long nPage, GXDrawingContext* pContext, const GRealRect& rect)
{
    GUtils::AssertPreamble(m_pTablePrinter != nullptr, __FILE__, __func__, __LINE__, L"No table printer");
    if (m_pTablePrinter != nullptr)
        m_pTablePrinter->XDrawPage(nPage, pContext, rect);
}

cppstring GUITable::XPrGetFooterString(unsigned long nPage)
{
    return GApplicationServices::Get().GetNumberedFooterString(nPage, false);
}

bool GUITable::WriteToTextStream(std::wostream* pOut)
{
    std::vector<uint64_t> vIDs;
    for (uint64_t nID : m_vColumnIDs)
    {
        // IDs whose object no longer exists are left out, and the others keep the table's column
        // order.
        if (GetStdObjectPtr(nID) != nullptr)
            vIDs.push_back(nID);
    }
    GDataWorld* pWorld = GApplicationServices::Get().GetDataWorld();
    // Without a data world nothing is written and the result is false.
    return pWorld != nullptr && pWorld->WriteTextExport(pOut, &vIDs);
}

cppstring GUITable::GetXTooltipText(const SXMouseState& state)
{
    // The general text of the area is the fallback wherever no more exact one is found below.
    const cppstring sArea = GUIObject::GetXTooltipText(state);
    bool bBorder = false;
    const uint64_t nColumnID = XFindColumnUnderMouse(state.m_Point, &bBorder);
    const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nColumnID));
    if (pColumn == nullptr)
        return sArea;
    // Comes before the area tests, because a point on a border also yields a column and would get
    // that column's text.
    if (bBorder)
        return Text(L"IDSX_TABLE_COLUMNBORDER");
    if (state.m_sAreaKey == L"GXE_TableColumnNames")
        return ColumnNameTooltip(*pColumn);
    if (state.m_sAreaKey == L"GXE_TableCells")
    {
        // A cell shown in a shorter form tells its whole value.
        const cppstring sWhole = GetShortenedCellText(nColumnID, XFindIndexUnderMouse(state.m_Point));
        if (!sWhole.empty())
            return sWhole;
        // The cell hint is kept for columns the user can type into; calculated ones get the area's
        // text even if marked editable.
        return pColumn->m_bUserEditable && !pColumn->IsCalculatedColumn() ? Text(L"IDSX_TABLE_CELLINTERIOR")
                                                                          : sArea;
    }
    return sArea;
}
