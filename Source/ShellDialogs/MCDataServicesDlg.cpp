/*
 * Wires the data-sharing window to a GDataServicesDlg and resizes the window around its
 * explanation box. setupDialog ignores its argument and hands over to setupDlg, which makes the
 * logic, initializes it on this controller and then connects the controls. From then on user
 * actions go straight to the logic, except the disclosure button, which stays in this class.
 */
#include "ShellDialogs/MCDataServicesDlg.h"

#include "DataServer/GDataServicesDlg.h"
#include "Dialogs/Framework/GControlPeer.h"

#include <gtk/gtk.h>

#include <functional>
#include <utility>

MCDataServicesDlg::MCDataServicesDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCDataServicesDlg")
{
}

void MCDataServicesDlg::setupDialog(void*)
{
    setupDlg();
}

void MCDataServicesDlg::setupDlg()
{
    // m_pLogic only borrows the object: SetDialogLogic passes ownership to the base class, whose
    // destructor deletes it.
    m_pLogic = new GDataServicesDlg();
    SetDialogLogic(m_pLogic);
    m_pLogic->Initialize(this);
    GDataServicesDlg* pLogic = m_pLogic;
    const std::pair<GControlID, std::function<void()>> actions[] = {
        {IDC_DS_ENABLE_CHECK, [pLogic] { pLogic->OnStartStopDataServices(); }},
        {IDC_DS_COPYURL_BUTTON, [pLogic] { pLogic->OnCopyURL(); }},
        {IDC_DS_ALLOWS_RC_CHECK, [pLogic] { pLogic->OnAllowRemoteControl(); }},
        {IDC_DS_APPLY_PORT, [pLogic] { pLogic->OnApplyPortNum(); }},
        {IDC_DS_USE_DYNAMIC_PORT_CHECK, [pLogic] { pLogic->OnDynamicPortCheck(); }},
        {IDC_DS_SERVE_TO_NETWORK_CHECK, [pLogic] { pLogic->OnServeToNetwork(); }},
    };
    // An outlet the layout lacks gives null and is passed over.
    for (const auto& [nID, action] : actions)
        if (GControlPeer* pControl = ValueForKey(OutletNameForControlID(nID)))
            pControl->ConnectAction(action);
    if (GControlPeer* pPort = ValueForKey(OutletNameForControlID(IDC_DS_PORT_NUMBER_EDIT)))
        pPort->ConnectTextChanged([pLogic] { pLogic->OnPortNumber(); });
    // The swapped connect passes this as the handler's first argument; as the signal's data it
    // also lets the base destructor disconnect it.
    if (GObject* pDisclosure = gtk_builder_get_object(Builder(), "_infoDisclosure"))
        g_signal_connect_swapped(pDisclosure, "toggled",
                                 G_CALLBACK(+[](MCDataServicesDlg* pSelf) { pSelf->onInfoDisclosure(); }), this);
}

void MCDataServicesDlg::onInfoDisclosure()
{
    auto* pDisclosure = GTK_TOGGLE_BUTTON(gtk_builder_get_object(Builder(), "_infoDisclosure"));
    auto* pInfoBox = GTK_WIDGET(gtk_builder_get_object(Builder(), "_infoBox"));
    GtkWindow* pWindow = dialogWindow();
    if (pDisclosure == nullptr || pInfoBox == nullptr || pWindow == nullptr)
        return;
    const bool bOpen = gtk_toggle_button_get_active(pDisclosure) != FALSE;
    int nWidth = 0;
    int nHeight = 0;
    gtk_window_get_size(pWindow, &nWidth, &nHeight);
    // The top edge stays; the bottom edge moves by the box's height.
    gtk_widget_set_visible(pInfoBox, bOpen);
    // A window 400 high opens to 566 and closes back to 400. At 150, closing would give -16, so
    // the floor of 1 keeps the size positive, as GTK demands.
    gtk_window_resize(pWindow, nWidth, bOpen ? nHeight + kInfoBoxHeight : std::max(1, nHeight - kInfoBoxHeight));
}
