/*
 * Shows a modal progress sheet with a cancel button while the connection manager connects and
 * pairs a Bluetooth LE peripheral. The pairing's completion holds the sheet once the method has
 * returned. Success is announced as a plug message carrying a port; failure is traced, and either
 * result dismisses the sheet.
 */
#include "Lumo/ZIDIBluetoothSmartSource.h"

#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/Types/GPortRef.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/UI/QBXModalProgressView.h"

#include <memory>

void ZIDIBluetoothSmartSource::OSAdmitPeripheralToGWorld(std::shared_ptr<Lumo::BLEPeripheral> pPeripheral)
{
    const cppstring sLabel =
        QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CONNECTING") + L": " + pPeripheral->Name();
    const cppstring sButton = QBXResourceStrings::StringValueForKey(L"IDSX_BLE_CANCEL_CONNECTION_BTN_TEXT");
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    // The cancel handler is made before the sheet exists, so it shares a slot filled in
    // afterwards. The slot is weak, since a strong pointer would let the sheet's own handler keep
    // it alive.
    auto pWeakView = std::make_shared<std::weak_ptr<QBXModalProgressView>>();
    const auto pProgressView = std::make_shared<QBXModalProgressView>(
        sLabel, sButton, 0.0, nullptr,
        [pManager, pPeripheral, pWeakView]
        {
            GUtils::Trace(L"*** User canceled BLE connection sequence...", __FILE__, __func__, __LINE__);
            // Cancelling drops the pairing's completion and with it the sheet's last owner, while the
            // sheet's own button handler still runs: the sheet goes now, the object on a later turn.
            const std::shared_ptr<QBXModalProgressView> pView = pWeakView->lock();
            pManager->CancelCreationAndPairing(pPeripheral);
            if (pView != nullptr)
            {
                pView->Dismiss();
                // The action does nothing itself: its captured pointer is what holds the sheet
                // until then.
                QBXAsyncQueue::SharedQueue().QueueMainThreadAction([pView] {}, false);
            }
        });
    *pWeakView = pProgressView;
    pProgressView->PresentModally(nullptr);
    pManager->CreateAndPairInterfaceToPeripheral(
        pPeripheral,
        [pProgressView](std::shared_ptr<Lumo::BLEPeripheral> pPaired, std::shared_ptr<Lumo::HWInterface>,
                        LumoResult result)
        {
            if (result.code != 0)
                GUtils::Trace(L"*** BLE Connection failed...", __FILE__, __func__, __LINE__);
            else
            {
                // The port is a local, so the pointer sent with the message is good only within
                // this block.
                GPortRef port(kPortTypeBluetoothLE, pPaired->Identifier(), pPaired->Name(), 0, 0, nullptr, 0);
                GMessenger::AppMessage(GMsg::kUSBPlugMessage, &port);
            }
            pProgressView->Dismiss();
        });
}
