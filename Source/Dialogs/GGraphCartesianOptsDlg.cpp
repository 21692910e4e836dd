/*
 * Joins the two pages and the dialog's own logic around one options record. The host fills the
 * pages from it, passes actions on to them, and at OK has them write back before the record is
 * validated.
 */
#include "Dialogs/GGraphCartesianOptsDlg.h"

#include "App/Services/GHelp.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

void GGraphCartesianOptsDlg::Initialize(GControlHost* pDialog, SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    m_pDialogController = pDialog;
    m_pRecord = pRecord;
}

bool GGraphCartesianOptsDlg::OnOK()
{
    // Code 9: the user agreed to close the right axis that shows no column.
    const int32_t nCode = GUIGraphCartesian::ValidateGraphCartesianMultiDlgOptions(*m_pRecord);
    return GUIGraphCartesian::IsDialogResultAccepted(nCode, m_pRecord);
}

void GGraphCartesianOptsDlg::OnHelp()
{
    // The page index picks the help page; any index other than 0 or 1 gets the first one.
    switch (GDialogs::OSGetActivePageIndex(m_pDialogController))
    {
    case 0:
        GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(1));
        break;
    case 1:
        GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(2));
        break;
    default:
        GHelp::OSDisplayHTMLHelpPage(kHelpPageFirst);
        break;
    }
}

GGraphCartesianOptsDlgHost::GGraphCartesianOptsDlgHost(GControlHost* pWindow,
                                                       SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    m_Dialog.Initialize(pWindow, pRecord);
    m_OptionsPanel.Initialize(pWindow, pRecord);
    m_OptionsPanel.SetControls();
    // The record converts to the axes page's base type, so both pages edit the same object.
    m_AxesPanel.Initialize(pWindow, pRecord);
    m_AxesPanel.SetControls();
}

void GGraphCartesianOptsDlgHost::OnControlAction(const std::string& sOutlet)
{
    if (!m_OptionsPanel.OnControlAction(sOutlet))
        m_AxesPanel.OnControlAction(sOutlet);
}

bool GGraphCartesianOptsDlgHost::OnOKButton()
{
    // Both pages must be read before OnOK, which judges only the record.
    m_AxesPanel.GetControls();
    m_OptionsPanel.GetControls();
    return m_Dialog.OnOK();
}
