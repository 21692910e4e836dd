/*
 * Loads the GPS sensor window from its layout, serves its controls by outlet name and destroys the
 * window along with the controller. Attaching a controller to the interface also passes on the
 * controller's window, if it has one.
 */
#include "ShellDialogs/MC_QGPS_WindowController.h"

#include "GPS/GMBLQGPSInterface.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"

#include <gtk/gtk.h>

MC_QGPS_WindowController::MC_QGPS_WindowController(GMBLQGPSInterface* pInterface, const std::string& sNibName)
    : m_pInterface(pInterface), m_pBuilder(MCNibLoader::loadObject(sNibName))
{
    // Made even without a builder, so ValueForKey and the destructor can use it without a null
    // check.
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GObject* pWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "window") : nullptr;
    if (pWindow != nullptr && GTK_IS_WINDOW(pWindow))
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
}

MC_QGPS_WindowController::~MC_QGPS_WindowController()
{
    // The outlets let go before their widgets are destroyed. GTK keeps its own reference to a
    // top-level window, so releasing the builder alone would not close it.
    m_pOutlets->Clear();
    if (m_pWindow && m_pWindow->window() != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow->window()));
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

GControlPeer* MC_QGPS_WindowController::ValueForKey(const std::string& sOutletName)
{
    return m_pOutlets->ValueForKey(sOutletName);
}

void GMBLQGPSInterface::OSAttachController(std::shared_ptr<GControlHost> pController)
{
    m_pController = std::move(pController);
    if (auto* pWindows = dynamic_cast<MC_QGPS_WindowController*>(m_pController.get());
        pWindows && pWindows->window())
        SetWindowController(pWindows->window());
}
