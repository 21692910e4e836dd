/*
 * Lets the user choose which page of a sensor's memory receives a calibration and which page
 * becomes the default. Initialize sets the radio buttons and pop-ups from the record, and each
 * later choice goes through the host's OnControlAction to a handler that ends in
 * UpdateDefaultCombo. That method rebuilds the list of default pages as it would look after the
 * write. The window itself holds the choices until OnOK copies them into the record, so the
 * handlers depend on the controls being up to date when they run.
 */
#include "Dialogs/GBurnSmartSensorDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/SBurnSmartSensor.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr EHelpPage kHelpPageBurnSmartSensor = static_cast<EHelpPage>(83);
const GControlID IDC_BURN_WARNING = ControlIDForOutlet("mBurnSmartSensorWarning");
const GControlID IDC_BURN_ADD_PAGE_RB = ControlIDForOutlet("mAddPageRadioBn");
const GControlID IDC_BURN_REPLACE_RB = ControlIDForOutlet("mReplaceRadioBn");
const GControlID IDC_BURN_REPLACE_COMBO = ControlIDForOutlet("mBurnReplaceCombo");
const GControlID IDC_BURN_DEFAULT_COMBO = ControlIDForOutlet("mBurnDefaultRecIndexCombo");
const GControlID IDC_BURN_DEFAULT_INFO = ControlIDForOutlet("mBurnDefaultRecIndexInfo");

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The placeholder to be replaced is itself looked up by key, so a text and its placeholder must
// match within the string resources.
cppstring Replace(const cppstring& sText, const wchar_t* pSubKey, const cppstring& sBy)
{
    return GTextUtils::StringReplace(sText, Text(pSubKey), sBy, L"", L"");
}

bool IsOn(GControlHost* pDialog, GControlID nID)
{
    bool bOn = false;
    GDialogs::OSGetButtonValue(pDialog, nID, &bOn);
    return bOn;
}

// The index starts at -1, which stands for no selection. Callers that need a page of the replace
// pop-up add 1, which turns no selection into 0.
int32_t Selection(GControlHost* pDialog, GControlID nID)
{
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nID, &nIndex, false);
    return nIndex;
}

// A page without an entry has empty units: with two entries stored, page 2 gives an empty text
// rather than a read past the end.
cppstring UnitsOf(const SBurnSmartSensor& record, uint64_t nPage)
{
    return nPage < record.m_vPageUnits.size() ? record.m_vPageUnits[nPage] : cppstring();
}
} // namespace

// The index goes in before the units, so a units text that happens to contain the index
// placeholder is not altered. Pages are named by their zero-based index.
cppstring GBurnSmartSensorDlg::PageName(uint64_t nPage, const cppstring& sUnits)
{
    const cppstring sName =
        Replace(Text(L"IDSX_PAGE_NAME"), L"IDSX_PAGE_NAME_INDEX_SUB", GTextUtils::Size_tToCPPString(nPage));
    return Replace(sName, L"IDSX_PAGE_NAME_UNITS_SUB", sUnits);
}

