/*
 * Shows and edits the coefficients of a hand-set curve fit, up to six rows of name, value and
 * step, together with precision and display options. Initialize copies the record into the
 * controls, and OnOK checks the controls and copies them back. In between, the host's
 * OnControlAction marks what the user touched as known in the record, and OnOK relies on those
 * marks to decide which values and steps to check. Row i stands for coefficient i throughout, in
 * the outlet tables, the ID vectors and the record.
 */
#include "Dialogs/GManualCurveFitOptsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

#include <cmath>

namespace
{
// The three outlet tables run in parallel: the same index gives the name, value and step control
// of one row. Each needs kRows entries, because the constructor reads them up to that bound.
const char* const kNameOutlets[] = {"mManualCurvefitParamName0Static", "mManualCurvefitParamName1Static",
                                    "mManualCurvefitParamName2Static", "mManualCurvefitParamName3Static",
                                    "mManualCurvefitParamName4Static", "mManualCurvefitParamName5Static"};
const char* const kValueOutlets[] = {"mManualCurvefitParameter0Edit", "mManualCurvefitParameter1Edit",
                                     "mManualCurvefitParameter2Edit", "mManualCurvefitParameter3Edit",
                                     "mManualCurvefitParameter4Edit", "mManualCurvefitParameter5Edit"};
const char* const kIncrementOutlets[] = {"mManualCurvefitIncrement0Edit", "mManualCurvefitIncrement1Edit",
                                         "mManualCurvefitIncrement2Edit", "mManualCurvefitIncrement3Edit",
                                         "mManualCurvefitIncrement4Edit", "mManualCurvefitIncrement5Edit"};

// Values and steps are both formatted here, so the two columns of a row look alike.
cppstring Number(double fValue)
{
    return GTextUtils::RealToCPPString(fValue, 3, kFloatStyleFixed, false);
}
} // namespace

GManualCurveFitOptsDlg::GManualCurveFitOptsDlg()
{
    // Turns the outlet names into IDs once, in row order, so that Initialize and OnOK can index
    // the three vectors alike. Constructing the dialog twice over the same vectors is not
    // possible, so they hold exactly kRows entries.
    for (std::size_t i = 0; i < kRows; ++i)
    {
        m_vNameIDs.push_back(ControlIDForOutlet(kNameOutlets[i]));
        m_vValueIDs.push_back(ControlIDForOutlet(kValueOutlets[i]));
        m_vIncrementIDs.push_back(ControlIDForOutlet(kIncrementOutlets[i]));
    }
}

void GManualCurveFitOptsDlg::Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    // Filled before any use of HandleRadioGroup, here and later in SetPrecisionMode, since both
    // pass this group along.
    m_vPrecisionGroup = {IDC_MANUAL_CURVEFIT_DECIMAL_PLACES, IDC_MANUAL_CURVEFIT_SIG_FIGS};
    // When the record does not know the mode, neither button is chosen here, rather than showing a
    // guess.
    if (pRecord->m_bDecimalPlacesKnown)
        GDialogs::HandleRadioGroup(pDialog, m_vPrecisionGroup,
                                   pRecord->m_bDecimalPlaces ? IDC_MANUAL_CURVEFIT_DECIMAL_PLACES
                                                             : IDC_MANUAL_CURVEFIT_SIG_FIGS);
    GDialogs::SetDecimalPlacesCombo(pDialog, IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION,
                                    GTextUtils::LongToCPPString(pRecord->m_nPrecision), false,
                                    pRecord->m_bPrecisionKnown, pRecord->m_bDecimalPlaces);
    const std::vector<SFitCoefficient>& vCoefficients = pRecord->m_vCoefficients;
    for (std::size_t i = 0; i < kRows; ++i)
    {
        // Rows without a coefficient are blanked and hidden. With three coefficients, rows 0 to 2
        // are filled and shown, and rows 3 to 5 are emptied and hidden; a seventh coefficient
        // would have no row at all. The test also guards the indexing of vCoefficients below.
        const bool bShown = i < vCoefficients.size();
        GDialogs::OSSetControlText(pDialog, m_vNameIDs[i], bShown ? vCoefficients[i].m_sName : cppstring());
        GDialogs::OSSetControlText(pDialog, m_vValueIDs[i],
                                   bShown ? Number(vCoefficients[i].m_fValue) : cppstring());
        GDialogs::OSSetControlText(pDialog, m_vIncrementIDs[i],
                                   bShown ? Number(vCoefficients[i].m_fStep) : cppstring());
        for (GControlID nID : {m_vNameIDs[i], m_vValueIDs[i], m_vIncrementIDs[i]})
            GDialogs::OSShowControl(pDialog, nID, bShown);
    }
    // The known flag travels with the value, so an option that is not settled can be told from one
    // that is off. OnOK reads both back the same way.
    GDialogs::OSTriStateSetState(pDialog, IDC_MANUAL_CURVEFIT_SHOW_OBJECT, pRecord->m_bShowKnown,
                                 pRecord->m_bShow);
    GDialogs::OSTriStateSetState(pDialog, IDC_MANUAL_CURVEFIT_SHOW_RMSE, pRecord->m_bShowRMSEKnown,
                                 pRecord->m_bShowRMSE);
    GDialogs::OSTriStateSetState(pDialog, IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE, pRecord->m_bEntireRangeKnown,
                                 pRecord->m_bEntireRange);
    GDialogs::OSSetControlText(
        pDialog, IDC_MANUAL_CURVEFIT_SHOW_RMSE,
        QBXResourceStrings::StringValueForKey(L"IDSX_CURVEFIT_OPTIONS_MANUAL_SHOW_ERROR_STRING"));
    // The box is given its value even when it is hidden, so OnOK can read it back without asking
    // whether it was offered.
    GDialogs::OSShowControl(pDialog, IDC_MANUAL_CURVEFIT_MOVEABLE_CHECK, pRecord->m_bMoveableOffered);
    GDialogs::OSSetButtonValue(pDialog, IDC_MANUAL_CURVEFIT_MOVEABLE_CHECK, pRecord->m_bManualAdjustment);
}

