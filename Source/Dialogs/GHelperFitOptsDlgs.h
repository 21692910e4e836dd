/*
 * Declares the options dialogs for curve fits and linear fits, which differ in their controls,
 * help page and initial filling. The shared base does the rest through a table of control IDs that
 * each derived constructor supplies, so its handlers need not know which window is open.
 * Initialize has to run before any handler, since the record pointer is null until then.
 */
#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <string>
#include <vector>

struct SGUIHelperDataCurveFitDlgOptions;

inline const GControlID IDC_CURVEFIT_DECIMAL_PLACES = ControlIDForOutlet("mCurvefitDecimalPlaces");
inline const GControlID IDC_CURVEFIT_SIG_FIGS = ControlIDForOutlet("mCurvefitSigFigs");
inline const GControlID IDC_CURVEFIT_DISPLAYED_PRECISION = ControlIDForOutlet("mCurvefitDisplayedPrecision");
inline const GControlID IDC_CURVEFIT_SHOW_OBJECT = ControlIDForOutlet("mCurvefitShowObject");
inline const GControlID IDC_CURVEFIT_UNCERTAINTY = ControlIDForOutlet("mCurvefitUncertainty");
inline const GControlID IDC_CURVEFIT_USE_ENTIRE_RANGE = ControlIDForOutlet("mCurvefitUseEntireRange");
inline const GControlID IDC_CURVEFIT_APPEARANCE_BN = ControlIDForOutlet("mCurvefitAppearanceButton");

// Parallel to the curve fit set above, except that the uncertainty box has SHOW in its name here
// and not there.
inline const GControlID IDC_LINEARFIT_DECIMAL_PLACES = ControlIDForOutlet("mLinearfitDecimalPlaces");
inline const GControlID IDC_LINEARFIT_SIG_FIGS = ControlIDForOutlet("mLinearfitSigFigs");
inline const GControlID IDC_LINEARFIT_DISPLAYED_PRECISION =
    ControlIDForOutlet("mLinearfitDisplayedPrecision");
inline const GControlID IDC_LINEARFIT_SHOW_OBJECT = ControlIDForOutlet("mLinearfitShowObject");
inline const GControlID IDC_LINEARFIT_SHOW_UNCERTAINTY = ControlIDForOutlet("mLinearfitShowUncertainty");
inline const GControlID IDC_LINEARFIT_USE_ENTIRE_RANGE = ControlIDForOutlet("mLinearfitUseEntireRange");
inline const GControlID IDC_LINEARFIT_APPEARANCE_BN = ControlIDForOutlet("mLinearfitAppearanceButton");

// What the two fit dialogs share: the displayed precision and its style, the show boxes and the
// appearance of the text box. A value the edited fits differ in shows no value and stays each fit's own
// unless the user touches it.
class GHelperFitOptsDlgBase : public GXPlatformDlg
{
public:
    // Filled by position in the derived constructors. All members have the same type, so a changed
    // order compiles and ties handlers to the wrong controls; keep both constructors in step.
    struct SControls
    {
        GControlID nDecimalPlaces;
        GControlID nSigFigs;
        GControlID nPrecision;
        GControlID nShow;
        GControlID nUncertainty;
        GControlID nEntireRange;
        GControlID nAppearance;
    };

    void OnDecimalPlaces();
    void OnSigFigs();
    void OnAppearance();
    bool OnOK() override;
    // The window's own reactions: the precision pop-up marks the precision chosen, the boxes turn over.
    void OnControlAction(const std::string& sOutlet);

    // Not owned. The caller's record is edited in place.
    SGUIHelperDataCurveFitDlgOptions* m_pRecord = nullptr;
    // The two style buttons, filled by Keep and empty before it.
    std::vector<GControlID> m_vStyleGroup;

protected:
    explicit GHelperFitOptsDlgBase(const SControls& controls) : m_Controls(controls) {}
    void Keep(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord);
    void FillPrecision(const cppstring& sCurrent);
    void SetStyle(bool bDecimalPlaces);

    SControls m_Controls;
};

class GHelperDataCurveFitOptsDlg : public GHelperFitOptsDlgBase
{
public:
    // Held as a plain number and cast to EHelpPage in OnHelp, so the compiler does not check it
    // against the enumeration.
    static constexpr int32_t kHelpPage = 25;
    GHelperDataCurveFitOptsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord);
    void OnHelp() override;
};

class GHelperDataLinearFitOptsDlg : public GHelperFitOptsDlgBase
{
public:
    static constexpr int32_t kHelpPage = 24;
    GHelperDataLinearFitOptsDlg();
    void Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord);
    void OnHelp() override;
};
