/*
 * Declares the column options panel and the identifiers of its controls. The owner calls
 * Initialize and then SetControls, passes control actions to HandleControlAction, and on OK calls
 * GetControls followed by Validate. All of them work on one shared record, which the panel changes
 * in place, partly while the user is still clicking.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SColumnOptions;

// Each identifier is made from an outlet name. The names share the prefix "mColumnOptions", by
// which HandleControlAction claims controls that have no reaction of their own; a control named
// differently would be passed over.
inline const GControlID IDC_COLOPT_PP_STYLE_POPUP = ControlIDForOutlet("mColumnOptionsPPStylePopup");
inline const GControlID IDC_COLOPT_PP_SIZE_POPUP = ControlIDForOutlet("mColumnOptionsPPSizePopup");
inline const GControlID IDC_COLOPT_PP_DISPLAY_EVERY_RADIO =
    ControlIDForOutlet("mColumnOptionsPPDisplayEveryRadio");
inline const GControlID IDC_COLOPT_PP_DISPLAY_EVERY_POPUP =
    ControlIDForOutlet("mColumnOptionsPPDisplayEveryPopup");
inline const GControlID IDC_COLOPT_PP_DISPLAY_POINTS_STATIC =
    ControlIDForOutlet("mColumnOptionsPPDisplayPointsStatic");
inline const GControlID IDC_COLOPT_PP_USE_COLUMN_RADIO = ControlIDForOutlet("mColumnOptionsPPUseColumnRadio");
inline const GControlID IDC_COLOPT_PP_USE_COLUMN_POPUP = ControlIDForOutlet("mColumnOptionsPPUseColumnPopup");
inline const GControlID IDC_COLOPT_COLOR_COMBO = ControlIDForOutlet("mColumnOptionsColorCombo");
inline const GControlID IDC_COLOPT_COLOR_PICKER = ControlIDForOutlet("mColumnOptionsColorPicker");
inline const GControlID IDC_COLOPT_DECIMAL_PLACES_RADIO =
    ControlIDForOutlet("mColumnOptionsDispPrecDecimalPlacesRadio");
inline const GControlID IDC_COLOPT_SIG_FIGS_RADIO = ControlIDForOutlet("mColumnOptionsDispPrecSigFigsRadio");
inline const GControlID IDC_COLOPT_DIGITS_POPUP = ControlIDForOutlet("mColumnOptionsDispPrecDigitsPopup");
inline const GControlID IDC_COLOPT_FORCE_SCIENTIFIC_CHECKBOX =
    ControlIDForOutlet("mColumnOptionsDispPrecForceScientificCheckbox");
inline const GControlID IDC_COLOPT_ERROR_CALCULATIONS_CHECKBOX =
    ControlIDForOutlet("mColumnOptionsErrorBarCalculationsCheckbox");
inline const GControlID IDC_COLOPT_ERROR_PERCENTAGE_RADIO =
    ControlIDForOutlet("mColumnOptionsErrorBarPercentageRadio");
inline const GControlID IDC_COLOPT_ERROR_FIXED_RADIO =
    ControlIDForOutlet("mColumnOptionsErrorBarFixedValueRadio");
inline const GControlID IDC_COLOPT_ERROR_FEEDBACK_STATIC =
    ControlIDForOutlet("mColumnOptionsErrorBarConstFeedbackStatic");
inline const GControlID IDC_COLOPT_ERROR_CONSTANT_RADIO =
    ControlIDForOutlet("mColumnOptionsErrorBarConstantRadio");
inline const GControlID IDC_COLOPT_ERROR_USE_COLUMN_RADIO =
    ControlIDForOutlet("mColumnOptionsErrorBarUseColumnRadio");
inline const GControlID IDC_COLOPT_ERROR_CONSTANT_EDIT =
    ControlIDForOutlet("mColumnOptionsErrorBarConstantEdit");
inline const GControlID IDC_COLOPT_ERROR_USE_COLUMN_POPUP =
    ControlIDForOutlet("mColumnOptionsErrorBarUseColumnPopup");

// The options tab of the column dialogs: point protectors, colour, precision and error bars of one or
// several columns. An option the columns disagree on shows no value and stays unknown unless the user
// sets it, so that it is not applied.
class GColumnOptionsPanel : public GXPlatformDlg
{
public:
    ~GColumnOptionsPanel() override = default;

    // Stores the dialog and record pointers for later use, so both must outlive the panel's work.
    // bHelpFlag matters only when bExistingColumns is false.
    void Initialize(GControlHost* pDialog, SColumnOptions* pRecord, bool bExistingColumns, bool bHelpFlag);
    void SetControls() override;
    void GetControls() override;
    // The field to show and focus when the options cannot be kept, else 0.
    GControlID Validate();
    void OnHelp() override;

    // Reactions to single controls. They update dependent controls at once, and some also mark an
    // option in the record as known, so the record can change before OK.
    void OnColorCombo();
    void OnColorPicker();
    void OnDisplayPP();
    void OnUseColumnPP();
    void OnDecimalPlaces();
    void OnSigFigs();
    void OnForceScientific();
    void OnErrorCalculations();
    void OnPercentage();
    void OnFixedValue();
    void OnUseConstant();
    void OnUseColumn();

    // These bring enabled states in line with the current radios and checkbox, and may be called
    // repeatedly: they choose a row only where a usable pop-up has none.
    void EnableDisplayPP();
    void EnableErrorFixed();
    void EnableErrorColumnName();
    void EnableErrorCalculations();
    void SetPPIntervalCombo(const cppstring& sSelect);
    // The reaction of the panel's control of the outlet; false for an outlet not on this panel.
    bool HandleControlAction(const std::string& sOutlet);

    // Belongs to the caller; the panel reads and writes it but does not delete it.
    SColumnOptions* m_pRecord = nullptr;
    bool m_bExistingColumns = false;
    bool m_bHelpFlag = false;
    // The four sets of radios, filled by Initialize and empty before it.
    std::vector<GControlID> m_vPlacementGroup;
    std::vector<GControlID> m_vPrecisionGroup;
    std::vector<GControlID> m_vErrorKindGroup;
    std::vector<GControlID> m_vErrorSourceGroup;

private:
    bool IsOn(GControlID nID) const;
    // The chosen row counted from 0, or -1 for none.
    int32_t Selection(GControlID nID) const;
    cppstring CurrentDigitsText() const;
    void RebuildDigits(bool bDecimalPlaces);
};
