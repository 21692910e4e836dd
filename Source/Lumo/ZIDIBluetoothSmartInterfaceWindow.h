#pragma once

#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/QBXSimpleControlOwner.h"
#include "Lumo/HWInterfaceType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QBXSimpleControl;
namespace Lumo
{
class HWInterface;
}

// The sensor-setup window of a wireless sensor device: its name (which the user may change when the device
// allows), battery, versions, the device's own choice list (the amplifier's mode), identify, the pH
// calibration of an amplifier in pH mode, and the sensor of channel 1 with its live reading. Everything
// it shows comes from the source's paired interface; without one it shows only its label titles.
class ZIDIBluetoothSmartInterfaceWindow : public ZIDIInterface, public QBXSimpleControlOwner
{
public:
    // The control handles, in order; the sensor box has two, one to show it and one for its title.
    enum EControl : size_t
    {
        kNameLabel,
        kBatteryLabel,
        kFirmwareLabel,
        kHardwareLabel,
        kModelLabel,
        kSerialLabel,
        kNameEntryField,
        kSetNameButton,
        kBatteryLevel,
        kFirmwareField,
        kHardwareField,
        kModelField,
        kSerialField,
        kIdentifyButton,
        kSelectionLabel,
        kSelectionPopup,
        kSensorControlBox,
        kSensorControlBoxTitle,
        kCalibrateButton,
        kControlCount
    };
    static const char* OutletName(EControl eControl);

    ZIDIBluetoothSmartInterfaceWindow(GStdObject* pParent, uint64_t nSourceID);
    ~ZIDIBluetoothSmartInterfaceWindow() override;

    // The platform's window for the source.
    static ZIDIInterface* PlatformInterfaceWindow(GStdObject* pParent, uint64_t nSourceID);
    // The interface of the window's source; empty when the source, its device or its interface is missing.
    std::shared_ptr<Lumo::HWInterface> Interface() const;
    // The resource key of the kind's name in the sensor box's title.
    static const wchar_t* KindNameKey(Lumo::HWInterfaceType eType);

    // Refills every control.
    void UpdateControls();
    // Leading blanks go; the set-name button follows whether the rest may be written.
    void UserDidEditName(const cppstring& sText);
    static cppstring PruneName(const cppstring& sText);
    bool RenameAllowed(const cppstring& sName) const;
    void OnSetName();
    void OnIdentify() override;
    void OnSelectionPopup();
    void OnCalibration();
    void OnHelp() override;
    bool IdentifyInProgress() const { return m_bIdentifyInProgress; }

    GControlHost* GetPlatformWindowImplementation() const override;
    virtual void OSUpdateBatteryLevel();

    static constexpr int kHelpPage = 102;

protected:
    QBXSimpleControl& Control(EControl eControl) { return *m_vControls[eControl]; }

private:
    std::vector<std::unique_ptr<QBXSimpleControl>> m_vControls;
    bool m_bIdentifyInProgress = false;
    // An identify that ends after the window has gone reaches nobody.
    std::shared_ptr<ZIDIBluetoothSmartInterfaceWindow*> m_pAlive;
};
