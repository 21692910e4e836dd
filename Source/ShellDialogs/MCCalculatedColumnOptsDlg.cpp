#include "ShellDialogs/MCCalculatedColumnOptsDlg.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalcColumnOptsDlg.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCColumnOptionsPage.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const GControlID* const kSymbolFields[] = {&IDC_CALC_COLUMN_NAME, &IDC_CALC_COLUMN_SHORT_NAME,
                                           &IDC_CALC_COLUMN_UNITS};
const GControlID* const kPulldowns[] = {&IDC_CALC_COLUMN_FUNCTIONS, &IDC_CALC_COLUMN_COLUMNS,
                                        &IDC_CALC_COLUMN_CONSTANTS};

std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets;
    for (GControlID nID : {IDC_CALC_COLUMN_NAME, IDC_CALC_COLUMN_SHORT_NAME, IDC_CALC_COLUMN_UNITS,
                           IDC_CALC_COLUMN_DEST_NAME, IDC_CALC_COLUMN_LIVE_READOUTS,
                           IDC_CALC_COLUMN_ADD_TO_ALL})
        vOutlets.emplace_back(OutletNameForControlID(nID));
    for (std::string& sOutlet : ColumnOptionsActionOutlets())
        vOutlets.push_back(std::move(sOutlet));
    return vOutlets;
}

cppstring ReplaceAll(cppstring sText, const cppstring& sFrom, const cppstring& sTo)
{
    for (std::size_t n = sText.find(sFrom); n != cppstring::npos; n = sText.find(sFrom, n + sTo.size()))
        sText.replace(n, sFrom.size(), sTo);
    return sText;
}
} // namespace

MCCalculatedColumnOptsDlg::MCCalculatedColumnOptsDlg(GtkBuilder* pBuilder)
    : MCTabbedDlg(pBuilder, "MCCalculatedColumnOptsDlg")
{
}

MCCalculatedColumnOptsDlg::~MCCalculatedColumnOptsDlg()
{
    SetHostedLogic(nullptr);
    for (auto& [sOutlet, pulldown] : m_Pulldowns)
        if (pulldown.m_pMenu != nullptr)
        {
            g_signal_handlers_disconnect_by_data(pulldown.m_pMenu, this);
            gtk_widget_destroy(pulldown.m_pMenu);
            g_object_unref(pulldown.m_pMenu);
        }
}

GCalcColumnOptsDlgHost* MCCalculatedColumnOptsDlg::dialogHost() const
{
    return static_cast<GCalcColumnOptsDlgHost*>(hostedLogic());
}

void MCCalculatedColumnOptsDlg::setupDialog(SCalcColumnMultiDlgOptions* pRecord)
{
    // The host makes both panels on the record, sets the title and fills the pages; editing offers no
    // destination data set and names the remembered page by its index.
    SetHostedLogic(std::make_unique<GCalcColumnOptsDlgHost>(this, pRecord));
    SetUpInsertSymbolPopups(3);
    BindActionsToHostedLogic(ActionOutlets());
    if (GControlPeer* pFormula = ValueForKey(OutletNameForControlID(IDC_CALC_COLUMN_FORMULA)))
        pFormula->ConnectTextChanged(
            [this]
            {
                GSystemLog::Write(std::string("formula"));
                if (GCalcColumnOptsDlgHost* pHost = dialogHost())
                    pHost->m_Definition.OnCalculatedColumnFormula();
            });
    for (const GControlID* pID : kPulldowns)
    {
        const std::string sOutlet = OutletNameForControlID(*pID);
        GObject* pButton = gtk_builder_get_object(Builder(), sOutlet.c_str());
        if (pButton == nullptr || !GTK_IS_MENU_BUTTON(pButton))
            continue;
        SPulldown& pulldown = m_Pulldowns[sOutlet];
        pulldown.m_pMenu = gtk_menu_new();
        g_object_ref_sink(pulldown.m_pMenu);
        gtk_menu_button_set_popup(GTK_MENU_BUTTON(pButton), pulldown.m_pMenu);
        g_object_set_data_full(G_OBJECT(pulldown.m_pMenu), "tallyscope-outlet", g_strdup(sOutlet.c_str()),
                               g_free);
        // Filled as the menu shows, before it takes its size: the button's "toggled" comes after the menu
        // button has popped up the menu as it was.
        g_signal_connect(
            pulldown.m_pMenu, "show",
            G_CALLBACK(+[](GtkWidget* pMenu, gpointer pSelf)
                       {
                           static_cast<MCCalculatedColumnOptsDlg*>(pSelf)->refreshDynamicFormulaPopup(
                               static_cast<const char*>(
                                   g_object_get_data(G_OBJECT(pMenu), "tallyscope-outlet")));
                       }),
            this);
    }
    if (pRecord->m_bEditingExisting)
        if (GtkNotebook* pTabs = tabView())
            gtk_notebook_set_current_page(pTabs, activePageIndex());
}

bool MCCalculatedColumnOptsDlg::MakeFirstResponder(GControlPeer& control)
{
    return MakeFirstResponderOnItsPage(control);
}

void MCCalculatedColumnOptsDlg::handlePopupNotification(const std::string& /*sOutlet*/, int32_t nTag)
{
    FocusFieldOfSymbolPopup(nTag, kSymbolFields, std::size(kSymbolFields));
}

