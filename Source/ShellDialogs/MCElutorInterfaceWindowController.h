#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <string>

class GGtkWindow;
class ZIDIElutorInterface;
typedef struct _GtkBuilder GtkBuilder;

// The chromatograph's sensor-setup window: its layout's labels mGCInterfaceInfo and mGCInterfaceVersion,
// which the core window logic fills, and the help button.
class MCElutorInterfaceWindowController : public GControlHost
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    MCElutorInterfaceWindowController(ZIDIElutorInterface* pInterface, const std::string& sNibName);
    ~MCElutorInterfaceWindowController() override;
    MCElutorInterfaceWindowController(const MCElutorInterfaceWindowController&) = delete;
    MCElutorInterfaceWindowController& operator=(const MCElutorInterfaceWindowController&) = delete;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    ZIDIElutorInterface* coreWindow() const { return m_pInterface; }
    void onHelp();

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCElutorInterfaceWindowController"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "ElutorInterfaceWindow";

private:
    ZIDIElutorInterface* m_pInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
