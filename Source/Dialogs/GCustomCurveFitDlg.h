#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

struct SCustomCurveFit;

inline const GControlID IDC_CURVEFIT_CUSTOM_FUNCTIONFORM_TX =
    ControlIDForOutlet("mCurvefitCustomFunctionformTx");
inline const GControlID IDC_CURVEFIT_CUSTOM_DEFINE_ED = ControlIDForOutlet("mCurvefitCustomDefineEdit");
inline const GControlID IDC_CURVEFIT_CUSTOM_DESCRIPTION_ED =
    ControlIDForOutlet("mCurvefitCustomDescriptionEdit");

// A user's own fit function: an equation in the trace's variable with at least one and at most 32
// coefficients, and its description. OK hands the equation back written in "x".
class GCustomCurveFitDlg : public GXPlatformDlg
{
public:
    static constexpr int32_t kHelpPageDefineFunction = 41;

    void Initialize(GControlHost* pDialog, SCustomCurveFit* pRecord);
    bool OnOK() override;
    void OnHelp() override;

    SCustomCurveFit* m_pRecord = nullptr;
};

class GCustomCurveFitDlgHost : public GModalDialogLogic
{
public:
    GCustomCurveFitDlgHost(GControlHost* pWindow, SCustomCurveFit* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    void OnControlAction(const std::string&) override {}
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GCustomCurveFitDlg m_Dialog;
};
