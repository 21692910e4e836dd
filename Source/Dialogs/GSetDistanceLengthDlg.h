/*
 * Declares a dialog that edits an SSetDistance record and the host that ties it to a window. The
 * host owns the dialog by value, initializes it with window and record, then passes OK and Help on
 * to it. The dialog keeps a pointer to the record, so the record has to outlive the dialog's use
 * of it.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SSetDistance;

inline const GControlID IDC_SET_DISTANCE_CALIBRATION = ControlIDForOutlet("mSetDistanceCalibration");
inline const GControlID IDC_SET_DISTANCE_PRESETS = ControlIDForOutlet("mSetDistanceDistance");
inline const GControlID IDC_SET_DISTANCE_LABEL = ControlIDForOutlet("mSetDistanceDistanceStatic");
inline const GControlID IDC_SET_DISTANCE_EDIT = ControlIDForOutlet("mSetDistanceEdit");
inline const GControlID IDC_SET_DISTANCE_UNITS_POPUP = ControlIDForOutlet("mSetDistanceUnitsPopup");
inline const GControlID IDC_SET_DISTANCE_UNITS_EDIT = ControlIDForOutlet("mSetDistanceUnitsEdit");
inline const GControlID IDC_SET_DISTANCE_INSERT_SYMBOL = ControlIDForOutlet("mIDC_GENERIC_INSERT_SYMBOL1");

// The distance or length of a photogate calibration: for motion timing a preset set-up or a distance of
// the user's own in metres or feet; for the other kinds one value with free units.
class GSetDistanceLengthDlg : public GXPlatformDlg
{
public:
    // Exact by definition of the international foot: metres divided by this give feet, so 2 m is
    // about 6.56 ft.
    static constexpr double kMetresPerFoot = 0.3048;
    static constexpr int32_t kHelpPage = 105;

    void Initialize(GControlHost* pDialog, SSetDistance* pRecord);
    void OnPresetChoices();
    void OnSetDistanceUnitsPopup();
    void OnFeet();
    void OnMeters();
    void OnUnits();
    void OnValue();
    bool OnOK() override;
    void OnHelp() override;

    // Null until Initialize runs.
    SSetDistance* m_pRecord = nullptr;
    std::vector<cppstring> m_vPresetNames;
    std::vector<double> m_vPresetValues;
    std::vector<cppstring> m_vUnitNames;
    bool m_bUnitsPopupShown = false;

private:
    bool IsMotion() const;
    int32_t SelectedPreset() const;
    bool IsUserDefinedSelected() const;
    void SetValueInDistanceEditControl(double fValue);
    double DistanceValue() const;
    void ConvertPresetValuesFromMetersToFeet(bool bToFeet);
    void EnableEditControl(bool bEnabled);
    void ShowHideEnableUnitsEditControl(bool bFreeUnits);
};

class GSetDistanceLengthDlgHost : public GModalDialogLogic
{
public:
    GSetDistanceLengthDlgHost(GControlHost* pWindow, SSetDistance* pRecord)
    {
        // m_Dialog is default-constructed before this body runs, so it has its window and record
        // only after this call.
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    // The dialog's answer is returned unchanged, so a refusal there reaches the framework.
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    // Cancel restores nothing here; a record field already changed through the dialog keeps its
    // new value.
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GSetDistanceLengthDlg m_Dialog;
};
