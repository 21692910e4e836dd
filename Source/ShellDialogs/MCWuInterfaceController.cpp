#include "ShellDialogs/MCWuInterfaceController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/Views/GGtkControl.h"

#include <gtk/gtk.h>

namespace
{
void OnHelpClicked(GtkButton* /*pButton*/, gpointer pData)
{
    auto* pController = static_cast<MCWuInterfaceController*>(pData);
    if (ZIDIWattsUpInterface* pInterface = pController->rudInterfaceWindow())
        pInterface->OnHelp();
}
} // namespace

MCWuInterfaceController::MCWuInterfaceController(ZIDIWattsUpInterface* pInterface,
                                                 const std::string& sNibName)
    : m_pInterface(pInterface), m_pBuilder(MCNibLoader::loadObject(sNibName))
{
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GObject* pWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "window") : nullptr;
    if (pWindow != nullptr && GTK_IS_WINDOW(pWindow))
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    GObject* pHelp = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "mHelpButton") : nullptr;
    if (pHelp != nullptr && GTK_IS_BUTTON(pHelp))
        g_signal_connect(pHelp, "clicked", G_CALLBACK(OnHelpClicked), this);
    ConnectActions();
}

MCWuInterfaceController::~MCWuInterfaceController()
{
    m_pOutlets->Clear();
    if (m_pWindow && m_pWindow->window() != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow->window()));
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

// The peers fire only on the user's changes, not on those the logic makes.
void MCWuInterfaceController::ConnectActions()
{
    if (m_pBuilder == nullptr)
        return;
    for (std::size_t r = 0; r < ZIDIWattsUpInterface::kNumRows; ++r)
        if (GControlPeer* pCheck = ValueForKey("mCheck" + std::to_string(r)))
            pCheck->ConnectAction(
                [this, r]
                {
                    if (m_pInterface != nullptr)
                        m_pInterface->OnCheck(r);
                });
    if (GControlPeer* pSet = ValueForKey("mSetButton"))
        pSet->ConnectAction(
            [this]
            {
                if (m_pInterface != nullptr)
                    m_pInterface->OnSetButton();
            });
    if (GControlPeer* pDisplay = ValueForKey("mDisplayPopup"))
        pDisplay->ConnectAction(
            [this]
            {
                if (m_pInterface != nullptr)
                    m_pInterface->OnDisplayPopup();
            });
    if (GControlPeer* pRate = ValueForKey("mRateEdit"))
        pRate->ConnectTextChanged(
            [this]
            {
                if (m_pInterface != nullptr)
                    m_pInterface->OnRateTextChange();
            });
    if (GControlPeer* pThreshold = ValueForKey("mThresholdEdit"))
        pThreshold->ConnectTextChanged(
            [this]
            {
                if (m_pInterface != nullptr)
                    m_pInterface->OnThresholdTextChange();
            });
}

GControlPeer* MCWuInterfaceController::ValueForKey(const std::string& sOutletName)
{
    return m_pOutlets->ValueForKey(sOutletName);
}

void ZIDIWattsUpInterface::OSAttachController(std::shared_ptr<GControlHost> pController)
{
    m_pController = std::move(pController);
    if (auto* pWindows = dynamic_cast<MCWuInterfaceController*>(m_pController.get());
        pWindows && pWindows->window())
        SetWindowController(pWindows->window());
}
