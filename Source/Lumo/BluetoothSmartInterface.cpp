#include "Lumo/BluetoothSmartInterface.h"

#include "Base/QBXAsyncQueue.h"

namespace Lumo
{
namespace
{
constexpr double kConnectionSequenceTimeoutSeconds = 30.0;
const std::pair<cppstring, cppstring> kConnectItem{L"Conn", L"ected!"};
} // namespace

BluetoothSmartInterface::BluetoothSmartInterface(std::shared_ptr<BLEPeripheral> pPeripheral)
    : m_pPeripheral(std::move(pPeripheral))
{
}

BluetoothSmartInterface::~BluetoothSmartInterface() = default;

void BluetoothSmartInterface::BeginConnectionSequence(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                      ConnectionCompletion completion)
{
    if (pPeripheral == nullptr || pPeripheral->IsInUse())
    {
        if (completion)
            completion(shared_from_this(), {9, L"Peripheral is already in use."});
        return;
    }
    m_bSequenceEnded = false;
    m_connectionCompletion = std::move(completion);
    m_pChecklist = std::make_shared<Checklist>();
    m_pChecklist->m_items.insert(kConnectItem);
    std::weak_ptr<HWInterface> weakSelf = weak_from_this();
    m_pChecklist->BeginTimer(kConnectionSequenceTimeoutSeconds,
                             [this, weakSelf]
                             {
                                 if (weakSelf.expired())
                                     return;
                                 m_pPeripheral->Disconnect();
                                 EndConnectionSequence({1, L"Connection Sequence timed out!"});
                             });
    OSConnectToPeripheralAsync(pPeripheral, kConnectItem, 0.0);
}

void BluetoothSmartInterface::OSConnectToPeripheralAsync(std::shared_ptr<BLEPeripheral> pPeripheral,
                                                         std::pair<cppstring, cppstring> /*connectItem*/,
                                                         double fConnectTimeoutSeconds)
{
    std::weak_ptr<HWInterface> weakSelf = weak_from_this();
    pPeripheral->Connect(fConnectTimeoutSeconds,
                         [this, weakSelf](LumoResult result)
                         {
                             if (!weakSelf.expired())
                                 Connected(result);
                         });
    RegisterCharacteristics(pPeripheral, m_pChecklist.get());
    if (m_pChecklist != nullptr)
        m_pChecklist->m_completionAction = [this, weakSelf]
        {
            if (!weakSelf.expired())
                EndConnectionSequence({0, L"No error"});
        };
}

void BluetoothSmartInterface::Connected(LumoResult result)
{
    if (m_bSequenceEnded)
        return;
    if (result.code != 0)
    {
        EndConnectionSequence(result);
        return;
    }
    if (m_pChecklist != nullptr)
        m_pChecklist->CheckOffItem(kConnectItem);
}

void BluetoothSmartInterface::EndConnectionSequence(LumoResult result)
{
    if (m_bSequenceEnded)
        return;
    m_bSequenceEnded = true;
    // Keeps this interface alive through the caller's completion.
    const std::shared_ptr<HWInterface> pSelf = shared_from_this();
    if (m_connectionCompletion)
        m_connectionCompletion(pSelf, result);
    if (result.code != 0)
    {
        // The owner drops a failed interface, and its time-out with it: the peripheral would stay in use
        // for good, never to be listed or connected again.
        m_pPeripheral->Disconnect();
        return;
    }
    m_connectionCompletion = nullptr;
    if (std::shared_ptr<Checklist> pChecklist = std::move(m_pChecklist))
    {
        pChecklist->StopTimer();
        // The checklist may be inside its own last check-off: it goes on a later turn of the main loop.
        QBXAsyncQueue::SharedQueue().QueueMainThreadAction([pChecklist] {}, false);
    }
}

void BluetoothSmartInterface::RegisterCharacteristics(std::shared_ptr<BLEPeripheral>, Checklist*)
{
}

cppstring BluetoothSmartInterface::UserDisplayableName() const
{
    return m_pPeripheral != nullptr ? m_pPeripheral->Name() : cppstring();
}

void BluetoothSmartInterface::Invalidate(LumoResult)
{
    m_pPeripheral->Disconnect();
}
} // namespace Lumo
