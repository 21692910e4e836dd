/*
 * Edits one step value held in a caller's record. Initialize fills the controls from the record,
 * OnDelta lets the OK button follow the typed text, and OnOK reads the text again and stores it.
 * Both handlers apply the same test, so the button and the final check agree.
 */
#include "Dialogs/GSetDeltaDlg.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/SSetDelta.h"

#include <cmath>

namespace
{
bool IsUsableStep(double fStep)
{
    // The finite test is needed as well, because NaN compares unequal to 0 and would otherwise
    // pass.
    return std::isfinite(fStep) && fStep != 0.0;
}
} // namespace

void GSetDeltaDlg::Initialize(GControlHost* pDialog, SSetDelta* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    GDialogs::OSSetControlText(pDialog, IDC_SET_DELTA_INSTRUCTIONS,
                               QBXResourceStrings::StringValueForKey(L"IDSX_SET_DELTA_INSTRUCTIONS"));
    GDialogs::OSSetControlText(
        pDialog, IDC_SET_DELTA_COEFFICIENT,
        GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_SET_DELTA_COEFFICIENT"),
                                  QBXResourceStrings::StringValueForKey(L"IDSX_SET_DELTA_COEFFICIENT_SUB"),
                                  pRecord->m_sName));
    // Fixed notation with three places: 0.25 shows as 0.250.
    GDialogs::OSSetControlText(pDialog, IDC_SET_DELTA_DELTA,
                               GTextUtils::RealToCPPString(pRecord->m_fDelta, 3, kFloatStyleFixed));
}

void GSetDeltaDlg::OnDelta()
{
    // The format check runs before the read, so the button reflects the text as that check leaves
    // it.
    GDialogs::ValidateNumericFormatOnTheFly(m_pDialogController, IDC_SET_DELTA_DELTA, kValidateRealNumber,
                                            nullptr, false, false);
    const double fStep =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_SET_DELTA_DELTA, false, false);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, IsUsableStep(fStep));
}

bool GSetDeltaDlg::OnOK()
{
    const double fStep =
        GDialogs::GetInterpretedRealNumber(m_pDialogController, IDC_SET_DELTA_DELTA, false, false);
    // Returning here leaves the record's old step untouched.
    if (!IsUsableStep(fStep))
        return false;
    m_pRecord->m_fDelta = fStep;
    return true;
}

void GSetDeltaDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_SET_DELTA_DELTA))
        m_Dialog.OnDelta();
}
