#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/QBXSimpleControl.h"
#include "Lumo/GBluetoothSmartDeviceIO.h"
#include "Lumo/GZWEApHCalibrationDlg.h"
#include "Lumo/HWInterface.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"

#include <cmath>

namespace
{
constexpr const char* kOutletNames[ZIDIBluetoothSmartInterfaceWindow::kControlCount] = {
    "_nameLabel",      "_batteryLabel",     "_firmwareLabel",    "_hardwareLabel",   "_modelLabel",
    "_serialLabel",    "_nameEntryField",   "_setNameButton",    "_batteryLevel",    "_firmwareField",
    "_hardwareField",  "_modelField",       "_serialField",      "_identifyButton",  "_selectionLabel",
    "_selectionPopup", "_sensorControlBox", "_sensorControlBox", "_calibrateButton",
};

cppstring Key(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

bool IsCollecting()
{
    const auto* pManager =
        dynamic_cast<const ZIDIBrain*>(GStdObject::GetStdObjectPtr(kStdObjectTypeMBLBrain));
    return pManager != nullptr && pManager->m_bCollecting;
}
} // namespace

const char* ZIDIBluetoothSmartInterfaceWindow::OutletName(EControl eControl)
{
    return eControl < kControlCount ? kOutletNames[eControl] : "";
}

ZIDIBluetoothSmartInterfaceWindow::ZIDIBluetoothSmartInterfaceWindow(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID), m_pAlive(std::make_shared<ZIDIBluetoothSmartInterfaceWindow*>(this))
{
    for (size_t n = 0; n < kControlCount; ++n)
        m_vControls.emplace_back(
            QBXSimpleControl::MakeControl(this, ControlIDForOutlet(kOutletNames[n]),
                                          GTextUtils::ConvertUTF8StringToUTF16WideString(kOutletNames[n])));
}

ZIDIBluetoothSmartInterfaceWindow::~ZIDIBluetoothSmartInterfaceWindow()
{
    m_pAlive.reset();
    while (!m_vControls.empty())
        m_vControls.pop_back();
}

std::shared_ptr<Lumo::HWInterface> ZIDIBluetoothSmartInterfaceWindow::Interface() const
{
    auto* pSource = dynamic_cast<ZIDIBluetoothSmartSource*>(ZIDIBrain::GetSourceByID(GetSourceID(), false));
    return pSource != nullptr ? pSource->Interface() : nullptr;
}

const wchar_t* ZIDIBluetoothSmartInterfaceWindow::KindNameKey(Lumo::HWInterfaceType eType)
{
    switch (eType)
    {
    case Lumo::kHWInterfaceTypeZWTemp:
        return L"IDSX_ZWTEMP_NAME";
    case Lumo::kHWInterfaceTypeZWEApH:
    case Lumo::kHWInterfaceTypeZWEAmV:
        return L"IDSX_ZWEA_NAME";
    case Lumo::kHWInterfaceTypeZWLink:
        return L"IDSX_ZWLINK_NAME";
    case Lumo::kHWInterfaceTypePolarHeartRate:
        return L"IDSX_POLAR_HEARTRATE_NAME";
    default:
        return L"IDSX_ZWUnknown_NAME";
    }
}

void ZIDIBluetoothSmartInterfaceWindow::UpdateControls()
{
    Control(kNameLabel).SetTitle(Key(L"IDSX_DB_HEADER_NAME"));
    Control(kBatteryLabel).SetTitle(Key(L"IDSX_BLE_BATTERY_LEVEL"));
    Control(kFirmwareLabel).SetTitle(Key(L"IDSX_BLE_FIRMWARE_VERSION"));
    Control(kHardwareLabel).SetTitle(Key(L"IDSX_BLE_HARDWARE_VERSION"));
    Control(kModelLabel).SetTitle(Key(L"IDSX_BLE_MODEL_NUMBER"));
    Control(kSerialLabel).SetTitle(Key(L"IDSX_BLE_SERIAL_NUMBER"));
    Control(kSetNameButton).SetTitle(Key(L"IDSX_BLE_SET_NAME_BUTTON"));
    Control(kCalibrateButton).SetTitle(Key(L"IDSX_BLE_CALIBRATE_PH"));
    Control(kCalibrateButton).Show(false);
    Control(kSensorControlBox).Show(false);
    const bool bCollecting = IsCollecting();
    const std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return;
    const bool bRenamable = pInterface->CustomizedUserDisplayableNameMaxLength() != 0;
    Control(kNameEntryField).SetEditable(bRenamable);
    Control(kSetNameButton).SetEnabled(bRenamable);
    Control(kSetNameButton).Show(true);
    Control(kNameEntryField).SetTitle(pInterface->UserDisplayableName());
    UpdateTitle();
    if (bRenamable)
        Control(kSetNameButton).SetEnabled(!bCollecting);
    Control(kFirmwareField).SetTitle(pInterface->m_softwareRevision);
    Control(kHardwareField).SetTitle(pInterface->m_hardwareRevision);
    Control(kModelField).SetTitle(pInterface->m_modelNumber);
    Control(kSerialField).SetTitle(pInterface->m_serialNumber);
    Control(kIdentifyButton)
        .SetEnabled(pInterface->SupportsIdentify() && !bCollecting && !m_bIdentifyInProgress);
    OSUpdateBatteryLevel();
    if (pInterface->SupportsSelectionUI())
    {
        Control(kSelectionLabel).SetTitle(pInterface->SelectionUIUserDisplayableDescription());
        Control(kSelectionLabel).Show(true);
        Control(kSelectionPopup).SetSelectionStrings(pInterface->SelectionUISelections());
        Control(kSelectionPopup).SetSelectionIndex(pInterface->SelectionUICurrentSelectionIndex());
        Control(kSelectionPopup).Show(true);
        Control(kSelectionPopup).SetEnabled(!bCollecting);
    }
    else
    {
        Control(kSelectionLabel).Show(false);
        Control(kSelectionPopup).Show(false);
    }
    Control(kSensorControlBox).Show(true);
    if (pInterface->Type() == Lumo::kHWInterfaceTypeZWEApH)
    {
        Control(kCalibrateButton).Show(true);
        Control(kCalibrateButton).SetEnabled(true);
    }
}

GControlHost* ZIDIBluetoothSmartInterfaceWindow::GetPlatformWindowImplementation() const
{
    // The platform half makes its controls on first use, which changes nothing the window shows.
    return const_cast<ZIDIBluetoothSmartInterfaceWindow*>(this)->OSControlHost();
}

void ZIDIBluetoothSmartInterfaceWindow::OSUpdateBatteryLevel()
{
    if (const std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
        Control(kBatteryLevel).SetValue(static_cast<int>(std::trunc(pInterface->m_batteryLevel)));
}

cppstring ZIDIBluetoothSmartInterfaceWindow::PruneName(const cppstring& sText)
{
    const size_t nFirst = sText.find_first_not_of(L' ');
    return nFirst == cppstring::npos ? cppstring() : sText.substr(nFirst);
}

void ZIDIBluetoothSmartInterfaceWindow::UserDidEditName(const cppstring& sText)
{
    const cppstring sName = PruneName(sText);
    Control(kNameEntryField).SetTitle(sName);
    Control(kSetNameButton).SetEnabled(RenameAllowed(sName));
}

bool ZIDIBluetoothSmartInterfaceWindow::RenameAllowed(const cppstring& sName) const
{
    const std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return false;
    const unsigned long nMaximum = pInterface->CustomizedUserDisplayableNameMaxLength();
    if (nMaximum == 0 || sName == pInterface->UserDisplayableModelName())
        return false;
    const std::string sUTF8 = GTextUtils::ConvertUTF16WideStringToUTF8String(sName);
    return !sUTF8.empty() && sUTF8.size() <= nMaximum;
}

void ZIDIBluetoothSmartInterfaceWindow::OnSetName()
{
    if (const std::shared_ptr<Lumo::HWInterface> pInterface = Interface())
        pInterface->SetCustomizedUserDisplayableName(
            GTextUtils::ConvertUTF16WideStringToUTF8String(Control(kNameEntryField).Title()));
}

void ZIDIBluetoothSmartInterfaceWindow::OnIdentify()
{
    const std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return;
    m_bIdentifyInProgress = true;
    Control(kIdentifyButton).SetEnabled(false);
    const std::weak_ptr<ZIDIBluetoothSmartInterfaceWindow*> weakSelf = m_pAlive;
    pInterface->Identify(
        [weakSelf]
        {
            const auto pAlive = weakSelf.lock();
            if (pAlive == nullptr)
                return;
            (*pAlive)->m_bIdentifyInProgress = false;
            (*pAlive)->Control(kIdentifyButton).SetEnabled(true);
        });
}

void ZIDIBluetoothSmartInterfaceWindow::OnSelectionPopup()
{
    const std::shared_ptr<Lumo::HWInterface> pInterface = Interface();
    if (pInterface == nullptr)
        return;
    const long nIndex = Control(kSelectionPopup).SelectionIndex();
    if (nIndex >= 0)
        pInterface->SelectionUIUserDidSelectIndex(static_cast<unsigned long>(nIndex));
    Control(kCalibrateButton).SetEnabled(false);
}

void ZIDIBluetoothSmartInterfaceWindow::OnCalibration()
{
    GZWEApHCalibrationDlg::InvokeDialogForInterface(Interface());
}

void ZIDIBluetoothSmartInterfaceWindow::OnHelp()
{
    GHelp::OSDisplayHTMLHelpPage(static_cast<EHelpPage>(kHelpPage));
}
