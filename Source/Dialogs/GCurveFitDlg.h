/*
 * Ties the fit window's controls to a dialog object and to a host that owns it and forwards the
 * window's OK, Cancel and Help to it. A coefficient travels from an edit field through OnParameter
 * or OnSpinUpDown into the function model's vector, and InitializeEquationParams writes the
 * coefficient texts back to the fields. The fields show a sliding section of that vector, so the
 * row handlers add m_nFirstVisibleParameter to a row number before they touch the model. The ID
 * vectors have to be filled before a row handler runs, because the handlers index them without a
 * size check.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Declared by name only, since this header handles these types through pointers. A file that
// dereferences them has to include their headers, as GCurveFitDlgParameters.cpp does.
class GFunctionModel;
class GUIGraph2D;
class GUIHelperDataCurveFit;
struct SCurveFitDialogOptions;

// Being inline const, each ID is one object shared by all files that include this header. The
// outlet string is the key from which the ID is made, so a control renamed in the window needs the
// same change here.
inline const GControlID IDC_CURVE_FIT_EQUATION_SCROLL = ControlIDForOutlet("mCurveFitEquationScroll");
inline const GControlID IDC_CURVE_FIT_EQUATION_TX = ControlIDForOutlet("mCurveFitEquationTx");
inline const GControlID IDC_CURVE_FIT_FIT_TYPE_GROUP = ControlIDForOutlet("mCurveFitFitTypeGroup");
inline const GControlID IDC_CURVE_FIT_AUTOMATIC_RB = ControlIDForOutlet("mCurveFitAutomaticRadio");
inline const GControlID IDC_CURVE_FIT_MANUAL_RB = ControlIDForOutlet("mCurveFitManualRadio");
inline const GControlID IDC_CURVE_FIT_TRY_FIT_BT = ControlIDForOutlet("mCurveFitTryFitBt");
inline const GControlID IDC_CURVE_FIT_POWER_ET = ControlIDForOutlet("mCurveFitPowerEt");
inline const GControlID IDC_CURVE_FIT_POWER_TX = ControlIDForOutlet("mCurveFitPowerTx");
inline const GControlID IDC_CURVE_FIT_TIME_OFFSET_CB = ControlIDForOutlet("mCurveFitTimeOffsetCheck");
// The outlet is a pop-up, although the _CB ending is also used for the check boxes in this list.
inline const GControlID IDC_CURVE_FIT_WEIGHT_COLUMN_CB = ControlIDForOutlet("mCurveFitWeightColumnPopUp");
inline const GControlID IDC_CURVE_FIT_WEIGHT_COLUMN_TX = ControlIDForOutlet("mCurveFitWeightColumnTx");
inline const GControlID IDC_CURVE_FIT_RMSE_LABEL = ControlIDForOutlet("mCurveFitRmseTx");
inline const GControlID IDC_CURVE_FIT_ERROR_VALUE_RMSE = ControlIDForOutlet("mCurveFitRmseErrorValueTx");
inline const GControlID IDC_CURVE_FIT_COR_LABEL = ControlIDForOutlet("mCurveFitCorTx");
inline const GControlID IDC_CURVE_FIT_ERROR_VALUE_COR = ControlIDForOutlet("mCurveFitCorErrorValueTx");
inline const GControlID IDC_CURVE_FIT_STATUS_TX = ControlIDForOutlet("mCurveFitStatusTx");
inline const GControlID IDC_CURVE_FIT_CREATE_COLUMN_CB = ControlIDForOutlet("mCurveFitCreateColumnCheck");
inline const GControlID IDC_CURVE_FIT_PLOT_COLUMN_CB = ControlIDForOutlet("mCurveFitPlotColumnCheck");
inline const GControlID IDC_CURVE_FIT_SHOW_CURVE_FIT_CB = ControlIDForOutlet("mCurveFitShowCurveFitCheck");
inline const GControlID IDC_CURVEFIT_DELETE_FUNCTION_BT = ControlIDForOutlet("mCurvefitDeleteFunctionBt");
inline const GControlID IDC_CURVEFIT_DEFINE_FUNCTION_BT = ControlIDForOutlet("mCurvefitDefineFunctionBt");
inline const GControlID IDC_CURVE_FIT_GRAPH = ControlIDForOutlet("mCurveFitGraph");
inline const GControlID IDC_CURVE_FIT_PARAMETER_SCROLL = ControlIDForOutlet("mCurveFitParameterScroll");
inline const GControlID IDC_CURVE_FIT_AUTOSCALE_BT = ControlIDForOutlet("mCurveFitAutoscaleBt");
inline const GControlID IDC_CURVE_FIT_ZOOM_GRAPH_IN_BT = ControlIDForOutlet("mCurveFitZoomGraphInBt");
inline const GControlID IDC_CURVE_FIT_ZOOM_GRAPH_OUT_BT = ControlIDForOutlet("mCurveFitZoomGraphOutBt");

// The dialog in which a function is fitted to one trace of a graph (a curve fit) or laid over it with
// coefficients set by hand (a model). It works on a temporary helper on the preview graph; on OK the
// helper passes to the opener. Parameter rows and graph buttons are in GCurveFitDlgParameters.cpp, user
// functions in GCurveFitDlgUserFunctions.cpp.
class GCurveFitDlg : public GXPlatformDlg
{
public:
    // Number of coefficient rows on screen, not a limit on coefficients: a model with 8 of them is
    // reached through scroll positions 0 to 2. It also sizes m_vSteps and bounds the row loops, so
    // a larger value needs as many entries in each row ID vector.
    static constexpr std::size_t kRows = 6;
    static constexpr int32_t kHelpPageCurveFit = 16;
    static constexpr int32_t kHelpPageModel = 159;
    static constexpr int32_t kUserFunctionType = 1000;

    GCurveFitDlg();
    // Frees neither the record nor the preview graph, which are held as raw pointers.
    ~GCurveFitDlg() override = default;

    void Initialize(GControlHost* pDialog, SCurveFitDialogOptions* pRecord, GUIGraph2D* pPreviewGraph,
                    bool bCurveFit);

    // -- Equations and fitting.
    void OnClickEquation(unsigned long nRow);
    void OnGeneralEquations();
    void OnEquationScroll(bool bRefresh);
    void OnPower();
    void OnTimeOffset();
    void OnWeightColumnPopUp();
    void OnAuto();
    void OnManual();
    void OnTryFit();
    void OnCreateColumn();
    // The host's OnOKButton returns this result unchanged.
    bool OnOK() override;
    void OnCancel() override;
    void OnHelp() override;
    void HandleHostedPageElementMouseEventAfter(const SXMouseState& state, GXPageElement* pElement) override;

    // -- Parameter rows and the preview graph's buttons.
    void InitializeEquationParams(std::size_t nCount, const std::vector<cppstring>& vNames);
    void OnParameterScroll(bool bRefresh);
    // In the row handlers nRow is the place on screen, 0 to kRows - 1. With
    // m_nFirstVisibleParameter at 3, row 2 stands for coefficient 5.
    void OnParameter(unsigned long nRow);
    void OnSpinUpDown(unsigned long nRow, bool bUp);
    void OnDelta(unsigned long nRow);
    bool VerifyAllParametersAreValid();
    void OnAutoscale();
    void OnZoomGraphIn();
    void OnZoomGraphOut();

    // -- User functions.
    void OnDefineFunction();
    void OnDeleteFunction();

    // May return null, which the row handlers test for before use. Though the method is const, the
    // model it returns can be changed, and the row handlers write coefficients through it.
    GFunctionModel* GetFunctionModelPtr() const;
    long GetFunctionTypeFromControl() const;
    bool IsAutomaticFit() const;

    // Kept for the rest of the run: the row chosen last and the power of the variable-power kinds.
    static long knInitialSelection;
    static double kfInitialPower;

    // Its m_pFitHelper supplies the formatted coefficient texts; both pointers are tested for null
    // before that use.
    SCurveFitDialogOptions* m_pRecord = nullptr;
    // While this is null, the autoscale and zoom buttons do nothing.
    GUIGraph2D* m_pPreviewGraph = nullptr;
    unsigned long m_nNumBuiltIn = 0;
    // Spin step of each row on screen, not of each coefficient. InitializeEquationParams puts 0.1
    // in all of them, so a step chosen through OnDelta lasts until the rows are next filled.
    std::array<double, kRows> m_vSteps{};
    unsigned long m_nFirstVisibleEquation = 0;
    std::vector<cppstring> m_vBuiltInTexts;
    std::vector<cppstring> m_vBuiltInNames;
    std::vector<cppstring> m_vDisplayTexts;
    std::vector<cppstring> m_vDisplayDescriptions;
    std::vector<GControlID> m_vFitTypeGroup;
    // Index of the coefficient shown in row 0. OnParameterScroll sets it from the scroll bar and
    // keeps it from going below 0.
    unsigned long m_nFirstVisibleParameter = 0;
    // This vector and the four after it run in parallel: the same index in each gives the controls
    // of one row. Each needs at least kRows entries.
    std::vector<GControlID> m_vParameterIDs;
    std::vector<GControlID> m_vParameterNameIDs;
    std::vector<GControlID> m_vSpinUpIDs;
    std::vector<GControlID> m_vSpinDownIDs;
    std::vector<GControlID> m_vDeltaIDs;
    std::vector<GControlID> m_vEquationIDs;
    std::vector<GControlID> m_vEquationDescriptionIDs;
    std::vector<uint64_t> m_vWeightCandidates;
    bool m_bRecalculate = false;
    bool m_bCurveFit = true;

private:
    void InitControlIDs();
    GUIHelperDataCurveFit* Helper() const;
    unsigned long RowCount() const;
    void Refresh();
    void ResetEquationScrollBarPosition();
    uint64_t CreateFunctionModel(long nType, double fPower);
    double GetPowerFromControl() const;
    // Static, so it can't read the dialog's controls; the caller has to pass in both the type and
    // the power.
    static bool CheckIfValidVariablePower(long nType, double fPower);
    void SetOKAndTryFitButtons(bool bFitAllowed);
    void ToggleAutoManual();
    void SetupWeightControls(bool bAutomatic);
    bool IsWeightedColumnSet() const;
    void CalculateFunction();
    void UpdateDialogAfterCalculation();
    void SetErrorValuesText(bool bAutomatic);
    void ClearErrorValuesText();
    void HandleDisplayCorrelationLabelAndValueText(bool bAutomatic);
    void DisplayStatusMessage();
    void DisplayEquationText();
    void ClearCurveFitGraph();
    void RebuildParameterRows();
    // The autoscale and zoom handlers call this last, after the graph has changed.
    void UpdateGraphView();
    // Acts on the one button named, so OnParameter makes two calls to move from automatic to
    // manual.
    void SetButton(GControlID nID, bool bOn);
    bool GetButton(GControlID nID) const;
};

// The curve-fit window's orders: it builds the preview graph of the trace, makes the dialog on it and
// sends each control's action to its reaction. The preview graph goes with the temporary objects after
// the run.
class GCurveFitDlgHost : public GModalDialogLogic
{
public:
    GCurveFitDlgHost(GControlHost* pWindow, SCurveFitDialogOptions* pRecord, bool bCurveFit);
    // Controls arrive here by outlet name, the same kind of string from which the IDs above are
    // made.
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    // Held by value, so it lives exactly as long as the host. It is declared before m_pWindow and
    // is therefore constructed first, at a time when that pointer isn't set yet.
    GCurveFitDlg m_Dialog;

private:
    GControlHost* m_pWindow;
};
