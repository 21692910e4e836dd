/*
 * Runs the settings of a centre-of-mass linkage through six rows of controls that act as a window
 * onto a longer series list. The handlers write straight into the caller's record:
 * GrabValuesFromControls carries the fields into it, and RefreshFakeyTable draws the rows from it
 * again. Both map row i to series m_nFirstVisibleRow + i, so the fields must be grabbed before
 * that offset changes. The host turns outlet names into handler calls, and OnOK checks the chosen
 * masses before the dialog may close.
 */
#include "Video/GCenterOfMassSettingsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Video/SCenterOfMassSettings.h"

#include <cmath>
#include <cstring>

namespace
{
const GControlID IDC_SCROLLER = ControlIDForOutlet("_scroller");
const GControlID IDC_MASS_UNITS = ControlIDForOutlet("_massUnitsEntry");
const GControlID IDC_PLACES = ControlIDForOutlet("_massUnitsPlaces");
const GControlID IDC_DELETE = ControlIDForOutlet("_deleteButton");
const GControlID IDC_NAME = ControlIDForOutlet("_name");
// The places list holds 0 to 9 in order, so an entry's index is itself the number of places.
constexpr int32_t kMaxPlaces = 9;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Returns false so that a failed check in OnOK can show its message and keep the dialog open in
// one statement.
bool Refuse(const wchar_t* pKey)
{
    GUtils::MessageBox(Text(pKey));
    return false;
}
} // namespace

GCenterOfMassSettingsDlg::GCenterOfMassSettingsDlg()
    : m_vCheckIDs{ControlIDForOutlet("_check0"), ControlIDForOutlet("_check1"), ControlIDForOutlet("_check2"),
                  ControlIDForOutlet("_check3"), ControlIDForOutlet("_check4"), ControlIDForOutlet("_check5")},
      m_vMassIDs{ControlIDForOutlet("_mass0"), ControlIDForOutlet("_mass1"), ControlIDForOutlet("_mass2"),
                 ControlIDForOutlet("_mass3"), ControlIDForOutlet("_mass4"), ControlIDForOutlet("_mass5")},
      m_vUnitsIDs{ControlIDForOutlet("_units0"), ControlIDForOutlet("_units1"), ControlIDForOutlet("_units2"),
                  ControlIDForOutlet("_units3"), ControlIDForOutlet("_units4"), ControlIDForOutlet("_units5")}
{
}

// The record must outlive the dialog, since only its pointer is kept. A null record or window
// leaves the controls untouched, and with a null record the handlers do nothing.
void GCenterOfMassSettingsDlg::Initialize(SCenterOfMassSettings* pRecord, GControlHost* pDialog)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_nFirstVisibleRow = 0;
    if (pRecord == nullptr || pDialog == nullptr)
        return;
    GDialogs::OSShowControl(pDialog, IDC_DELETE, pRecord->m_bShowDelete);
    const std::size_t nSeries = pRecord->m_vSeriesNames.size();
    // Up to six series fit without scrolling, so the scroller is hidden and the first visible row
    // stays 0.
    if (nSeries <= kRows)
    {
        GDialogs::OSShowControl(pDialog, IDC_SCROLLER, false);
    }
    else
    {
        // With 8 series the range is 0 to 7 with a page of six rows.
        GDialogs::OSSetScrollRange(pDialog, IDC_SCROLLER, 0, static_cast<int32_t>(nSeries) - 1, static_cast<int32_t>(kRows));
        GDialogs::OSSetScrollPosition(pDialog, IDC_SCROLLER, 0);
        GDialogs::OSShowControl(pDialog, IDC_SCROLLER, true);
    }
    RefreshFakeyTable();
    std::vector<cppstring> vPlaces;
    for (int32_t n = 0; n <= kMaxPlaces; ++n)
        vPlaces.push_back(GTextUtils::LongToCPPString(n));
    GDialogs::OSSetStrings(pDialog, IDC_PLACES, vPlaces, cppstring(), static_cast<int32_t>(pRecord->m_nNumPlaces), false);
    GDialogs::OSSetSelection(pDialog, IDC_PLACES, static_cast<int32_t>(pRecord->m_nNumPlaces), false);
    GDialogs::OSSetControlText(pDialog, IDC_MASS_UNITS, pRecord->m_sMassUnits);
    GDialogs::OSSetControlText(pDialog, IDC_NAME, pRecord->m_sName);
    // Reads back the name just put in the field, so the window title shows it from the start.
    OnName();
}

