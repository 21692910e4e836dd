#include "ShellDialogs/MCTrekpadFileTransportDlg.h"

#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Handheld/GTrekpadFileTransportDlg.h"

#include <gtk/gtk.h>

#include <memory>

namespace
{
// The window's orders for the file-transfer logic: each control's action reaches its handler, and the
// file list follows the listing after each.
class GFileTransportLogic final : public GModalDialogLogic
{
public:
    GFileTransportLogic(MCTrekpadFileTransportDlg* pController, STrekpadFileTransport* pRecord)
        : m_pController(pController)
    {
        m_Dialog.Initialize(pController, pRecord);
    }
    void OnControlAction(const std::string& sOutlet) override
    {
        if (sOutlet == "mUp")
            m_Dialog.OnUp();
        else if (sOutlet == "mNewFolder")
            m_Dialog.OnNewFolder();
        else if (sOutlet == "mFolders")
            m_Dialog.OnFolders();
        else if (sOutlet == "mFileName")
            m_Dialog.OnFileName();
        else if (sOutlet == "mFiles")
        {
            // Choosing a file also handles the file name, in that order.
            m_Dialog.OnFile();
            m_Dialog.OnFileName();
            return;
        }
        else if (sOutlet == "onFileDoubleClick")
            m_Dialog.OnFileDoubleClick();
        else
            return;
        m_pController->ShowListing();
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
    const GTrekpadFileTransportDlg& Dialog() const { return m_Dialog; }

private:
    MCTrekpadFileTransportDlg* m_pController;
    GTrekpadFileTransportDlg m_Dialog;
};

void OnRowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer pController)
{
    static_cast<MCTrekpadFileTransportDlg*>(pController)->onFileDoubleClick();
}
} // namespace

MCTrekpadFileTransportDlg::MCTrekpadFileTransportDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCTrekpadFileTransportDlg")
{
}

void MCTrekpadFileTransportDlg::setupDialog(STrekpadFileTransport* pRecord)
{
    SetHostedLogic(std::make_unique<GFileTransportLogic>(this, pRecord));
    ShowListing();
    BindActionsToHostedLogic({"mUp", "mNewFolder", "mFolders", "mFileName", "mFiles"});
    GObject* pFiles = Builder() != nullptr ? gtk_builder_get_object(Builder(), "mFiles") : nullptr;
    if (pFiles != nullptr && GTK_IS_TREE_VIEW(pFiles))
        g_signal_connect(pFiles, "row-activated", G_CALLBACK(OnRowActivated), this);
}

void MCTrekpadFileTransportDlg::onFileDoubleClick()
{
    if (auto* pLogic = dynamic_cast<GFileTransportLogic*>(hostedLogic()))
        pLogic->OnControlAction("onFileDoubleClick");
}

void MCTrekpadFileTransportDlg::ShowListing()
{
    auto* pLogic = dynamic_cast<GFileTransportLogic*>(hostedLogic());
    GObject* pFiles = Builder() != nullptr ? gtk_builder_get_object(Builder(), "mFiles") : nullptr;
    if (pLogic == nullptr || pFiles == nullptr || !GTK_IS_TREE_VIEW(pFiles))
        return;
    GtkTreeModel* pModel = gtk_tree_view_get_model(GTK_TREE_VIEW(pFiles));
    if (pModel == nullptr || !GTK_IS_LIST_STORE(pModel))
        return;
    const std::vector<cppstring> vRows = pLogic->Dialog().RowNames();
    // Unchanged rows keep the selection.
    std::vector<cppstring> vShown;
    GtkTreeIter iter;
    for (gboolean b = gtk_tree_model_get_iter_first(pModel, &iter); b; b = gtk_tree_model_iter_next(pModel, &iter))
    {
        gchar* pText = nullptr;
        gtk_tree_model_get(pModel, &iter, 0, &pText, -1);
        vShown.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(pText != nullptr ? pText : ""));
        g_free(pText);
    }
    if (vShown == vRows)
        return;
    gtk_list_store_clear(GTK_LIST_STORE(pModel));
    for (const cppstring& sRow : vRows)
        gtk_list_store_insert_with_values(GTK_LIST_STORE(pModel), nullptr, -1, 0,
                                          GTextUtils::ConvertUTF16WideStringToUTF8String(sRow).c_str(), -1);
}
