/*
 * Shows a text through a logic object made for each dialog, and registers the creator that builds
 * the controller from a modal request.
 */
#include "ShellDialogs/MCPageShowInfoDlg.h"

#include "ShellDialogs/GPageShowInfoDlg.h"
#include "ShellDialogs/MCDialogRegistry.h"

namespace
{
constexpr char kNib[] = "PageShowInfoDlg";
} // namespace

MCPageShowInfoDlg::MCPageShowInfoDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCPageShowInfoDlg")
{
}

void MCPageShowInfoDlg::setupDialog(cppstring* pText)
{
    auto* pLogic = new GPageShowInfoDlg();
    SetDialogLogic(pLogic);
    // A null text opens the dialog empty.
    pLogic->Initialize(this, pText != nullptr ? *pText : cppstring());
}

void MCPageShowInfoDlg::registerLayout()
{
    // Keeps a controller that was registered earlier, so repeated calls change nothing.
    if (MCDialogRegistry::IsRegistered(kNib))
        return;
    MCDialogRegistry::Register(kNib,
                               [](GtkBuilder* pBuilder, const SModalDialogRequest& request)
                               {
                                   auto pController = std::make_unique<MCPageShowInfoDlg>(pBuilder);
                                   // The record arrives untyped; the opener must have passed a
                                   // cppstring or null.
                                   pController->setupDialog(static_cast<cppstring*>(request.m_pRecord));
                                   return std::unique_ptr<MCDlg>(std::move(pController));
                               });
}
