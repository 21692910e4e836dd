/*
 * Lets the user pick one advertising sensor from a chooser whose rows are read live from the
 * connection manager. Showing the window sets up and presents the chooser, then registers for
 * updates and starts the scan. List and readout updates reload the table, and the row methods look
 * the peripheral up again for each question. An answer or a cancel stops the scan and gives up the
 * chooser, which is deleted on a later turn of the main thread.
 */
#include "Lumo/GBluetoothSmartDiscoveryWindow.h"

#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Base/QBXResourceStrings.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"

#include <set>
#include <utility>

namespace
{
// The choosers that discovery windows made and that are not deleted yet.
std::set<QBXSimpleChooserUI*> gChoosers;

// The chooser may be inside its own OK or Cancel handler: it goes on a later turn of the main loop.
void RetireChooser(QBXSimpleChooserUI* pChooser)
{
    if (pChooser == nullptr)
        return;
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [pChooser]
        {
            // Erasing from the set decides who deletes: if the same chooser was queued twice, the
            // second action finds nothing to erase and leaves the freed pointer alone.
            if (gChoosers.erase(pChooser) != 0)
                delete pChooser;
        },
        false);
}

Lumo::HWInterfaceConnectionManager* Manager()
{
    return Lumo::HWInterfaceConnectionManager::SharedManager();
}
} // namespace

GBluetoothSmartDiscoveryWindow* GBluetoothSmartDiscoveryWindow::CreateDiscoveryWindow()
{
    return new GBluetoothSmartDiscoveryWindow();
}

GBluetoothSmartDiscoveryWindow::~GBluetoothSmartDiscoveryWindow()
{
    // Unregistered before the scan stops, so that no update from the manager reaches a window
    // being destroyed.
    Manager()->RemoveClient(this);
    Manager()->StopScanning();
    m_completion = nullptr;
    RetireChooser(std::exchange(m_pChooser, nullptr));
}

