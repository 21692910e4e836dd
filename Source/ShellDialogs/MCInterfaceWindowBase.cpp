/*
 * Builds a sensor-setup window from its layout and keeps it in step with the acquisition side. The
 * constructor loads the layout, wraps its "window" widget and wires the signals; derived classes
 * then add channel views, a saved-frame name and, if wanted, pop-up observation. Later refreshes
 * look the source up again by ID each time, so a vanished source ends the refresh early instead of
 * leaving a stale pointer. Moves and resizes are saved only after the first visible refresh has
 * restored the stored frame.
 */
#include "ShellDialogs/MCInterfaceWindowBase.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/Preferences/GPlatformSettings.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <cstdio>

struct SInterfaceWindowSignals
{
    static gboolean OnDelete(GtkWidget* pWindow, GdkEvent*, gpointer)
    {
        // The close box only hides the window; the interface shows it again.
        gtk_widget_hide(pWindow);
        // TRUE stops GTK's default handling, which would destroy the window while the wrapper and
        // the outlets still refer to it.
        return TRUE;
    }
    static gboolean OnConfigure(GtkWidget*, GdkEvent*, gpointer pController)
    {
        static_cast<MCInterfaceWindowBase*>(pController)->FrameChanged();
        // FALSE lets GTK go on handling the event; this handler only observes the new geometry.
        return FALSE;
    }
    static void OnPopup(void* pController, int32_t nTag)
    {
        static_cast<MCInterfaceWindowBase*>(pController)->handlePopupNotification(nTag);
    }
};

// Can finish with no window: if the layout has no "window" widget, m_pWindow stays empty and no
// signal is connected, so callers must test window() before using the controller. With a null
// interface the window exists, but the identify and help buttons get no action.
MCInterfaceWindowBase::MCInterfaceWindowBase(ZIDIInterface* pInterface, const std::string& sNibName,
                                             std::string sClassName)
    : m_pInterface(pInterface), m_sClassName(std::move(sClassName)), m_pBuilder(MCNibLoader::loadObject(sNibName))
{
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GtkWidget* pWindow = Widget("window");
    if (pWindow == nullptr || !GTK_IS_WINDOW(pWindow))
        return;
    m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    gtk_window_set_type_hint(GTK_WINDOW(pWindow), GDK_WINDOW_TYPE_HINT_UTILITY);
    const std::shared_ptr<MCWindowController>& pMain =
        TallyscopeAppController::appController().mainWindowController();
    if (pMain && pMain->window() != nullptr && pMain->window()->window() != nullptr)
        gtk_window_set_transient_for(GTK_WINDOW(pWindow), pMain->window()->window());
    g_signal_connect(pWindow, "delete-event", G_CALLBACK(SInterfaceWindowSignals::OnDelete), nullptr);
    // This handler carries the controller as its data, which lets the destructor find and
    // disconnect it by that pointer.
    g_signal_connect(pWindow, "configure-event", G_CALLBACK(SInterfaceWindowSignals::OnConfigure), this);
    if (m_pInterface == nullptr)
        return;
    if (GControlPeer* pIdentify = ValueForKey("mIDC_IDENTIFY"))
        pIdentify->ConnectAction([this] { onIdentify(); });
    if (GControlPeer* pHelp = ValueForKey("mHelpButton"))
        pHelp->ConnectAction([this] { onHelp(); });
}

// Teardown order matters. The pop-up observer goes first so that no notice reaches a dying object,
// then the channel views, which must not outlive their layout containers, then the outlets and the
// window, and last the builder reference.
MCInterfaceWindowBase::~MCInterfaceWindowBase()
{
    if (m_bObservingPopups)
        MCInterfaceSensorMenus::RemovePopupObserver(this);
    m_SensorViews.clear();
    m_pOutlets->Clear();
    if (m_pWindow && m_pWindow->window() != nullptr)
    {
        // Disconnected before closing, so a late configure event cannot call FrameChanged on a
        // half-destroyed controller.
        g_signal_handlers_disconnect_by_data(m_pWindow->window(), this);
        m_pWindow->Close();
    }
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

GtkWidget* MCInterfaceWindowBase::Widget(const char* pID) const
{
    GObject* pObject = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, pID) : nullptr;
    return pObject != nullptr && GTK_IS_WIDGET(pObject) ? GTK_WIDGET(pObject) : nullptr;
}

