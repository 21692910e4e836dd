#include "ShellDialogs/MCBluetoothSmartVC.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"
#include "Platform/Interfaces/ZIDIBluetoothSmartInterfaceWindowLinux.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"

#include <gtk/gtk.h>

#include <functional>
#include <utility>

namespace
{
using W = ZIDIBluetoothSmartInterfaceWindow;
} // namespace

MCBluetoothSmartVC::MCBluetoothSmartVC(ZIDIBluetoothSmartInterfaceWindow* pWindow)
    : m_gworldInterface(pWindow), m_pBuilder(MCNibLoader::loadObject(kNibName))
{
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GObject* pGtkWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "window") : nullptr;
    if (pGtkWindow == nullptr || !GTK_IS_WINDOW(pGtkWindow))
        return;
    m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pGtkWindow));
    const auto Bind = [this](const char* pOutlet, std::function<void()> action)
    {
        if (GControlPeer* pControl = ValueForKey(pOutlet))
            pControl->ConnectAction(std::move(action));
    };
    Bind(W::OutletName(W::kIdentifyButton), [pWindow] { pWindow->OnIdentify(); });
    Bind(W::OutletName(W::kSetNameButton), [pWindow] { pWindow->OnSetName(); });
    Bind(W::OutletName(W::kSelectionPopup), [pWindow] { pWindow->OnSelectionPopup(); });
    Bind(W::OutletName(W::kCalibrateButton), [pWindow] { pWindow->OnCalibration(); });
    Bind("mHelpButton", [pWindow] { pWindow->OnHelp(); });
    if (GControlPeer* pName = ValueForKey(W::OutletName(W::kNameEntryField)))
        pName->ConnectTextChanged([pWindow, pName] { pWindow->UserDidEditName(pName->StringValue()); });
}

MCBluetoothSmartVC::~MCBluetoothSmartVC()
{
    m_pOutlets->Clear();
    if (m_pWindow && m_pWindow->window() != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow->window()));
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

GControlPeer* MCBluetoothSmartVC::ValueForKey(const std::string& sOutletName)
{
    if (GControlPeer* pControl = m_pOutlets->ValueForKey(sOutletName))
        return pControl;
    return m_pOutlets->ValueForKey("_" + sOutletName);
}

void ZIDIBluetoothSmartInterfaceWindowLinux::AttachController(std::shared_ptr<GControlHost> pController)
{
    m_pController = std::move(pController);
    if (auto* pWindows = dynamic_cast<MCBluetoothSmartVC*>(m_pController.get());
        pWindows && pWindows->window())
        SetWindowController(pWindows->window());
}
