/*
 * Shows the chosen calibration's coefficients and units in at most five fields, and turns what the
 * user types there into the session calibration. All of it works on the shared SCalibrateOptions
 * record, in which m_nSelected is an index into m_vCalibrations. Initialize and InitIDs have to
 * run before SetControls, which fills the popup and then the fields. An edit leads through
 * ValidateFields to the state of the Apply button; OnApply checks again, builds a new record from
 * the fields, stores it in the list and selects it.
 */
#include "Dialogs/GCalibrateEquationPanel.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Dialogs/GCalibrateSensorInfoPanel.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Guards each direct use of m_nSelected as an index in this panel. The sign is tested before the
// cast, since -1 as an unsigned number would be huge. With three calibrations 0 to 2 pass, while
// -1 and 3 raise the assertion and return false; an empty list fails for every index.
bool SelectionValid(const SCalibrateOptions& record)
{
    const bool bValid = record.m_nSelected >= 0 &&
                        static_cast<uint64_t>(record.m_nSelected) < record.m_vCalibrations.size();
    GUtils::AssertPreamble(bValid, __FILE__, __func__, __LINE__, L"The chosen calibration is not in the list");
    return bValid;
}

uint64_t CoefficientCount(const ZUZECalibrationRecord& calibration)
{
    return ZIDIDataCalibration::GetNumberOfCoefficients(calibration.EquationType);
}
} // namespace

void GCalibrateEquationPanel::Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

void GCalibrateEquationPanel::InitIDs()
{
    // Emptied first, so that a second call does not append the IDs twice. Position i in both
    // vectors belongs to coefficient i, and SetEquationControls reads all kMaxCoefficients
    // positions.
    m_vCoefficientIDs.clear();
    m_vLabelIDs.clear();
    for (const char* pOutlet : kEquationFieldOutlets)
        m_vCoefficientIDs.push_back(ControlIDForOutlet(pOutlet));
    for (const char* pOutlet : kEquationLabelOutlets)
        m_vLabelIDs.push_back(ControlIDForOutlet(pOutlet));
}

void GCalibrateEquationPanel::BuildInsertSymbolPopUp(unsigned long nPopupID, unsigned long nA, unsigned long nB,
                                                     unsigned long nC)
{
    GXPlatformDlg::BuildInsertSymbolPopUp(nPopupID, nA, nB, nC);
    // A symbol put into the units can change whether they are accepted, so the button is judged
    // again once the base class has done its part.
    EnableDisableApplyButton();
}

void GCalibrateEquationPanel::SetControls()
{
    GDialogs::OSSetControlText(m_pDialogController, IDC_EQ_NAME_STATIC,
                               m_pRecord->m_pSensor->GetSensorDescription(true, false));
    if (!SelectionValid(*m_pRecord))
        return;
    GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_EQ_CALIB_POPUP, *m_pRecord);
    SetEquationControls();
}

void GCalibrateEquationPanel::SetEquationControls()
{
    if (!SelectionValid(*m_pRecord))
        return;
    const ZUZECalibrationRecord& calibration = m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)];
    cppstring sNotes = ZIDIDataCalibration::GetStaticCalibrationCoefficientNotes(calibration);
    if (m_pRecord->m_pSensor->IsReverse())
        sNotes += Text(L"IDSX_CALIB_REVERSE_INFO");
    GDialogs::OSSetControlText(m_pDialogController, IDC_EQ_TYPE_STATIC, sNotes);
    const uint64_t nCount = CoefficientCount(calibration);
    GUtils::AssertPreamble(nCount <= kMaxCoefficients, __FILE__, __func__, __LINE__, L"At most five coefficients");
    GDialogs::OSSetControlText(m_pDialogController, IDC_EQ_UNITS_EDIT, calibration.PrettyUnits);
    // Runs over all five slots and not just nCount, so that slots left from a longer equation
    // disappear. Going from three coefficients to two, slot 2 gets bShown false, and both its
    // label and its field are hidden.
    for (uint64_t i = 0; i < kMaxCoefficients; ++i)
    {
        const bool bShown =
            i < nCount && ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(calibration, i);
        // A hidden coefficient is read back on Apply too: it keeps the calibration's own value.
        if (i < nCount)
        {
            // A record may hold fewer coefficients than its equation type asks for; the missing
            // ones are shown as 0.
            const double fValue = i < calibration.Coefficients.size() ? calibration.Coefficients[i] : 0.0;
            GDialogs::OSSetControlText(m_pDialogController, m_vCoefficientIDs[i],
                                       GTextUtils::RealToCPPString(fValue, 7, kFloatStyleGeneral, false));
        }
        if (bShown)
            GDialogs::OSSetControlText(m_pDialogController, m_vLabelIDs[i],
                                       ZIDIDataCalibration::GetStaticCalibrationCoefficientNName(calibration, i));
        GDialogs::OSShowControl(m_pDialogController, m_vLabelIDs[i], bShown);
        GDialogs::OSShowControl(m_pDialogController, m_vCoefficientIDs[i], bShown);
    }
    // The fields now repeat the stored calibration, so there is nothing to apply until an edit
    // calls EnableDisableApplyButton.
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_APPLY, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_EXPLANATION_STATIC, false);
}

void GCalibrateEquationPanel::OnChangeCalibration()
{
    if (GCalibrateSensorInfoPanel::StoreCalibrationChoice(m_pDialogController, IDC_EQ_CALIB_POPUP, m_pRecord))
        SetEquationControls();
}

void GCalibrateEquationPanel::EnableDisableApplyButton()
{
    const bool bValid = ValidateFields();
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_APPLY, bValid);
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_EXPLANATION_STATIC, bValid);
}