GControlPeer* MCInterfaceWindowBase::ValueForKey(const std::string& sOutletName)
{
    // An alias is applied once and its result is not looked up as a key again, so an override must
    // return the final outlet name.
    if (const char* pAlias = aliasForKey(sOutletName))
        return m_pOutlets->ValueForKey(pAlias);
    return m_pOutlets->ValueForKey(sOutletName);
}

void* MCInterfaceWindowBase::DialogWindow() const
{
    return m_pWindow ? m_pWindow->window() : nullptr;
}

cppstring MCInterfaceWindowBase::WindowTitle() const
{
    return m_pWindow ? m_pWindow->Title() : cppstring();
}

void MCInterfaceWindowBase::SetWindowTitle(const cppstring& sTitle)
{
    if (m_pWindow)
        m_pWindow->SetTitle(sTitle);
}

uint64_t MCInterfaceWindowBase::sourceID() const
{
    return m_pInterface != nullptr ? m_pInterface->GetSourceID() : 0;
}

ZIDISource* MCInterfaceWindowBase::sourcePtr() const
{
    // The brains are tested before the lookup; a null result means that either there is no brain
    // or the source was not found, and callers treat both alike.
    return GetAppBrain() != nullptr && DevUZABrain(false) != nullptr ? ZIDIBrain::GetSourceByID(sourceID(), false)
                                                                     : nullptr;
}

MCInterfaceSensorView* MCInterfaceWindowBase::sensorViewForChannel(int32_t nChannel) const
{
    const auto found = m_SensorViews.find(nChannel);
    return found != m_SensorViews.end() ? found->second.get() : nullptr;
}

MCInterfaceSensorView* MCInterfaceWindowBase::AddSensorView(const char* pOutlet, int32_t nChannel,
                                                            const char* pDragType)
{
    GtkWidget* pContainer = Widget(pOutlet);
    if (pContainer == nullptr || !GTK_IS_CONTAINER(pContainer))
        return nullptr;
    auto pView = std::make_unique<MCInterfaceSensorView>(pContainer);
    pView->setSourceID(sourceID());
    pView->setChannel(nChannel);
    // The channel doubles as the pop-up's tag, which is how handlePopupNotification can store a
    // received tag as the current channel.
    pView->setPopupTag(nChannel);
    if (pDragType != nullptr)
        pView->setDragType(pDragType);
    MCInterfaceSensorView* pRaw = pView.get();
    // Adding a channel that is already present replaces its view and destroys the old one, so
    // pointers handed out earlier for that channel become invalid.
    m_SensorViews[nChannel] = std::move(pView);
    return pRaw;
}

void MCInterfaceWindowBase::onIdentify()
{
    if (m_pInterface != nullptr)
        m_pInterface->OnIdentify();
}

void MCInterfaceWindowBase::onHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(m_nHelpPageID));
}

void MCInterfaceWindowBase::setSensorPopupsEnabled(bool bEnabled)
{
    for (const auto& [nChannel, pView] : m_SensorViews)
        if (pView->sensorPopupButton() != nullptr)
            gtk_widget_set_sensitive(pView->sensorPopupButton(), bEnabled);
}

