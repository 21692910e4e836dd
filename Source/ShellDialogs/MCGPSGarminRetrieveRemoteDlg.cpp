/*
 * Hosts the logic for choosing items to retrieve and turns a click on a row's controls into a row
 * number. Buttons bound by name go straight to the hosted logic, while row controls go through
 * onClickedTaggedItem, which reads the row from the widget's name.
 */
#include "ShellDialogs/MCGPSGarminRetrieveRemoteDlg.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/GGPSGarminRetrieveRemoteDataDlg.h"
#include "Platform/Views/GGtkControl.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <string>

MCGPSGarminRetrieveRemoteDlg::MCGPSGarminRetrieveRemoteDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCGPSGarminRetrieveRemoteDlg")
{
}

void MCGPSGarminRetrieveRemoteDlg::setupDialog(SGPSGarminRetrieveRemoteData* pRecord)
{
    SetHostedLogic(std::make_unique<GGPSGarminRetrieveRemoteDataDlgHost>(this, pRecord));
    BindActionsToHostedLogic({"mIDC_GPS_REMOTE_RETRIEVE_WAYPOINTS", "mIDC_GPS_REMOTE_RETRIEVE_ROUTES",
                              "mIDC_GPS_REMOTE_RETRIEVE_TRACKS", "mIDC_GPS_REMOTE_RETRIEVE_SELECT_ALL_BUTTON",
                              "mIDC_GPS_REMOTE_RETRIEVE_CLEAR_SELECTION_BUTTON", "mIDC_GPS_REMOTE_RETRIEVE_SCROLL"});
    // Bound after the first fill: the logic's own settings of the rows are no clicks.
    for (int32_t nRow = 0; nRow < GGPSGarminRetrieveRemoteDataDlg::kRows; ++nRow)
        for (const std::string& sStem : {std::string("mIDC_GPS_REMOTE_RETRIEVE_ITEM_RB"), std::string("mIDC_GPS_REMOTE_RETRIEVE_ITEM")})
            if (GControlPeer* pControl = ValueForKey(sStem + std::to_string(nRow)))
            {
                GtkWidget* pWidget = static_cast<GGtkControl*>(pControl)->Widget();
                pControl->ConnectAction([this, pWidget] { onClickedTaggedItem(pWidget); });
            }
}

// A widget named "12" gives 12. One without a name of its own reports its type name, such as
// "GtkLabel", and gives -1, as does a null sender.
int32_t MCGPSGarminRetrieveRemoteDlg::TagOf(GtkWidget* pSender)
{
    const char* pName = pSender != nullptr ? gtk_widget_get_name(pSender) : nullptr;
    if (pName == nullptr || *pName < '0' || *pName > '9')
        return -1;
    return static_cast<int32_t>(std::strtol(pName, nullptr, 10));
}

void MCGPSGarminRetrieveRemoteDlg::onClickedTaggedItem(GtkWidget* pSender)
{
    auto* pHost = dynamic_cast<GGPSGarminRetrieveRemoteDataDlgHost*>(hostedLogic());
    const int32_t nRow = TagOf(pSender);
    // Nothing happens without the expected host or a numeric tag.
    if (pHost == nullptr || nRow < 0)
        return;
    pHost->m_Dialog.OnCheckItem(nRow);
}
