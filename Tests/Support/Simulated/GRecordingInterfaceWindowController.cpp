/*
 * Gives the interface code recording controllers in place of its usual ones, with real GTK windows
 * if asked. StRecordingInterfaceControllers installs a maker that builds a controller for each
 * request and shares it between the caller and m_vMade.
 */
#include "Support/Simulated/GRecordingInterfaceWindowController.h"

#include "Platform/UI/GGtkWindow.h"

#include <gtk/gtk.h>

GRecordingInterfaceWindowController::GRecordingInterfaceWindowController(std::string sControllerClass,
                                                                         std::string sNibName,
                                                                         bool bWithWindow)
    : m_sControllerClass(std::move(sControllerClass)), m_sNibName(std::move(sNibName))
{
    if (bWithWindow)
    {
        // A new GTK window stays hidden until it is shown, so the default size takes effect then.
        GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(pWindow), 200, 120);
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    }
}

GRecordingInterfaceWindowController::~GRecordingInterfaceWindowController()
{
    if (m_pWindow)
        m_pWindow->Close();
}

void GRecordingInterfaceWindowController::SetWindowShown(bool bShown)
{
    // Does nothing for a controller made without a window, or when its GGtkWindow has no GTK
    // window.
    if (!m_pWindow || m_pWindow->window() == nullptr)
        return;
    if (bShown)
        gtk_widget_show(GTK_WIDGET(m_pWindow->window()));
    else
        gtk_widget_hide(GTK_WIDGET(m_pWindow->window()));
}

StRecordingInterfaceControllers::StRecordingInterfaceControllers(bool bWithWindows)
{
    MCInterfaceWindowController::setMaker(
        [this, bWithWindows](ZIDIInterface*, const std::string& sControllerClass, const std::string& sNibName)
        {
            auto pController = std::make_shared<GRecordingInterfaceWindowController>(sControllerClass,
                                                                                     sNibName, bWithWindows);
            // Keeps the controller alive, so a test can read its calls after the interface has let
            // go of it.
            m_vMade.push_back(pController);
            return pController;
        });
}

StRecordingInterfaceControllers::~StRecordingInterfaceControllers()
{
    // The maker captured this object, so it must not stay installed after it.
    MCInterfaceWindowController::setMaker(nullptr);
}
