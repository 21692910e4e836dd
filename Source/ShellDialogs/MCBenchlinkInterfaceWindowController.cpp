#include "ShellDialogs/MCBenchlinkInterfaceWindowController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Objects/EStdObjectType.h"
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"
#include "Platform/Base/GSystemLog.h"
#include "ShellDialogs/MCInterfaceFamilyState.h"

#include <gtk/gtk.h>

MCBenchlinkInterfaceWindowController::MCBenchlinkInterfaceWindowController(ZIDIInterface* pInterface,
                                                                           const std::string& sNibName)
    : MCSixChannelInterfaceWindowBase(pInterface, sNibName, "MCBenchlinkInterfaceWindowController")
{
    setFrameAutosaveName(kSavedFrameName);
    GSystemLog::Write(L"MCBenchlinkInterfaceWindowController awakeFromNib");
    initSensorViews();
    buildSensorPopupMenus(kStdObjectTypeSourceRUDBenchlink);
    setHelpPageID(kHelpPage);
    observePopupNotifications();
    bindCommonActions();
    if (GControlPeer* pCheckBox = ValueForKey("enhancedTimingCheckbox"))
        pCheckBox->ConnectAction([this] { onEnhancedTimingAccuracyCheck(); });
}

MCBenchlinkInterfaceWindowController::~MCBenchlinkInterfaceWindowController()
{
    GSystemLog::Write(L"dealloc Benchlink interface window");
}

const char* MCBenchlinkInterfaceWindowController::aliasForKey(const std::string& sOutletName) const
{
    return sOutletName == ZIDIBenchlinkInterface::kEnhancedTimingOutlet ? "enhancedTimingCheckbox" : nullptr;
}

void MCBenchlinkInterfaceWindowController::onEnhancedTimingAccuracyCheck()
{
    if (!MCInterfaceFamilyState::OlderInterface(sourceID()).m_bIsOlderInterface)
        return;
    if (auto* pInterface = dynamic_cast<ZIDIBenchlinkInterface*>(rudInterfaceWindow()))
        pInterface->OnEnhancedTimingCheckbox();
}

void MCBenchlinkInterfaceWindowController::updateControls()
{
    MCInterfaceWindowBase::updateControls();
    if (!MCInterfaceSensorMenus::HasManager())
        return;
    const bool bEnabled = !MCInterfaceSensorMenus::IsCollecting();
    const MCInterfaceFamilyState::SOlderInterface state = MCInterfaceFamilyState::OlderInterface(sourceID());
    if (!state.m_bIsOlderInterface)
        return;
    if (GtkWidget* pVersion = Widget("deviceOSVersionInfo"))
        SetLabel(pVersion, rudInterfaceWindow()->GetVersionInfo(true));
    rudInterfaceWindow()->EnableFirmwareUpdate();
    if (GtkWidget* pCheckBox = Widget("enhancedTimingCheckbox"); pCheckBox != nullptr && GTK_IS_TOGGLE_BUTTON(pCheckBox))
    {
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pCheckBox)) != static_cast<gboolean>(state.m_bEnhancedTiming))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pCheckBox), state.m_bEnhancedTiming);
        gtk_widget_set_sensitive(pCheckBox, bEnabled);
    }
    if (GtkWidget* pExtra = Widget("enhancedTimingExtraText"))
    {
        gtk_widget_set_sensitive(pExtra, bEnabled);
        GtkStyleContext* pStyle = gtk_widget_get_style_context(pExtra);
        if (bEnabled)
            gtk_style_context_remove_class(pStyle, "dim-label");
        else
            gtk_style_context_add_class(pStyle, "dim-label");
    }
    GtkWidget* pImage = Widget("analogOutWaveformImage");
    GtkWidget* pText = Widget("analogOutWaveformText");
    const std::string sPicture = MCInterfaceSensorMenus::WaveformPicture(state.m_nWaveform);
    for (GtkWidget* pWidget : {pImage, pText})
        if (pWidget != nullptr)
            gtk_widget_set_visible(pWidget, !sPicture.empty());
    if (pImage != nullptr && GTK_IS_IMAGE(pImage) && !sPicture.empty())
    {
        if (GdkPixbuf* pPixbuf = MCInterfaceSensorView::LoadPicture(sPicture, 48))
        {
            gtk_image_set_from_pixbuf(GTK_IMAGE(pImage), pPixbuf);
            g_object_unref(pPixbuf);
        }
        g_object_set_data_full(G_OBJECT(pImage), "tallyscope-picture", g_strdup(sPicture.c_str()), g_free);
    }
}