void GBurnSmartSensorDlg::Initialize(GControlHost* pDialog, SBurnSmartSensor* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    const uint64_t nCount = pRecord->m_nPageCount;
    const uint64_t nTarget = pRecord->m_nTargetPage;
    GDialogs::OSSetControlText(pDialog, IDC_BURN_WARNING, Text(L"IDSX_SENSOR_BURN_WARNING"));
    // A sensor holds at most three pages, and page 0 is never replaced. With one page only adding
    // is possible, with two both choices are, and with three only replacing.
    GDialogs::OSEnableControl(pDialog, IDC_BURN_ADD_PAGE_RB, nCount < 3);
    GDialogs::OSEnableControl(pDialog, IDC_BURN_REPLACE_RB, nCount > 1);
    // A target at or beyond the page count means a new page; a smaller one names an existing page
    // to replace.
    GDialogs::OSSetButtonValue(pDialog, IDC_BURN_ADD_PAGE_RB, nTarget >= nCount);
    GDialogs::OSSetButtonValue(pDialog, IDC_BURN_REPLACE_RB, nTarget < nCount);
    GDialogs::OSEnableControl(pDialog, IDC_BURN_REPLACE_COMBO, nTarget < nCount);
    // The number in the label is the index the new page will get, which equals the present count:
    // with pages 0 and 1 it is 2.
    if (nCount < 3)
        GDialogs::OSSetControlText(pDialog, IDC_BURN_ADD_PAGE_RB,
                                   Replace(Text(L"IDSX_ADD_PAGE"), L"IDSX_ADD_PAGE_SUB",
                                           GTextUtils::Size_tToCPPString(nCount)));
    // The list starts at page 1, so entry n stands for page n + 1. With three pages it holds pages
    // 1 and 2, and target 2 selects entry 1. With a single page it is empty and the selection
    // passed is -1.
    std::vector<cppstring> vReplaceable;
    for (uint64_t nPage = 1; nPage < nCount; ++nPage)
        vReplaceable.push_back(PageName(nPage, UnitsOf(*pRecord, nPage)));
    m_nReplaceIndex = nCount > 0 ? std::min(nTarget, nCount - 1) : 0;
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, IDC_BURN_REPLACE_COMBO, vReplaceable, cppstring(),
                                          static_cast<int32_t>(m_nReplaceIndex) - 1, false);
    // Must follow the radio buttons and the replace pop-up, because UpdateDefaultCombo reads its
    // state from them and not from the record.
    UpdateDefaultCombo(static_cast<int64_t>(nTarget));
    cppstring sInfo = Text(L"IDSX_PREVIOUS_DEFAULT");
    const int64_t nPrevious = pRecord->m_nPreviousDefault;
    // A previous default of -1, or one that is not an existing page, adds nothing to the text. The
    // cast to unsigned is made only after the value is known not to be negative.
    if (nPrevious != -1 && nPrevious >= 0 && static_cast<uint64_t>(nPrevious) < nCount)
        sInfo += Replace(Text(L"IDSX_PREVIOUS_DEFAULT_MORE"), L"IDSX_PREVIOUS_DEFAULT_MORE_SUB",
                         PageName(static_cast<uint64_t>(nPrevious), UnitsOf(*pRecord, static_cast<uint64_t>(nPrevious))));
    GDialogs::OSSetControlText(pDialog, IDC_BURN_DEFAULT_INFO, sInfo);
}

// Rebuilds the default pop-up for the pages that will exist after the write and selects the
// proposed one. The page about to be written shows the new calibration's units, the others their
// stored units.
void GBurnSmartSensorDlg::UpdateDefaultCombo(int64_t nProposed)
{
    const bool bNew = IsOn(m_pDialogController, IDC_BURN_ADD_PAGE_RB);
    const uint64_t nCount = m_pRecord->m_nPageCount;
    // The present choice has to be read before the list is replaced further down.
    if (nProposed == -1)
        nProposed = Selection(m_pDialogController, IDC_BURN_DEFAULT_COMBO);
    // The limit is the last index of the coming list. With two pages and a new one being added,
    // index 2 is accepted; when replacing, 2 is above 1 and the previous default is used. A
    // selection of -1 becomes a huge unsigned value and falls back the same way.
    if (static_cast<uint64_t>(nProposed) > nCount + (bNew ? 1 : 0) - 1)
        nProposed = m_pRecord->m_nPreviousDefault;
    // Entry n of the replace pop-up is page n + 1. When a page is added, this is overridden with
    // the index just past the existing pages.
    uint64_t nWritten = static_cast<uint64_t>(Selection(m_pDialogController, IDC_BURN_REPLACE_COMBO) + 1);
    uint64_t nEntries = nCount;
    if (bNew)
    {
        nWritten = nCount;
        nEntries = nCount + 1;
    }
    std::vector<cppstring> vPages;
    // The new units get their parentheses here, while stored units are used as they are.
    for (uint64_t nPage = 0; nPage < nEntries; ++nPage)
        vPages.push_back(PageName(nPage, nPage == nWritten ? GTextUtils::ParenthesizeString(m_pRecord->m_sUnits)
                                                           : UnitsOf(*m_pRecord, nPage)));
    GDialogs::OSSetDropDownUnicodeStrings(m_pDialogController, IDC_BURN_DEFAULT_COMBO, vPages, cppstring(),
                                          static_cast<int32_t>(nProposed), false);
}

