/*
 * Runs the wireless sensor's setup window against either a real layout or a set of controls in
 * memory. Construction fills the memory store and then asks the shell for a window. After that,
 * each write goes to the host chosen by GetPlatformWindowImplementation, so the update code is the
 * same in both cases. A sensor update sets the box title and sensor name, then runs the live
 * reading and control updates in turn.
 */
#include "Platform/Interfaces/ZIDIBluetoothSmartInterfaceWindowLinux.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/QBXSimpleControl.h"
#include "Lumo/HWInterface.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GShellServices.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <utility>

namespace
{
using W = ZIDIBluetoothSmartInterfaceWindow;

// Gives the kind of control to create in memory for each outlet. A control not named here becomes
// a label, so a new interactive one needs its own case.
EControlKind KindOf(W::EControl eControl)
{
    switch (eControl)
    {
    case W::kNameEntryField:
        return EControlKind::kTextField;
    case W::kSetNameButton:
    case W::kIdentifyButton:
    case W::kCalibrateButton:
        return EControlKind::kPushButton;
    case W::kBatteryLevel:
        return EControlKind::kLevelIndicator;
    case W::kSelectionPopup:
        return EControlKind::kPopUpButton;
    case W::kSensorControlBox:
    case W::kSensorControlBoxTitle:
        return EControlKind::kBox;
    default:
        return EControlKind::kLabel;
    }
}

// Finds the sensor on channel 1 of the source. The result can be null, for instance when there is
// no sensor manager, and callers must check it.
const ZIDISensor* ChannelSensor(uint64_t nSourceID)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    return pManager != nullptr ? pManager->GetSensorForChannelIndex(nSourceID, 1) : nullptr;
}
} // namespace

// Lets shared code obtain this platform's subclass without naming it. The controls are already set
// up when the object is returned.
ZIDIInterface* ZIDIBluetoothSmartInterfaceWindow::PlatformInterfaceWindow(GStdObject* pParent,
                                                                          uint64_t nSourceID)
{
    return new ZIDIBluetoothSmartInterfaceWindowLinux(pParent, nSourceID);
}

ZIDIBluetoothSmartInterfaceWindowLinux::ZIDIBluetoothSmartInterfaceWindowLinux(GStdObject* pParent,
                                                                               uint64_t nSourceID)
    : ZIDIBluetoothSmartInterfaceWindow(pParent, nSourceID)
{
    // Called from this constructor because a virtual call made in the base constructor would not
    // reach this class's override.
    OSInitialize();
}

ZIDIBluetoothSmartInterfaceWindowLinux::~ZIDIBluetoothSmartInterfaceWindowLinux()
{
    // The controller is released only after OSDestroy, so it still exists while the window is torn
    // down.
    OSDestroy();
    m_pController.reset();
}

bool ZIDIBluetoothSmartInterfaceWindowLinux::OSInitialize()
{
    auto* pStore = dynamic_cast<GHeadlessControlStore*>(OSControlHost());
    if (pStore == nullptr)
        return false;
    // Relies on the control values running without gaps from 0 to kControlCount - 1. Controls
    // already in the store are kept.
    for (size_t n = 0; n < kControlCount; ++n)
    {
        const auto eControl = static_cast<EControl>(n);
        if (pStore->Control(OutletName(eControl)) == nullptr)
            pStore->Add(OutletName(eControl), KindOf(eControl));
    }
    // Hidden until an interface fills them.
    for (EControl eControl : {kSensorControlBox, kCalibrateButton, kSelectionLabel, kSelectionPopup})
        pStore->Control(OutletName(eControl))->m_bHidden = true;
    for (const char* pOutlet : {kSensorViewOutlet, kSensorReadoutOutlet})
        if (pStore->Control(pOutlet) == nullptr)
            pStore->Add(pOutlet, EControlKind::kLabel);
    // The shell makes and attaches the window only while it shows its document window.
    GShellServices::Get().MakeWindowController("MCBluetoothSmartVC", "BluetoothSmart", this);
    return true;
}

GControlHost* ZIDIBluetoothSmartInterfaceWindowLinux::GetPlatformWindowImplementation() const
{
    // An attached controller without a window is passed over, and the base class's host is used.
    if (m_pController && WindowController() != nullptr)
        return m_pController.get();
    return ZIDIBluetoothSmartInterfaceWindow::GetPlatformWindowImplementation();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSShow()
{
    // The title, sensor name and reading are filled in before the window appears.
    OSUpdateSensorDisplays();
    GUtilityWindow::OSShow();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSEnable()
{
    GUtilityWindow::OSEnable();
    // Refreshed after the base call, so the controls are worked out from the state it leaves
    // behind.
    OSUpdateControls();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSDisable()
{
    GUtilityWindow::OSDisable();
    OSUpdateControls();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSUpdateControls()
{
    if (WindowController() == nullptr || OSIsWindowVisible())
        UpdateControls();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSUpdateSensorDisplays()
{
    // The shared pointer keeps the interface alive while its type is read. With no interface, the
    // box title stays as it was.
    if (const std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
        Control(kSensorControlBoxTitle)
            .SetTitle(QBXResourceStrings::StringValueForKey(KindNameKey(pInterface->Type())));
    const ZIDISensor* pSensor = ChannelSensor(GetSourceID());
    // Without a sensor an empty text is written, which clears the name of one that has gone.
    GDialogs::OSSetControlText(GetPlatformWindowImplementation(), ControlIDForOutlet(kSensorViewOutlet),
                               pSensor != nullptr ? pSensor->GetLocalNameWithRangeDesc() : cppstring());
    OSUpdateLiveReadouts();
    OSUpdateControls();
}

void ZIDIBluetoothSmartInterfaceWindowLinux::OSUpdateLiveReadouts()
{
    const ZIDISensor* pSensor = ChannelSensor(GetSourceID());
    cppstring sReading;
    // front() needs a non-empty list, so a sensor without columns is ruled out first. Only the
    // first column supplies the reading.
    if (pSensor != nullptr && !pSensor->GetSensorColumnIDs().empty())
    {
        const auto* pColumn =
            dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().front()));
        // A live value that is NaN or infinite leaves the text empty, so an old reading is cleared
        // rather than left standing.
        if (pColumn != nullptr && std::isfinite(pColumn->m_fLiveValue))
            sReading = GTextUtils::RealToDisplayCPPString(pColumn->m_fLiveValue, 2);
    }
    GDialogs::OSSetControlText(GetPlatformWindowImplementation(), ControlIDForOutlet(kSensorReadoutOutlet),
                               sReading);
}