void MCInterfaceWindowBase::updateControls()
{
    // Restoring waits until the window is visible, and this test also guarantees the non-null
    // m_pWindow that RestoreFrame uses unchecked.
    if (m_pWindow && m_pWindow->IsVisible())
        RestoreFrame();
    // A non-zero ID also proves that m_pInterface is set, since sourceID() gives 0 without one;
    // the calls through it below rely on that.
    if (sourceID() == 0)
        return;
    ZIDIBrain* pManager = GetAppBrain() != nullptr ? DevUZABrain(false) : nullptr;
    if (pManager == nullptr)
    {
        GSystemLog::Write(L"*** Interface window is trying to access the app brains, and nobody's home");
        GSystemLog::Write(L"*** Interface window is trying to access its source, and nobody's home");
        return;
    }
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(sourceID(), false);
    if (pSource == nullptr)
    {
        GSystemLog::Write(L"*** Interface window is trying to access its source, and nobody's home");
        return;
    }
    if (GtkWidget* pIdentify = Widget("mIDC_IDENTIFY"))
        gtk_widget_set_sensitive(pIdentify, !pSource->IsOfflinePlaceholder() && !pSource->RUDIsCollecting());
    if (GtkWidget* pVersion = Widget("deviceOSVersionInfo"); pVersion != nullptr && GTK_IS_LABEL(pVersion))
        gtk_label_set_text(GTK_LABEL(pVersion),
                           GTextUtils::ConvertUTF16WideStringToUTF8String(m_pInterface->GetVersionInfo(true)).c_str());
    // Sensors cannot be changed from the pop-ups while the manager is collecting; the next refresh
    // after collection enables them again.
    setSensorPopupsEnabled(!pManager->m_bCollecting);
    m_pInterface->UpdateTitle();
}

void MCInterfaceWindowBase::updateSensorViews()
{
    if (sourcePtr() == nullptr)
        return;
    // The lambda dispatches to the virtual chooseSensorMenuForChannel, so a derived window
    // supplies its own menu for each channel. It captures this and must not be kept beyond the
    // controller's life.
    const MCInterfaceSensorView::MenuProvider provider = [this](int32_t nChannel)
    { return chooseSensorMenuForChannel(nChannel); };
    for (const auto& [nChannel, pView] : m_SensorViews)
        pView->updateSensorContent(sourceID(), provider);
}

void MCInterfaceWindowBase::updateLiveReadouts()
{
    for (const auto& [nChannel, pView] : m_SensorViews)
        pView->updateLiveReadout();
}

void MCInterfaceWindowBase::observePopupNotifications()
{
    // The flag tells the destructor to remove the observer; registering without it would leave a
    // dangling pointer in the observer list.
    m_bObservingPopups = true;
    MCInterfaceSensorMenus::AddPopupObserver(this, &SInterfaceWindowSignals::OnPopup);
}

void MCInterfaceWindowBase::handlePopupNotification(int32_t nTag)
{
    m_nCurrentPopupChannel = nTag;
    GSystemLog::Write(L"Got popup notification. Popup tag is: " + std::to_wstring(nTag));
}

void MCInterfaceWindowBase::FrameChanged()
{
    // Nothing is saved before RestoreFrame has run, because the configure events sent while the
    // window first appears would overwrite the stored frame with the layout's default one.
    if (m_sSavedFrameName.empty() || !m_bFrameRestored || !m_pWindow)
        return;
    const SWindowFrame frame = m_pWindow->Frame();
    char text[64];
    // A window at 40,60 sized 300 by 200 is stored as "40,60,300,200". Four 32-bit values of up to
    // 11 characters, three commas and the terminator need 48 bytes, so 64 suffice.
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", frame.x, frame.y, frame.width, frame.height);
    std::string sOld;
    // Writes only when the text differs, as configure events arrive in quick succession during a
    // drag and may repeat the same frame.
    if (!GPlatformSettings::Read(m_sSavedFrameName, &sOld) || sOld != text)
        GPlatformSettings::Write(m_sSavedFrameName, text);
}

void MCInterfaceWindowBase::RestoreFrame()
{
    if (m_bFrameRestored)
        return;
    // Set even when no frame is stored or the text is unusable, since this flag is also what
    // permits FrameChanged to start saving.
    m_bFrameRestored = true;
    std::string sFrame;
    if (m_sSavedFrameName.empty() || !GPlatformSettings::Read(m_sSavedFrameName, &sFrame))
        return;
    SWindowFrame frame;
    // All four numbers must parse and the size must be positive: "40,60,300" yields three and is
    // ignored, as is "40,60,0,200". The position is not checked, so negative coordinates pass, as
    // a monitor to the left of the main one can need.
    if (std::sscanf(sFrame.c_str(), "%d,%d,%d,%d", &frame.x, &frame.y, &frame.width, &frame.height) == 4 &&
        frame.width > 0 && frame.height > 0)
        m_pWindow->SetFrame(frame);
}