// Shared by both radio buttons. It selects the button, writes the mode to the record at once, and
// rebuilds the precision pop-up for that mode.
void GManualCurveFitOptsDlg::SetPrecisionMode(bool bDecimalPlaces)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vPrecisionGroup,
                               bDecimalPlaces ? IDC_MANUAL_CURVEFIT_DECIMAL_PLACES
                                              : IDC_MANUAL_CURVEFIT_SIG_FIGS);
    m_pRecord->m_bDecimalPlacesKnown = true;
    m_pRecord->m_bDecimalPlaces = bDecimalPlaces;
    // The text shown now is read first and handed to the rebuild, so a number the user has picked
    // but not confirmed is carried over instead of falling back to the record's m_nPrecision.
    cppstring sCurrent;
    GDialogs::OSGetControlText(m_pDialogController, IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION, &sCurrent);
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION, sCurrent,
                                    false, true, bDecimalPlaces);
}

void GManualCurveFitOptsDlg::OnDecimalPlaces()
{
    SetPrecisionMode(true);
}

void GManualCurveFitOptsDlg::OnSigFigs()
{
    SetPrecisionMode(false);
}

void GManualCurveFitOptsDlg::OnAppearance()
{
    // The appearance dialog works on a copy, and the record takes it only when that dialog returns
    // true; otherwise the old appearance stays.
    SAppearance appearance = m_pRecord->m_Appearance;
    if (GDialogs::OSAppearanceDlg(2, &appearance))
        m_pRecord->m_Appearance = appearance;
}

