// The print commands: which objects are printed, the print options kept in the preferences, and the
// enlarged text switched off while printing.
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "TablesMeters/GUITable.h"

namespace
{
// Can still return null after the assertion, and the callers below handle that.
GPreferences* RequiredPreferences()
{
    GApplicationBrain* pBrain = GetAppBrain();
    GPreferences* pPrefs = pBrain != nullptr ? pBrain->m_pPreferences : nullptr;
    GDocument::AssertDocument(pPrefs != nullptr, __func__, __LINE__, L"No preferences");
    return pPrefs;
}

// "LargeText" is off while printing and back as it was afterwards, whatever happened.
class StNoLargeText
{
public:
    // Null preferences are accepted and make both constructor and destructor do nothing.
    explicit StNoLargeText(GPreferences* pPrefs)
        : m_pPrefs(pPrefs), m_bWas(pPrefs != nullptr && pPrefs->m_bLargeText)
    {
        if (m_pPrefs != nullptr)
            m_pPrefs->m_bLargeText = false;
    }
    ~StNoLargeText()
    {
        if (m_pPrefs != nullptr)
            m_pPrefs->m_bLargeText = m_bWas;
    }
    // A copy would restore the setting when it is destroyed, possibly while printing still goes
    // on.
    StNoLargeText(const StNoLargeText&) = delete;
    StNoLargeText& operator=(const StNoLargeText&) = delete;

private:
    GPreferences* m_pPrefs;
    bool m_bWas;
};
} // namespace

bool GDocument::OnFilePrintOptions()
{
    GPreferences* pPrefs = RequiredPreferences();
    if (pPrefs == nullptr)
        return false;
    // The dialog edits a copy, so cancelling leaves the kept options untouched. Only accepted
    // options are stored and written out, and only then is true returned.
    SPrintOptions options = pPrefs->m_PrintOptions;
    if (!GDialogs::OSPrintOptions(&options))
        return false;
    pPrefs->m_PrintOptions = options;
    pPrefs->WriteApplicationPrefs();
    return true;
}

void GDocument::OnFilePrint(bool bAskForOptions)
{
    // Has to be a named local: it lives until OSOnFilePrint has returned, while an unnamed
    // temporary would put the setting back at once.
    StNoLargeText noLargeText(RequiredPreferences());
    OSOnFilePrint(bAskForOptions);
}

void GDocument::OnFilePrintTableData()
{
    GPage* pPage = GetCurrentPage();
    AssertDocument(pPage != nullptr, __func__, __LINE__, L"No current page");
    if (pPage == nullptr)
        return;
    // Called first because the printer rectangle tested next is a shared GDrawing value.
    GDrawing::InitializePrinter(nullptr);
    if (GDrawing::gRealPrinterRect.Height() < GUtils::kRealMin ||
        GDrawing::gRealPrinterRect.Width() < GUtils::kRealMin)
        GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_NO_PRINTER"));
    // Selected tables take precedence; with none selected, the tables of the current page are
    // printed. With three tables and one selected, only that one prints.
    std::vector<uint64_t> vTables = pPage->GetSelectedIDsOfType(kStdObjectTypePageTable);
    if (vTables.empty())
        vTables = pPage->GetObjectIDsOfType(kStdObjectTypePageTable);
    for (uint64_t nID : vTables)
    {
        // The lists hold IDs, so each is looked up again; one that does not lead to a table is
        // passed over and the rest still print.
        auto* pTable = dynamic_cast<GUITable*>(GetDeepChildPtrByID(nID));
        AssertDocument(pTable != nullptr, __func__, __LINE__, L"A table that is no table");
        if (pTable != nullptr)
            pTable->PrintTableData();
    }
}

// Unlike the table command, this hands the page its whole list of graphs in one call.
void GDocument::OnFilePrintGraph()
{
    GPage* pPage = GetCurrentPage();
    AssertDocument(pPage != nullptr, __func__, __LINE__, L"No current page");
    if (pPage != nullptr)
        pPage->OS_XPrintGraphs(pPage->GetAllSelectedGraphs(true));
}
