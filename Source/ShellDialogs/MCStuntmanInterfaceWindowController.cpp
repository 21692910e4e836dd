/*
 * Loads the sensor-setup window, binds its check boxes and buttons to ZIDIStuntmanInterface, and
 * pops up a calibration menu for each channel's configure button. The kSensors table drives the
 * bindings: a check box goes through OnCheckBox to the interface's handler, a configure button
 * through onConfigure. The controller holds the interface as a plain pointer, which must outlive
 * the window's clicks. OSAttachController, a method of the interface, closes the circle by storing
 * the controller there.
 */
#include "ShellDialogs/MCStuntmanInterfaceWindowController.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Platform/UI/GGtkPopupMenu.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace
{
// One built-in sensor: its channel number and the outlets of its two controls.
struct SSensorOutlets
{
    uint64_t m_nChannel;
    const char* m_pCheckBox;
    const char* m_pConfigure;
};

// The channels do not follow the axis letters: X is 5, Y is 4 and Z is 6. A new row also needs a
// case in OnCheckBox, or its check box does nothing.
constexpr SSensorOutlets kSensors[] = {
    {7, "mIDC_SENSOR_SETUP_STUNTMAN_FORCE", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_FORCE"},
    {5, "mIDC_SENSOR_SETUP_STUNTMAN_ACCX", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCX"},
    {4, "mIDC_SENSOR_SETUP_STUNTMAN_ACCY", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCY"},
    {6, "mIDC_SENSOR_SETUP_STUNTMAN_ACCZ", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ACCZ"},
    {3, "mIDC_SENSOR_SETUP_STUNTMAN_ALTIMETER", "mIDC_SENSOR_SETUP_STUNTMAN_CONFIGURE_ALTIMETER"},
};

// The logic's handler of the channel's check box.
void OnCheckBox(ZIDIStuntmanInterface* pInterface, uint64_t nChannel)
{
    switch (nChannel)
    {
    case 7:
        pInterface->OnForce();
        break;
    case 5:
        pInterface->OnAccX();
        break;
    case 4:
        pInterface->OnAccY();
        break;
    case 6:
        pInterface->OnAccZ();
        break;
    case 3:
        pInterface->OnAltimeter();
        break;
    default:
        break;
    }
}
} // namespace

MCStuntmanInterfaceWindowController::MCStuntmanInterfaceWindowController(ZIDIStuntmanInterface* pInterface,
                                                                         const std::string& sNibName)
    : m_pInterface(pInterface), m_pBuilder(MCNibLoader::loadObject(sNibName))
{
    // Made even when the layout failed to load, because the destructor and ValueForKey use it
    // without a check.
    m_pOutlets = std::make_unique<GGtkOutlets>(m_pBuilder);
    GObject* pWindow = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, "window") : nullptr;
    if (pWindow != nullptr && GTK_IS_WINDOW(pWindow))
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    // Past this point the interface is not null, which the lambdas below rely on when they call it
    // unchecked.
    if (m_pInterface == nullptr || !m_pWindow)
        return;
    const auto bind = [this](const char* pOutlet, std::function<void()> action)
    {
        if (GControlPeer* pControl = ValueForKey(pOutlet))
            pControl->ConnectAction(std::move(action));
    };
    for (const SSensorOutlets& sensor : kSensors)
    {
        bind(sensor.m_pCheckBox,
             [this, nChannel = sensor.m_nChannel] { OnCheckBox(m_pInterface, nChannel); });
        bind(sensor.m_pConfigure, [this, nChannel = sensor.m_nChannel] { onConfigure(nChannel); });
    }
    bind("mIDC_SENSOR_SETUP_STUNTMAN_MEMORY", [this] { m_pInterface->OnExamineMemory(); });
    bind("mIDC_IDENTIFY", [this] { m_pInterface->OnIdentify(); });
    bind("mHelpButton", [this] { m_pInterface->OnHelp(); });
}

MCStuntmanInterfaceWindowController::~MCStuntmanInterfaceWindowController()
{
    // The order matters: the outlets are cleared while their widgets still exist, then the window
    // is destroyed, then the builder is released. GTK keeps its own reference to a top-level
    // window, so releasing the builder alone would not close it.
    m_pOutlets->Clear();
    if (m_pWindow && m_pWindow->window() != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow->window()));
    m_pWindow.reset();
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

void MCStuntmanInterfaceWindowController::updateSensorControls()
{
    m_pInterface->UpdateSensorControls();
}

void MCStuntmanInterfaceWindowController::updateAllSensorPopups()
{
    // The configure menus hold no state between clicks, so refreshing the controls is all there is
    // to do here.
    m_pInterface->UpdateSensorControls();
}

void MCStuntmanInterfaceWindowController::onConfigure(uint64_t nChannel)
{
    if (m_pInterface == nullptr)
        return;
    const uint64_t nSourceID = m_pInterface->GetSourceID();
    std::vector<cppstring> vItems;
    std::vector<bool> vEnabled;
    std::vector<bool> vMarked;
    int32_t nDefault = -1;
    ZIDIInterface::GetCalibrationMenuForChannel(nSourceID, nChannel, &vItems, &vEnabled, &vMarked, &nDefault);
    // The menu is built again at every click, so the choice is matched against the items as they were.
    GGtkPopupMenu::PopUpAtPointer(
        vItems,
        [nSourceID, nChannel, vItems](const SXMenuItem& item)
        { ZIDIInterface::DoActionFromCalibrationMenu(nSourceID, nChannel, vItems, item.m_sTitle); },
        [] {});
}

GControlPeer* MCStuntmanInterfaceWindowController::ValueForKey(const std::string& sOutletName)
{
    return m_pOutlets->ValueForKey(sOutletName);
}

// Defined here, where the controller's full type is known. A controller of another kind is still
// kept in m_pController, but m_pInterfaceController is then empty; one whose layout failed to load
// has no window to hand on.
void ZIDIStuntmanInterface::OSAttachController(std::shared_ptr<GControlHost> pController)
{
    m_pController = std::move(pController);
    auto pWindows = std::dynamic_pointer_cast<MCStuntmanInterfaceWindowController>(m_pController);
    m_pInterfaceController = pWindows;
    if (pWindows && pWindows->window())
        SetWindowController(pWindows->window());
}
