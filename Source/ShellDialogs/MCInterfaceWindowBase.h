#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Interfaces/MCInterfaceWindowController.h"
#include "Platform/Views/GGtkOutlets.h"
#include "ShellDialogs/MCInterfaceSensorView.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ZIDISource;
typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;

// The shell's half of every family's sensor-setup window: the utility window from the family's layout
// ("window"), transient for the document window, whose close box only hides it; a channel view per
// channel, refreshed from the acquisition manager; the identify and help buttons; and the window's frame
// kept under the family's saved-frame name in the platform settings. The family's logic reads and sets
// the window's controls by outlet name.
class MCInterfaceWindowBase : public GControlHost, public MCInterfaceWindowController
{
public:
    MCInterfaceWindowBase(ZIDIInterface* pInterface, const std::string& sNibName, std::string sClassName);
    ~MCInterfaceWindowBase() override;
    MCInterfaceWindowBase(const MCInterfaceWindowBase&) = delete;
    MCInterfaceWindowBase& operator=(const MCInterfaceWindowBase&) = delete;

    // -- MCInterfaceWindowController.
    std::shared_ptr<GGtkWindow> window() override { return m_pWindow; }
    GControlHost* controlHost() override { return this; }
    void updateControls() override;
    void updateSensorViews() override;
    void updateLiveReadouts() override;
    void populateAnalogCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    void populateDigitalCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    void populateCatalog(const std::vector<ZUZESensorRecord>& /*vSensors*/) override {}
    // --

    // -- GControlHost.
    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return m_sClassName; }
    void* DialogWindow() const override;
    cppstring WindowTitle() const override;
    void SetWindowTitle(const cppstring& sTitle) override;
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }
    // --

    ZIDIInterface* rudInterfaceWindow() const { return m_pInterface; }
    uint64_t sourceID() const;
    ZIDISource* sourcePtr() const;
    MCInterfaceSensorView* sensorViewForChannel(int32_t nChannel) const;
    const std::map<int32_t, std::unique_ptr<MCInterfaceSensorView>>& sensorViewsForChannels() const
    {
        return m_SensorViews;
    }
    int32_t currentPopupChannel() const { return m_nCurrentPopupChannel; }
    int32_t helpPageID() const { return m_nHelpPageID; }
    const std::string& savedFrameName() const { return m_sSavedFrameName; }

    void onIdentify();
    void onHelp();
    // A new menu for the channel's choose-sensor entry; none in the base.
    virtual GtkWidget* chooseSensorMenuForChannel(int32_t /*nChannel*/) { return nullptr; }

    // The layout's widget of that id, or null.
    GtkWidget* Widget(const char* pID) const;
    GtkBuilder* Builder() const { return m_pBuilder; }

protected:
    // Makes the view in the layout's container of that id and enters it under the channel; null when the
    // layout lacks it.
    MCInterfaceSensorView* AddSensorView(const char* pOutlet, int32_t nChannel, const char* pDragType);
    void setHelpPageID(int32_t nPage) { m_nHelpPageID = nPage; }
    void setCurrentPopupChannel(int32_t nChannel) { m_nCurrentPopupChannel = nChannel; }
    // The frame is restored from and saved under the name in the platform settings.
    void setFrameAutosaveName(std::string sName) { m_sSavedFrameName = std::move(sName); }
    // Follows every pop-up about to open, as long as the controller lives.
    void observePopupNotifications();
    virtual void handlePopupNotification(int32_t nTag);
    // An outlet answered under another name (the family's key lookup).
    virtual const char* aliasForKey(const std::string& /*sOutletName*/) const { return nullptr; }
    // Every channel view's pop-up enabled or disabled.
    void setSensorPopupsEnabled(bool bEnabled);

private:
    friend struct SInterfaceWindowSignals;
    void FrameChanged();
    void RestoreFrame();

    ZIDIInterface* m_pInterface;
    std::string m_sClassName;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
    std::map<int32_t, std::unique_ptr<MCInterfaceSensorView>> m_SensorViews;
    int32_t m_nCurrentPopupChannel = 1;
    int32_t m_nHelpPageID = 0;
    std::string m_sSavedFrameName;
    bool m_bFrameRestored = false;
    bool m_bObservingPopups = false;
};
