/*
 * Carries helper options between a caller's record and the dialog controls: Initialize stores the
 * record's pointer and shows its values, and the handlers and OnOK write back. The Known flags
 * tell whether a value is settled or mixed. Radio choices and accepted appearances reach the
 * record at once, while the precision, the check boxes and the label wait for OnOK. Initialize
 * must come first, and the record must stay alive as long as the dialog uses it.
 */
#include "GraphHelpers/GHelperOptionsDlgs.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GDialogs.h"

// ---- The peak summary's options

void GHelperGCPeakSummaryOptionsDlg::Initialize(GControlHost* pController,
                                                SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    m_pDialogController = pController;
    m_pRecord = pRecord;
    // Filled before HandleRadioGroup, which needs the whole group to set one button against the
    // other.
    m_vRadioGroup = {IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO, IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO};
    FillCombo(GTextUtils::LongToCPPString(m_pRecord->m_nPrecision));
    // With the kind of digits unknown, no radio button is chosen here, which leaves the mixed
    // state visible.
    if (m_pRecord->m_bDecimalPlacesKnown)
        GDialogs::HandleRadioGroup(pController, m_vRadioGroup,
                                   m_pRecord->m_bDecimalPlaces ? IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO
                                                               : IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO);
}

// Reads the digit kind and the precision's Known flag from the record, so both must be up to date
// before the call.
void GHelperGCPeakSummaryOptionsDlg::FillCombo(const cppstring& sCurrent)
{
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO, sCurrent,
                                    false, m_pRecord->m_bPrecisionKnown, m_pRecord->m_bDecimalPlaces);
}

void GHelperGCPeakSummaryOptionsDlg::OnDecimalPlaces()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vRadioGroup, IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO);
    // The record is changed before FillCombo reads it, and the combo's text is fetched before the
    // refill so that the user's current choice carries over.
    m_pRecord->m_bDecimalPlacesKnown = true;
    m_pRecord->m_bDecimalPlaces = true;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO, &sText);
    FillCombo(sText);
}

void GHelperGCPeakSummaryOptionsDlg::OnSigFigs()
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vRadioGroup, IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO);
    // Choosing a radio button settles a mixed kind as well, here as significant figures.
    m_pRecord->m_bDecimalPlacesKnown = true;
    m_pRecord->m_bDecimalPlaces = false;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO, &sText);
    FillCombo(sText);
}

void GHelperGCPeakSummaryOptionsDlg::OnAppearance()
{
    // The appearance dialog edits a copy, so the record keeps its old appearance unless that
    // dialog returns true.
    SAppearance copy = m_pRecord->m_Appearance;
    if (GDialogs::OSAppearanceDlg(2, &copy))
        m_pRecord->m_Appearance = copy;
}

bool GHelperGCPeakSummaryOptionsDlg::OnOK()
{
    // Without a selection in the combo the index stays below 0, and the precision and its Known
    // flag are left as they were.
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO, &nIndex, false);
    if (nIndex >= 0)
    {
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO, &sText);
        m_pRecord->m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(sText));
        m_pRecord->m_bPrecisionKnown = true;
    }
    return true;
}

void GHelperGCPeakSummaryOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(21));
}

// ---- The event marker's options

void GHelperEventMarkerOptionsDlg::Initialize(GControlHost* pController, SGUIHelperDataEventMarkerDlgOptions* pRecord)
{
    m_pDialogController = pController;
    m_pRecord = pRecord;
    // Each box takes two values, known and on, so a setting that is not known can be shown as
    // mixed instead of as on or off.
    GDialogs::OSTriStateSetState(pController, IDC_EVENTMARKER_SHOW_OBJECT, pRecord->m_bShowKnown, pRecord->m_bShow);
    GDialogs::OSTriStateSetState(pController, IDC_EVENTMARKER_DISPLAY_XVALUE, pRecord->m_bDisplayXKnown,
                                 pRecord->m_bDisplayX);
    GDialogs::OSTriStateSetState(pController, IDC_EVENTMARKER_DISPLAY_YVALUE, pRecord->m_bDisplayYKnown,
                                 pRecord->m_bDisplayY);
    GDialogs::OSSetControlText(pController, IDC_EVENTMARKER_EDIT_TEXT, pRecord->m_sLabel);
}

void GHelperEventMarkerOptionsDlg::OnShowHelper()
{
    GDialogs::OSTriStateOnClick(m_pDialogController, IDC_EVENTMARKER_SHOW_OBJECT, &m_pRecord->m_bShowKnown);
}

void GHelperEventMarkerOptionsDlg::OnAppearance()
{
    // Works on a copy for the same reason as in the peak summary's dialog.
    SAppearance copy = m_pRecord->m_Appearance;
    if (GDialogs::OSAppearanceDlg(2, &copy))
        m_pRecord->m_Appearance = copy;
}

bool GHelperEventMarkerOptionsDlg::OnOK()
{
    // The Known flags are read back with the values, so the record learns for each box whether it
    // is settled.
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_EVENTMARKER_SHOW_OBJECT, &m_pRecord->m_bShowKnown,
                                 &m_pRecord->m_bShow);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_EVENTMARKER_DISPLAY_XVALUE, &m_pRecord->m_bDisplayXKnown,
                                 &m_pRecord->m_bDisplayX);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_EVENTMARKER_DISPLAY_YVALUE, &m_pRecord->m_bDisplayYKnown,
                                 &m_pRecord->m_bDisplayY);
    // The label is read with no Known flag, so the field's text goes into the record whatever it
    // is, even when empty.
    GDialogs::OSGetControlText(m_pDialogController, IDC_EVENTMARKER_EDIT_TEXT, &m_pRecord->m_sLabel);
    return true;
}

void GHelperEventMarkerOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(27));
}
