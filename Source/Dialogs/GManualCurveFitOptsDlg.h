#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

struct SGUIHelperDataCurveFitDlgOptions;

inline const GControlID IDC_MANUAL_CURVEFIT_DECIMAL_PLACES =
    ControlIDForOutlet("mManualCurvefitDecimalPlaces");
inline const GControlID IDC_MANUAL_CURVEFIT_SIG_FIGS = ControlIDForOutlet("mManualCurvefitSigFigs");
inline const GControlID IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION =
    ControlIDForOutlet("mManualCurvefitDisplayedPrecision");
inline const GControlID IDC_MANUAL_CURVEFIT_SHOW_OBJECT = ControlIDForOutlet("mManualCurvefitShowObject");
inline const GControlID IDC_MANUAL_CURVEFIT_SHOW_RMSE = ControlIDForOutlet("mManualCurvefitShowRmse");
inline const GControlID IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE =
    ControlIDForOutlet("mManualCurvefitUseEntireRange");
inline const GControlID IDC_MANUAL_CURVEFIT_MOVEABLE_CHECK = ControlIDForOutlet("mMoveableCheck");
inline const GControlID IDC_MANUAL_CURVEFIT_APPEARANCE_BN =
    ControlIDForOutlet("mManualCurvefitAppearanceButton");

// The options of a fit whose coefficients are set by hand: precision, each coefficient's value and step,
// the show options, the movable line and the appearance. A coefficient or step the user did not touch is
// neither checked nor applied.
class GManualCurveFitOptsDlg : public GXPlatformDlg
{
public:
    static constexpr std::size_t kRows = 6;
    static constexpr int32_t kHelpPage = 26;

    GManualCurveFitOptsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord);
    void OnDecimalPlaces();
    void OnSigFigs();
    void OnAppearance();
    bool OnOK() override;
    void OnHelp() override;

    SGUIHelperDataCurveFitDlgOptions* m_pRecord = nullptr;
    std::vector<GControlID> m_vPrecisionGroup;
    std::vector<GControlID> m_vValueIDs;
    std::vector<GControlID> m_vIncrementIDs;
    std::vector<GControlID> m_vNameIDs;

private:
    void SetPrecisionMode(bool bDecimalPlaces);
};

// The window's orders: editing a row's value or step marks it set; a tri-state box becomes known.
class GManualCurveFitOptsDlgHost : public GModalDialogLogic
{
public:
    GManualCurveFitOptsDlgHost(GControlHost* pWindow, SGUIHelperDataCurveFitDlgOptions* pRecord)
        : m_pRecord(pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GManualCurveFitOptsDlg m_Dialog;

private:
    SGUIHelperDataCurveFitDlgOptions* m_pRecord;
};
