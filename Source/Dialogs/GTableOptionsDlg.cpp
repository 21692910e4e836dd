/*
 * Edits display options shared by one or several tables, where each option carries a flag telling
 * whether its value is known. Opening the dialog copies the record into the controls, clicks
 * mostly just mark an option as known, and OK reads the values back before the table's own check
 * accepts or refuses them. The check boxes and their record fields are tied together by position
 * alone. The column list is merged on reading, so that the order the table already has survives.
 */
#include "Dialogs/GTableOptionsDlg.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GMeterOptionsControls.h"
#include "Dialogs/GMeterOptionsOutlets.h"
#include "Objects/EStdObjectType.h"
#include "Pages/GFontSpec.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/SGUITableDlgOptions.h"

#include <algorithm>
#include <utility>

namespace
{
using C = GMeterOptionsControls;
using R = SGUITableDlgOptions;

constexpr EHelpPage kHelpPageTableOptions = static_cast<EHelpPage>(11);

// The pairs in record order, beside the list of their boxes.
constexpr std::pair<bool R::*, bool R::*> kPairs[] = {
    {&R::m_bBoldKnown, &R::m_bBold},
    {&R::m_bItalicKnown, &R::m_bItalic},
    {&R::m_bBlackAndWhiteKnown, &R::m_bColumnsBlackAndWhite},
    {&R::m_bAddNewDataKnown, &R::m_bAddNewData},
};
} // namespace

// Fills the controls from the record and keeps its pointer for the later handlers, so the record
// must live as long as the dialog. A null argument is asserted and then returns early, leaving the
// controls unfilled.
void GTableOptionsDlg::Initialize(GControlHost* pDialog, SGUITableDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"No dialog or record");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (pDialog == nullptr || pRecord == nullptr)
        return;
    R& r = *pRecord;
    // The order must match kPairs and the indexes the click handlers pass to ClickBox. A box moved
    // here alone would read and write another option's fields.
    m_vCheckBoxIDs = {IDC_TABLE_OPTIONS_BOLD_CB, IDC_TABLE_OPTIONS_ITALIC_CB,
                      IDC_TABLE_OPTIONS_COLUMNS_BLACK_AND_WHITE_CB, IDC_TABLE_OPTIONS_ADD_NEW_DATA_CB};
    for (std::size_t n = 0; n < m_vCheckBoxIDs.size(); ++n)
        GDialogs::OSTriStateSetState(pDialog, m_vCheckBoxIDs[n], r.*kPairs[n].first, r.*kPairs[n].second);

    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    C::SetChoices(pDialog, IDC_TABLE_OPTIONS_FONT_COMBO, vFonts, r.m_bFontNameKnown, r.m_sFontName);
    std::vector<cppstring> vSizes;
    for (int32_t nSize : GFontSpec::nFontSizes)
        vSizes.push_back(GTextUtils::LongToCPPString(nSize));
    C::SetChoices(pDialog, IDC_TABLE_OPTIONS_FONTSIZE_COMBO, vSizes, r.m_bFontSizeKnown,
                  GTextUtils::LongToCPPString(r.m_nFontSize));
    // The button gets the known flags as well as the values, so it can tell a differing style from
    // one that is off.
    GDialogs::OSSetFontButton(pDialog, IDC_TABLE_OPTIONS_FONT_BUTTON, r.m_bFontNameKnown, r.m_sFontName,
                              r.m_bFontSizeKnown, r.m_nFontSize, r.m_bBold, r.m_bItalic, false,
                              r.m_bBoldKnown, r.m_bItalicKnown, false);
    FillDataBrowser();
}

// Lists all data sets and checks the record's columns in them. Without a data world the browser is
// simply empty.
void GTableOptionsDlg::FillDataBrowser()
{
    const R& r = *m_pRecord;
    GApplicationBrain* pBrain = GetAppBrain();
    const std::vector<uint64_t> vDataSets = pBrain != nullptr && pBrain->m_pDataWorld != nullptr
                                                ? pBrain->m_pDataWorld->GetChildIDVector()
                                                : std::vector<uint64_t>();
    std::vector<uint64_t> vChecked;
    std::vector<uint64_t> vExpanded;
    // Columns that differ between the tables leave nothing checked, and the fallback below then
    // expands every data set.
    if (r.m_bDataIDsKnown)
        for (uint64_t nID : r.m_vDataIDs)
        {
            // A column deleted meanwhile is neither checked nor expanded.
            const GStdObject* pObject = GStdObject::GetStdObjectPtr(nID);
            if (pObject == nullptr)
                continue;
            vChecked.push_back(nID);
            // Expands the data set that holds a checked column, so the check can be seen. Two
            // columns of one data set add its ID twice.
            if (const GStdObject* pParent = pObject->GetParent();
                pParent != nullptr && GStdObject::GetStdObjectType(pParent->GetID()) == kStdObjectTypeDataSet)
                vExpanded.push_back(pParent->GetID());
        }
    // With no checked column to point to, all data sets are opened so that the columns can be
    // reached.
    if (vExpanded.empty())
        vExpanded = vDataSets;
    // The table shows columns, so the browser checks columns; its data-set rows only group them.
    GDialogs::OSSetDataBrowser(m_pDialogController, IDC_TABLE_OPTIONS_DATA_BROWSER_LB, vDataSets, vExpanded,
                               vChecked, kDataBrowserCheckColumns);
}

// Hands over only the known flag; the box's value goes into the record when GetControls runs. nBox
// indexes both the ID list and kPairs, so it must be below 4.
void GTableOptionsDlg::ClickBox(std::size_t nBox)
{
    GDialogs::OSTriStateOnClick(m_pDialogController, m_vCheckBoxIDs[nBox], &(m_pRecord->*kPairs[nBox].first));
}

