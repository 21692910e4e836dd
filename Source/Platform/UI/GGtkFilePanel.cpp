/*
 * Runs a GTK file chooser for a panel request and returns the chosen path, or nothing when
 * cancelled. The response handler decides whether a response ends the panel: it writes the path
 * and a done flag into a state object on the caller's stack, and the modal loop runs until that
 * flag is set. For saving, the handler first works out the final path and may ask about replacing
 * a file, so accepting does not have to close the panel.
 */
#include "Platform/UI/GGtkFilePanel.h"

#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GPanelResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkWorkArea.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

namespace
{
// Holds a pointer to the caller's request, which stays valid because Run does not return before
// the loop has ended.
struct SPanelState
{
    const SPanelRequest* m_pRequest = nullptr;
    // Stays empty unless a path is accepted, which is how cancelling is reported.
    std::optional<cppstring> m_sChosen;
    bool m_bDone = false;
};

std::string Text(const wchar_t* pKey)
{
    return QBXStringConversion::utf8StringWithCppString(QBXResourceStrings::StringValueForKey(pKey));
}

bool SomethingIsAt(const cppstring& sPath)
{
    // lstat does not follow symbolic links, so a link whose target is gone still counts as
    // something at the path.
    struct stat info
    {
    };
    return lstat(GCodecvtUTF8::WideToFileName(sPath).c_str(), &info) == 0;
}

// Whether the user lets the file at the path be replaced.
bool ConfirmReplace(const cppstring& sPath)
{
    cppstring sQuestion = QBXResourceStrings::StringValueForKey(L"IDSX_REPLACE_FILE_QUESTION");
    GTextUtils::StringReplace(&sQuestion, QBXResourceStrings::StringValueForKey(L"IDSX_REPLACE_FILE_SUB"),
                              GTextUtils::GetFileNameAndExtension(sPath));
    SAlertRequest request;
    request.m_eStyle = EAlertStyle::kWarning;
    BreakTextIntoMessageAndInfo(sQuestion, request.m_sMessage, request.m_sInformation);
    // Keeping the file is the default.
    request.m_vButtons = {QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL"),
                          QBXResourceStrings::StringValueForKey(L"IDSX_REPLACE_BUTTON")};
    // Index 1 is the replace button in the list above; any other answer keeps the file.
    return GAlertResponder::RunAlert(request) == 1;
}

// Any response but accept ends the panel without a path. Accepting ends it with one, except where
// the handler returns early: the flag then stays unset and the panel remains up.
void OnResponse(GtkDialog* pDialog, gint nResponse, gpointer pData)
{
    auto* pState = static_cast<SPanelState*>(pData);
    if (nResponse != GTK_RESPONSE_ACCEPT)
    {
        pState->m_bDone = true;
        return;
    }
    // The chooser hands over a newly allocated string, freed once it is converted; null means that
    // no file name is given yet.
    gchar* pName = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(pDialog));
    if (pName == nullptr)
        return;
    cppstring sPath = GCodecvtUTF8::FileNameToWide(pName);
    g_free(pName);
    const SPanelRequest& request = *pState->m_pRequest;
    if (request.m_eKind == EPanelKind::kSaveFile)
    {
        // The final path is formed before the check, because it is the one returned: if "report"
        // becomes "report.txt", it is "report.txt" that must not be replaced unasked.
        if (request.m_FinalPath)
            sPath = request.m_FinalPath(sPath);
        if (SomethingIsAt(sPath) && !ConfirmReplace(sPath))
            return;
    }
    pState->m_sChosen = sPath;
    pState->m_bDone = true;
}

