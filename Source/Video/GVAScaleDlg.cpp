/*
 * Edits the length and units of a scale line directly in the caller's SVAScale record. Initialize
 * must come first, as it stores the dialog and record the handlers use; each keystroke handled by
 * OnDistance updates the record and the OK button, and OnOK reads both fields once more.
 */
#include "Video/GVAScaleDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Video/SVAScale.h"

#include <cmath>

namespace
{
// A scale line of length 0 would collapse every marked point onto the origin when the points are
// re-expressed, and text that is no number reads as 0; only a finite length other than 0 is usable.
bool IsUsableDistance(double fDistance)
{
    return std::isfinite(fDistance) && fDistance != 0.0;
}
} // namespace

void GVAScaleDlg::Initialize(GControlHost* pDialog, SVAScale* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Without a record the dialog stays unfilled; the handlers test for this too, and OnOK then
    // just lets it close.
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(pDialog, IDC_VA_SCALE_DISTANCE,
                               GTextUtils::RealToCPPString(m_pRecord->m_fDistance, 3, kFloatStyleGeneral, false));
    // The default goes into the record as well as the control.
    if (m_pRecord->m_sUnits.empty())
        m_pRecord->m_sUnits = QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_METERS");
    GDialogs::OSSetControlText(pDialog, IDC_VA_SCALE_UNITS, m_pRecord->m_sUnits);
}

void GVAScaleDlg::OnDistance()
{
    if (m_pRecord == nullptr)
        return;
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_VA_SCALE_DISTANCE, &sText);
    m_pRecord->m_fDistance = GDialogs::GetInterpretedRealNumber(sText, true, true);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, IsUsableDistance(m_pRecord->m_fDistance));
}

bool GVAScaleDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    // Read again from the control, so the result does not depend on OnDistance having run.
    cppstring sText;
    GDialogs::OSGetControlText(m_pDialogController, IDC_VA_SCALE_DISTANCE, &sText);
    m_pRecord->m_fDistance = GDialogs::GetInterpretedRealNumber(sText, true, true);
    GDialogs::OSGetControlText(m_pDialogController, IDC_VA_SCALE_UNITS, &m_pRecord->m_sUnits);
    if (!IsUsableDistance(m_pRecord->m_fDistance))
        return false;
    // The sign is dropped only on acceptance: -2.5 is stored as 2.5, while 0 was refused above.
    m_pRecord->m_fDistance = std::fabs(m_pRecord->m_fDistance);
    return true;
}

void GVAScaleDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(kHelpPage));
}

void GVAScaleDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_VA_SCALE_DISTANCE))
        OnDistance();
}
