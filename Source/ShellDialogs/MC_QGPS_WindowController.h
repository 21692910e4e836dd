#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <string>

class GGtkWindow;
class GMBLQGPSInterface;
typedef struct _GtkBuilder GtkBuilder;

// The GPS sensor's sensor-setup window: its layout's labels by outlet name (mLatitude, mLongitude,
// mAltitude, mInfo, mAccuracy, mNumSats and deviceOSVersionInfo), which the core window logic fills.
class MC_QGPS_WindowController : public GControlHost
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    MC_QGPS_WindowController(GMBLQGPSInterface* pInterface, const std::string& sNibName);
    ~MC_QGPS_WindowController() override;
    MC_QGPS_WindowController(const MC_QGPS_WindowController&) = delete;
    MC_QGPS_WindowController& operator=(const MC_QGPS_WindowController&) = delete;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    GMBLQGPSInterface* coreWindow() const { return m_pInterface; }
    // The core fills the controls itself.
    void updateControls() {}

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MC_QGPS_WindowController"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "GPS-QuorbelInterfaceWindow";

private:
    GMBLQGPSInterface* m_pInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