// Only the Steinhart-Hart equation restricts the units: the text must equal the localized Celsius,
// Fahrenheit or Kelvin string exactly. For other equation types any text passes, even an empty
// one. A refusal also moves the focus to the units field, so calling this is more than a query.
bool GCalibrateEquationPanel::ValidatePrettyUnits()
{
    if (!SelectionValid(*m_pRecord))
        return false;
    const ZUZECalibrationRecord& calibration = m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)];
    if (calibration.EquationType != kEquationSteinhartHart)
        return true;
    cppstring sUnits;
    GDialogs::OSGetControlText(m_pDialogController, IDC_EQ_UNITS_EDIT, &sUnits);
    if (sUnits == Text(L"IDSX_SENSORMAP_UNITS_CELSIUS") || sUnits == Text(L"IDSX_SENSORMAP_UNITS_FARENHEIT") ||
        sUnits == Text(L"IDSX_SENSORMAP_UNITS_KELVIN"))
        return true;
    GDialogs::OSSetFocus(m_pDialogController, IDC_EQ_UNITS_EDIT);
    return false;
}

bool GCalibrateEquationPanel::ValidateFields()
{
    if (!SelectionValid(*m_pRecord))
        return false;
    bool bValid = ValidatePrettyUnits();
    const ZUZECalibrationRecord& calibration = m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)];
    const uint64_t nCount = std::min(CoefficientCount(calibration), kMaxCoefficients);
    // Stops at the first bad field, and does not start when the units were refused. Hidden
    // coefficients are skipped, as the user could not correct them.
    for (uint64_t i = 0; bValid && i < nCount; ++i)
    {
        if (!ZIDIDataCalibration::IsStaticCalibrationCoefficientDisplayable(calibration, i))
            continue;
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, m_vCoefficientIDs[i], &sText);
        const double fValue = GDialogs::GetInterpretedRealNumber(sText, true, true);
        // Text that gives no finite number is refused. A value closer to zero than kRealMin is
        // refused only where the equation does not allow zero for that coefficient, so a typed 0
        // can be fine in one field and block Apply in the next.
        if (!std::isfinite(fValue))
            bValid = false;
        else if (!ZIDIDataCalibration::IsStaticZeroCoefficientValueOK(calibration, i) &&
                 std::fabs(fValue) < GUtils::kRealMin)
            bValid = false;
    }
    return bValid;
}

void GCalibrateEquationPanel::OnApply()
{
    // Apply is disabled while a field holds no number; a window that applies anyway gets the same answer.
    if (!SelectionValid(*m_pRecord) || !ValidateFields())
        return;
    // A reference into m_vCalibrations. It must not be used after the insert further down, which
    // may move the list's elements; the new record is therefore built completely in a copy first.
    const ZUZECalibrationRecord& selected = m_pRecord->m_vCalibrations[static_cast<uint64_t>(m_pRecord->m_nSelected)];
    const uint64_t nCount = std::min(CoefficientCount(selected), kMaxCoefficients);
    std::vector<double> vTyped;
    // Hidden fields are read as well, so that position i in vTyped stays coefficient i.
    for (uint64_t i = 0; i < nCount; ++i)
    {
        cppstring sText;
        GDialogs::OSGetControlText(m_pDialogController, m_vCoefficientIDs[i], &sText);
        vTyped.push_back(GDialogs::GetInterpretedRealNumber(sText, true, true));
    }
    ZUZECalibrationRecord working = selected;
    cppstring sUnits;
    GDialogs::OSGetControlText(m_pDialogController, IDC_EQ_UNITS_EDIT, &sUnits);
    const ZIDISensor* pSensor = m_pRecord->m_pSensor;
    ZUZECalibrationRecord found;
    // If the sensor has a calibration record for the typed units, that record is the base and only
    // its coefficients are replaced. Otherwise the selected calibration is kept as the base, takes
    // the typed units as they are, and is adapted to them with the selected record as reference.
    if (ZIDICommon::GetCalibrationRecordByPrettyUnits(pSensor->m_SensorRecord, &found, sUnits, working.IDValue,
                                                      kCalibrationStorageSensorMap))
    {
        working = found;
        working.Coefficients = vTyped;
    }
    else
    {
        working.Units = sUnits;
        working.Coefficients = vTyped;
        ZIDISensor::AdaptCalibrationRecToAlienUnits(pSensor->m_SensorRecord, &working, &selected);
    }
    working.StorageType = kCalibrationStorageUnsaved;
    working.IDName = ZIDISensor::kSessionCalibIDName;
    std::vector<ZUZECalibrationRecord>& vList = m_pRecord->m_vCalibrations;
    // The list holds one session entry, known by its IDName. With three stored calibrations and no
    // session entry, the first Apply appends at index 3 and selects it; the next Apply finds that
    // entry and overwrites it, so the list does not grow.
    auto session = std::find_if(vList.begin(), vList.end(), [](const ZUZECalibrationRecord& record)
                                { return record.IDName == ZIDISensor::kSessionCalibIDName; });
    if (session != vList.end())
        *session = working;
    else
        session = vList.insert(vList.end(), working);
    m_pRecord->m_nSelected = session - vList.begin();
    GCalibrateSensorInfoPanel::FillCalibrationPopup(m_pDialogController, IDC_EQ_CALIB_POPUP, *m_pRecord);
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_APPLY, false);
    GDialogs::OSEnableControl(m_pDialogController, IDC_EQ_EXPLANATION_STATIC, false);
    m_pRecord->m_bChanged = true;
}
