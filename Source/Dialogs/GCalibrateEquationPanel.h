#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SCalibrateOptions;

// The equation tab: the chosen calibration's coefficients and units, which the user may type anew and
// apply as the record's session calibration.
class GCalibrateEquationPanel : public GXPlatformDlg
{
public:
    static constexpr uint64_t kMaxCoefficients = 5;

    ~GCalibrateEquationPanel() override = default;

    void Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord);
    void InitIDs();
    void OnHelp() override {}
    void BuildInsertSymbolPopUp(unsigned long nPopupID, unsigned long nA, unsigned long nB,
                                unsigned long nC) override;
    void GetControls() override {}
    void SetControls() override;

    void SetEquationControls();
    void OnChangeCalibration();
    void EnableDisableApplyButton();
    bool ValidateFields();
    bool ValidatePrettyUnits();
    void OnApply();

    SCalibrateOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vCoefficientIDs;
    std::vector<GControlID> m_vLabelIDs;
};
