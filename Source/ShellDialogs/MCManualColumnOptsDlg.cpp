#include "ShellDialogs/MCManualColumnOptsDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GManualColumnOptsDlg.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCColumnOptionsPage.h"

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace
{
// The insert-symbol pop-ups' fields, by tag.
const GControlID* const kSymbolFields[] = {&IDC_MANUAL_COLUMN_LONG_NAME, &IDC_MANUAL_COLUMN_SHORT_NAME,
                                           &IDC_MANUAL_COLUMN_UNITS};

std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID :
         {IDC_MANUAL_COLUMN_LONG_NAME, IDC_MANUAL_COLUMN_SHORT_NAME, IDC_MANUAL_COLUMN_UNITS,
          IDC_MANUAL_COLUMN_UNITS_COMBO, IDC_MANUAL_COLUMN_GENERATE, IDC_MANUAL_COLUMN_GENERATE_TYPE,
          IDC_MANUAL_COLUMN_EDIT1, IDC_MANUAL_COLUMN_EDIT2, IDC_MANUAL_COLUMN_EDIT3, IDC_MANUAL_COLUMN_PROTECT,
          IDC_MANUAL_COLUMN_FORMAT, IDC_MANUAL_COLUMN_IDENTIFY, IDC_MANUAL_COLUMN_NAME_COMBO,
          IDC_MANUAL_COLUMN_DATA_TYPE, IDC_DATASETS_ADD_TO_NEW})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    for (std::string& sOutlet : ColumnOptionsActionOutlets())
        vOutlets.push_back(std::move(sOutlet));
    return vOutlets;
}
} // namespace

MCManualColumnOptsDlg::MCManualColumnOptsDlg(GtkBuilder* pBuilder)
    : MCTabbedDlg(pBuilder, "MCManualColumnOptsDlg")
{
}

MCManualColumnOptsDlg::~MCManualColumnOptsDlg()
{
    // The panels go before the window's controls.
    SetHostedLogic(nullptr);
}

GManualColumnOptsDlgHost* MCManualColumnOptsDlg::dialogHost() const
{
    return static_cast<GManualColumnOptsDlgHost*>(hostedLogic());
}

GXPlatformDlg* MCManualColumnOptsDlg::textEditingLogic() const
{
    GManualColumnOptsDlgHost* pHost = dialogHost();
    return pHost != nullptr ? &pHost->m_Definition : nullptr;
}

void MCManualColumnOptsDlg::setupDialog(SManualColumnMultiDlgOptions* pRecord)
{
    // The data sets are offered with check boxes.
    if (GControlPeer* pBrowser = ValueForKey(OutletNameForControlID(IDC_DATASETS_BROWSER)))
        pBrowser->SetDataBrowserType(1);
    // The host makes the three panels on the record, fills them, takes the data-sets page out when
    // editing and names the remembered page by its index.
    SetHostedLogic(std::make_unique<GManualColumnOptsDlgHost>(this, pRecord));
    SetUpInsertSymbolPopups(3);
    BindActionsToHostedLogic(ActionOutlets());
    // A symbol button, shown while its field has the focus, stays while Tab has moved the focus from the
    // field onto it: it counts as its field's, and hides once the focus leaves both.
    for (std::size_t n = 0; n < std::size(kSymbolFields); ++n)
    {
        const GControlID nField = *kSymbolFields[n];
        if (GControlPeer* pField = ValueForKey(OutletNameForControlID(nField)))
            registerIDForOutlet(nField, static_cast<GGtkControl*>(pField)->Widget());
        const std::string sButton = "mIDC_GENERIC_INSERT_SYMBOL" + std::to_string(n + 1);
        if (GObject* pButton = gtk_builder_get_object(Builder(), sButton.c_str());
            pButton != nullptr && GTK_IS_WIDGET(pButton))
            registerIDForOutlet(nField, GTK_WIDGET(pButton));
    }
    const bool bEditing = pRecord->m_bEditingExisting;
    SetWindowTitle(
        QBXResourceStrings::StringValueForKey(bEditing ? L"IDSX_EDIT_MANUAL_COLUMN" : L"IDSX_NEW_MANUAL_COLUMN"));
    if (bEditing)
        if (GtkNotebook* pTabs = tabView())
            gtk_notebook_set_current_page(pTabs, activePageIndex());
}

bool MCManualColumnOptsDlg::MakeFirstResponder(GControlPeer& control)
{
    return MakeFirstResponderOnItsPage(control);
}

void MCManualColumnOptsDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t nTag)
{
    FocusFieldOfSymbolPopup(nTag, kSymbolFields, std::size(kSymbolFields));
}
