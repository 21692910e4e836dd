/*
 * Carries the options of a curve fit or a linear fit from a record into a window and back.
 * Initialize must come first: it calls Keep, which stores the window and record that the other
 * methods use, and then fills the controls. User actions arrive in OnControlAction by outlet name,
 * and OnOK reads the controls into the same record. Style, appearance and the known flags are
 * written to the record during the actions, before OnOK runs.
 */
#include "Dialogs/GHelperFitOptsDlgs.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

// Stores both pointers without taking ownership, so window and record must outlive the use of the
// dialog. The style group is built here because SetStyle and the curve fit's Initialize pass it to
// HandleRadioGroup.
void GHelperFitOptsDlgBase::Keep(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    GUtils::AssertPreamble(pDialog != nullptr && pRecord != nullptr, __FILE__, __func__, __LINE__,
                           L"The fit options dialog needs its window and record.");
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
    m_vStyleGroup = {m_Controls.nDecimalPlaces, m_Controls.nSigFigs};
}

// The style's known flag stands for the precision too: fits of one style show the first one's precision.
void GHelperFitOptsDlgBase::FillPrecision(const cppstring& sCurrent)
{
    GDialogs::SetDecimalPlacesCombo(m_pDialogController, m_Controls.nPrecision, sCurrent, false,
                                    m_pRecord->m_bDecimalPlacesKnown, m_pRecord->m_bDecimalPlaces);
}

// Choosing a style settles it for all edited fits, so the known flag is set before the list is
// refilled. The text on screen is read first and handed back to FillPrecision: with "3" showing, a
// change of style refills the list with "3" as the current text.
void GHelperFitOptsDlgBase::SetStyle(bool bDecimalPlaces)
{
    GDialogs::HandleRadioGroup(m_pDialogController, m_vStyleGroup,
                               bDecimalPlaces ? m_Controls.nDecimalPlaces : m_Controls.nSigFigs);
    m_pRecord->m_bDecimalPlacesKnown = true;
    m_pRecord->m_bDecimalPlaces = bDecimalPlaces;
    cppstring sCurrent;
    GDialogs::OSGetControlText(m_pDialogController, m_Controls.nPrecision, &sCurrent);
    FillPrecision(sCurrent);
}

void GHelperFitOptsDlgBase::OnDecimalPlaces()
{
    SetStyle(true);
}

void GHelperFitOptsDlgBase::OnSigFigs()
{
    SetStyle(false);
}

void GHelperFitOptsDlgBase::OnAppearance()
{
    // The appearance dialog works on a copy, so cancelling it leaves the record as it was.
    SAppearance appearance = m_pRecord->m_Appearance;
    if (GDialogs::OSAppearanceDlg(2, &appearance))
        m_pRecord->m_Appearance = appearance;
}

bool GHelperFitOptsDlgBase::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SGUIHelperDataCurveFitDlgOptions& r = *m_pRecord;
    // Read even when the fits differ in style and no button was clicked. The known flag is not
    // touched here, so m_bDecimalPlaces means something only while m_bDecimalPlacesKnown is true.
    GDialogs::OSGetButtonValue(pDialog, m_Controls.nDecimalPlaces, &r.m_bDecimalPlaces);
    cppstring sPrecision;
    GDialogs::OSGetControlText(pDialog, m_Controls.nPrecision, &sPrecision);
    r.m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(sPrecision));
    // Known and on are read together, so a box left in its mixed state can be told from one that
    // is off.
    GDialogs::OSTriStateGetState(pDialog, m_Controls.nShow, &r.m_bShowKnown, &r.m_bShow);
    GDialogs::OSTriStateGetState(pDialog, m_Controls.nUncertainty, &r.m_bShowUncertaintyKnown,
                                 &r.m_bShowUncertainty);
    GDialogs::OSTriStateGetState(pDialog, m_Controls.nEntireRange, &r.m_bEntireRangeKnown, &r.m_bEntireRange);
    return true;
}

void GHelperFitOptsDlgBase::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, m_Controls.nDecimalPlaces))
        return OnDecimalPlaces();
    if (IsOutlet(sOutlet, m_Controls.nSigFigs))
        return OnSigFigs();
    if (IsOutlet(sOutlet, m_Controls.nAppearance))
        return OnAppearance();
    if (IsOutlet(sOutlet, m_Controls.nPrecision))
    {
        // OnOK reads the precision text whether or not it was touched; this flag is what marks the
        // number as chosen for all the fits.
        m_pRecord->m_bPrecisionKnown = true;
        return;
    }
    // Pairs each box with its known flag so that one loop serves all three. A further box needs a
    // row here as well as its lines in Initialize and OnOK.
    const struct
    {
        GControlID nID;
        bool* pKnown;
    } boxes[] = {
        {m_Controls.nShow, &m_pRecord->m_bShowKnown},
        {m_Controls.nUncertainty, &m_pRecord->m_bShowUncertaintyKnown},
        {m_Controls.nEntireRange, &m_pRecord->m_bEntireRangeKnown},
    };
    for (const auto& box : boxes)
        if (IsOutlet(sOutlet, box.nID))
        {
            // Only the known flag is passed along; the on state stays in the control until OnOK
            // reads it.
            GDialogs::OSTriStateOnClick(m_pDialogController, box.nID, box.pKnown);
            return;
        }
}

