/*
 * Queues the completions of reads and writes separately and leaves the transfer itself to the
 * platform subclass. Its answers come back through ReadDidComplete and WriteDidComplete, each of
 * which takes one completion off its own queue; a value update also runs the notification handler,
 * whether or not a read was waiting.
 */
#include "Lumo/BLECharacteristic.h"

namespace Lumo
{
BLECharacteristic::BLECharacteristic(cppstring sServiceUUID, cppstring sCharacteristicUUID)
    : m_serviceUUID(std::move(sServiceUUID)), m_characteristicUUID(std::move(sCharacteristicUUID))
{
}

BLECharacteristic::~BLECharacteristic() = default;

void BLECharacteristic::Read(std::function<void(LumoResult)> completion)
{
    // Queued before the platform is asked, so that an answer arriving during PlatformStartRead
    // already finds it.
    if (completion)
        m_readCompletions.push_back(std::move(completion));
    PlatformStartRead();
}

void BLECharacteristic::Write(const uint8_t* pBytes, size_t nLength,
                              std::function<void(LumoResult)> completion)
{
    if (completion)
        m_writeCompletions.push_back(std::move(completion));
    PlatformStartWrite(pBytes, nLength);
}

void BLECharacteristic::ReadDidComplete(ResultCode eCode)
{
    if (!m_readCompletions.empty())
    {
        // Taken out first: the completion may read again.
        std::function<void(LumoResult)> completion = std::move(m_readCompletions.front());
        m_readCompletions.pop_front();
        completion({eCode == kResultReadFailed ? 6 : 0, L"Read completion."});
    }
    // Tested only after the completion has run, since that may have set or cleared the handler.
    if (m_notificationHandler)
    {
        // Held while it runs: the handler may stop the notifications.
        const std::shared_ptr<const std::function<void()>> pHandler = m_notificationHandler.Share();
        (*pHandler)();
    }
}

void BLECharacteristic::WriteDidComplete(ResultCode eCode)
{
    if (m_writeCompletions.empty())
        return;
    std::function<void(LumoResult)> completion = std::move(m_writeCompletions.front());
    m_writeCompletions.pop_front();
    completion({eCode == kResultWriteFailed ? 5 : 0, L"Write completion."});
}

void BLECharacteristic::ClearIO()
{
    // Destroys the waiting functions and whatever they captured.
    m_readCompletions.clear();
    m_writeCompletions.clear();
}

void BLECharacteristic::StopReceivingNotifications()
{
    PlatformSetNotify(false);
    m_notificationHandler = nullptr;
}
} // namespace Lumo
