#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <string>

class GGtkWindow;
class ZIDIWattsUpInterface;
typedef struct _GtkBuilder GtkBuilder;

// The power meter's sensor-setup window: the channel check boxes mCheck0 to mCheck4, the description
// mInfoStatic, the user settings mRateEdit, mThresholdEdit and mDisplayPopup with mSetButton, and help. Each
// control's action goes to the window logic.
class MCWuInterfaceController : public GControlHost
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    MCWuInterfaceController(ZIDIWattsUpInterface* pInterface, const std::string& sNibName);
    ~MCWuInterfaceController() override;
    MCWuInterfaceController(const MCWuInterfaceController&) = delete;
    MCWuInterfaceController& operator=(const MCWuInterfaceController&) = delete;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    ZIDIWattsUpInterface* rudInterfaceWindow() const { return m_pInterface; }

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCWuInterfaceController"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "WattsUpInterface";

private:
    void ConnectActions();

    ZIDIWattsUpInterface* m_pInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