void MCCalculatedColumnOptsDlg::refreshDynamicFormulaPopup(const std::string& sOutlet)
{
    GCalcColumnOptsDlgHost* pHost = dialogHost();
    if (pHost == nullptr)
        return;
    if (IsOutlet(sOutlet, IDC_CALC_COLUMN_FUNCTIONS))
        pHost->m_Definition.OnClickFunctionsPulldown();
    else if (IsOutlet(sOutlet, IDC_CALC_COLUMN_COLUMNS))
        pHost->m_Definition.OnClickColumnsPulldown();
    else if (IsOutlet(sOutlet, IDC_CALC_COLUMN_CONSTANTS))
        pHost->m_Definition.OnClickConstantsPulldown();
}

MCMenu MCCalculatedColumnOptsDlg::NestedMenu(const std::vector<cppstring>& vTexts, const cppstring& sSeparator)
{
    MCMenu menu;
    MCMenu* pOpen = nullptr;
    int64_t nTag = 0;
    int64_t nEnd = -1;
    for (int64_t i = 0; i < static_cast<int64_t>(vTexts.size()); ++i)
    {
        const cppstring& sText = vTexts[static_cast<std::size_t>(i)];
        if (!sSeparator.empty() && sText.find(sSeparator) != cppstring::npos)
        {
            MCMenuItem header;
            int64_t nCount = 0;
            const std::size_t nSecond = sText.find(sSeparator, 1);
            if (nSecond != cppstring::npos)
            {
                nCount = GTextUtils::CPPStringToLong(sText.substr(1, nSecond - 1));
                header.m_sTitle = sText.substr(nSecond + sSeparator.size());
            }
            else
            {
                // The function list's headers carry no count: the submenu runs to the next header.
                header.m_sTitle = sText.substr(sText.find(sSeparator) + sSeparator.size());
                while (i + nCount + 1 < static_cast<int64_t>(vTexts.size()) &&
                       vTexts[static_cast<std::size_t>(i + nCount + 1)].find(sSeparator) == cppstring::npos)
                    ++nCount;
            }
            header.m_pSubmenu = std::make_unique<MCMenu>(header.m_sTitle);
            // A header inside an open submenu starts the next one: one submenu cannot hang from two items.
            pOpen = menu.Insert(std::move(header)).m_pSubmenu.get();
            nEnd = i + nCount;
            continue;
        }
        MCMenuItem item;
        item.m_sTitle = pOpen != nullptr ? sText : ReplaceAll(sText, L"&#64;", sSeparator);
        item.m_nTag = nTag++;
        (pOpen != nullptr ? *pOpen : menu).Insert(std::move(item));
        if (i == nEnd)
        {
            pOpen = nullptr;
            nEnd = -1;
        }
    }
    return menu;
}

bool MCCalculatedColumnOptsDlg::BuildNestedMenuForPopup(GControlPeer& popup, const std::vector<cppstring>& vTexts)
{
    GtkWidget* pButton = static_cast<GGtkControl&>(popup).Widget();
    const char* pOutlet = GTK_IS_BUILDABLE(pButton) ? gtk_buildable_get_name(GTK_BUILDABLE(pButton)) : nullptr;
    const auto it = pOutlet != nullptr ? m_Pulldowns.find(pOutlet) : m_Pulldowns.end();
    if (it == m_Pulldowns.end())
        return false;
    SPulldown& pulldown = it->second;
    const std::string sOutlet = it->first;
    // The old items go before the model they point into.
    GList* pOld = gtk_container_get_children(GTK_CONTAINER(pulldown.m_pMenu));
    for (GList* p = pOld; p != nullptr; p = p->next)
        gtk_widget_destroy(GTK_WIDGET(p->data));
    g_list_free(pOld);
    pulldown.m_Menu =
        NestedMenu(vTexts, QBXResourceStrings::StringValueForKey(L"IDSX_FLOATING_MENU_SPECIAL_CHAR"));
    GGtkMenus::Fill(GTK_MENU_SHELL(pulldown.m_pMenu), pulldown.m_Menu, nullptr,
                    [this, sOutlet](const MCMenu&, const MCMenuItem& item)
                    {
                        if (item.m_pSubmenu == nullptr)
                            onSelectFromPulldown(sOutlet, item.m_nTag);
                    });
    return true;
}

void MCCalculatedColumnOptsDlg::onSelectFromPulldown(const std::string& sOutlet, int64_t nTag)
{
    GCalcColumnOptsDlgHost* pHost = dialogHost();
    if (pHost == nullptr)
        return;
    const auto nEntry = static_cast<int32_t>(nTag);
    if (IsOutlet(sOutlet, IDC_CALC_COLUMN_FUNCTIONS))
    {
        pHost->m_Definition.OnSelectFunctionFromPulldown(nEntry);
        // The options page shows the precision the function chose.
        pHost->m_Options.SetControls();
    }
    else if (IsOutlet(sOutlet, IDC_CALC_COLUMN_COLUMNS))
    {
        GSystemLog::Write(std::string("OnCalcColumnColumn called"));
        pHost->m_Definition.OnSelectColumnFromPulldown(nEntry);
    }
    else if (IsOutlet(sOutlet, IDC_CALC_COLUMN_CONSTANTS))
    {
        GSystemLog::Write(std::string("OnCalcColumnConstant called"));
        pHost->m_Definition.OnSelectConstantFromPulldown(nEntry);
    }
    else
        return;
    pHost->m_Definition.OnCalculatedColumnFormula();
}
