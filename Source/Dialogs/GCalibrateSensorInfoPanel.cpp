/*
 * Shows the sensor's description, address and details, and lets the user choose one of the
 * record's calibrations. SetControls fills the tab from the record, and the handlers act on the
 * user's choices. The two static functions do the pop-up work for other tabs too: one turns the
 * record's list into menu entries, the other brings the chosen position back into the record.
 */
#include "Dialogs/GCalibrateSensorInfoPanel.h"

#include "Base/GUtils.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Sensors/ZIDISensor.h"

void GCalibrateSensorInfoPanel::Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord)
{
    // Both pointers are kept, not copied, so dialog and record must outlive their use here.
    // SetControls and the handlers use them unchecked, so this has to run first.
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GCalibrateSensorInfoPanel::FillCalibrationPopup(GControlHost* pDialog, GControlID nPopup,
                                                     const SCalibrateOptions& record)
{
    // The sign is tested before the cast, since -1 as uint64_t would be a huge number. An empty
    // list makes every index invalid.
    const bool bValid = record.m_nSelected >= 0 &&
                        static_cast<uint64_t>(record.m_nSelected) < record.m_vCalibrations.size();
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"The chosen calibration is not in the list");
    std::vector<cppstring> vNames;
    if (record.m_pSensor != nullptr)
        vNames = record.m_pSensor->GetCalibrationUserNames(nullptr, record.m_nSensorIDValue, true,
                                                           &record.m_vCalibrations, nullptr);
    // An invalid choice still fills the list, but passes -1 as the selection.
    GDialogs::OSSetDropDownUnicodeStrings(pDialog, nPopup, vNames, cppstring(),
                                          bValid ? static_cast<int32_t>(record.m_nSelected) : -1, false);
}

bool GCalibrateSensorInfoPanel::StoreCalibrationChoice(GControlHost* pDialog, GControlID nPopup,
                                                       SCalibrateOptions* pRecord)
{
    // Starts outside the list, so if the call leaves it alone the choice is rejected.
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(pDialog, nPopup, &nIndex, false);
    const bool bValid = nIndex >= 0 && static_cast<uint64_t>(nIndex) < pRecord->m_vCalibrations.size();
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"A calibration outside the list");
    // Leaves before anything is stored, so the record keeps its previous choice and its changed
    // flag.
    if (!bValid)
        return false;
    pRecord->m_nSelected = nIndex;
    pRecord->m_bChanged = true;
    return true;
}

void GCalibrateSensorInfoPanel::SetControls()
{
    const ZIDISensor* pSensor = m_pRecord->m_pSensor;
    GDialogs::OSSetControlText(m_pDialogController, IDC_INFO_NAME_STATIC, pSensor->GetSensorDescription(true, false));
    // Tested here first, so a record without a valid choice hides the controls instead of running
    // into the assertion in FillCalibrationPopup.
    if (m_pRecord->m_nSelected >= 0 &&
        static_cast<uint64_t>(m_pRecord->m_nSelected) < m_pRecord->m_vCalibrations.size())
    {
        FillCalibrationPopup(m_pDialogController, IDC_INFO_CALIB_POPUP, *m_pRecord);
    }
    else
    {
        GDialogs::OSShowControl(m_pDialogController, IDC_INFO_CALIB_POPUP, false);
        GDialogs::OSShowControl(m_pDialogController, IDC_CALIB_TEXT, false);
    }
    GDialogs::OSSetControlText(m_pDialogController, IDC_INFO_URL, pSensor->m_SensorRecord.URL);
    GDialogs::OSSetControlText(m_pDialogController, IDC_INFO_SENSOR_INFO_STATIC, pSensor->GetSensorInfoText());
    GDialogs::OSEnableControl(m_pDialogController, IDC_INFO_ADVANCED, pSensor->m_SensorRecord.DDS);
}

void GCalibrateSensorInfoPanel::OnChangeCalibration()
{
    // The result can be ignored because a rejected choice leaves the record untouched.
    StoreCalibrationChoice(m_pDialogController, IDC_INFO_CALIB_POPUP, m_pRecord);
}

void GCalibrateSensorInfoPanel::OnAdvanced()
{
    GUtils::MessageBox(m_pRecord->m_pSensor->GetAdvancedSensorInfoText());
}

void GCalibrateSensorInfoPanel::OnURL()
{
    cppstring sURL;
    GDialogs::OSGetControlText(m_pDialogController, IDC_INFO_URL, &sURL);
    if (!sURL.empty())
        GDialogs::OSOpenURL(sURL, false);
}
