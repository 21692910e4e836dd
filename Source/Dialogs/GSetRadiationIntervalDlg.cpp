/*
 * Edits a counting interval and its time unit in the caller's SRadiationInterval. The number goes
 * into the record at each edit, while the unit is read from its list only at OK. Both paths use
 * IsAcceptable, so the state of the OK button and the answer of OnOK follow one rule.
 */
#include "Dialogs/GSetRadiationIntervalDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTimeUtils.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SRadiationInterval.h"
#include "Dialogs/GSensorSettingDlgs.h"

#include <cmath>
#include <vector>

namespace
{
// 0.5 passes; 0, negative numbers, NaN and infinity do not. The finite test is needed for
// infinity, which is also greater than 0.
bool IsAcceptable(double fValue)
{
    return std::isfinite(fValue) && fValue > 0;
}
} // namespace

void GSetRadiationIntervalDlg::Initialize(GControlHost* pDialog, SRadiationInterval* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(pDialog, IDC_RADIATION_INTERVAL,
                               GSensorSettingDlgs::ValueText(m_pRecord->m_fValue));
    const std::vector<cppstring> vUnits = GTimeUtils::GetTimeUnitStrings(false, true, kTimeUnitMilliseconds);
    // The enum value serves as the list index, so the order of the unit strings has to match
    // ETimeUnit. A value past the end of the list gives an empty text instead of an out-of-range
    // read.
    const auto nUnit = static_cast<std::size_t>(m_pRecord->m_eTimeUnit);
    GDialogs::OSSetStrings(pDialog, IDC_RADIATION_INTERVAL_UNITS, vUnits,
                           nUnit < vUnits.size() ? vUnits[nUnit] : cppstring(), static_cast<int32_t>(nUnit),
                           false);
}

void GSetRadiationIntervalDlg::OnInterval()
{
    if (m_pRecord == nullptr)
        return;
    m_pRecord->m_fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_RADIATION_INTERVAL);
    GDialogs::OSEnableControl(m_pDialogController, IDOK, IsAcceptable(m_pRecord->m_fValue));
}

bool GSetRadiationIntervalDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    m_pRecord->m_fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_RADIATION_INTERVAL);
    int32_t nUnit = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_RADIATION_INTERVAL_UNITS, &nUnit, false);
    // An index outside milliseconds to hours leaves the record's unit as it was.
    if (nUnit >= kTimeUnitMilliseconds && nUnit <= kTimeUnitHours)
        m_pRecord->m_eTimeUnit = static_cast<ETimeUnit>(nUnit);
    // Tested last: a refused interval has already been stored, along with the unit.
    return IsAcceptable(m_pRecord->m_fValue);
}

void GSetRadiationIntervalDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(106));
}

void GSetRadiationIntervalDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_RADIATION_INTERVAL))
        OnInterval();
}