// Goes through all the rows and options even after a bad entry and returns false if any check
// failed. Each bad field shows its own message, and the focus ends on the last one refused. The
// record is written along the way, so a refused OK can already have changed parts of it.
bool GManualCurveFitOptsDlg::OnOK()
{
    // One button is enough to tell the mode: false stands for significant figures.
    bool bDecimal = false;
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_MANUAL_CURVEFIT_DECIMAL_PLACES, &bDecimal);
    m_pRecord->m_bDecimalPlaces = bDecimal;
    cppstring sPrecision;
    GDialogs::OSGetControlText(m_pDialogController, IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION, &sPrecision);
    m_pRecord->m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(sPrecision));
    bool bResult = true;
    std::vector<SFitCoefficient>& vCoefficients = m_pRecord->m_vCoefficients;
    for (std::size_t i = 0; i < kRows; ++i)
    {
        // Hidden rows have no coefficient to write to; this keeps the index inside the vector.
        if (i >= vCoefficients.size())
            continue;
        SFitCoefficient& coefficient = vCoefficients[i];
        GDialogs::OSGetControlText(m_pDialogController, m_vNameIDs[i], &coefficient.m_sName);
        // Text that is no number is refused, never taken as 0.
        const double fValue =
            GDialogs::GetInterpretedRealNumber(m_pDialogController, m_vValueIDs[i], true, true);
        coefficient.m_fValue = fValue;
        // Only a value marked as known by the host can refuse OK, so a row the user left alone
        // raises no message.
        if (coefficient.m_bValueKnown && !std::isfinite(fValue))
        {
            GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_BAD_USER_PARAMETER"));
            GDialogs::OSSetFocus(m_pDialogController, m_vValueIDs[i]);
            bResult = false;
        }
        const double fStep =
            GDialogs::GetInterpretedRealNumber(m_pDialogController, m_vIncrementIDs[i], true, true);
        // A step the user did not touch is neither checked nor stored.
        if (!coefficient.m_bStepKnown)
            continue;
        // Both tests are needed: a comparison with NaN is false, so fStep <= 0.0 alone would let
        // NaN through, and infinity as well. A step of 0 or -0.5 is refused, while 0.1 is stored.
        if (!std::isfinite(fStep) || fStep <= 0.0)
        {
            GUtils::MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_BAD_USER_INCREMENT"));
            GDialogs::OSSetFocus(m_pDialogController, m_vIncrementIDs[i]);
            bResult = false;
        }
        else
        {
            // Reached only by a step that passed, so a refused one leaves the previous step in the
            // record.
            coefficient.m_fStep = fStep;
        }
    }
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_CURVEFIT_SHOW_OBJECT,
                                 &m_pRecord->m_bShowKnown, &m_pRecord->m_bShow);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_CURVEFIT_SHOW_RMSE,
                                 &m_pRecord->m_bShowRMSEKnown, &m_pRecord->m_bShowRMSE);
    GDialogs::OSTriStateGetState(m_pDialogController, IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE,
                                 &m_pRecord->m_bEntireRangeKnown, &m_pRecord->m_bEntireRange);
    GDialogs::OSGetButtonValue(m_pDialogController, IDC_MANUAL_CURVEFIT_MOVEABLE_CHECK,
                               &m_pRecord->m_bManualAdjustment);
    return bResult;
}

void GManualCurveFitOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

// Matches the outlet to one control. The radio buttons and the appearance button act at once,
// while the other controls mostly leave a mark and have their contents read in OnOK.
void GManualCurveFitOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (sOutlet == OutletNameForControlID(IDC_MANUAL_CURVEFIT_DECIMAL_PLACES))
        return m_Dialog.OnDecimalPlaces();
    if (sOutlet == OutletNameForControlID(IDC_MANUAL_CURVEFIT_SIG_FIGS))
        return m_Dialog.OnSigFigs();
    if (sOutlet == OutletNameForControlID(IDC_MANUAL_CURVEFIT_APPEARANCE_BN))
        return m_Dialog.OnAppearance();
    if (sOutlet == OutletNameForControlID(IDC_MANUAL_CURVEFIT_DISPLAYED_PRECISION))
    {
        // Notes only that the user chose a precision; the number itself is read from the pop-up in
        // OnOK.
        m_pRecord->m_bPrecisionKnown = true;
        return;
    }
    for (GControlID nID : {IDC_MANUAL_CURVEFIT_SHOW_OBJECT, IDC_MANUAL_CURVEFIT_SHOW_RMSE,
                           IDC_MANUAL_CURVEFIT_USE_ENTIRE_RANGE})
        if (sOutlet == OutletNameForControlID(nID))
        {
            // The flag is a local that the click call needs and nothing reads afterwards. The
            // record gets the box's state later, through OSTriStateGetState in OnOK.
            bool bKnown = true;
            GDialogs::OSTriStateOnClick(m_Dialog.GetPlatformWindowImplementation(), nID, &bKnown);
            return;
        }
    // Two limits apply: the coefficient count protects the record's vector and kRows protects the
    // outlet tables. With four coefficients, an action from the fifth row's field matches nothing
    // and is ignored.
    for (std::size_t i = 0; i < m_pRecord->m_vCoefficients.size() && i < GManualCurveFitOptsDlg::kRows; ++i)
    {
        // Value and step have separate marks, so editing a value does not cause the row's step to
        // be checked or stored.
        if (sOutlet == kValueOutlets[i])
            m_pRecord->m_vCoefficients[i].m_bValueKnown = true;
        if (sOutlet == kIncrementOutlets[i])
            m_pRecord->m_vCoefficients[i].m_bStepKnown = true;
    }
}
