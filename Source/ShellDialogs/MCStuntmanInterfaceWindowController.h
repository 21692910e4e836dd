#pragma once

#include "Dialogs/GControlHost.h"
#include "Platform/UI/GGtkOutlets.h"

#include <cstdint>
#include <memory>
#include <string>

class GGtkWindow;
class ZIDIStuntmanInterface;
typedef struct _GtkBuilder GtkBuilder;

// The wireless dynamics sensor's sensor-setup window: its layout's labels, a check box and a configure
// button per built-in sensor, and the memory, identify and help buttons, bound to the window logic.
class MCStuntmanInterfaceWindowController : public GControlHost
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    MCStuntmanInterfaceWindowController(ZIDIStuntmanInterface* pInterface, const std::string& sNibName);
    ~MCStuntmanInterfaceWindowController() override;
    MCStuntmanInterfaceWindowController(const MCStuntmanInterfaceWindowController&) = delete;
    MCStuntmanInterfaceWindowController& operator=(const MCStuntmanInterfaceWindowController&) = delete;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    ZIDIStuntmanInterface* coreWindow() const { return m_pInterface; }
    // The channel's calibration and units menu, popped up at the pointer.
    void onConfigure(uint64_t nChannel);

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCStuntmanInterfaceWindowController"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "StuntmanInterfaceWindow";

private:
    ZIDIStuntmanInterface* m_pInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