// With m_nFirstVisibleRow at 2, row 3 shows series 5. The row is checked against the number of
// names alone, so m_vChosen and m_vMasses must be at least as long as m_vSeriesNames.
void GCenterOfMassSettingsDlg::RefreshFakeyTable()
{
    if (m_pRecord == nullptr)
        return;
    const SCenterOfMassSettings& r = *m_pRecord;
    for (std::size_t i = 0; i < kRows; ++i)
    {
        const uint64_t k = m_nFirstVisibleRow + i;
        if (k < r.m_vSeriesNames.size())
        {
            const bool bChosen = r.m_vChosen[k];
            GDialogs::OSSetControlText(m_pDialogController, m_vCheckIDs[i], r.m_vSeriesNames[k]);
            GDialogs::OSSetButtonValue(m_pDialogController, m_vCheckIDs[i], bChosen);
            // The mass is set even for a series that is not chosen, whose field is hidden below:
            // GrabValuesFromControls reads the hidden fields as well and would otherwise store
            // another row's text for this series.
            GDialogs::OSSetControlText(m_pDialogController, m_vMassIDs[i],
                                       GTextUtils::RealToCPPString(r.m_vMasses[k], static_cast<int32_t>(r.m_nNumPlaces), true));
            GDialogs::OSSetControlText(m_pDialogController, m_vUnitsIDs[i], r.m_sMassUnits);
            GDialogs::OSShowControl(m_pDialogController, m_vCheckIDs[i], true);
            GDialogs::OSShowControl(m_pDialogController, m_vMassIDs[i], bChosen);
            GDialogs::OSShowControl(m_pDialogController, m_vUnitsIDs[i], bChosen);
        }
        else
        {
            GDialogs::OSShowControl(m_pDialogController, m_vCheckIDs[i], false);
            GDialogs::OSShowControl(m_pDialogController, m_vMassIDs[i], false);
            GDialogs::OSShowControl(m_pDialogController, m_vUnitsIDs[i], false);
        }
    }
}

// Must run while the rows still show the series that m_nFirstVisibleRow points at. The choices are
// not read here, because OnCheck keeps them in the record itself.
void GCenterOfMassSettingsDlg::GrabValuesFromControls()
{
    if (m_pRecord == nullptr)
        return;
    SCenterOfMassSettings& r = *m_pRecord;
    GDialogs::OSGetControlText(m_pDialogController, IDC_MASS_UNITS, &r.m_sMassUnits);
    int32_t nPlaces = static_cast<int32_t>(r.m_nNumPlaces);
    GDialogs::OSGetSelection(m_pDialogController, IDC_PLACES, &nPlaces, false);
    // An index outside the list, such as a negative one for no selection, keeps the old count;
    // cast to unsigned it would become a huge number of places.
    if (nPlaces >= 0 && nPlaces <= kMaxPlaces)
        r.m_nNumPlaces = static_cast<uint64_t>(nPlaces);
    for (std::size_t i = 0; i < kRows; ++i)
    {
        const uint64_t k = m_nFirstVisibleRow + i;
        // Rows past the end of the list are hidden and have no mass to store.
        if (k >= r.m_vMasses.size())
            continue;
        cppstring sMass;
        GDialogs::OSGetControlText(m_pDialogController, m_vMassIDs[i], &sMass);
        // A text that is no number is no mass.
        r.m_vMasses[k] = GDialogs::GetInterpretedRealNumber(sMass, true, true);
    }
}

// Flips the choice in the record rather than reading the button. The refresh comes last, since it
// sets the button from the record and shows or hides the mass and units of the row.
void GCenterOfMassSettingsDlg::OnCheck(std::size_t nRow)
{
    if (m_pRecord == nullptr)
        return;
    const uint64_t k = m_nFirstVisibleRow + nRow;
    if (nRow < kRows && k < m_pRecord->m_vChosen.size())
        m_pRecord->m_vChosen[k] = !m_pRecord->m_vChosen[k];
    GrabValuesFromControls();
    RefreshFakeyTable();
}

void GCenterOfMassSettingsDlg::OnScroll()
{
    if (m_pRecord == nullptr)
        return;
    // Grabbing comes before the offset moves. When scrolling from 0 to 2, the first row still
    // holds the mass of series 0; read afterwards, it would be stored for series 2.
    GrabValuesFromControls();
    int32_t nPosition = 0;
    GDialogs::OSGetScrollPosition(m_pDialogController, IDC_SCROLLER, &nPosition);
    // Zero and negative positions both give the top row, so the unsigned offset cannot wrap round.
    m_nFirstVisibleRow = nPosition > 0 ? static_cast<uint64_t>(nPosition) : 0;
    RefreshFakeyTable();
}

void GCenterOfMassSettingsDlg::OnNumPlaces()
{
    // Typed masses are stored first, because the refresh rewrites the visible fields with the new
    // number of places.
    GrabValuesFromControls();
    RefreshFakeyTable();
}

void GCenterOfMassSettingsDlg::OnUnitsText()
{
    // The units stand beside each chosen mass, so the rows are drawn again; the refresh leaves the
    // entry field being typed in alone.
    GrabValuesFromControls();
    RefreshFakeyTable();
}

