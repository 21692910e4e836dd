#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "Lumo/LumoResult.h"

#include <atomic>
#include <functional>
#include <memory>

class GQBXSimpleTimer;
class QBXDictionary;

namespace Lumo
{
// One remote Bluetooth LE device as the kit sees it: its name and fixed identifier, its connection state,
// a connect with a time-out and a one-shot completion, and disconnection on request. The platform's
// subclass reaches the radio; every answer of the platform arrives on the main thread.
class BLEPeripheral : public GQBXSimpleTimerClient, public std::enable_shared_from_this<BLEPeripheral>
{
public:
    enum class State : int
    {
        Advertising = 0,
        NotAdvertising = 1,
        Connecting = 2,
        Connected = 3,
        SurpriseDisconnected = 4,
        Disconnected = 5,
    };

    BLEPeripheral(cppstring sIdentifier, cppstring sName);
    ~BLEPeripheral() override;
    BLEPeripheral(const BLEPeripheral&) = delete;
    BLEPeripheral& operator=(const BLEPeripheral&) = delete;

    // The connect time-out.
    void TimerFired(GQBXSimpleTimer* pTimer, void* pUserData) override;
    virtual cppstring Name() const { return m_name; }
    virtual cppstring Identifier() const { return m_identifier; }
    virtual void PlatformConnect() = 0;
    virtual void PlatformDisconnect() = 0;

    State GetState() const { return m_state.load(); }
    // Connecting and connected are "in use".
    bool IsInUse() const;
    // The central's advertising half of the state: in one step, and never over a state in use.
    bool SetAdvertisingState(State eState, State* pPrevious = nullptr);

    // Nothing while in use. With a time-out above 0 the attempt fails after it.
    void Connect(double fTimeoutSeconds, std::function<void(LumoResult)> completion);
    // The platform's answers to a connect.
    void ConnectionFailed();
    void ConnectionSucceeded();
    // Only while in use: the stored completion is dropped, and the central forgets the peripheral.
    void Disconnect();

    // Under the central's metadata lock; the pointer is not to be kept.
    void AccessMetaData(const std::function<void(QBXDictionary*)>& function);

private:
    const cppstring m_identifier;
    cppstring m_name;
    std::atomic<State> m_state{State::Advertising};
    std::function<void(LumoResult)> m_connectCompletion;
    std::unique_ptr<GQBXSimpleTimer> m_pConnectTimer;
};
} // namespace Lumo
