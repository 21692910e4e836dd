#include "Lumo/BLEPeripheral.h"

#include "Base/GQBXSimpleTimer.h"
#include "Lumo/BLECentral.h"

#include <utility>

namespace Lumo
{
BLEPeripheral::BLEPeripheral(cppstring sIdentifier, cppstring sName)
    : m_identifier(std::move(sIdentifier)), m_name(std::move(sName))
{
}

BLEPeripheral::~BLEPeripheral() = default;

bool BLEPeripheral::IsInUse() const
{
    const State eState = GetState();
    return eState == State::Connecting || eState == State::Connected;
}

bool BLEPeripheral::SetAdvertisingState(State eState, State* pPrevious)
{
    State eNow = m_state.load();
    do
    {
        if (pPrevious != nullptr)
            *pPrevious = eNow;
        if (eNow == State::Connecting || eNow == State::Connected)
            return false;
    } while (!m_state.compare_exchange_weak(eNow, eState));
    return true;
}

void BLEPeripheral::Connect(double fTimeoutSeconds, std::function<void(LumoResult)> completion)
{
    if (IsInUse())
        return;
    m_state = State::Connecting;
    m_connectCompletion = std::move(completion);
    PlatformConnect();
    if (fTimeoutSeconds > 0.0 && m_pConnectTimer == nullptr)
    {
        m_pConnectTimer = std::make_unique<GQBXSimpleTimer>(this);
        m_pConnectTimer->OSStart(static_cast<int>(fTimeoutSeconds * 1000.0));
    }
}

void BLEPeripheral::TimerFired(GQBXSimpleTimer*, void*)
{
    ConnectionFailed();
}

void BLEPeripheral::ConnectionFailed()
{
    m_pConnectTimer.reset();
    PlatformDisconnect();
    if (auto completion = std::exchange(m_connectCompletion, nullptr))
        completion({2, L"Peripheral failed to connect."});
}

void BLEPeripheral::ConnectionSucceeded()
{
    m_pConnectTimer.reset();
    m_state = State::Connected;
    if (auto completion = std::exchange(m_connectCompletion, nullptr))
        completion({0, L"No error"});
}

void BLEPeripheral::Disconnect()
{
    if (!IsInUse())
        return;
    PlatformDisconnect();
    m_state = State::Disconnected;
    m_connectCompletion = nullptr;
    m_pConnectTimer.reset();
    BLECentral::SharedCentral()->UnadmitPeripheral(shared_from_this());
}

void BLEPeripheral::AccessMetaData(const std::function<void(QBXDictionary*)>& function)
{
    BLECentral::SharedCentral()->AccessMetaDataForPeripheralIdentifier(Identifier(), function);
}
} // namespace Lumo
