#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>
#include <string>
#include <vector>

class GUIGraph2D;
struct SSelectWavelengthsDialogOptions;

inline const GControlID IDC_SELECT_WAVELENGTHS_FULL_SPECTRUM = ControlIDForOutlet("mSelectWavelengthsFullSpectrum");
inline const GControlID IDC_SELECT_WAVELENGTHS_EWE = ControlIDForOutlet("mSelectWavelengthsEwe");
inline const GControlID IDC_SELECT_WAVELENGTHS_TIME_BASED = ControlIDForOutlet("mSelectWavelengthsTimeBased");
inline const GControlID IDC_SELECT_WAVELENGTHS_SCROLL = ControlIDForOutlet("mSelectWavelengthsScroll");
inline const GControlID IDC_SELECT_WAVELENGTHS_CHECKBOX_CAPTION =
    ControlIDForOutlet("mSelectWavelengthsCheckboxCaption");
inline const GControlID IDC_SELECT_WAVELENGTHS_CLEAR = ControlIDForOutlet("mSelectWavelengthsClear");
inline const GControlID IDC_SELECT_WAVELENGTHS_CONTIGUOUS = ControlIDForOutlet("mSelectWavelengthsContiguous");
inline const GControlID IDC_SELECT_WAVELENGTHS_SAMPLE_MODE_POPUP =
    ControlIDForOutlet("mSelectWavelengthsSampleModePopup");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME =
    ControlIDForOutlet("mSelectWavelengthsEventColumnName");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME =
    ControlIDForOutlet("mSelectWavelengthsEventColumnShortname");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS =
    ControlIDForOutlet("mSelectWavelengthsEventColumnUnits");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME_TEXT =
    ControlIDForOutlet("mSelectWavelengthsEventColumnNameStaticText");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_SHORTNAME_TEXT =
    ControlIDForOutlet("mSelectWavelengthsEventColumnShortnameStaticText");
inline const GControlID IDC_SELECT_WAVELENGTHS_EVENT_COLUMN_UNITS_TEXT =
    ControlIDForOutlet("mSelectWavelengthsEventColumnUnitsStaticText");
inline const GControlID IDC_SELECT_WAVELENGTHS_GRAPH = ControlIDForOutlet("mSelectWavelengthsGraph");
inline const GControlID IDC_SELECT_WAVELENGTHS_AUTOSCALE_BT = ControlIDForOutlet("mSelectWavelengthsAutoscaleBt");
inline const GControlID IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_IN_BT =
    ControlIDForOutlet("mSelectWavelengthsZoomGraphInBt");
inline const GControlID IDC_SELECT_WAVELENGTHS_ZOOM_GRAPH_OUT_BT =
    ControlIDForOutlet("mSelectWavelengthsZoomGraphOutBt");

// How a spectrometer collects: the full spectrum, or chosen wavelengths (each alone or as a band around
// it) over time or at events with entry. The choice is made with a row of check boxes that scrolls over
// the points, by a click near a point of the preview spectrum or by a range selected on it; the selected
// bits of the record are the one truth for the boxes, the caption and the graph's marks.
class GSelectWavelengthsDlg : public GXPlatformDlg
{
public:
    static constexpr unsigned long kNumWavelengthBoxes = 20;
    static constexpr int32_t kHelpPage = 17;
    static constexpr int32_t kSampleModeIndividual = 0;
    static constexpr int32_t kSampleModeBand = 1;

    GSelectWavelengthsDlg() = default;
    ~GSelectWavelengthsDlg() override = default;

    void Initialize(GControlHost* pDialog, SSelectWavelengthsDialogOptions* pRecord, GUIGraph2D* pPreviewGraph);

    void OnFullSpectrum();
    void OnEWE();
    void OnTimeBased();
    void OnWavelength(unsigned long nBox);
    void OnScroll();
    void OnClear();
    void OnContiguous();
    void OnWavelengthSampleModePopup();
    void OnEventColumnName();
    void OnAutoscale();
    void OnZoomGraphIn();
    void OnZoomGraphOut();
    void HandleHostedPageElementMouseEventAfter(const SXMouseState& state, GXPageElement* pElement) override;
    bool OnOK() override;
    void OnHelp() override;

    void Refresh();
    void EnableGraph();
    void EnableEventColumn();
    bool NoRadioButtonsSet() const;
    void UpdateSelectionModeControls();
    void SelectWavelengthWithMaxValue();
    // The chosen points; in contiguous mode each run of neighbours counts once.
    static unsigned long CountChoices(const std::vector<bool>& vSelected, bool bContiguous);

    // The number of wavelength boxes the window has; 20.
    unsigned long m_nNumWavelengthCheckboxes = kNumWavelengthBoxes;
    std::vector<GControlID> m_vModeRadioGroup;
    SSelectWavelengthsDialogOptions* m_pRecord = nullptr;
    GUIGraph2D* m_pPreviewGraph = nullptr; // not owned
    unsigned long m_nFirstVisibleWavelength = 0;
    std::vector<GControlID> m_vWavelengthIDs;
    int32_t m_nCurrentMode = 0;

private:
    bool IsOn(GControlID nID) const;
    unsigned long NumPoints() const;
    unsigned long NumSelected() const;
    bool IsSelected(unsigned long nPoint) const;
    bool IsSelectable(unsigned long nPoint) const;
    void ScrollTo(unsigned long nIndex);
    void UpdateGraphMarks();
    void RedrawGraph();
    cppstring EWERadioTitle(const cppstring& sEventName) const;
    void SwitchToChosenMode(GControlID nRadio, int32_t nMode);
    cppstring m_sYShortName;
};

// The window's orders: it builds the preview of the record's spectrum, makes the dialog on it and sends
// each control's action to its reaction. The preview goes with the temporary objects after the run.
class GSelectWavelengthsDlgHost : public GModalDialogLogic
{
public:
    GSelectWavelengthsDlgHost(GControlHost* pWindow, SSelectWavelengthsDialogOptions* pRecord);
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GSelectWavelengthsDlg m_Dialog;

private:
    GControlHost* m_pWindow;
};
