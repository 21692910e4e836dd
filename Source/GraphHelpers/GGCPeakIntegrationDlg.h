#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

#include <cstdint>
#include <vector>

class GUIGraph2D;
class GUIHelperDataGCPeakIntegral;

inline const GControlID IDC_GCINTEGRATION_GRAPH = ControlIDForOutlet("mGCPeakIntegrationGraph");
inline const GControlID IDC_GCPEAKINTEGRATION_SELECTED_NUMBER_TX =
    ControlIDForOutlet("mGCPeakIntegrationSelectedNumberTx");
inline const GControlID IDC_GCPEAKINTEGRATION_SELECTED_NAME_TX =
    ControlIDForOutlet("mGCPeakIntegrationSelectedNameTx");
inline const GControlID IDC_GCPEAKINTEGRATION_SELECTED_RETENTION_TIME_TX =
    ControlIDForOutlet("mGCPeakIntegrationSelectedRetentionTimeTx");
inline const GControlID IDC_GCPEAKINTEGRATION_SELECTED_AREA_TX =
    ControlIDForOutlet("mGCPeakIntegrationSelectedAreaTx");
inline const GControlID IDC_GCPEAKINTEGRATION_SELECTED_AREA_PCT_TX =
    ControlIDForOutlet("mGCPeakIntegrationSelectedAreaPercentageTx");
inline const GControlID IDC_GCPEAKINTEGRATION_ADD_PEAK_BT = ControlIDForOutlet("mGCPeakIntegrationAddBt");
inline const GControlID IDC_GCPEAKINTEGRATION_SPLIT_PEAK_BT = ControlIDForOutlet("mGCPeakIntegrationSplitBt");
inline const GControlID IDC_GCPEAKINTEGRATION_DELETE_PEAK_BT = ControlIDForOutlet("mGCPeakIntegrationDeleteBt");

// The logic of the dialog where the user marks the peaks of a chromatogram on a preview copy of the graph
// showing only the chosen trace: add a peak from the graph's selection, click one to select it, split it
// at the clicked x into two peaks sharing a baseline, delete it with its group, and edit its number and
// compound name. The peaks live in the preview graph's holder while the dialog runs and go back to the
// caller's record at OK.
class GGCPeakIntegrationDlg : public GXPlatformDlg
{
public:
    // 0 nothing selected, 1 a peak was just added, 2 a peak is selected.
    enum EGraphSelectionState : int32_t
    {
        kStateNone = 0,
        kStateAdded = 1,
        kStateSelected = 2,
    };

    GGCPeakIntegrationDlg() = default;
    ~GGCPeakIntegrationDlg() override;

    // Attaches the record's peaks to the preview graph and takes them into the dialog's list.
    void Initialize(GControlHost* pController, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord,
                    GUIGraph2D* pPreviewGraph);

    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;
    void OnAdd();
    void OnSplit();
    void OnDelete();
    void OnZoomIn();
    void OnZoomOut();
    void OnAutoscale();
    void OnPeakNumberChanged();
    void OnCompoundNameChanged();
    // A press on a peak selects it (the graph starts no selection); a press elsewhere deselects.
    bool HandleHostedPageElementMouseEventBefore(const SXMouseState& state, GXPageElement* pElement) override;
    void HandleHostedPageElementMouseEventAfter(const SXMouseState& state, GXPageElement* pElement) override;

    void SetGraphSelectionState(EGraphSelectionState eState);
    void UpdatePeakButtons();
    GUIHelperDataGCPeakIntegral* GetPeakForGraphXValue(double x) const;
    void SelectPeak(GUIHelperDataGCPeakIntegral* pPeak);
    void DeselectSelectedPeak();
    void UpdatePeakFields(GUIHelperDataGCPeakIntegral* pPeak);
    GUIHelperDataGCPeakIntegral* AddPeakFromSelection();
    void SplitSelectedPeak();
    double GetTotalArea() const;

    const std::vector<GUIHelperDataGCPeakIntegral*>& Peaks() const { return m_vPeaks; }
    GUIHelperDataGCPeakIntegral* Selected() const { return m_pSelected; }
    GUIHelperDataGCPeakIntegral* LastAdded() const { return m_pLastAdded; }
    EGraphSelectionState State() const { return m_eState; }

private:
    bool GraphHasSelection() const;
    // Takes the peaks out of the holder without destroying them, so that they outlive the preview graph.
    void Cleanup();

    SGUIHelperGCPeakIntegralSummaryDlgOptions* m_pRecord = nullptr;
    GUIGraph2D* m_pGraph = nullptr;
    EGraphSelectionState m_eState = kStateNone;
    std::vector<GUIHelperDataGCPeakIntegral*> m_vPeaks;
    GUIHelperDataGCPeakIntegral* m_pLastAdded = nullptr;
    GUIHelperDataGCPeakIntegral* m_pSelected = nullptr;
};
