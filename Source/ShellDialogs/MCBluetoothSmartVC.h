#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <string>

class GGtkWindow;
class ZIDIBluetoothSmartInterfaceWindow;
typedef struct _GtkBuilder GtkBuilder;

// The wireless sensor's setup window ("BluetoothSmart" layout, outlets by their ids): its buttons, its
// pop-up and the name field's every change reach the window logic. The model field's id carries one more
// leading underscore, which a look-up also tries.
class MCBluetoothSmartVC : public GControlHost
{
public:
    // Loads the layout; without it (or without a display) the controller has no window.
    explicit MCBluetoothSmartVC(ZIDIBluetoothSmartInterfaceWindow* pWindow);
    ~MCBluetoothSmartVC() override;
    MCBluetoothSmartVC(const MCBluetoothSmartVC&) = delete;
    MCBluetoothSmartVC& operator=(const MCBluetoothSmartVC&) = delete;

    const std::shared_ptr<GGtkWindow>& window() const { return m_pWindow; }
    ZIDIBluetoothSmartInterfaceWindow* gworldInterface() const { return m_gworldInterface; }

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "MCBluetoothSmartVC"; }
    bool IsFirstResponder(const GControlPeer& /*control*/) const override { return false; }
    bool MakeFirstResponder(GControlPeer& /*control*/) override { return false; }

    static constexpr const char* kNibName = "BluetoothSmart";

private:
    ZIDIBluetoothSmartInterfaceWindow* m_gworldInterface;
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<GGtkOutlets> m_pOutlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
};
