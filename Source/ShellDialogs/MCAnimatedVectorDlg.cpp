#include "ShellDialogs/MCAnimatedVectorDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAnimatedVectorDlg.h"
#include "ShellDialogs/MCDialogRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mAnimatedmeterArrowname",       "mAnimatedmeterArrowxcomp",      "mAnimatedmeterArrowycomp",
    "mAnimatedmeterFixedarrowx",     "mAnimatedmeterFixedarrowy",     "mAnimatedmeterHidearrow",
    "mAnimatedmeterArrowColorCombo", "mAnimatedmeterArrowColorPicker"};
} // namespace

MCAnimatedVectorDlg::MCAnimatedVectorDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAnimatedVectorDlg")
{
}

MCAnimatedVectorDlg::~MCAnimatedVectorDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCAnimatedVectorDlg::setupDialog(SGUIAnimatedMeterDlgOptions* pRecord, bool bEditingExisting,
                                      unsigned long nIndex)
{
    SetHostedLogic(
        std::make_unique<GDialogLogicHost<GAnimatedVectorDlg>>(this, pRecord, bEditingExisting, nIndex));
    BindActionsToHostedLogic(kActionOutlets);
}

void MCAnimatedVectorDlg::Register()
{
    if (MCDialogRegistry::IsRegistered(kNibName))
        return;
    MCDialogRegistry::Register(
        kNibName,
        [](GtkBuilder* pBuilder, const SModalDialogRequest& request) -> std::unique_ptr<MCDlg>
        {
            auto pController = std::make_unique<MCAnimatedVectorDlg>(pBuilder);
            pController->setupDialog(static_cast<SGUIAnimatedMeterDlgOptions*>(request.m_pRecord),
                                     request.m_bFlag, request.m_nIndex);
            return pController;
        });
}
