#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

#include <vector>

inline const GControlID IDC_GCPEAKSUMMARY_DISPLAYED_PRECISION_COMBO = ControlIDForOutlet("_displayedPrecision");
inline const GControlID IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO = ControlIDForOutlet("_decimalPlaces");
inline const GControlID IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO = ControlIDForOutlet("_sigFigs");
inline const GControlID IDC_GCPEAKSUMMARY_APPEARANCE_BUTTON = ControlIDForOutlet("_appearance");
inline const GControlID IDC_EVENTMARKER_SHOW_OBJECT = ControlIDForOutlet("_showObject");
inline const GControlID IDC_EVENTMARKER_EDIT_TEXT = ControlIDForOutlet("_editText");
inline const GControlID IDC_EVENTMARKER_DISPLAY_XVALUE = ControlIDForOutlet("_displayXValue");
inline const GControlID IDC_EVENTMARKER_DISPLAY_YVALUE = ControlIDForOutlet("_displayYValue");

// The logic of the peak summary's options dialog: the digits of its areas and percentages, decimal places
// or significant figures, and its appearance.
class GHelperGCPeakSummaryOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pController, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord);
    void OnDecimalPlaces();
    void OnSigFigs();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;

private:
    void FillCombo(const cppstring& sCurrent);

    SGUIHelperGCPeakIntegralSummaryDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vRadioGroup;
};

// The logic of the event marker's options dialog: show the marker, its text, and which values it shows.
class GHelperEventMarkerOptionsDlg : public GXPlatformDlg
{
public:
    void Initialize(GControlHost* pController, SGUIHelperDataEventMarkerDlgOptions* pRecord);
    // A click on the show box; a mixed box becomes known and on.
    void OnShowHelper();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;

private:
    SGUIHelperDataEventMarkerDlgOptions* m_pRecord = nullptr;
};
