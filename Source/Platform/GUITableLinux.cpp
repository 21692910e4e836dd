#include "TablesMeters/GUITable.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Shell/MCPrinting.h"

#include <string>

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
    // The table as shown, on a sheet of its own; paging through all rows comes with the table's printing.
    if (GetView() != nullptr && !MCPrinting::printViewsOnePerPage({GetView()}))
        GUtils::Trace(L"The table could not be printed", __FILE__, __func__, __LINE__);
}
