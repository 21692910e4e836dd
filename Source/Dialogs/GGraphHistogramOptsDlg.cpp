/*
 * Ties the two pages of the histogram options dialog to one shared record. The host's constructor
 * fills both pages from it, control actions go to the graph page first, and OK reads both pages
 * back before the record is checked.
 */
#include "Dialogs/GGraphHistogramOptsDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"

void GGraphHistogramOptsDlg::Initialize(GControlHost* pDialog, SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

bool GGraphHistogramOptsDlg::OnOK()
{
    // The check works on a copy and accepts with its code 9.
    return GUIGraphHistogram::ValidateGraphHistogramMultiDlgOptions(*m_pRecord) == 9;
}

void GGraphHistogramOptsDlg::OnHelp()
{
    // Pages count from 0; an index other than 0 or 1 opens the first help page.
    switch (GDialogs::OSGetActivePageIndex(m_pDialogController))
    {
    case 0:
        GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(6));
        break;
    case 1:
        GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(7));
        break;
    default:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageFirst);
        break;
    }
}

GGraphHistogramOptsDlgHost::GGraphHistogramOptsDlgHost(GControlHost* pWindow,
                                                       SGUIGraphHistogramMultiDlgOptions* pRecord)
{
    m_Dialog.Initialize(pWindow, pRecord);
    m_OptionsPanel.Initialize(pWindow, pRecord);
    m_OptionsPanel.SetControls();
    m_AxesPanel.Initialize(pWindow, pRecord);
    m_AxesPanel.SetControls();
}

void GGraphHistogramOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    // The axes page is asked when the graph page does not know the outlet. Its answer is dropped,
    // so an outlet neither page knows is ignored.
    if (!m_OptionsPanel.OnControlAction(sOutlet))
        m_AxesPanel.OnControlAction(sOutlet);
}

bool GGraphHistogramOptsDlgHost::OnOKButton()
{
    // Both pages write to the record before the check, so a refused OK leaves the values read in
    // it.
    m_AxesPanel.GetControls();
    m_OptionsPanel.GetControls();
    return m_Dialog.OnOK();
}