void GTableOptionsDlg::OnBold()
{
    ClickBox(0);
}
void GTableOptionsDlg::OnItalic()
{
    ClickBox(1);
}
void GTableOptionsDlg::OnDisplayBlackAndWhite()
{
    ClickBox(2);
}
void GTableOptionsDlg::OnAddNewData()
{
    ClickBox(3);
}
// Picking a font settles it for all the tables. The name itself is read from the control in
// GetControls.
void GTableOptionsDlg::OnFontNames()
{
    m_pRecord->m_bFontNameKnown = true;
}
void GTableOptionsDlg::OnFontSize()
{
    m_pRecord->m_bFontSizeKnown = true;
}

// Copies the controls into the record, which must have been set by Initialize. The record changes
// even if Validate then refuses it.
void GTableOptionsDlg::GetControls()
{
    GControlHost* pDialog = m_pDialogController;
    R& r = *m_pRecord;
    for (std::size_t n = 0; n < m_vCheckBoxIDs.size(); ++n)
        GDialogs::OSTriStateGetState(pDialog, m_vCheckBoxIDs[n], &(r.*kPairs[n].first),
                                     &(r.*kPairs[n].second));
    // A font or size the pop-up does not list shows no choice; it is kept rather than emptied.
    if (const cppstring sFont = C::Text(pDialog, IDC_TABLE_OPTIONS_FONT_COMBO); !sFont.empty())
        r.m_sFontName = sFont;
    if (const cppstring sSize = C::Text(pDialog, IDC_TABLE_OPTIONS_FONTSIZE_COMBO); !sSize.empty())
        r.m_nFontSize = static_cast<int32_t>(GTextUtils::CPPStringToLong(sSize));
    C::ReadFontButton(pDialog, IDC_TABLE_OPTIONS_FONT_BUTTON);

    std::vector<uint64_t> vBrowserOrder;
    // Without an answer from the browser the record's columns stay as they were.
    if (!GDialogs::OSGetDataBrowserCheckedIDs(pDialog, IDC_TABLE_OPTIONS_DATA_BROWSER_LB, &vBrowserOrder))
        return;
    // The browser lists the columns data set by data set; the table keeps its own order (its columns as
    // dragged in its header), and a column checked anew follows them.
    const auto Holds = [](const std::vector<uint64_t>& v, uint64_t nID)
    { return std::find(v.begin(), v.end(), nID) != v.end(); };
    std::vector<uint64_t> vChecked;
    // First pass: columns the table already had, in its own order, minus those now unchecked and
    // minus repeats. With 7, 3, 5 in the record and 3, 7, 9 checked in the browser, this gives 7,
    // 3.
    for (const uint64_t nID : r.m_vDataIDs)
        if (Holds(vBrowserOrder, nID) && !Holds(vChecked, nID))
            vChecked.push_back(nID);
    // Second pass: newly checked columns go to the end in browser order, so the example becomes 7,
    // 3, 9.
    for (const uint64_t nID : vBrowserOrder)
        if (!Holds(vChecked, nID))
            vChecked.push_back(nID);
    // When the tables differ and the record's list is empty, checking nothing leaves the columns
    // unknown. Marking them known here would turn that into an empty list for every table. If they
    // were known already, an empty list is stored and left to Validate.
    if (!r.m_bDataIDsKnown && vChecked == r.m_vDataIDs)
        return;
    r.m_bDataIDsKnown = true;
    r.m_vDataIDs = vChecked;
}

// Zero from the table's check means accepted. Otherwise the focus goes to the control that caused
// the refusal.
bool GTableOptionsDlg::Validate()
{
    const R& r = *m_pRecord;
    if (GUITable::ValidateTableDlgOptions(r) == 0)
        return true;
    // The table asks about an empty list first; else it refused the size.
    const bool bEmptyList = r.m_bDataIDsKnown && r.m_vDataIDs.empty();
    GDialogs::OSSetFocus(m_pDialogController,
                         bEmptyList ? IDC_TABLE_OPTIONS_DATA_BROWSER_LB : IDC_TABLE_OPTIONS_FONTSIZE_COMBO);
    return false;
}

// The controls are read first because Validate looks at the record, not at the controls.
bool GTableOptionsDlg::OnOK()
{
    GetControls();
    return Validate();
}

void GTableOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageTableOptions);
}

// The data browser has no entry, since its checks are read as a whole in GetControls. The table is
// static, so it is built on the first call and shared by all later ones.
void GTableOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    static const SOutletHandler<GTableOptionsDlg> kHandlers[] = {
        {&IDC_TABLE_OPTIONS_BOLD_CB, &GTableOptionsDlg::OnBold},
        {&IDC_TABLE_OPTIONS_ITALIC_CB, &GTableOptionsDlg::OnItalic},
        {&IDC_TABLE_OPTIONS_COLUMNS_BLACK_AND_WHITE_CB, &GTableOptionsDlg::OnDisplayBlackAndWhite},
        {&IDC_TABLE_OPTIONS_ADD_NEW_DATA_CB, &GTableOptionsDlg::OnAddNewData},
        {&IDC_TABLE_OPTIONS_FONT_COMBO, &GTableOptionsDlg::OnFontNames},
        {&IDC_TABLE_OPTIONS_FONTSIZE_COMBO, &GTableOptionsDlg::OnFontSize},
    };
    CallOutletHandler(this, sOutlet, kHandlers);
}