GHelperDataCurveFitOptsDlg::GHelperDataCurveFitOptsDlg()
    : GHelperFitOptsDlgBase({IDC_CURVEFIT_DECIMAL_PLACES, IDC_CURVEFIT_SIG_FIGS,
                             IDC_CURVEFIT_DISPLAYED_PRECISION, IDC_CURVEFIT_SHOW_OBJECT,
                             IDC_CURVEFIT_UNCERTAINTY, IDC_CURVEFIT_USE_ENTIRE_RANGE,
                             IDC_CURVEFIT_APPEARANCE_BN})
{
}

// Shows the record in the window. With an unknown style no radio button is set here, and
// FillPrecision passes the same unknown flag on to the precision list.
void GHelperDataCurveFitOptsDlg::Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    Keep(pDialog, pRecord);
    const SGUIHelperDataCurveFitDlgOptions& r = *pRecord;
    if (r.m_bDecimalPlacesKnown)
        GDialogs::HandleRadioGroup(pDialog, m_vStyleGroup,
                                   r.m_bDecimalPlaces ? IDC_CURVEFIT_DECIMAL_PLACES : IDC_CURVEFIT_SIG_FIGS);
    FillPrecision(GTextUtils::LongToCPPString(r.m_nPrecision));
    GDialogs::OSTriStateSetState(pDialog, IDC_CURVEFIT_SHOW_OBJECT, r.m_bShowKnown, r.m_bShow);
    GDialogs::OSTriStateSetState(pDialog, IDC_CURVEFIT_UNCERTAINTY, r.m_bShowUncertaintyKnown,
                                 r.m_bShowUncertainty);
    // Fits set by hand have no uncertainties.
    if (r.m_bNoneUsesMethod1)
        GDialogs::OSEnableControl(pDialog, IDC_CURVEFIT_UNCERTAINTY, false);
    // The caption of the box comes from the string resources here; the linear fit dialog sets
    // none.
    GDialogs::OSSetControlText(
        pDialog, IDC_CURVEFIT_UNCERTAINTY,
        QBXResourceStrings::StringValueForKey(L"IDSX_CURVEFIT_OPTIONS_AUTO_SHOW_ERROR_STRING"));
    GDialogs::OSTriStateSetState(pDialog, IDC_CURVEFIT_USE_ENTIRE_RANGE, r.m_bEntireRangeKnown,
                                 r.m_bEntireRange);
}

void GHelperDataCurveFitOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}

GHelperDataLinearFitOptsDlg::GHelperDataLinearFitOptsDlg()
    : GHelperFitOptsDlgBase({IDC_LINEARFIT_DECIMAL_PLACES, IDC_LINEARFIT_SIG_FIGS,
                             IDC_LINEARFIT_DISPLAYED_PRECISION, IDC_LINEARFIT_SHOW_OBJECT,
                             IDC_LINEARFIT_SHOW_UNCERTAINTY, IDC_LINEARFIT_USE_ENTIRE_RANGE,
                             IDC_LINEARFIT_APPEARANCE_BN})
{
}

// Differs from the curve fit in setting the two style buttons one by one, with opposite values: a
// record with decimal places true gives true and false. The uncertainty box is not disabled here.
void GHelperDataLinearFitOptsDlg::Initialize(GControlHost* pDialog, SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    Keep(pDialog, pRecord);
    const SGUIHelperDataCurveFitDlgOptions& r = *pRecord;
    if (r.m_bDecimalPlacesKnown)
    {
        GDialogs::OSSetButtonValue(pDialog, IDC_LINEARFIT_DECIMAL_PLACES, r.m_bDecimalPlaces);
        GDialogs::OSSetButtonValue(pDialog, IDC_LINEARFIT_SIG_FIGS, !r.m_bDecimalPlaces);
    }
    FillPrecision(GTextUtils::LongToCPPString(r.m_nPrecision));
    GDialogs::OSTriStateSetState(pDialog, IDC_LINEARFIT_SHOW_UNCERTAINTY, r.m_bShowUncertaintyKnown,
                                 r.m_bShowUncertainty);
    GDialogs::OSTriStateSetState(pDialog, IDC_LINEARFIT_SHOW_OBJECT, r.m_bShowKnown, r.m_bShow);
    GDialogs::OSTriStateSetState(pDialog, IDC_LINEARFIT_USE_ENTIRE_RANGE, r.m_bEntireRangeKnown,
                                 r.m_bEntireRange);
}

void GHelperDataLinearFitOptsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