// Puts all extensions into one filter: "txt" and "csv" give the patterns *.txt and *.csv and the
// name "*.txt, *.csv". An empty list adds no filter, so files of every kind are offered.
void AddFilter(GtkFileChooser* pChooser, const std::vector<cppstring>& vExtensions)
{
    if (vExtensions.empty())
        return;
    GtkFileFilter* pFilter = gtk_file_filter_new();
    std::string sName;
    for (const cppstring& sExtension : vExtensions)
    {
        const std::string sPattern = "*." + QBXStringConversion::utf8StringWithCppString(sExtension);
        gtk_file_filter_add_pattern(pFilter, sPattern.c_str());
        sName += (sName.empty() ? "" : ", ") + sPattern;
    }
    gtk_file_filter_set_name(pFilter, sName.c_str());
    // The chooser takes over the new filter's floating reference, so it is not released here.
    gtk_file_chooser_add_filter(pChooser, pFilter);
    gtk_file_chooser_set_filter(pChooser, pFilter);
}
} // namespace

std::optional<cppstring> GGtkFilePanel::Run(const SPanelRequest& request)
{
    GtkFileChooserAction eAction = GTK_FILE_CHOOSER_ACTION_OPEN;
    const wchar_t* pAcceptKey = L"IDSX_PANEL_OPEN_BUTTON";
    if (request.m_eKind == EPanelKind::kSaveFile)
    {
        eAction = GTK_FILE_CHOOSER_ACTION_SAVE;
        pAcceptKey = L"IDSX_PANEL_SAVE_BUTTON";
    }
    else if (request.m_eKind == EPanelKind::kChooseFolder)
    {
        eAction = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
        pAcceptKey = L"IDSX_PANEL_CHOOSE_BUTTON";
    }
    const std::string sTitle = QBXStringConversion::utf8StringWithCppString(request.m_sTitle);
    // The button texts are temporaries that live until this call ends. The last nullptr closes the
    // variable argument list and has to stay there.
    GtkWidget* pDialog =
        gtk_file_chooser_dialog_new(sTitle.empty() ? nullptr : sTitle.c_str(), GGtkDisplay::ModalWindow(),
                                    eAction, Text(L"IDSX_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
                                    Text(pAcceptKey).c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(pDialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* pChooser = GTK_FILE_CHOOSER(pDialog);
    // Only local files can be chosen, as the handler asks for a file name rather than a URI.
    gtk_file_chooser_set_local_only(pChooser, TRUE);
    gtk_file_chooser_set_select_multiple(pChooser, FALSE);
    // The save panel asks itself, for the path with its extension.
    gtk_file_chooser_set_do_overwrite_confirmation(pChooser, FALSE);
    if (eAction != GTK_FILE_CHOOSER_ACTION_OPEN)
        gtk_file_chooser_set_create_folders(pChooser, TRUE);
    // The folder is given in the encoding of file names, the proposed name further down in UTF-8,
    // as GTK expects for each.
    if (!request.m_sStartFolder.empty())
        gtk_file_chooser_set_current_folder(pChooser,
                                            GCodecvtUTF8::WideToFileName(request.m_sStartFolder).c_str());
    if (eAction == GTK_FILE_CHOOSER_ACTION_SAVE)
        gtk_file_chooser_set_current_name(
            pChooser, QBXStringConversion::utf8StringWithCppString(request.m_sProposedName).c_str());
    // A folder panel gets no filter, even if the request lists extensions.
    if (eAction != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
        AddFilter(pChooser, request.m_vExtensions);

    SPanelState state;
    state.m_pRequest = &request;
    g_signal_connect(pDialog, "response", G_CALLBACK(OnResponse), &state);
    // Closing cancels through the response; the window itself stays until it is destroyed below.
    g_signal_connect(pDialog, "delete-event", G_CALLBACK(gtk_true), nullptr);
    gtk_window_set_modal(GTK_WINDOW(pDialog), TRUE);
    // Realized, the chooser has asked for its size, which the work area then holds.
    gtk_widget_realize(pDialog);
    // Fitted before it is shown, so the panel first appears at its final size.
    GGtkWorkArea::Fit(GTK_WINDOW(pDialog));
    gtk_widget_show(pDialog);
    GRunLoop::Main().RunModalUntil([&state] { return state.m_bDone; });
    gtk_widget_destroy(pDialog);
    return state.m_sChosen;
}
