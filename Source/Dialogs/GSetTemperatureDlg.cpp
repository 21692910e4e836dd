/*
 * Edits a temperature and its unit in the caller's STemperature. Typing stores the number at once
 * and checks only that it is finite; OK reads number and unit together and then applies the lower
 * limit of that unit. Choosing another unit leaves the number alone, so 20 stays 20 in Kelvin.
 */
#include "Dialogs/GSetTemperatureDlg.h"

#include "App/Services/GHelp.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/STemperature.h"
#include "Dialogs/GSensorSettingDlgs.h"

#include <cmath>

namespace
{
// These values are both the record's unit codes and the positions in the unit list, so the strings
// in Initialize must keep this order.
constexpr uint32_t kCelsius = 0;
constexpr uint32_t kFahrenheit = 1;
constexpr uint32_t kKelvin = 2;
} // namespace

void GSetTemperatureDlg::Initialize(GControlHost* pDialog, STemperature* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    if (m_pRecord == nullptr)
        return;
    GDialogs::OSSetControlText(pDialog, IDC_SET_TEMP, GSensorSettingDlgs::ValueText(m_pRecord->m_fValue));
    // An unknown unit code is shown as Celsius; the record keeps its code until OK reads the list.
    const uint32_t nUnit =
        m_pRecord->m_nUnit == kFahrenheit || m_pRecord->m_nUnit == kKelvin ? m_pRecord->m_nUnit : kCelsius;
    GDialogs::OSSetStrings(pDialog, IDC_SET_TEMP_UNITS,
                           {QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_CELSIUS"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_FARENHEIT"),
                            QBXResourceStrings::StringValueForKey(L"IDSX_SENSORMAP_UNITS_KELVIN")},
                           cppstring(), static_cast<int32_t>(nUnit), false);
}

void GSetTemperatureDlg::OnTemperature()
{
    if (m_pRecord == nullptr)
        return;
    m_pRecord->m_fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_SET_TEMP);
    // The unit is not consulted here: -500 in Celsius leaves OK enabled and is turned down in
    // OnOK.
    GDialogs::OSEnableControl(m_pDialogController, IDOK, std::isfinite(m_pRecord->m_fValue));
}

bool GSetTemperatureDlg::OnOK()
{
    if (m_pRecord == nullptr)
        return true;
    const double fValue = GSensorSettingDlgs::ReadValue(m_pDialogController, IDC_SET_TEMP);
    m_pRecord->m_fValue = fValue;
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(m_pDialogController, IDC_SET_TEMP_UNITS, &nIndex, false);
    // The starting value -1 fails this test, so without a selection the record's unit stands.
    if (nIndex >= 0 && nIndex <= static_cast<int32_t>(kKelvin))
        m_pRecord->m_nUnit = static_cast<uint32_t>(nIndex);
    if (!std::isfinite(fValue))
        return false;
    // The limits are exclusive: in Celsius -272.5 passes and -273 is refused; in Kelvin 0 is
    // refused.
    switch (m_pRecord->m_nUnit)
    {
    case kCelsius:
        return fValue > -273;
    case kFahrenheit:
        return fValue > -459;
    case kKelvin:
        return fValue > 0;
    default:
        // Reached only if the record came with an unknown unit and the list gave no valid index.
        return true;
    }
}

void GSetTemperatureDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(EHelpPage(107));
}

void GSetTemperatureDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_SET_TEMP))
        OnTemperature();
}
