/*
 * Connects the options dialog's buttons to a logic object held by a small host. setupDialog builds
 * the host on the record, installs it, then binds three outlets whose actions come back through
 * OnControlAction.
 */
#include "ShellDialogs/MCGCPeakSummaryOptionsDlg.h"

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "GraphHelpers/GHelperOptionsDlgs.h"

#include <memory>
#include <string>

namespace
{
// The window's orders: each button to its handler; the precision is read at OK.
class GCPeakSummaryOptionsHost final : public GModalDialogLogic
{
public:
    GCPeakSummaryOptionsHost(GControlHost* pWindow, SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
    {
        m_Dialog.Initialize(pWindow, pRecord);
    }
    // Outlets are matched by control ID; a name matching none of the three is ignored.
    void OnControlAction(const std::string& sOutlet) override
    {
        if (IsOutlet(sOutlet, IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO))
            m_Dialog.OnDecimalPlaces();
        else if (IsOutlet(sOutlet, IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO))
            m_Dialog.OnSigFigs();
        else if (IsOutlet(sOutlet, IDC_GCPEAKSUMMARY_APPEARANCE_BUTTON))
            m_Dialog.OnAppearance();
    }
    // The logic's own result is passed on unchanged.
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }

private:
    GHelperGCPeakSummaryOptionsDlg m_Dialog;
};
} // namespace

MCGCPeakSummaryOptionsDlg::MCGCPeakSummaryOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCGCPeakSummaryOptionsDlg")
{
}

MCGCPeakSummaryOptionsDlg::~MCGCPeakSummaryOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCGCPeakSummaryOptionsDlg::setupDialog(SGUIHelperGCPeakIntegralSummaryDlgOptions* pRecord)
{
    // The host's constructor initializes the logic, so that is finished before the host is
    // installed and before the bindings below exist; control changes made while initializing
    // cannot come back through them.
    SetHostedLogic(std::make_unique<GCPeakSummaryOptionsHost>(this, pRecord));
    BindActionsToHostedLogic({OutletNameForControlID(IDC_GCPEAKSUMMARY_DECIMAL_PLACES_RADIO),
                              OutletNameForControlID(IDC_GCPEAKSUMMARY_SIG_FIGS_RADIO),
                              OutletNameForControlID(IDC_GCPEAKSUMMARY_APPEARANCE_BUTTON)});
}