void GCenterOfMassSettingsDlg::OnName()
{
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSGetControlText(m_pDialogController, IDC_NAME, &m_pRecord->m_sName);
    GDialogs::OSSetDialogTitle(m_pDialogController, m_pRecord->m_sName);
}

// Only marks the record; removing the linkage is left to the code that reads the mark. It does not
// pass through OnOK, so a linkage whose masses would be refused can still be deleted.
bool GCenterOfMassSettingsDlg::OnDelete()
{
    if (m_pRecord == nullptr)
        return false;
    const std::vector<cppstring> vButtons{Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING_CANCEL"),
                                          Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING_CONFIRM")};
    // The answer is an index into vButtons: 0 is cancel and 1 is confirm, so anything but 1 keeps
    // the linkage.
    if (GUtils::CustomMessageBox(Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING_TITLE"),
                                 Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING"), &vButtons, 0) != 1)
        return false;
    m_pRecord->m_bDeleteRequested = true;
    return true;
}

// The first rule that fails shows its message and keeps the dialog open. Series that are not
// chosen are skipped, so their masses may be invalid.
bool GCenterOfMassSettingsDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return false;
    GrabValuesFromControls();
    const SCenterOfMassSettings& r = *m_pRecord;
    if (r.m_vSeriesNames.empty())
        return Refuse(L"IDSX_VA_CENTER_OF_MASS_NEEDS_TWO_SERIES_WARNING");
    std::size_t nChosen = 0;
    double fSum = 0.0;
    bool bNegative = false;
    for (std::size_t k = 0; k < r.m_vChosen.size(); ++k)
    {
        if (!r.m_vChosen[k])
            continue;
        // Tested before the sums, because NaN compares false with everything: it would pass both
        // the negative and the zero-sum test below.
        if (!std::isfinite(r.m_vMasses[k]))
            return Refuse(L"IDSX_VA_CENTER_OF_MASS_FORBIDS_INVALID_MASS");
        ++nChosen;
        fSum += r.m_vMasses[k];
        bNegative = bNegative || r.m_vMasses[k] < 0;
    }
    if (nChosen < 2)
        return Refuse(L"IDSX_VA_CENTER_OF_MASS_NEEDS_TWO_SERIES_WARNING");
    // A separate test from the sum: masses of -1 and 5 add up to 4 and would pass the next one.
    if (bNegative)
        return Refuse(L"IDSX_VA_CENTER_OF_MASS_FORBIDS_NEGATIVE_MASS");
    // A centre of mass divides by the total mass. Masses 0 and 2 are accepted, 0 and 0 are not.
    if (fSum <= 0)
        return Refuse(L"IDSX_VA_CENTER_OF_MASS_FORBIDS_ZERO_SUM_MASS");
    return true;
}

void GCenterOfMassSettingsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageCenterOfMass);
}

// ---- The window's orders

void GCenterOfMassSettingsDlgHost::OnControlAction(const std::string& sOutlet)
{
    // The six check boxes share one handler, so the matching position is passed on as the row.
    for (std::size_t i = 0; i < GCenterOfMassSettingsDlg::kRows; ++i)
    {
        if (sOutlet == OutletNameForControlID(m_Dialog.m_vCheckIDs[i]))
        {
            m_Dialog.OnCheck(i);
            return;
        }
    }
    if (sOutlet == OutletNameForControlID(IDC_SCROLLER))
        m_Dialog.OnScroll();
    else if (sOutlet == OutletNameForControlID(IDC_PLACES))
        m_Dialog.OnNumPlaces();
    else if (sOutlet == OutletNameForControlID(IDC_MASS_UNITS))
        m_Dialog.OnUnitsText();
    else if (sOutlet == OutletNameForControlID(IDC_NAME))
        m_Dialog.OnName();
    else if (sOutlet == OutletNameForControlID(IDC_DELETE))
        m_bEnded = m_Dialog.OnDelete();
    // Just before the insert-symbol pop-up opens: a character chosen lands in the units field.
    else if (sOutlet == "mIDC_GENERIC_INSERT_SYMBOL1")
    {
        bool bFocused = false;
        GDialogs::OSGetFocus(m_Dialog.m_pDialogController, IDC_MASS_UNITS, &bFocused);
        // The focus moves only when the units field does not have it already.
        if (!bFocused)
            GDialogs::OSSetFocus(m_Dialog.m_pDialogController, IDC_MASS_UNITS);
    }
}

// Result 1 stands for OK and is written only once a delete has been confirmed; until then the
// caller's value stays as it was.
bool GCenterOfMassSettingsDlgHost::EndedByAction(long* pResult) const
{
    if (m_bEnded && pResult != nullptr)
        *pResult = 1;
    return m_bEnded;
}
