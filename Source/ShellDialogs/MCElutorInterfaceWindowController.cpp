/*
 * Builds the window from its GtkBuilder layout, finds controls by outlet name and passes a help
 * click on to the ZIDIElutorInterface. The interface shares ownership of the controller through
 * OSAttachController, while the controller keeps a raw pointer back, so the two do not keep each
 * other alive.
 */
#include "ShellDialogs/MCElutorInterfaceWindowController.h"

#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"

#include <gtk/gtk.h>

namespace
{
void OnHelpClicked(GtkButton* /*pButton*/, gpointer pData)
{
    static_cast<MCElutorInterfaceWindowController*>(pData)->onHelp();
}
} // namespace

MCElutorInterfaceWindowController::MCElutorInterfaceWindowController(ZIDIElutorInterface* pInterface,
                                                                     const std::string& sNibName)
    : m_pInterface(pInterface), m_pBuilder(MCNibLoader::loadObject(sNibName))
{
    // Made even when the layout failed to load, since ValueForKey and the destructor use
    // m_pOutlets without a null check.
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GObject* pWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "window") : nullptr;
    if (pWindow != nullptr && GTK_IS_WINDOW(pWindow))
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    GObject* pHelp = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "mHelpButton") : nullptr;
    if (pHelp != nullptr && GTK_IS_BUTTON(pHelp))
        g_signal_connect(pHelp, "clicked", G_CALLBACK(OnHelpClicked), this);
}

MCElutorInterfaceWindowController::~MCElutorInterfaceWindowController()
{
    m_pOutlets->Clear();
    // GTK holds its own reference to a top-level window, so releasing the builder alone would
    // leave it open.
    if (m_pWindow && m_pWindow->window() != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow->window()));
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

void MCElutorInterfaceWindowController::onHelp()
{
    if (m_pInterface != nullptr)
        m_pInterface->OnHelp();
}

GControlPeer* MCElutorInterfaceWindowController::ValueForKey(const std::string& sOutletName)
{
    return m_pOutlets->ValueForKey(sOutletName);
}

void ZIDIElutorInterface::OSAttachController(std::shared_ptr<GControlHost> pController)
{
    m_pController = std::move(pController);
    // A host of another class, or one without a window, is still kept but sets no window
    // controller.
    if (auto* pWindows = dynamic_cast<MCElutorInterfaceWindowController*>(m_pController.get());
        pWindows && pWindows->window())
        SetWindowController(pWindows->window());
}