void GBluetoothSmartDiscoveryWindow::ShowModalWindowWithCompletion(Completion completion, void* pParentWindow,
                                                                   const InterfaceKinds& kinds)
{
    if (!GUtils::AssertPreamble(static_cast<bool>(completion), __FILE__, __func__, __LINE__,
                                L"No completion"))
        return;
    m_completion = std::move(completion);
    Lumo::HWInterfaceConnectionManager* pManager = Manager();
    pManager->m_factories.insert(Lumo::ZWTempInterface::Factory());
    m_pChooser = QBXSimpleChooserUI::CreateChooserUI();
    gChoosers.insert(m_pChooser);
    m_pChooser->SetClient(this);
    m_pChooser->PlatformReloadTable();
    m_pChooser->SetOkayButtonTitle(QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CONNECT"));
    m_pChooser->PlatformUpdateWindow();
    m_pChooser->SetWindowTitle(QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CHOOSE_DEVICE"));
    m_pChooser->PlatformUpdateWindow();
    m_pChooser->SetAllowsMultipleSelection(false);
    m_pChooser->PlatformReloadTable();
    m_pChooser->SetIndicatorText(QBXResourceStrings::StringValueForKey(L"IDSX_BLE_SCANNING"));
    m_pChooser->PlatformUpdateWindow();
    m_pChooser->PlatformPresentModally(pParentWindow);
    // Registered once the chooser is up and before the scan starts, so the first discoveries
    // already find a table to reload.
    pManager->AddClient(this);
    pManager->StartScanning([kinds](std::shared_ptr<Lumo::BLEPeripheral>) { return true; });
}

void GBluetoothSmartDiscoveryWindow::ConnectionManagerDidUpdateListOfDiscoveredPeripherals(
    Lumo::HWInterfaceConnectionManager*, const std::vector<std::shared_ptr<Lumo::BLEPeripheral>>&)
{
    if (m_pChooser != nullptr)
        m_pChooser->PlatformReloadTable();
}

void GBluetoothSmartDiscoveryWindow::ConnectionManagerDidUpdatePeripheralLiveReadout(
    Lumo::HWInterfaceConnectionManager*, std::shared_ptr<Lumo::BLEPeripheral>)
{
    if (m_pChooser != nullptr)
        m_pChooser->PlatformReloadTable();
}

std::shared_ptr<Lumo::BLEPeripheral> GBluetoothSmartDiscoveryWindow::PeripheralAtRow(size_t nRow)
{
    // The list can change between the chooser's count and its question about a row, so the index
    // is checked against this copy: with three peripherals, row 2 is the last and row 3 gives an
    // empty pointer, which callers must expect.
    const std::vector<std::shared_ptr<Lumo::BLEPeripheral>> vList = Manager()->m_discoveredList;
    return nRow < vList.size() ? vList[nRow] : nullptr;
}

size_t GBluetoothSmartDiscoveryWindow::NumberOfRows(QBXSimpleChooserUI*)
{
    return Manager()->m_discoveredList.size();
}

cppstring GBluetoothSmartDiscoveryWindow::HWInterfaceTypeLabelForRow(QBXSimpleChooserUI*, size_t nRow)
{
    // The label is also the stem of the icon's file name: a stale ZWLink row asks for ZWLink_gray.
    // A type with no case of its own shows as ZWTemp.
    switch (Manager()->TypeOfPeripheral(PeripheralAtRow(nRow)))
    {
    case Lumo::kHWInterfaceTypeZWEApH:
        return L"ZWEA_pH";
    case Lumo::kHWInterfaceTypeZWEAmV:
        return L"ZWEA";
    case Lumo::kHWInterfaceTypeZWLink:
        return L"ZWLink";
    case Lumo::kHWInterfaceTypePolarHeartRate:
        return L"HeartRate";
    default:
        return L"ZWTemp";
    }
}

cppstring GBluetoothSmartDiscoveryWindow::IconFilenameForRow(QBXSimpleChooserUI* pChooser, size_t nRow)
{
    cppstring sIcon = HWInterfaceTypeLabelForRow(pChooser, nRow);
    if (IsStaleRow(pChooser, nRow))
        sIcon += L"_gray";
    return sIcon;
}

bool GBluetoothSmartDiscoveryWindow::IsStaleRow(QBXSimpleChooserUI*, size_t nRow)
{
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = PeripheralAtRow(nRow);
    return pPeripheral != nullptr && pPeripheral->GetState() == Lumo::BLEPeripheral::State::NotAdvertising;
}

cppstring GBluetoothSmartDiscoveryWindow::MainLabelTextForRow(QBXSimpleChooserUI*, size_t nRow)
{
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = PeripheralAtRow(nRow);
    return pPeripheral != nullptr ? pPeripheral->Name() : cppstring();
}

cppstring GBluetoothSmartDiscoveryWindow::DetailLabelTextForRow(QBXSimpleChooserUI*, size_t nRow)
{
    const Lumo::AdvertLiveReadoutData readout = Manager()->LiveReadoutForPeripheral(PeripheralAtRow(nRow));
    const cppstring& sText = std::get<0>(readout);
    // The advert's ready text wins. Without it, the first value's number serves as a sensor auto
    // ID; if it is positive and the map knows it, the row shows that sensor's local name, and
    // otherwise the detail stays blank.
    if (!sText.empty())
        return sText;
    const auto& vValues = std::get<1>(readout);
    ZUZESensorRecord record;
    if (!vValues.empty() && vValues.front().first > 0 &&
        ZIDISensorMap::FindSensorRecordByAutoID(vValues.front().first, false, &record))
        return record.LocalName;
    return cppstring();
}

cppstring GBluetoothSmartDiscoveryWindow::UniqueIdentifierForRow(QBXSimpleChooserUI*, size_t nRow)
{
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = PeripheralAtRow(nRow);
    return pPeripheral != nullptr ? pPeripheral->Identifier() : cppstring();
}

void GBluetoothSmartDiscoveryWindow::UserSelectedRows(QBXSimpleChooserUI*, std::vector<size_t> vRows)
{
    GUtils::AssertPreamble(vRows.size() == 1, __FILE__, __func__, __LINE__, L"One row is chosen");
    if (vRows.size() != 1)
        return;
    // The row refers to the list as it is now. If it has dropped off the end, the completion gets
    // an empty pointer.
    const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = PeripheralAtRow(vRows.front());
    if (m_completion)
        m_completion(pPeripheral);
    EndChoice();
}

void GBluetoothSmartDiscoveryWindow::UserCanceled(QBXSimpleChooserUI*)
{
    // The completion is not called on a cancel.
    EndChoice();
}

void GBluetoothSmartDiscoveryWindow::EndChoice()
{
    Manager()->StopScanning();
    // The member is nulled at once although the chooser lives a little longer, so later updates
    // skip it and a second call retires nothing.
    RetireChooser(std::exchange(m_pChooser, nullptr));
}

EHelpPage GBluetoothSmartDiscoveryWindow::HelpPage()
{
    return kHelpPageBLEDiscovery;
}
