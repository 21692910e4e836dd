/*
 * Shows a distance offset in an edit field and writes what is typed straight into the caller's
 * SOffset. The edit handler and OK read the field the same way and both accept only a finite
 * number. The unit is only a label, and no copy of the old value is kept.
 */
#include "Dialogs/GSetOffsetDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SOffset.h"
#include "Dialogs/GSensorSettingDlgs.h"

#include <cmath>

void GSetOffsetDlg::Initialize(GControlHost* pDialog, SOffset* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(pDialog, IDC_SET_OFFSET, GSensorSettingDlgs::ValueText(m_pRecord->m_fValue));
    // A unit other than kMetres is labelled as feet.
    GDialogs::OSSetControlText(pDialog, IDC_SET_OFFSET_UNITS,
                               QBXResourceStrings::StringValueForKey(m_pRecord->m_nUnit == SOffset::kMetres
                                                                         ? L"IDSX_SENSORMAP_UNITS_METERS"
                                                                         : L"IDSX_SENSORMAP_UNITS_FEET"));
}

void GSetOffsetDlg::OnOffset()
{
    if (m_pRecord == nullptr)
        return;
    m_pRecord->m_fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_SET_OFFSET);
    // Zero and negative offsets are finite and therefore pass.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, std::isfinite(m_pRecord->m_fValue));
}

bool GSetOffsetDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    // Read again, so the result does not depend on OnOffset having seen the last edit. The record
    // is written before the test and holds the new reading even when OK is refused.
    m_pRecord->m_fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_SET_OFFSET);
    return std::isfinite(m_pRecord->m_fValue);
}

void GSetOffsetDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(108));
}

void GSetOffsetDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_SET_OFFSET))
        OnOffset();
}
