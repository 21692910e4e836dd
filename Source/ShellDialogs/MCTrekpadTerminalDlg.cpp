#include "ShellDialogs/MCTrekpadTerminalDlg.h"

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Handheld/GTPTerminalDlg.h"

#include <gtk/gtk.h>

#include <memory>

namespace
{
// The window's orders for the terminal's logic: each control's action reaches its handler.
class GTerminalLogic final : public GModalDialogLogic
{
public:
    GTerminalLogic(MCTrekpadTerminalDlg* pController, ZIDITrekpadSource* pSource)
    {
        m_Dialog.Initialize(pController, pSource);
    }
    void OnControlAction(const std::string& sOutlet) override
    {
        if (sOutlet == "mCommandEditField")
            m_Dialog.OnCommandEdit();
        else if (sOutlet == "mSendCommandButton")
            m_Dialog.OnSendCommand();
        else if (sOutlet == "mFileCopyComputerPathEditField")
            m_Dialog.OnComputerEdit();
        else if (sOutlet == "mFileCopyTrekpadPathEditField")
            m_Dialog.OnTrekpadEdit();
        else if (sOutlet == "mFileCopyBrowseComputerButton")
            m_Dialog.OnBrowseComputer();
        else if (sOutlet == "mFileCopyBrowseTrekpadButton")
            m_Dialog.OnBrowseTrekpad();
        else if (sOutlet == "mFileCopyToTrekpadButton")
            m_Dialog.OnCopyToTrekpad();
        else if (sOutlet == "mFileCopyToComputerButton")
            m_Dialog.OnCopyToComputer();
    }
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override { m_Dialog.OnCancel(); }
    void OnHelpButton() override { m_Dialog.OnHelp(); }
    bool EndedByAction(long* pResult) const override
    {
        if (!m_Dialog.EndedWithOK())
            return false;
        *pResult = *m_Dialog.EndedWithOK() ? 1 : 0;
        return true;
    }

private:
    GTPTerminalDlg m_Dialog;
};
} // namespace

MCTrekpadTerminalDlg::MCTrekpadTerminalDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCTrekpadTerminalDlg")
{
}

void MCTrekpadTerminalDlg::setupDialog(ZIDITrekpadSource* pSource)
{
    SetHostedLogic(std::make_unique<GTerminalLogic>(this, pSource));
    BindActionsToHostedLogic({"mCommandEditField", "mSendCommandButton", "mFileCopyComputerPathEditField",
                              "mFileCopyTrekpadPathEditField", "mFileCopyBrowseComputerButton",
                              "mFileCopyBrowseTrekpadButton", "mFileCopyToTrekpadButton",
                              "mFileCopyToComputerButton"});
    // The command line's Return sends the command, rather than pressing OK, which closes the terminal.
    GObject* pCommand = gtk_builder_get_object(Builder(), "mCommandEditField");
    GObject* pSend = gtk_builder_get_object(Builder(), "mSendCommandButton");
    if (pCommand == nullptr || !GTK_IS_ENTRY(pCommand) || pSend == nullptr || !GTK_IS_BUTTON(pSend))
        return;
    gtk_entry_set_activates_default(GTK_ENTRY(pCommand), FALSE);
    g_signal_connect(pCommand, "activate",
                     G_CALLBACK(+[](GtkEntry*, gpointer pButton)
                                {
                                    if (gtk_widget_is_sensitive(GTK_WIDGET(pButton)))
                                        gtk_button_clicked(GTK_BUTTON(pButton));
                                }),
                     pSend);
}