// Proposes the page to be added as the default, its index being the present page count.
void GBurnSmartSensorDlg::OnNewRecord()
{
    GDialogs::OSEnableControl(m_pDialogController, IDC_BURN_REPLACE_COMBO,
                              !IsOn(m_pDialogController, IDC_BURN_ADD_PAGE_RB));
    UpdateDefaultCombo(static_cast<int64_t>(m_pRecord->m_nPageCount));
}

void GBurnSmartSensorDlg::OnReplaceRecord()
{
    const bool bReplace = IsOn(m_pDialogController, IDC_BURN_REPLACE_RB);
    GDialogs::OSEnableControl(m_pDialogController, IDC_BURN_REPLACE_COMBO, bReplace);
    // The replaced page becomes the default. It is selected in the old list, which already
    // contains every existing page, and the rebuild then reads it back through -1.
    if (bReplace)
        GDialogs::OSSetSelection(m_pDialogController, IDC_BURN_DEFAULT_COMBO,
                                 Selection(m_pDialogController, IDC_BURN_REPLACE_COMBO) + 1, false);
    UpdateDefaultCombo(-1);
}

// Choosing another page to replace also moves the default to that page; the user can still pick a
// different default afterwards.
void GBurnSmartSensorDlg::OnChangeReplaceRecord()
{
    m_nReplaceIndex = static_cast<uint64_t>(Selection(m_pDialogController, IDC_BURN_REPLACE_COMBO) + 1);
    GDialogs::OSSetSelection(m_pDialogController, IDC_BURN_DEFAULT_COMBO, static_cast<int32_t>(m_nReplaceIndex),
                             false);
    UpdateDefaultCombo(-1);
}

// Copies the choices into the record. If neither radio button is on, the record stays as it was,
// and the result is true in every case.
bool GBurnSmartSensorDlg::OnOK()
{
    const int32_t nDefault = Selection(m_pDialogController, IDC_BURN_DEFAULT_COMBO);
    if (IsOn(m_pDialogController, IDC_BURN_ADD_PAGE_RB))
    {
        m_pRecord->m_nDefaultPage = static_cast<uint64_t>(nDefault);
        // The target takes the old count before the count grows: with two pages the new one is
        // page 2 and the count becomes 3. Replacing leaves the count alone.
        m_pRecord->m_nTargetPage = m_pRecord->m_nPageCount;
        ++m_pRecord->m_nPageCount;
    }
    else if (IsOn(m_pDialogController, IDC_BURN_REPLACE_RB))
    {
        m_pRecord->m_nDefaultPage = static_cast<uint64_t>(nDefault);
        m_pRecord->m_nTargetPage = static_cast<uint64_t>(Selection(m_pDialogController, IDC_BURN_REPLACE_COMBO) + 1);
    }
    return true;
}

void GBurnSmartSensorDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageBurnSmartSensor);
}

// Matches the outlet against the four controls that affect the choice. A change of the default
// pop-up only rebuilds its list around the new selection.
void GBurnSmartSensorDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_BURN_ADD_PAGE_RB))
    {
        // A radio group: the one clicked is on, the other off.
        GDialogs::HandleRadioGroup(m_Dialog.m_pDialogController, {IDC_BURN_ADD_PAGE_RB, IDC_BURN_REPLACE_RB},
                                   IDC_BURN_ADD_PAGE_RB);
        // The radio group has to be settled before this call, since OnNewRecord and
        // UpdateDefaultCombo ask the window which button is on.
        m_Dialog.OnNewRecord();
    }
    else if (sOutlet == OutletNameForControlID(IDC_BURN_REPLACE_RB))
    {
        GDialogs::HandleRadioGroup(m_Dialog.m_pDialogController, {IDC_BURN_ADD_PAGE_RB, IDC_BURN_REPLACE_RB},
                                   IDC_BURN_REPLACE_RB);
        m_Dialog.OnReplaceRecord();
    }
    else if (sOutlet == OutletNameForControlID(IDC_BURN_REPLACE_COMBO))
        m_Dialog.OnChangeReplaceRecord();
    else if (sOutlet == OutletNameForControlID(IDC_BURN_DEFAULT_COMBO))
        m_Dialog.UpdateDefaultCombo(-1);
}
