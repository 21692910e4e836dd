/*
 * Edits the right y axis by adding a box that shows or hides it to the controls and rules of
 * GYOptionsDlg. The constructor gives the base class the right axis's outlets, so inherited
 * methods act on those controls. The box governs the rest: OnDoubleYAxis follows each click, and
 * OnOK settles the traces before the axis is read and checked against the left one.
 */
#include "Dialogs/GDoubleYOptionsDlg.h"

#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GGraphOptionsControls.h"
#include "Dialogs/GGraphOptionsOutlets.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

namespace
{
using C = GGraphOptionsControls;
} // namespace

GDoubleYOptionsDlg::GDoubleYOptionsDlg()
    : GYOptionsDlg(SOutlets{IDC_DOUBLEYAXIS_AUTOSCALE_COMBO, IDC_DOUBLEYAXIS_MIN_ED, IDC_DOUBLEYAXIS_MAX_ED,
                            IDC_RIGHTYAXIS_LOG_CB, IDC_DOUBLEYAXIS_DATA_BROWSER, IDC_DOUBLEYAXIS_LABEL_ED})
{
}

// The left axis is only kept for OnOK, which dereferences it, so it must not be null and must
// outlive the window. The log box is set after SetUp because it also depends on the axis being
// shown.
void GDoubleYOptionsDlg::Initialize(GControlHost* pDialog, SYAxis* pRightAxis, const SYAxis* pLeftAxis)
{
    m_pLeftAxis = pLeftAxis;
    SetUp(pDialog, pRightAxis);
    C::TriStateSet(pDialog, IDC_DOUBLEYAXIS_CHECK, pRightAxis->m_bDoubleYAxisSet, pRightAxis->m_bDoubleYAxis);
    C::Enable(pDialog, m_Outlets.m_nLog, pRightAxis->m_bDoubleYAxis);
}

// Hiding the axis unchecks its traces and its log box; showing it again does not bring them back.
// The minimum and maximum come last, through the base class.
void GDoubleYOptionsDlg::OnDoubleYAxis()
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& r = *m_pRecord;
    C::TriStateGet(pDialog, IDC_DOUBLEYAXIS_CHECK, &r.m_bDoubleYAxisSet, &r.m_bDoubleYAxis);
    if (!r.m_bDoubleYAxis)
    {
        GDialogs::OSSetDataBrowserCheckedIDs(pDialog, m_Outlets.m_nBrowser, {});
        C::TriStateSet(pDialog, m_Outlets.m_nLog, r.m_bLogSet, false);
    }
    C::Enable(pDialog, m_Outlets.m_nLabel, r.m_bDoubleYAxis);
    GDialogs::OSEnableDataBrowser(pDialog, m_Outlets.m_nBrowser, r.m_bDoubleYAxis);
    C::Enable(pDialog, m_Outlets.m_nAutoscale, r.m_bDoubleYAxis);
    C::Enable(pDialog, m_Outlets.m_nLog, r.m_bDoubleYAxis);
    EnableYAxisMinMax();
}

bool GDoubleYOptionsDlg::OnOK()
{
    GControlHost* pDialog = m_pDialogController;
    SYAxis& r = *m_pRecord;
    C::TriStateGet(pDialog, IDC_DOUBLEYAXIS_CHECK, &r.m_bDoubleYAxisSet, &r.m_bDoubleYAxis);
    const std::vector<uint64_t> vChecked = C::CheckedIDs(pDialog, m_Outlets.m_nBrowser);
    bool bAnsweredNo = false;
    // An unchanged list of traces the graphs did not share stays unknown.
    const bool bUnchanged = !r.m_bTraceIDsSet && vChecked == r.m_traceIDs;
    // A shown axis needs a trace. Yes hides the axis and leaves the stored traces alone; No keeps
    // the window open. With stored traces 3 and 5 that were not shared, finding 3 and 5 still
    // checked counts as unchanged and raises no question.
    if (!bUnchanged && r.m_bDoubleYAxis && vChecked.empty())
    {
        if (GUtils::YesNo(QBXResourceStrings::StringValueForKey(L"IDSX_ATLEAST_ONE_TRACE_TO_DISPLAY")))
            r.m_bDoubleYAxis = false;
        else
            bAnsweredNo = true;
    }
    else if (!bUnchanged)
    {
        r.m_bTraceIDsSet = true;
        r.m_traceIDs = vChecked;
    }
    ReadAxis(true);
    const int32_t nCode = GUIGraphCartesian::ValidateDoubleYAxisDlgOptions(r, *m_pLeftAxis);
    return !bAnsweredNo && nCode == 0;
}

void GDoubleYOptionsDlg::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(4));
}

void GDoubleYOptionsDlg::OnControlAction(const std::string& sOutlet)
{
    if (IsOutlet(sOutlet, IDC_DOUBLEYAXIS_CHECK))
        OnDoubleYAxis();
    else
        GYOptionsDlg::OnControlAction(sOutlet);
}
