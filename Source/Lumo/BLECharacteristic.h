#pragma once

#include "Base/QBXTypes.h"
#include "Lumo/LumoResult.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Lumo
{
// (service identifier, characteristic identifier), both in the kit's lower-case text form.
using BLECharacteristicKey = std::pair<cppstring, cppstring>;

// What a characteristic calls after every value update. Shared, so that the characteristic can keep it
// alive while it runs (the handler may replace or clear itself) without copying it for every reading.
class BLENotificationHandler
{
public:
    BLENotificationHandler() = default;
    BLENotificationHandler(std::nullptr_t) {}
    template <class TCallable,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<TCallable>, BLENotificationHandler> &&
                                       !std::is_same_v<std::decay_t<TCallable>, std::nullptr_t>>>
    BLENotificationHandler(TCallable callable)
        : m_pHandler(std::make_shared<const std::function<void()>>(std::move(callable)))
    {
    }

    explicit operator bool() const { return m_pHandler != nullptr && *m_pHandler; }
    std::shared_ptr<const std::function<void()>> Share() const { return m_pHandler; }

private:
    std::shared_ptr<const std::function<void()>> m_pHandler;
};

// One characteristic of a connected peripheral: its value, its capabilities, and reads and writes. Reads
// and writes are not tagged: the oldest pending completion takes the platform's next answer, whatever
// caused it. Main thread only.
class BLECharacteristic
{
public:
    // The platform's answer to a read or a write.
    enum ResultCode : int
    {
        kResultSuccess = 0,
        kResultReadFailed = 1,
        kResultWriteFailed = 2,
    };

    BLECharacteristic(cppstring sServiceUUID, cppstring sCharacteristicUUID);
    BLECharacteristic(const BLECharacteristic&) = delete;
    BLECharacteristic& operator=(const BLECharacteristic&) = delete;

    virtual const uint8_t* ValuePtr() const { return nullptr; }
    virtual size_t ValueLength() const { return 0; }
    virtual bool AllowsNotifications() { return false; }
    virtual bool AllowsWriting() { return false; }
    virtual void PlatformStartRead() = 0;
    virtual void PlatformStartWrite(const uint8_t* pBytes, size_t nLength) = 0;
    virtual void PlatformSetNotify(bool bOn) = 0;
    virtual ~BLECharacteristic();

    const cppstring& ServiceUUID() const { return m_serviceUUID; }
    const cppstring& CharacteristicUUID() const { return m_characteristicUUID; }
    BLECharacteristicKey Key() const { return {m_serviceUUID, m_characteristicUUID}; }

    // An empty completion takes no place in the queue; the platform is asked in every case.
    void Read(std::function<void(LumoResult)> completion);
    void Write(const uint8_t* pBytes, size_t nLength, std::function<void(LumoResult)> completion);
    // A value update: the oldest read completes, then the notification handler hears it.
    void ReadDidComplete(ResultCode eCode);
    void WriteDidComplete(ResultCode eCode);
    // Drops the pending completions without calling them.
    void ClearIO();
    void StopReceivingNotifications();

    // Called after every value update; the owner sets it and then asks for notifications.
    BLENotificationHandler m_notificationHandler;

private:
    const cppstring m_serviceUUID;
    const cppstring m_characteristicUUID;
    std::deque<std::function<void(LumoResult)>> m_readCompletions;
    std::deque<std::function<void(LumoResult)>> m_writeCompletions;
};
} // namespace Lumo
