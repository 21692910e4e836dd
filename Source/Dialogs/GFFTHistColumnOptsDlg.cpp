/*
 * Fills the colour, precision and scientific-notation controls from an SColumnOptions record and
 * reads them back on OK. Much of the record comes as a value with a "Set" flag, and a value whose
 * flag is off leaves its control without a definite choice. Initialize must run first, since it
 * stores the window and record pointers that the other handlers use unchecked. Clicks reach the
 * dialog through the host's OnControlAction. The colour and precision handlers change the record
 * at once, while the remaining values are written in OnOK.
 */
#include "Dialogs/GFFTHistColumnOptsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"

namespace
{
constexpr int32_t kHelpPageFFTHistColumn = 43;
} // namespace

// Keeps both pointers without taking ownership, so the window and the record must outlive the
// dialog.
void GFFTHistColumnOptsDlg::Initialize(GControlHost* pDialog, SColumnOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_vPrecisionGroup = {IDC_FFTHIST_DECIMAL_PLACES, IDC_FFTHIST_SIG_FIGS};
    // The record is only read here; the reference spares the pointer syntax and guards against
    // writes.
    const SColumnOptions& r = *pRecord;
    GDialogs::SetColorCombo(pDialog, IDC_FFTHIST_COLOR_COMBO, false, false);
    if (r.m_bColorSet)
    {
        GDialogs::OSSetColorButton(pDialog, IDC_FFTHIST_COLOR_PICKER, r.m_Color);
        GDialogs::SetMatchingComboColor(pDialog, IDC_FFTHIST_COLOR_COMBO, r.m_Color, false, false);
    }
    else
    {
        // With no colour set the combo has no selection, and the picker is left as it was.
        GDialogs::OSSetSelection(pDialog, IDC_FFTHIST_COLOR_COMBO, -1, false);
    }
    // When the flag is off neither radio button is touched, so OnOK can find both off and report
    // the choice as still open.
    if (r.m_bDecimalPlacesSet)
        GDialogs::HandleRadioGroup(pDialog, m_vPrecisionGroup,
                                   r.m_bDecimalPlaces ? IDC_FFTHIST_DECIMAL_PLACES : IDC_FFTHIST_SIG_FIGS);
    GDialogs::SetDecimalPlacesCombo(pDialog, IDC_FFTHIST_PRECISION_COMBO,
                                    GTextUtils::LongToCPPString(r.m_nPrecision), false, r.m_bDecimalPlacesSet,
                                    r.m_bDecimalPlaces);
    GDialogs::OSTriStateSetState(pDialog, IDC_FFTHIST_FORCE_SCIENTIFIC, r.m_bForceScientificSet,
                                 r.m_bForceScientific);
}

void GFFTHistColumnOptsDlg::OnColorCombo()
{
    GDialogs::OnColorCombo(m_pDialogController, IDC_FFTHIST_COLOR_COMBO, IDC_FFTHIST_COLOR_PICKER, false, false);
    m_pRecord->m_bColorSet = true;
}

void GFFTHistColumnOptsDlg::OnColorPicker()
{
    GDialogs::OnColorButton(m_pDialogController, IDC_FFTHIST_COLOR_COMBO, IDC_FFTHIST_COLOR_PICKER, false, false);
    m_pRecord->m_bColorSet = true;
}

// Switches between decimal places and significant figures, and carries the precision text across
// the rebuild of the combo.
void GFFTHistColumnOptsDlg::RebuildPrecision(bool bDecimalPlaces)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPrecisionGroup,
                               bDecimalPlaces ? IDC_FFTHIST_DECIMAL_PLACES : IDC_FFTHIST_SIG_FIGS);
    m_pRecord->m_bDecimalPlacesSet = true;
    m_pRecord->m_bDecimalPlaces = bDecimalPlaces;
    // The text has to be read before SetDecimalPlacesCombo refills the combo, or the user's
    // current choice would be lost.
    cppstring sCurrent;
    GDialogs::OSGetControlText(m_pDialogController, IDC_FFTHIST_PRECISION_COMBO, &sCurrent);
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, IDC_FFTHIST_PRECISION_COMBO, sCurrent, false, true,
                                    bDecimalPlaces);
}

void GFFTHistColumnOptsDlg::OnDecimal()
{
    RebuildPrecision(true);
}

void GFFTHistColumnOptsDlg::OnSigFigures()
{
    RebuildPrecision(false);
}

// Copies the controls into the record and accepts in every case; nothing here is refused.
bool GFFTHistColumnOptsDlg::OnOK()
{
    GControlHost* D = m_pDialogController;
    SColumnOptions& r = *m_pRecord;
    // Read whether known or not: the known flag tells the owner whether to apply it.
    GDialogs::OSGetColorButton(D, IDC_FFTHIST_COLOR_PICKER, &r.m_Color);
    bool bOn = false;
    GDialogs::OSGetButtonValue(D, IDC_FFTHIST_DECIMAL_PLACES, &bOn);
    bool bSigFigs = false;
    GDialogs::OSGetButtonValue(D, IDC_FFTHIST_SIG_FIGS, &bSigFigs);
    // One button on is enough to make the choice known. With only significant figures on, the flag
    // becomes true and m_bDecimalPlaces false; with both off, the flag is false and the value
    // carries no meaning.
    r.m_bDecimalPlacesSet = bOn || bSigFigs;
    r.m_bDecimalPlaces = bOn;
    int32_t nSelected = -1;
    GDialogs::OSGetSelection(D, IDC_FFTHIST_PRECISION_COMBO, &nSelected, false);
    // Without a selection the precision and automatic fields keep what they held on entry.
    if (nSelected >= 0)
    {
        r.m_bPrecisionSet = true;
        // Set for a number as well as for the automatic entry, so that picking a number also
        // switches automatic off. Picking "3" gives precision 3 with automatic false.
        r.m_bAutomaticDecimalsSet = true;
        r.m_bAutomaticDecimals = false;
        cppstring sText;
        GDialogs::OSGetControlText(D, IDC_FFTHIST_PRECISION_COMBO, &sText);
        // The automatic entry is recognised by its resource text, which must be tested before the
        // text is converted to a number.
        if (sText == QBXResourceStrings::StringValueForKey(L"IDSX_AUTOMATIC"))
        {
            r.m_bAutomaticDecimals = true;
            r.m_nPrecision = 0;
        }
        else
        {
            r.m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(sText));
        }
    }
    GDialogs::OSTriStateGetState(D, IDC_FFTHIST_FORCE_SCIENTIFIC, &r.m_bForceScientificSet, &r.m_bForceScientific);
    return true;
}

void GFFTHistColumnOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPageFFTHistColumn));
}

void GFFTHistColumnOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    auto Is = [&](GControlID nID) { return IsOutlet(sOutlet, nID); };
    if (Is(IDC_FFTHIST_COLOR_COMBO))
        m_Dialog.OnColorCombo();
    else if (Is(IDC_FFTHIST_COLOR_PICKER))
        m_Dialog.OnColorPicker();
    else if (Is(IDC_FFTHIST_DECIMAL_PLACES))
        m_Dialog.OnDecimal();
    else if (Is(IDC_FFTHIST_SIG_FIGS))
        m_Dialog.OnSigFigures();
    else if (Is(IDC_FFTHIST_FORCE_SCIENTIFIC))
    {
        // The flag is needed only for the call and then dropped, because OnOK asks the control
        // itself for its state.
        bool bKnown = false;
        GDialogs::OSTriStateOnClick(m_pWindow, IDC_FFTHIST_FORCE_SCIENTIFIC, &bKnown);
    }
}
